/*
 * Writes shell links with CreateFileLink and reads them back with ReadFileLink, which returns the
 * entries as a map of names to texts. One test also looks at the raw bytes, since the link is a
 * text file with one entry per line. Each test or data row gets a new VdTestSystemRoot from init
 * and gives it up in cleanup, so no link survives into the next.
 */
#include <QtTest>

#include "VdFileLinkFunctions.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"

class TestFileLink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void refusals();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};

void TestFileLink::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
}

void TestFileLink::cleanup()
{
    m_root.reset();
}

void TestFileLink::writesAndReadsBack_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "/P=C:\\Valdorin\\WorkstationDemo.ini" << "";
    // The quotes are part of the argument and must not be stripped as if they enclosed the value.
    QTest::newRow("quoted argument keeps its quotes")
        << "\"C:\\Program Files\\Valdorin\\WorkstationDemo.ini\"" << "Demo";
    // Blanks at both ends have to survive, so the reader may not trim values.
    QTest::newRow("blanks and umlauts") << " -x " << QStringLiteral("Handb\u00fccher");
}

void TestFileLink::writesAndReadsBack()
{
    QFETCH(QString, arguments);
    QFETCH(QString, text);

    const QString link = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\ValdorinOffice\\ValdorinOffice.lnk";
    QVERIFY(CreateFileLink("C:\\Valdorin\\Program\\ValdorinOffice.exe", link, 2, "C:\\Valdorin\\Program",
                           arguments, text));
    QVERIFY(WinFileSystem::isFile(link));

    const QMap<QString, QString> values = ReadFileLink(link);
    QCOMPARE(values.value("Target"), QStringLiteral("C:\\Valdorin\\Program\\ValdorinOffice.exe"));
    QCOMPARE(values.value("WorkingDirectory"), QStringLiteral("C:\\Valdorin\\Program"));
    QCOMPARE(values.value("IconIndex"), QStringLiteral("2"));
    QCOMPARE(values.value("Arguments"), arguments);
    QCOMPARE(values.value("Description"), text);

    QByteArray bytes;
    QVERIFY(WinFileSystem::readFile(link, bytes));
    // Fixes the section line, Target as the first entry and the CRLF line ends.
    QVERIFY(bytes.startsWith("[Shortcut]\r\nTarget=C:\\Valdorin\\Program\\ValdorinOffice.exe\r\n"));

    // A second call replaces the link.
    QVERIFY(CreateFileLink("C:\\Valdorin\\Program\\Other.exe", link, 0, "", "", ""));
    QCOMPARE(ReadFileLink(link).value("Target"), QStringLiteral("C:\\Valdorin\\Program\\Other.exe"));
}

void TestFileLink::refusals()
{
    const QString link = "C:\\Users\\Public\\Desktop\\ValdorinOffice.lnk";
    QVERIFY(!CreateFileLink("", link, 0, "", "", ""));
    // A line break inside a value would start a new line in the file and so add a second Target
    // entry; such a value is refused.
    QVERIFY(!CreateFileLink("C:\\x.exe", link, 0, "", "a\r\nTarget=C:\\evil.exe", ""));
    QVERIFY(!CreateFileLink("C:\\x.exe", "relative.lnk", 0, "", "", ""));
    // None of the refused calls left a file, and reading a missing link gives an empty map.
    QVERIFY(!WinFileSystem::exists(link));
    QVERIFY(ReadFileLink(link).isEmpty());
}

VD_TEST_MAIN(TestFileLink)
#include "tst_filelink.moc"
