// Links on the way to a path below a base folder: found in any part, in the
// case the lookup reaches, and again when a folder looked at before is put
// back as a link.

#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinPath.h"
#include "WinTestRoot.h"

#include <QtTest>

class TestWinLinks : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<WinTestRoot>(); }
    void cleanup() { m_root.reset(); }

    void linkBelow_data();
    void linkBelow();
    void folderReplacedByLinkAfterLookup_data();
    void folderReplacedByLinkAfterLookup();
    void isLink();
    void linkPlantedJustAfterOwnCreation();

private:
    // A host link below drive C ("a/b") to a host path.
    void plant(const QString& relative, const QString& hostTarget)
    {
        const QString link = m_root->driveC() + u'/' + relative;
        QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
        QVERIFY(QFile::link(hostTarget, link));
    }

    std::unique_ptr<WinTestRoot> m_root;
};

void TestWinLinks::linkBelow_data()
{
    QTest::addColumn<QStringList>("folders");   // real folders below C:\Base
    QTest::addColumn<QString>("link");          // link below C:\Base to C:\Windows\System32 ("" none)
    QTest::addColumn<QString>("path");          // below C:\Base
    QTest::addColumn<QString>("found");         // below C:\Base, "" none

    const QStringList none;
    QTest::newRow("no link") << QStringList{"a/b"} << "" << "a\\b\\c.txt" << "";
    QTest::newRow("missing parts") << none << "" << "a\\b\\c.txt" << "";
    QTest::newRow("first folder") << none << "Templates" << "Templates\\Letter.dot" << "Templates";
    QTest::newRow("deeper folder") << QStringList{"a/b"} << "a/b/c" << "a\\b\\c\\d\\e.txt" << "a\\b\\c";
    QTest::newRow("the path itself") << QStringList{"a"} << "a/win.ini" << "a\\win.ini" << "a\\win.ini";
    QTest::newRow("case twin") << none << "templates" << "TEMPLATES\\Letter.dot" << "templates";
    QTest::newRow("case twin deeper") << QStringList{"Forms"} << "Forms/sub" << "forms\\SUB\\x" << "Forms\\sub";
    QTest::newRow("link beside the path") << QStringList{"a"} << "b" << "a\\x.txt" << "";
    QTest::newRow("link below a file name") << QStringList{"a"} << "a/x" << "a\\x.txt" << "";
}

void TestWinLinks::linkBelow()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, link);
    QFETCH(QString, path);
    QFETCH(QString, found);

    const QString base = QStringLiteral("C:\\Base");
    QVERIFY(WinFileSystem::createDirectory(base));
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(m_root->driveC() + QStringLiteral("/Base/") + folder));
    if (!link.isEmpty())
        plant(QStringLiteral("Base/") + link, m_root->driveC() + QStringLiteral("/Windows/System32"));

    const QString expected = found.isEmpty() ? QString() : WinPath::join(base, found);
    QCOMPARE(WinLinks::linkBelow(base, WinPath::join(base, path)), expected);
    // Asked again (the folders now known), the same.
    QCOMPARE(WinLinks::linkBelow(base, WinPath::join(base, path)), expected);
}

void TestWinLinks::folderReplacedByLinkAfterLookup_data()
{
    QTest::addColumn<QString>("replaced");   // the folder below C:\Base that becomes a link
    QTest::newRow("the file's folder") << "a/b";
    QTest::newRow("a folder above it") << "a";
}

void TestWinLinks::folderReplacedByLinkAfterLookup()
{
    QFETCH(QString, replaced);

    const QString base = QStringLiteral("C:\\Base");
    const QString path = QStringLiteral("C:\\Base\\a\\b\\c.txt");
    QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Base\\a\\b")));
    QCOMPARE(WinLinks::linkBelow(base, path), QString());

    // Moved away and put back as a link to a folder of the same layout.
    const QString host = m_root->driveC() + QStringLiteral("/Base/") + replaced;
    QVERIFY(QDir().rename(host, m_root->driveC() + QStringLiteral("/moved")));
    QVERIFY(QDir().mkpath(m_root->driveC() + QStringLiteral("/Windows/System32/b")));
    QVERIFY(QFile::link(m_root->driveC() + QStringLiteral("/Windows/System32"), host));

    QCOMPARE(WinLinks::linkBelow(base, path), WinPath::join(base, QString(replaced).replace(u'/', u'\\')));
}

void TestWinLinks::isLink()
{
    QVERIFY(QDir().mkpath(m_root->driveC() + QStringLiteral("/Base/real")));
    plant(QStringLiteral("Base/Dir"), m_root->driveC() + QStringLiteral("/Windows"));
    plant(QStringLiteral("Base/dangling"), m_root->driveC() + QStringLiteral("/nowhere"));
    QVERIFY(WinLinks::isLink(QStringLiteral("C:\\Base\\Dir")));
    QVERIFY(WinLinks::isLink(QStringLiteral("C:\\Base\\DIR")));
    QVERIFY(WinLinks::isLink(QStringLiteral("C:\\Base\\dangling")));
    QVERIFY(!WinLinks::isLink(QStringLiteral("C:\\Base\\real")));
    QVERIFY(!WinLinks::isLink(QStringLiteral("C:\\Base\\missing")));
}

// The program's own creations let the folder listing go unread until the
// folder's next change; a link put there meanwhile is found all the same.
void TestWinLinks::linkPlantedJustAfterOwnCreation()
{
    QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Base\\a")));
    QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Base\\a\\Own")));
    plant(QStringLiteral("Base/a/Templates"), m_root->driveC() + QStringLiteral("/Windows/System32"));
    QCOMPARE(WinLinks::linkBelow(QStringLiteral("C:\\Base"), QStringLiteral("C:\\Base\\a\\Templates\\Letter.dot")),
             QStringLiteral("C:\\Base\\a\\Templates"));
}

QTEST_GUILESS_MAIN(TestWinLinks)
#include "tst_winlinks.moc"
