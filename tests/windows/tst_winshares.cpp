// The share table of the hosted machine, kept as Windows keeps it.

#include "WinPath.h"
#include "WinRegistry.h"
#include "WinShares.h"
#include "WinTestRoot.h"

#include <QtTest>

// Adds, looks up and removes shares on a temporary drive C, and checks both the answers and the
// registry values behind them. init() creates the two folders first, because a share can only be
// added for a folder that exists. The tests also resolve \\localhost paths, which ties the share
// table to the path translation: a share resolves while it is listed and stops resolving once
// removed.
class TestWinShares : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_root.reset(); }

    void storedAsWindowsDoes();
    void addRefused_data();
    void addRefused();
    void removeKeepsOthers();

private:
    std::unique_ptr<WinTestRoot> m_root;
};

void TestWinShares::init()
{
    m_root = std::make_unique<WinTestRoot>();
    QDir().mkpath(m_root->driveC() + QStringLiteral("/Suite/Program"));
    QDir().mkpath(m_root->driveC() + QStringLiteral("/Suite/Data"));
}

void TestWinShares::storedAsWindowsDoes()
{
    // Forward slashes, a trailing slash and lower case are given on purpose. The stored path gets
    // backslashes and loses the last slash, but keeps its case: c:\suite\program.
    QVERIFY(WinShares::add(QStringLiteral("ValdorinProgram"), QStringLiteral("c:/suite/program/"),
                           QStringLiteral("Program folder")));
    const auto v = WinRegistry::value(WinShares::sharesKey(), QStringLiteral("valdorinprogram"));
    QVERIFY(v.has_value());
    QCOMPARE(int(v->type), int(WinRegType::MultiString));
    QCOMPARE(v->data.toStringList(), (QStringList{"CSCFlags=0", "MaxUses=4294967295", "Path=c:\\suite\\program",
                                                  "Permissions=0", "Remark=Program folder",
                                                  "ShareName=ValdorinProgram", "Type=0"}));
    QVERIFY(WinShares::exists(QStringLiteral("VALDORINPROGRAM")));
    QCOMPARE(WinShares::path(QStringLiteral("ValdorinProgram")), QStringLiteral("c:\\suite\\program"));
    QCOMPARE(WinShares::names(), QStringList{"ValdorinProgram"});
    // The share stores a lower-case path, yet the host path must carry the real folder names,
    // since host file names can differ by case.
    QCOMPARE(WinPath::toHost(QStringLiteral("\\\\localhost\\ValdorinProgram\\x.exe")),
             m_root->driveC() + QStringLiteral("/Suite/Program/x.exe"));
}

// Each row must be refused while ValdorinData exists. That makes the first row a duplicate by case
// alone, and gives the last one a network path whose share is really there.
void TestWinShares::addRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("exists, other case") << "VALDORINDATA" << "C:\\Suite\\Data";
    QTest::newRow("empty name") << "" << "C:\\Suite\\Data";
    QTest::newRow("backslash in name") << "a\\b" << "C:\\Suite\\Data";
    QTest::newRow("star in name") << "a*" << "C:\\Suite\\Data";
    QTest::newRow("missing folder") << "New" << "C:\\Suite\\None";
    QTest::newRow("file, not folder") << "New" << "C:\\Suite\\file.txt";
    QTest::newRow("relative path") << "New" << "Suite\\Data";
    QTest::newRow("unc path") << "New" << "\\\\localhost\\ValdorinData";
}

void TestWinShares::addRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    // Makes the "file, not folder" row fail because of the file's kind and not because it is
    // missing.
    m_root->writeC(QStringLiteral("Suite/file.txt"), "x");
    QVERIFY(WinShares::add(QStringLiteral("ValdorinData"), QStringLiteral("C:\\Suite\\Data")));
    const QString before = WinRegistry::exportText();
    QVERIFY(!WinShares::add(name, path));
    // A refused add must not leave a partial entry, so the whole registry text has to match.
    QCOMPARE(WinRegistry::exportText(), before);
}

void TestWinShares::removeKeepsOthers()
{
    QVERIFY(WinShares::add(QStringLiteral("ValdorinData"), QStringLiteral("C:\\Suite\\Data")));
    QVERIFY(WinShares::add(QStringLiteral("ValdorinProgram"), QStringLiteral("C:\\Suite\\Program")));
    QVERIFY(WinShares::remove(QStringLiteral("valdorinprogram")));
    // Removing it again returns false, although the case now matches the name as added.
    QVERIFY(!WinShares::remove(QStringLiteral("ValdorinProgram")));
    QVERIFY(!WinShares::exists(QStringLiteral("ValdorinProgram")));
    QVERIFY(WinPath::toHost(QStringLiteral("\\\\localhost\\ValdorinProgram")).isEmpty());
    QCOMPARE(WinShares::names(), QStringList{"ValdorinData"});
    QCOMPARE(WinShares::path(QStringLiteral("ValdorinData")), QStringLiteral("C:\\Suite\\Data"));
}

QTEST_GUILESS_MAIN(TestWinShares)
#include "tst_winshares.moc"
