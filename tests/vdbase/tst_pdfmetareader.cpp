// Title and folder of a PDF document from its information dictionary, read
// through the hosted machine's paths; files that are no readable PDF give
// false.

#include "VdPdfMetaReader.h"
#include "VdSamplePdf.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"

#include <QtTest>

// Each test writes a file below C:\Docs, made anew by init, and reads it with a VdPdfMetaReader.
// Title and path are asked for only after readInformations, whose result tells whether the file
// could be read.
class TestPdfMetaReader : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY(m_root->isValid());
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Docs")));
    }
    void cleanup() { m_root.reset(); }

    void readsTitleAndPath_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        QTest::newRow("umlauts") << QString::fromUtf8("Handbuch für Einsteiger") << QString::fromUtf8("Handbücher");
        // A document without these entries is still a readable PDF: the reader succeeds and both
        // texts are empty.
        QTest::newRow("no information") << QString() << QString();
        // Parentheses and backslashes delimit and escape PDF strings, and "/Root 9 0 R" looks like
        // a trailer entry. Inside a title they must come back unchanged.
        QTest::newRow("structure characters stay text")
            << QStringLiteral("a) b( \\ >> /Root 9 0 R") << QStringLiteral("..\\..\\x");
    }
    void readsTitleAndPath()
    {
        QFETCH(QString, title);
        QFETCH(QString, path);
        VdSamplePdf::Info info;
        // An empty text means the key is left out, not written with an empty value.
        if (!title.isEmpty())
            info.append({QStringLiteral("Title"), title});
        if (!path.isEmpty())
            info.append({VdPdfMetaReader::pathKey(), path});
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Docs\\Manual.pdf"), VdSamplePdf::document(info)));

        // Spelled in another case than the file written above, as Windows paths ignore case.
        VdPdfMetaReader reader(QStringLiteral("c:\\docs\\MANUAL.pdf"));
        QVERIFY(reader.readInformations());
        QCOMPARE(reader.title(), title);
        QCOMPARE(reader.path(), path);
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("text file") << QByteArray("Handbuch\r\nnot a PDF\r\n");
        // The first 30 bytes lose the end of the file, where a PDF keeps its cross-reference table
        // and trailer.
        QTest::newRow("cut off") << VdSamplePdf::document({{QStringLiteral("Title"), QStringLiteral("T")}}).left(30);
    }
    void unreadableFiles()
    {
        QFETCH(QByteArray, content);
        const QString file = QStringLiteral("C:\\Docs\\Broken.pdf");
        if (!content.isEmpty())
            QVERIFY(WinFileSystem::writeFileAtomic(file, content));
        VdPdfMetaReader reader(file);
        QVERIFY(!reader.readInformations());
        // After a failure both texts must be empty, so no half-read value gets out.
        QVERIFY(reader.title().isEmpty());
        QVERIFY(reader.path().isEmpty());
    }

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};

VD_TEST_MAIN(TestPdfMetaReader)
#include "tst_pdfmetareader.moc"
