// Drives of the hosted machine: types, free space and the roots, with the
// state file making drives small, removable or remote.

#include "WinDrives.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"
#include "WinTestRoot.h"

#include <QtTest>

class TestWinDrives : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void type_data();
    void type();
    void spaceFromHost();
    void spaceFromState_data();
    void spaceFromState();
    void roots();

private:
    std::unique_ptr<WinTestRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_other;
};

// Builds the machine the rows rely on: C comes with the root, D is a link to a second temporary
// folder, E exists only as a type in the state file, and the share "Suite" leads to a folder on C.
void TestWinDrives::init()
{
    m_root = std::make_unique<WinTestRoot>();
    m_other = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::link(m_other->path(), m_root->root() + QStringLiteral("/dosdevices/d:")));
    // E gets a type but no folder behind it, which is why its type can be read while a query for
    // its space fails.
    QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("E\\Type"), QStringLiteral("5")));
    QDir().mkpath(m_root->driveC() + QStringLiteral("/Suite"));
    QVERIFY(WinShares::add(QStringLiteral("Suite"), QStringLiteral("C:\\Suite")));
}

void TestWinDrives::cleanup()
{
    // The root holds the link to the second folder, so it goes first and the link never outlives
    // its target.
    m_root.reset();
    m_other.reset();
}

void TestWinDrives::type_data()
{
    QTest::addColumn<QString>("state");   // "D\\Type=4" or empty
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("type");
    QTest::newRow("C") << "" << "C:\\" << 3;
    QTest::newRow("C without backslash") << "" << "c:" << 3;
    // A folder below a root is not a root and gives 1, the same answer as an unknown drive or an
    // empty string.
    QTest::newRow("not a root") << "" << "C:\\Windows" << 1;
    QTest::newRow("unknown drive") << "" << "Q:\\" << 1;
    QTest::newRow("empty") << "" << "" << 1;
    QTest::newRow("D linked") << "" << "D:\\" << 3;
    QTest::newRow("D made remote") << "D\\Type=4" << "D:\\" << 4;
    // Checks the tolerant spelling on both sides: a lower-case state key, and a root with a small
    // letter and a forward slash.
    QTest::newRow("D made removable") << "d\\type=2" << "d:/" << 2;
    QTest::newRow("E cdrom without media") << "" << "E:\\" << 5;
    // Nothing in init() sets up Z; the drive comes with the root itself.
    QTest::newRow("Z") << "" << "Z:\\" << 3;
    QTest::newRow("share") << "" << "\\\\localhost\\Suite\\" << 4;
    QTest::newRow("share without backslash") << "" << "\\\\localhost\\suite" << 4;
    QTest::newRow("unknown share") << "" << "\\\\localhost\\None\\" << 1;
}

void TestWinDrives::type()
{
    QFETCH(QString, state);
    QFETCH(QString, root);
    QFETCH(int, type);
    // Splits at the first equals sign: "D\Type=4" becomes the key "D\Type" and the value "4". It
    // overrides what the link alone would give, which is 3.
    if (!state.isEmpty())
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), state.section(u'=', 0, 0), state.section(u'=', 1)));
    QCOMPARE(WinDrives::type(root), type);
}

void TestWinDrives::spaceFromHost()
{
    quint64 available = 0, total = 0, free = 0;
    QVERIFY(WinDrives::freeSpace(QStringLiteral("C:\\"), available, total, free));
    const QStorageInfo host(m_root->root());
    // Only the total is compared exactly. Free space can change between two readings, so it is
    // merely checked against the total.
    QCOMPARE(total, quint64(host.bytesTotal()));
    QVERIFY(total > 0 && free <= total && available <= total);
    // A folder not yet created is on the drive all the same.
    QVERIFY(WinDrives::freeSpace(QStringLiteral("C:\\Not\\Yet"), available, total, free));
    // Q is unknown and E has no folder, so both must fail instead of reporting the host's numbers.
    QVERIFY(!WinDrives::freeSpace(QStringLiteral("Q:\\"), available, total, free));
    QVERIFY(!WinDrives::freeSpace(QStringLiteral("E:\\"), available, total, free));
}

void TestWinDrives::spaceFromState_data()
{
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QString>("root");
    QTest::addColumn<quint64>("available");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("free");
    // Available is not set here and takes the value of Free, 1000000.
    QTest::newRow("free only") << QStringList{"C\\Free=1000000", "C\\Total=5000000"} << "C:\\"
                               << quint64(1000000) << quint64(5000000) << quint64(1000000);
    // With both set they stay apart, 1000 available against 2000 free, and a folder on the drive
    // is answered with the drive's numbers.
    QTest::newRow("available set") << QStringList{"C\\Free=2000", "C\\Available=1000", "C\\Total=9000"}
                                   << "C:\\Suite" << quint64(1000) << quint64(9000) << quint64(2000);
    // The share leads to a folder on C, so C's numbers apply, even though "x" below it was not
    // created.
    QTest::newRow("through the share") << QStringList{"C\\Free=10", "C\\Total=20"} << "\\\\localhost\\Suite\\x"
                                       << quint64(10) << quint64(20) << quint64(10);
    QTest::newRow("other drive untouched") << QStringList{"D\\Free=7", "D\\Total=8"} << "D:\\"
                                           << quint64(7) << quint64(8) << quint64(7);
}

void TestWinDrives::spaceFromState()
{
    QFETCH(QStringList, state);
    QFETCH(QString, root);
    QFETCH(quint64, available);
    QFETCH(quint64, total);
    QFETCH(quint64, free);
    for (const QString& s : state)
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), s.section(u'=', 0, 0), s.section(u'=', 1)));
    // The order of the output arguments is available, total, free; all three have the same type,
    // so a swap would compile unnoticed.
    quint64 a = 0, t = 0, f = 0;
    QVERIFY(WinDrives::freeSpace(root, a, t, f));
    QCOMPARE(a, available);
    QCOMPARE(t, total);
    QCOMPARE(f, free);
}

void TestWinDrives::roots()
{
    // The list is in letter order and includes E, although that drive is known only from the state
    // file.
    QCOMPARE(WinDrives::roots(), (QStringList{"C:\\", "D:\\", "E:\\", "Z:\\"}));
}

QTEST_GUILESS_MAIN(TestWinDrives)
#include "tst_windrives.moc"
