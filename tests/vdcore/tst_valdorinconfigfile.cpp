// The suite's configuration file reader: the databases and the program-data
// folder of [Directories], with or without a host, and a file that is not
// there.

#include "VdCodePage.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdValdorinConfigFile.h"
#include "WinFileSystem.h"

#include <QtTest>

// Each test writes or omits a configuration file on a hosted drive C and compares what the reader
// returns for the four paths.
class TestValdorinConfigFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("expected");   // main, files, system, app data
        QTest::newRow("server with port")
            << "[Directories]\r\nDocuments=SRV/3051:D:\\Db\\Data\\Data1.fdb\r\nFiles=SRV/3051:D:\\Db\\Data\\Files.fdb\r\n"
               "AppData=\\\\SRV\\ValdorinAppData\r\n"
            << QStringList{"SRV/3051:D:\\Db\\Data\\Data1.fdb", "SRV/3051:D:\\Db\\Data\\Files.fdb", "",
                           "\\\\SRV\\ValdorinAppData"};
        // Blanks around the equals sign and after the value are dropped, and the keys left out
        // (Files and AppData) read as empty strings.
        QTest::newRow("local paths and a system database")
            << "[Directories]\r\nDocuments = C:\\Db\\Data1.fdb \r\nSystem=C:\\Db\\System.fdb\r\n"
            << QStringList{"C:\\Db\\Data1.fdb", "", "C:\\Db\\System.fdb", ""};
        // Documents stands under another section here, so it must not be taken for the database
        // path.
        QTest::newRow("other sections only") << "[FindEngine]\r\nDocuments=x\r\n" << QStringList{"", "", "", ""};
        // In Windows-1252 the "ü" is the single byte FC, while UTF-8 would use two. The row fails
        // if the reader decodes the file as UTF-8.
        QTest::newRow("umlaut in a folder (Windows-1252)")
            << "[Directories]\r\nDocuments=C:\\Bücher\\Data1.fdb\r\n"
            << QStringList{"C:\\Bücher\\Data1.fdb", "", "", ""};
    }

    void read()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, expected);
        // The root has to exist before the first file call, because the C: paths below are
        // resolved inside it.
        VdTestSystemRoot root;
        const QString path = QStringLiteral("C:\\Suite\\Program\\Workstation.ini");
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Program")));
        QVERIFY(WinFileSystem::writeFileAtomic(path, VdCodePage::toAnsi(content)));
        VdValdorinConfigFile file;
        QVERIFY(file.open(path));
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE((QStringList{file.mainDbPath(), file.filesDbPath(), file.systemDbPath(), file.appDataPath()}),
                 expected);
    }

    // An absent file and an empty path both make open() return false, and the getter checked
    // afterwards still returns an empty string.
    void missingFile()
    {
        VdTestSystemRoot root;
        VdValdorinConfigFile file;
        QVERIFY(!file.open(QStringLiteral("C:\\Suite\\Program\\Workstation.ini")));
        QVERIFY(!file.open(QString()));
        QVERIFY(file.mainDbPath().isEmpty());
    }
};

VD_TEST_MAIN(TestValdorinConfigFile)
#include "tst_valdorinconfigfile.moc"
