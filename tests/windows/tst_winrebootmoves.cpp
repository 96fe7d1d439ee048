// Moves and deletions at the next reboot, kept as Windows keeps them.

#include "WinFileSystem.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinTestRoot.h"

#include <QtTest>

namespace {
// Schedules moves and deletions through WinRebootMoves, then checks both the raw registry value
// under this key and what reboot() does to the files of a fresh WinTestRoot. Scheduling only
// records an operation; files change when reboot() works through the list, which it empties
// afterwards. The link tests depend on that gap, since they change the folder layout between the
// two calls.
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager");
}

class TestWinRebootMoves : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<WinTestRoot>(); }
    void cleanup() { m_root.reset(); }

    void storedAsWindowsDoes();
    void rebootCarriesOut();
    void relativePathsRefused();
    void linksAreNotFollowed_data();
    void linksAreNotFollowed();

private:
    std::unique_ptr<WinTestRoot> m_root;
};

void TestWinRebootMoves::storedAsWindowsDoes()
{
    QVERIFY(!WinRebootMoves::isRebootPending());
    // Given with forward slashes and for a file that does not exist: the path is stored with
    // backslashes, and existence is not asked for.
    QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:/Temp/Setup.exe")));
    QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Suite\\fb.dll.new"), QStringLiteral("C:\\Suite\\fb.dll")));
    QVERIFY(WinRebootMoves::isRebootPending());
    const auto v = WinRegistry::value(kKey, QStringLiteral("PendingFileRenameOperations"));
    QVERIFY(v.has_value());
    QCOMPARE(int(v->type), int(WinRegType::MultiString));
    // Each operation takes two strings, source and target, so two calls give four. An empty target
    // means deletion, and the exclamation mark before a target allows an existing file to be
    // replaced.
    QCOMPARE(v->data.toStringList(), (QStringList{"\\??\\C:\\Temp\\Setup.exe", "", "\\??\\C:\\Suite\\fb.dll.new",
                                                  "!\\??\\C:\\Suite\\fb.dll"}));
    const QList<QPair<QString, QString>> expected = {{"C:\\Temp\\Setup.exe", ""},
                                                     {"C:\\Suite\\fb.dll.new", "C:\\Suite\\fb.dll"}};
    QCOMPARE(WinRebootMoves::pending(), expected);
}

void TestWinRebootMoves::rebootCarriesOut()
{
    m_root->writeC(QStringLiteral("Windows/Temp/Setup.exe"), "copy");
    m_root->writeC(QStringLiteral("Suite/fb.dll"), "old");
    m_root->writeC(QStringLiteral("Suite/fb.dll.new"), "new");
    m_root->writeC(QStringLiteral("Suite/a.txt"), "a");
    QDir().mkpath(m_root->driveC() + QStringLiteral("/Suite/EmptyDir"));
    // Marks the file to be deleted and the one to be replaced as in use, the case that calls for a
    // reboot; reboot() has to get past both marks.
    WinFileSystem::setInUse(QStringLiteral("C:\\Windows\\Temp\\Setup.exe"), true);
    WinFileSystem::setInUse(QStringLiteral("C:\\Suite\\fb.dll"), true);

    QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Windows\\Temp\\Setup.exe")));
    QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Suite\\fb.dll.new"), QStringLiteral("C:\\Suite\\fb.dll")));
    QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Suite\\EmptyDir")));
    QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Suite\\gone.txt")));   // missing: skipped
    // The target does not exist here, so this is a plain move beside the replacing one above.
    QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Suite\\a.txt"), QStringLiteral("C:\\Suite\\b.txt")));
    // A neighbour value in the same key: reboot() may remove its own list but not the key or other
    // values, which the last check confirms.
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("Other"), WinRegValue::dword(1)));
    WinRebootMoves::reboot();

    QVERIFY(!QFile::exists(m_root->driveC() + QStringLiteral("/Windows/Temp/Setup.exe")));
    QCOMPARE(WinTestRoot::read(m_root->driveC() + QStringLiteral("/Suite/fb.dll")), QByteArray("new"));
    QVERIFY(!QFile::exists(m_root->driveC() + QStringLiteral("/Suite/fb.dll.new")));
    QVERIFY(!QFile::exists(m_root->driveC() + QStringLiteral("/Suite/EmptyDir")));
    QCOMPARE(WinTestRoot::read(m_root->driveC() + QStringLiteral("/Suite/b.txt")), QByteArray("a"));
    // The in-use mark ends with the reboot and does not pass on to the new file at the same path.
    QVERIFY(!WinFileSystem::isInUse(QStringLiteral("C:\\Suite\\fb.dll")));
    QVERIFY(!WinRebootMoves::isRebootPending());
    QVERIFY(!WinRegistry::value(kKey, QStringLiteral("PendingFileRenameOperations")).has_value());
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("Other"))->data.toUInt(), 1u);
}

void TestWinRebootMoves::relativePathsRefused()
{
    QVERIFY(!WinRebootMoves::schedule(QStringLiteral("Setup.exe")));
    // An absolute source does not make up for a relative target; the whole pair is refused and
    // nothing of it may be stored.
    QVERIFY(!WinRebootMoves::schedule(QStringLiteral("C:\\a"), QStringLiteral("b")));
    QVERIFY(!WinRebootMoves::isRebootPending());
}

// A folder scheduled for removal that became a link is removed as a link; a
// file whose folder became a link stays where the link leads.
void TestWinRebootMoves::linksAreNotFollowed_data()
{
    QTest::addColumn<QString>("scheduled");   // below C:\ProgramData\Valdorin
    QTest::addColumn<QString>("link");        // made a link to C:\Windows\System32 after scheduling
    // In the first row the scheduled path is the link itself; in the others the link lies one or
    // two levels above the file.
    QTest::newRow("the folder itself") << "x" << "x";
    QTest::newRow("a file in it") << "x\\keep.dll" << "x";
    QTest::newRow("a file deeper") << "x\\sub\\keep.dll" << "x";
}

void TestWinRebootMoves::linksAreNotFollowed()
{
    QFETCH(QString, scheduled);
    QFETCH(QString, link);
    // These are the files the scheduled paths would reach through the link: x\sub\keep.dll would
    // lead to System32\sub\keep.dll.
    m_root->writeC(QStringLiteral("Windows/System32/keep.dll"), "system");
    m_root->writeC(QStringLiteral("Windows/System32/sub/keep.dll"), "system");
    const QString base = QStringLiteral("C:\\ProgramData\\Valdorin\\");
    // Nothing exists at this path yet and the link is made afterwards, so only a look at reboot
    // time can notice it.
    QVERIFY(WinRebootMoves::schedule(base + scheduled));
    const QString host = m_root->driveC() + QStringLiteral("/ProgramData/Valdorin/") + link;
    QVERIFY(QDir().mkpath(QFileInfo(host).absolutePath()));
    QVERIFY(QFile::link(m_root->driveC() + QStringLiteral("/Windows/System32"), host));

    WinRebootMoves::reboot();

    QCOMPARE(WinTestRoot::read(m_root->driveC() + QStringLiteral("/Windows/System32/keep.dll")), QByteArray("system"));
    QCOMPARE(WinTestRoot::read(m_root->driveC() + QStringLiteral("/Windows/System32/sub/keep.dll")),
             QByteArray("system"));
    // The link is gone when it was scheduled itself ("x" and "x"), and still there when only a
    // file behind it was ("x\keep.dll" and "x").
    QCOMPARE(QFileInfo(host).isSymLink(), scheduled != link);
    // An entry that was passed over is dropped as well, not kept for another reboot.
    QVERIFY(!WinRebootMoves::isRebootPending());
}

QTEST_GUILESS_MAIN(TestWinRebootMoves)
#include "tst_winrebootmoves.moc"
