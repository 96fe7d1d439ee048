// Facts of the hosted machine: rights, names, version, special folders.

#include "WinMachineState.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinSystem.h"
#include "WinTestRoot.h"

#include <QSysInfo>
#include <QtTest>

#include <unistd.h>

// Checks what the hosted machine reports about itself (folders, user, computer name, version,
// rights) and how its state file stores text. Each test function or data row gets a new
// WinTestRoot, so values set through WinSystem or WinMachineState start afresh. Several tests
// change machine.ini through WinMachineState and then read the effect back through another call,
// or write the file by hand and let the parser read it. The last test leaves an empty lock file
// behind and measures how long the next change takes.
class TestWinSystem : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<WinTestRoot>(); }
    void cleanup() { m_root.reset(); }

    void specialFolder_data();
    void specialFolder();
    void otherUser();
    void computerName_data();
    void computerName();
    void osVersion();
    void adminRights();
    void stateFileKeepsOddText_data();
    void stateFileKeepsOddText();
    void stateFileRefusesAnEmptyKey();
    void stateFileReadsHandWrittenText();
    void emptyLockFileOfAKilledProcess_data();
    void emptyLockFileOfAKilledProcess();

private:
    std::unique_ptr<WinTestRoot> m_root;
};

void TestWinSystem::specialFolder_data()
{
    QTest::addColumn<int>("csidl");
    QTest::addColumn<QString>("path");
    QTest::newRow("16 desktop") << 16 << "C:\\Users\\Administrator\\Desktop";
    QTest::newRow("23 common programs") << 23 << "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
    QTest::newRow("25 common desktop") << 25 << "C:\\Users\\Public\\Desktop";
    QTest::newRow("26 app data") << 26 << "C:\\Users\\Administrator\\AppData\\Roaming";
    QTest::newRow("35 common app data") << 35 << "C:\\ProgramData";
    QTest::newRow("36 windows") << 36 << "C:\\Windows";
    QTest::newRow("38 program files") << 38 << "C:\\Program Files";
    QTest::newRow("46 common documents") << 46 << "C:\\Users\\Public\\Documents";
    // A number without a folder gives an empty text, and the check for a real directory is then
    // left out.
    QTest::newRow("unknown") << 5 << "";
}

void TestWinSystem::specialFolder()
{
    QFETCH(int, csidl);
    QFETCH(QString, path);
    QCOMPARE(WinSystem::specialFolder(csidl), path);
    // The folder must also exist on the host, not only have a name.
    if (!path.isEmpty())
        QVERIFY(QFileInfo(WinPath::toHost(path)).isDir());
    QCOMPARE(WinSystem::tempFolder(), QStringLiteral("C:\\Windows\\Temp"));
}

void TestWinSystem::otherUser()
{
    // The user name comes from the machine's state, and the paths below Users follow it without
    // further setup.
    QVERIFY(WinMachineState::setValue(QStringLiteral("User"), QStringLiteral("Name"), QStringLiteral("anna")));
    QCOMPARE(WinSystem::userName(), QStringLiteral("anna"));
    QCOMPARE(WinSystem::specialFolder(16), QStringLiteral("C:\\Users\\anna\\Desktop"));
    QVERIFY(QFileInfo(m_root->driveC() + QStringLiteral("/Users/anna/Desktop")).isDir());
    // A fresh machine for that user has the user's folders from the start.
    WinPath::reset();
    // This test never asked specialFolder() for the Roaming folder, so it can only be there
    // because setting up the machine made it.
    QVERIFY(QFileInfo(WinPath::systemRoot() + QStringLiteral("/drive_c/Users/anna/AppData/Roaming")).isDir());
}

void TestWinSystem::computerName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << "server01" << "SERVER01";
    // The first 15 characters are kept and put in upper case: "averyveryverylongname" is cut after
    // "lo".
    QTest::newRow("cut to 15") << "averyveryverylongname" << "AVERYVERYVERYLO";
    // Follows the same rule from the host's own name: "build-host-with-long-name.example" loses
    // the part from the first dot, is cut to "build-host-with" and becomes "BUILD-HOST-WITH".
    QString host = QSysInfo::machineHostName().section(u'.', 0, 0).left(15).toUpper();
    QTest::newRow("host name") << "" << host;
}

void TestWinSystem::computerName()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // An empty name is not stored at all, so this row tests the fallback to the host's name.
    if (!stored.isEmpty())
        WinSystem::setComputerName(stored);
    QCOMPARE(WinSystem::computerName(), expected);
}

void TestWinSystem::osVersion()
{
    QCOMPARE(WinSystem::osVersion(), 100);
    WinSystem::setOsVersion(62);
    QCOMPARE(WinSystem::osVersion(), 62);
}

void TestWinSystem::adminRights()
{
    QVERIFY(WinSystem::hasAdminRights());
    WinSystem::setAdministrator(false);
    QVERIFY(!WinSystem::hasAdminRights());
    WinSystem::setAdministrator(true);
    QVERIFY(WinSystem::hasAdminRights());
    // Permission bits do not hold root back, so the read-only case below cannot be produced for
    // it.
    if (::geteuid() == 0)
        QSKIP("a read-only system root is writable for root");
    QFile::setPermissions(m_root->root(), QFile::ReadOwner | QFile::ExeOwner);
    // Keep the answer and restore the permissions before checking it; a failing check returns at
    // once and would leave a root that cleanup() cannot empty.
    const bool admin = WinSystem::hasAdminRights();
    QFile::setPermissions(m_root->root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!admin);
}

void TestWinSystem::stateFileKeepsOddText_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // These rows use characters that carry meaning in the file itself, such as =, brackets, % and
    // line breaks. Written as they are, they would split or end the entry.
    QTest::newRow("separators and breaks") << "InUse" << "/tmp/a=b%20[x]" << "line1\nline2 = 100%";
    QTest::newRow("leading bracket") << "InUse" << "[k" << "[v";
    QTest::newRow("key like a section") << "InUse" << "[k]" << "v";
    QTest::newRow("comment key ;") << "Security" << ";File:C:\\x" << "D:NULL";
    QTest::newRow("comment key #") << "Security" << "#x" << "#y";
    // Blanks around keys and values are dropped when hand-written text is read, so those that
    // belong to the text must be stored in another form.
    QTest::newRow("blanks around") << "InUse" << "  k  " << "  v  ";
    QTest::newRow("tab and carriage return") << "InUse" << "\tk\r" << "v\r";
    // U+3000 and U+2028 count as white space in Qt too, so trimming would remove them like
    // ordinary blanks.
    QTest::newRow("wide blank") << "InUse" << QStringLiteral("\u3000k") << QStringLiteral("v\u2028");
    QTest::newRow("empty value") << "InUse" << "k" << "";
    QTest::newRow("odd section") << " Sec%tion]" << "k" << "v";
}

void TestWinSystem::stateFileKeepsOddText()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QVERIFY(WinMachineState::setValue(section, key, value));
    // A second entry in the same section shows whether the first one spilled over: a stray line or
    // section header would change the count of 2 or hide this key.
    QVERIFY(WinMachineState::setValue(section, QStringLiteral("After"), QStringLiteral("1")));
    // The default text tells a stored empty value from a missing one.
    QCOMPARE(WinMachineState::value(section, key, QStringLiteral("<missing>")), value);
    const WinMachineState::Entries entries = WinMachineState::entries(section);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().first, key);
    QCOMPARE(WinMachineState::value(section, QStringLiteral("after")), QStringLiteral("1"));
}

void TestWinSystem::stateFileRefusesAnEmptyKey()
{
    // A valid entry first, so that there is file content to compare after the refused call.
    QVERIFY(WinMachineState::setValue(QStringLiteral("InUse"), QStringLiteral("k"), QStringLiteral("v")));
    const QByteArray before = WinTestRoot::read(m_root->root() + QStringLiteral("/machine.ini"));
    QVERIFY(!WinMachineState::setValue(QStringLiteral("InUse"), QString(), QStringLiteral("v")));
    QCOMPARE(WinTestRoot::read(m_root->root() + QStringLiteral("/machine.ini")), before);
}

void TestWinSystem::stateFileReadsHandWrittenText()
{
    // Hand-written state as tests write it.
    QFile f(m_root->root() + QStringLiteral("/machine.ini"));
    QVERIFY(f.open(QIODevice::Append));
    // Blanks around the key and value are dropped, giving C\Free and 1000000. The lines starting
    // with ; and # are no entries, so the section counts one.
    f.write("; a comment\n[Drives]\n C\\Free = 1000000 \n# another\n");
    f.close();
    QCOMPARE(WinMachineState::value(QStringLiteral("Drives"), QStringLiteral("C\\Free")), QStringLiteral("1000000"));
    QCOMPARE(WinMachineState::entries(QStringLiteral("Drives")).size(), 1);
}


// A process killed right after it created a lock file, before it wrote its
// owner into it, leaves the file empty: the next change of the machine waits
// a moment for it, not until it is old, and succeeds.
void TestWinSystem::emptyLockFileOfAKilledProcess_data()
{
    QTest::addColumn<QString>("lockFile");
    QTest::newRow("machine state") << "machine.ini.lock";
    QTest::newRow("registry") << "system.reg.lock";
}

void TestWinSystem::emptyLockFileOfAKilledProcess()
{
    QFETCH(QString, lockFile);
    QFile lock(m_root->root() + QLatin1Char('/') + lockFile);
    // Opening for writing creates the file; closing it without a write leaves it empty, with no
    // owner to be read from it.
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    QElapsedTimer timer;
    timer.start();
    // The change must be one that takes the lock in question: machine state for machine.ini, a
    // registry value for system.reg.
    if (lockFile == QLatin1String("machine.ini.lock"))
        QVERIFY(WinMachineState::setValue(QStringLiteral("Test"), QStringLiteral("k"), QStringLiteral("v")));
    else
        QVERIFY(WinRegistry::setValue(QStringLiteral("HKLM\\Software\\Test"), QStringLiteral("k"), WinRegValue::string(QStringLiteral("v"))));
    QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
}

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestWinSystem)
#include "tst_winsystem.moc"
