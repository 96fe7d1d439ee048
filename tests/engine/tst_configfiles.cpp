// The suite's configuration files of a first installation: the workstation
// files (local and server forms, Data and Demo), the search server's file,
// WorkstationSetup.ini, the AppData path in Standard.ini, the reader of the
// database locations, and the installation page's configuration task that
// writes them with the ports it found.

#include "VdDatabaseLocations.h"
#include "VdDialogService.h"
#include "VdFindServerIni.h"
#include "VdInstallLog.h"
#include "VdInstallPage.h"
#include "VdSettings.h"
#include "VdStandardIni.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "VdWorkstationIni.h"
#include "VdWorkstationSetupIni.h"
#include "WinFileSystem.h"

#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

// The expected file contents below spell these three paths out again as literals, so changing a
// constant means changing those texts too. Only the first two folders are created by init(); the
// database folder appears in the tests purely as text written to and read from the files.
const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kAppData = QStringLiteral("C:\\Suite\\AppData");
const QString kDatabase = QStringLiteral("D:\\Db\\Database");

// The configuration task of the real page; the steps that change the machine
// outside these files (shares, rights, services, the CAD ini) do nothing.
class ConfigPage : public VdInstallPage
{
    Q_OBJECT
public:
    using VdInstallPage::VdInstallPage;
    using VdInstallPage::patchStandardIni;
    using VdInstallPage::writeFindServerIni;
    using VdInstallPage::writeWorkstationIni;
    using VdInstallPage::writeWorkstationSetupIni;

    // Runs the whole task through the base class, which calls the overrides below in place of the
    // steps that touch the machine. The four writers made public above let a test run one file's
    // step without the rest.
    void configure() { configureInstallation(); }

protected:
    void setDirectoryPermissions() override {}
    void createNetworkShares() override {}
    void writeCadIni() override {}
    void installFirebird() override {}
    void registerServices(bool) override {}
    void registerServicesToWindows() override {}
    // Fixed ports, different for each kind.
    void calcMobileAgentPorts(int& first, int& second) override
    {
        // The first port ends up in Workstation.ini and the second in WorkstationDemo.ini, which
        // configurationTask() checks. Because they differ, a mix-up of the two kinds shows at
        // once.
        first = 15158;
        second = 15159;
    }
    int calcTextControlServerPort(int& client, int& worker, int offset) override
    {
        // Each offset gets its own pair: offset 0 gives 15154 and 15155, offset 1 gives 15156 and
        // 15157, so no port is handed out twice. The Demo file is expected to carry the pair of
        // offset 1.
        client = 15154 + 2 * offset;
        worker = client + 1;
        return offset;
    }
};

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each row of a
// data table, so no row sees files, settings or dialogs of the one before. A slot ending in _data
// fills the table for the slot of the same name, and the columns are fetched there by name and
// exact type.
class TestConfigFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    VdWizardTexts m_texts;
    // Holds plain pointers to the settings, texts and log above. It is declared last so that, even
    // without cleanup(), it is destroyed before the objects it points to.
    std::unique_ptr<ConfigPage> m_page;

    // Picks the warnings out of everything the dialog service recorded since its last clear().
    // Other kinds, such as the critical message of a missing configuration file, are left out, so
    // a test that expects complete silence looks at shown() instead.
    QList<VdDialogService::Shown> warnings() const
    {
        QList<VdDialogService::Shown> result;
        for (const auto& s : VdDialogService::instance().shown()) {
            if (s.kind == VdDialogService::Kind::Warning)
                result << s;
        }
        return result;
    }

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY(m_root->isValid());
        // The dialog service is one instance for the whole process, so messages of an earlier test
        // would still be counted here.
        VdDialogService::instance().clear();
        m_settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                  VdSetupInstall, false);
        // The paths and ports below would survive this call in any order, but the share names
        // would not: set before it, they would be empty and the server rows would lose the share
        // part of their paths.
        m_settings->setServer(false);   // clears the share names: first
        m_settings->setComputerName(QStringLiteral("SRV"));
        m_settings->setProgramShare(QStringLiteral("ValdorinProgram"));
        m_settings->setAppDataShare(QStringLiteral("ValdorinAppData"));
        m_settings->setProgramPath(kProgram);
        m_settings->setAppDataPath(kAppData);
        m_settings->setDatabasePath(kDatabase);
        m_settings->setInstallType(VdInstallComplete);
        // 3050 is Firebird's default port, and the writer leaves it out of the database locations.
        // Tests that expect a bare "localhost:" rely on this value; those that want a port in the
        // text set another one.
        m_settings->setFirebirdServicePort(3050);
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        // Creates the AppData folder along with its Forms subfolder. Standard.ini lives in Forms,
        // and its patching fails when that folder is absent.
        QVERIFY(WinFileSystem::createDirectory(kAppData + QStringLiteral("\\Forms")));
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        m_page = std::make_unique<ConfigPage>(true, m_settings.get(), &m_texts, m_log.get(), QString(), QString(),
                                              nullptr);
    }

    void cleanup()
    {
        // The page goes first because it points to the log and the settings; the system root goes
        // last, after the objects that may work with its files.
        m_page.reset();
        m_log.reset();
        m_settings.reset();
        m_root.reset();
    }

    void workstationIniWholeFile()
    {
        // The order is mobile agent, client server, worker server: 15058 lands under
        // [MobileAgent], 15054 and 15055 under [TextControlServer]. The port under [FindEngine] is
        // not among them and stays 15640.
        const VdWorkstationIni::Ports ports{15058, 15054, 15055};
        // The complete text, blank lines included, because the tests below address lines by their
        // position. The kind "Data" shows up in four places: the folder of both databases, the end
        // of SearchIndex, and the Database key.
        const QByteArray expected =
            "[Directories]\r\n"
            "Documents=localhost:D:\\Db\\Database\\Data\\Data1.fdb\r\n"
            "Files=localhost:D:\\Db\\Database\\Data\\Files.fdb\r\n"
            "\r\n"
            "PluginPath=C:\\Suite\\Program\\Plugins\r\n"
            "Helpfiles=C:\\Suite\\AppData\\Help\r\n"
            "Forms=C:\\Suite\\AppData\\Forms\r\n"
            "\r\n"
            "SearchIndex=C:\\Suite\\AppData\\Textfragments\\Data\r\n"
            "Templates=C:\\Suite\\AppData\\Templates\r\n"
            "AppData=C:\\Suite\\AppData\r\n"
            "\r\n"
            "[FindEngine]\r\n"
            "ServerPort=15640\r\n"
            "ServerIP=localhost\r\n"
            "Version=Server\r\n"
            "Database=Data\r\n"
            "\r\n"
            "[MobileAgent]\r\n"
            "ServerPort=15058\r\n"
            "ServerIP=localhost\r\n"
            "\r\n"
            "[TextControlServer]\r\n"
            "ClientServerIP=localhost\r\n"
            "ClientServerPort=15054\r\n"
            "WorkerServerPort=15055\r\n";   // line 27 is empty: the file ends with one CR LF
        const QString file = kProgram + QStringLiteral("\\Workstation.ini");
        QVERIFY(VdWorkstationIni::write(*m_settings, file, QStringLiteral("Data"), ports, m_page.get()));
        // Line by line first, so a difference is shown where it is.
        QCOMPARE(QString::fromLatin1(VdTestSystemRoot::fileBytes(file)).split(QStringLiteral("\r\n")),
                 QString::fromLatin1(expected).split(QStringLiteral("\r\n")));
        QCOMPARE(VdTestSystemRoot::fileBytes(file), expected);
        // Looks at dialogs of every kind, so a successful write has to be completely silent.
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void workstationIniForms_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("firebirdPort");
        QTest::addColumn<QString>("appDataPath");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("plugins");
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QString>("findServer");   // [FindEngine] ServerIP

        // With port 3050 the location is host, colon, path. Any other port follows the host after
        // a slash, so 3051 gives "localhost/3051:D:\..." in the next row.
        QTest::newRow("local, port 3050")
            << false << 3050 << kAppData << "Documents=localhost:D:\\Db\\Database\\Data\\Data1.fdb"
            << "PluginPath=C:\\Suite\\Program\\Plugins" << "AppData=C:\\Suite\\AppData" << "localhost";
        QTest::newRow("local, port 3051")
            << false << 3051 << kAppData << "Documents=localhost/3051:D:\\Db\\Database\\Data\\Data1.fdb"
            << "PluginPath=C:\\Suite\\Program\\Plugins" << "AppData=C:\\Suite\\AppData" << "localhost";
        // A workstation reads the server's file: every host names the server.
        QTest::newRow("server SRV, shares of instance 0")
            << true << 3050 << kAppData << "Documents=SRV:D:\\Db\\Database\\Data\\Data1.fdb"
            << "PluginPath=\\\\SRV\\ValdorinProgram\\Plugins" << "AppData=\\\\SRV\\ValdorinAppData" << "SRV";
        // Even in the server form the database path stays the server's own D: path, since Firebird
        // opens the file on the machine it runs on. Only the folders that workstations open
        // themselves turn into share paths.
        QTest::newRow("server, port 3052")
            << true << 3052 << kAppData << "Documents=SRV/3052:D:\\Db\\Database\\Data\\Data1.fdb"
            << "PluginPath=\\\\SRV\\ValdorinProgram\\Plugins" << "AppData=\\\\SRV\\ValdorinAppData" << "SRV";
        QTest::newRow("folder beyond ASCII")
            << false << 3050 << QStringLiteral("C:\\Büro\\AppData")
            << "Documents=localhost:D:\\Db\\Database\\Data\\Data1.fdb" << "PluginPath=C:\\Suite\\Program\\Plugins"
            << QStringLiteral("AppData=C:\\Büro\\AppData") << "localhost";
    }

    void workstationIniForms()
    {
        QFETCH(bool, server);
        QFETCH(int, firebirdPort);
        QFETCH(QString, appDataPath);
        QFETCH(QString, documents);
        QFETCH(QString, plugins);
        QFETCH(QString, appData);
        QFETCH(QString, findServer);

        // Switching to the server form keeps the share names that init() has set; the server rows
        // depend on that. Switching to the local form clears them, which does no harm there
        // because the local paths don't use them.
        m_settings->setServer(server);
        m_settings->setFirebirdServicePort(firebirdPort);
        m_settings->setAppDataPath(appDataPath);
        const QString file = kProgram + QStringLiteral("\\Workstation.ini");
        // The ports are left at their defaults because this test doesn't look at the port lines;
        // workstationIniWholeFile() covers those.
        QVERIFY(VdWorkstationIni::write(*m_settings, file, QStringLiteral("Data"), {}, m_page.get()));

        // Windows-1252 on disk: decode as such and look at the lines.
        const QByteArray bytes = VdTestSystemRoot::fileBytes(file);
        QVERIFY(bytes.endsWith("\r\n"));
        // Latin-1 and Windows-1252 agree from 0xA0 upwards, so the ü of the last row, byte 0xFC,
        // decodes correctly. A character between 0x80 and 0x9F, such as the euro sign, would not,
        // and must not be used in a row here.
        const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 27);   // the 27th line is the empty one after the last CR LF
        // The positions count from zero and include section headers and blank lines: 1 is
        // Documents, 4 PluginPath, 6 Forms, 10 AppData and 14 the ServerIP of [FindEngine]. A line
        // added to the writer shifts all positions after it.
        QCOMPARE(lines.at(1), documents);
        // Both databases share host, port and folder, so the Files line is derived from the row's
        // Documents line: "Documents=SRV/3052:D:\Db\Database\Data\Data1.fdb" becomes
        // "Files=SRV/3052:D:\Db\Database\Data\Files.fdb". The copy is needed because replace()
        // changes the string it is called on.
        QCOMPARE(lines.at(2), QString(documents).replace(QLatin1String("Documents="), QLatin1String("Files="))
                                  .replace(QLatin1String("Data1.fdb"), QLatin1String("Files.fdb")));
        QCOMPARE(lines.at(4), plugins);
        QCOMPARE(lines.at(10), appData);
        // Cuts the eight characters of "AppData=" off, leaving the bare folder, for example
        // "\\SRV\ValdorinAppData". The Forms line must sit under the same folder, local or shared.
        const QString appDataFolder = appData.mid(int(qstrlen("AppData=")));
        QCOMPARE(lines.at(6), QStringLiteral("Forms=") + appDataFolder + QStringLiteral("\\Forms"));
        QCOMPARE(lines.at(14), QStringLiteral("ServerIP=") + findServer);
    }

    void workstationDemoDiffersInKindAndPortsOnly()
    {
        const QString data = kProgram + QStringLiteral("\\Workstation.ini");
        const QString demo = kProgram + QStringLiteral("\\WorkstationDemo.ini");
        QVERIFY(VdWorkstationIni::write(*m_settings, data, QStringLiteral("Data"), {15058, 15054, 15055}, m_page.get()));
        QVERIFY(VdWorkstationIni::write(*m_settings, demo, QStringLiteral("Demo"), {15059, 15056, 15057}, m_page.get()));

        const QStringList a = QString::fromLatin1(VdTestSystemRoot::fileBytes(data)).split(QStringLiteral("\r\n"));
        const QStringList b = QString::fromLatin1(VdTestSystemRoot::fileBytes(demo)).split(QStringLiteral("\r\n"));
        // Has to come before the loop, which uses the indexes of one list on the other; on a
        // mismatch QCOMPARE leaves the function here.
        QCOMPARE(a.size(), b.size());
        QStringList differences;
        for (int i = 0; i < a.size(); ++i) {
            if (a.at(i) != b.at(i))
                differences << b.at(i);
        }
        // The differing lines appear in file order and with the Demo text. ServerPort=15059 is the
        // mobile agent's; the search server's ServerPort=15640 is missing from the list because
        // both kinds use the same one.
        QCOMPARE(differences, (QStringList{
                                  QStringLiteral("Documents=localhost:D:\\Db\\Database\\Demo\\Data1.fdb"),
                                  QStringLiteral("Files=localhost:D:\\Db\\Database\\Demo\\Files.fdb"),
                                  QStringLiteral("SearchIndex=C:\\Suite\\AppData\\Textfragments\\Demo"),
                                  QStringLiteral("Database=Demo"),
                                  QStringLiteral("ServerPort=15059"),
                                  QStringLiteral("ClientServerPort=15056"),
                                  QStringLiteral("WorkerServerPort=15057"),
                              }));
    }

    // Every writer: a file in its way is replaced whole while its neighbours
    // stay; a file that cannot be written is a warning that names it, and a
    // file in use keeps its old content.
    void writers_data()
    {
        // The writer column is a key that run() in the test translates into a call. The file
        // column must name the very path that call writes, since two of the writers take no path
        // and work it out from the settings.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expectedStart");

        QTest::newRow("Workstation.ini") << "workstation" << kProgram + "\\Workstation.ini" << "[Directories]\r\n";
        QTest::newRow("WorkstationDemo.ini") << "workstationDemo" << kProgram + "\\WorkstationDemo.ini"
                                             << "[Directories]\r\n";
        QTest::newRow("ValdorinFindServer.ini") << "findServer" << kProgram + "\\ValdorinFindServer.ini"
                                                << "[Server]\r\n";
        // This file separates its lines with a bare LF, unlike the three above with CR LF.
        QTest::newRow("WorkstationSetup.ini") << "workstationSetup" << kProgram + "\\WorkstationSetup.ini"
                                              << "[Directories]\n";
    }

    void writers()
    {
        QFETCH(QString, writer);
        QFETCH(QString, file);
        QFETCH(QString, expectedStart);

        // The configuration task writes WorkstationSetup.ini only on a server, so the server form
        // is the one in which all four writers have work to do.
        m_settings->setServer(true);
        // Clears the recorded dialogs first, so that each warnings() check below counts the
        // messages of the latest run alone. A writer key without a branch of its own ends in the
        // last one, workstationSetup.
        auto run = [&] {
            VdDialogService::instance().clear();
            if (writer == QLatin1String("workstation"))
                m_page->writeWorkstationIni(file, QStringLiteral("Data"));
            else if (writer == QLatin1String("workstationDemo"))
                m_page->writeWorkstationIni(file, QStringLiteral("Demo"));
            else if (writer == QLatin1String("findServer"))
                m_page->writeFindServerIni();
            else
                m_page->writeWorkstationSetupIni();
        };

        // Replaces a longer file; the neighbour survives.
        const QString neighbour = kProgram + QStringLiteral("\\Other.ini");
        // 5000 bytes are more than any of these files needs. Had the writer only overwritten the
        // beginning, a tail of x would remain, which the search for "xxx" below would find.
        QVERIFY(WinFileSystem::writeFileAtomic(file, QByteArray(5000, 'x')));
        QVERIFY(WinFileSystem::writeFileAtomic(neighbour, "keep"));
        run();
        QVERIFY(VdTestSystemRoot::fileBytes(file).startsWith(expectedStart.toLatin1()));
        QVERIFY(!VdTestSystemRoot::fileBytes(file).contains("xxx"));
        QCOMPARE(VdTestSystemRoot::fileBytes(neighbour), QByteArray("keep"));
        QVERIFY(warnings().isEmpty());
        const QByteArray written = VdTestSystemRoot::fileBytes(file);

        // In use by another process: a warning, the file as it was.
        WinFileSystem::setInUse(file, true);
        // The neighbour can still be written while the file is in use, so the mark concerns that
        // one file and not the folder.
        QVERIFY(WinFileSystem::writeFileAtomic(neighbour, "keep"));
        run();
        // The mark is lifted before the comparison, so that neither reading the file nor removing
        // its folder further down meets a file in use.
        WinFileSystem::setInUse(file, false);
        // Equal bytes show that the file was neither emptied nor removed by the attempt. That the
        // write was refused shows in the warning, since a second successful run would produce the
        // same bytes.
        QCOMPARE(VdTestSystemRoot::fileBytes(file), written);
        QCOMPARE(warnings().size(), 1);
        QCOMPARE(warnings().first().text, QStringLiteral("Failed to create %1!").arg(file));

        // The program folder is gone: a warning, nothing written elsewhere.
        QVERIFY(WinFileSystem::removeTree(kProgram));
        run();
        QVERIFY(!WinFileSystem::exists(kProgram));
        QCOMPARE(warnings().size(), 1);
        QCOMPARE(warnings().first().text, QStringLiteral("Failed to create %1!").arg(file));
        QVERIFY(!m_settings->hasError());   // warnings only: the installation goes on
    }

    void unknownKindWritesNothing()
    {
        const QString file = kProgram + QStringLiteral("\\Workstation.ini");
        // The kind is compared with its case: "data" is not "Data". The call returns false before
        // any file is created, so no half-named database folder can get into a configuration.
        QVERIFY(!VdWorkstationIni::write(*m_settings, file, QStringLiteral("data"), {}, m_page.get()));
        QVERIFY(!WinFileSystem::exists(file));
    }

    void findServerIni_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("single machine") << false;
        QTest::newRow("server: still the local folder") << true;
    }

    void findServerIni()
    {
        QFETCH(bool, server);
        m_settings->setServer(server);
        m_page->writeFindServerIni();

        // The literal is split after \xdf because a hex escape takes in every hex digit that
        // follows: "\xdfe" would be read as one number too large for a char. The umlauts are
        // single Windows-1252 bytes, and the last line ends without CR LF.
        const QByteArray expected =
            "[Server]\r\n"
            "DbPath=C:\\Suite\\AppData\\TextFragments\r\n"
            "Port=15640\r\n"
            "LogPath=C:\\Suite\\AppData\\TextFragments\\log.txt\r\n"
            "\r\n"
            "[FullTextSearch]\r\n"
            "MinFragmentLen=2         ;Minimale L\xe4nge der indexierten Begriffe.\r\n"
            "MaxFragmentLen=30        ;Maximale L\xe4nge der indexierten Begriffe.\r\n"
            "CacheSize=0              ;Legt die Cachegr\xf6\xdf" "e fest. Bei einer \r\n"
            "                          CacheSize von 0 ermittelt der Server die \r\n"
            "                          Cachegr\xf6\xdf" "e automatisch.\r\n"
            "Language=1               ;0=english 1=german\r\n"
            "Phonetic=0               ;Wird noch nicht unterst\xfctzt.\r\n"
            "InString=1               ;Der Wert 1 erlaubt das Suchen auch\r\n"
            "                          innerhalb eines indexierten Begriffs.";
        const QByteArray bytes = VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\ValdorinFindServer.ini"));
        QCOMPARE(bytes, expected);

        // Comments in column 26, continuations in column 27.
        const QList<QByteArray> lines = bytes.split('\n');
        // Index 6 is the first setting after [FullTextSearch]: four lines of [Server], a blank
        // line and the section header come before it. Splitting at LF leaves a CR at the end of
        // the lines, which doesn't affect the positions tested.
        for (int i = 6; i < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            if (line.startsWith(' ')) {
                QVERIFY(line.startsWith(QByteArray(26, ' ')));
                QVERIFY(line.at(26) != ' ');
            } else {
                // indexOf() counts from zero, so 25 is column 26. "MinFragmentLen=2" has 16
                // characters and is padded with 9 spaces; a longer value has to use up padding
                // instead of moving the comment.
                QCOMPARE(line.indexOf(';'), 25);
            }
        }
    }

    void workstationSetupIni_data()
    {
        QTest::addColumn<int>("installType");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QByteArray>("expected");   // empty: no file
        QTest::newRow("complete") << 0 << "ValdorinProgram"
                                  << QByteArray("[Directories]\nValdorinOfficeShare=\\\\SRV\\ValdorinProgram");
        QTest::newRow("second instance's share") << 0 << "ValdorinProgram1"
                                                 << QByteArray("[Directories]\nValdorinOfficeShare=\\\\SRV\\ValdorinProgram1");
        // Install type 2 gets no such file even on a server. The test also requires that no dialog
        // appears, so the skipped file is not treated as a failure.
        QTest::newRow("demo variant") << 2 << "ValdorinProgram" << QByteArray();
    }

    void workstationSetupIni()
    {
        QFETCH(int, installType);
        QFETCH(QString, share);
        QFETCH(QByteArray, expected);
        m_settings->setServer(true);
        m_settings->setInstallType(installType);
        // Comes after setServer(), which can clear the share names. The row with
        // "ValdorinProgram1" shows that the written path follows this setting and not a fixed
        // name.
        m_settings->setProgramShare(share);
        m_page->writeWorkstationSetupIni();
        const QString file = kProgram + QStringLiteral("\\WorkstationSetup.ini");
        if (expected.isEmpty())
            QVERIFY(!WinFileSystem::exists(file));
        else
            QCOMPARE(VdTestSystemRoot::fileBytes(file), expected);
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void standardIni_data()
    {
        QTest::addColumn<QByteArray>("before");   // "<missing>": no file
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("delivered file")
            << QByteArray("[Forms]\r\nFormsPath=%1\\Forms\r\nLogoFile=%1\\Forms\\Logo.bmp\r\n") << kAppData
            << QByteArray("[Forms]\r\nFormsPath=C:\\Suite\\AppData\\Forms\r\n"
                          "LogoFile=C:\\Suite\\AppData\\Forms\\Logo.bmp\r\n");
        QTest::newRow("folder in Windows-1252")
            << QByteArray("Path=%1\r\n") << QStringLiteral("C:\\Büro\\AppData")
            << QByteArray("Path=C:\\B\xfcro\\AppData\r\n");
        // The replacement must go over the text once and not look again at what it inserted. Each
        // of the two placeholders becomes "C:\%1\AppData", and the %1 inside it stays; a second
        // pass would nest the folder within itself.
        QTest::newRow("folder holding the placeholder")
            << QByteArray("Path=%1;%1\r\n") << QStringLiteral("C:\\%1\\AppData")
            << QByteArray("Path=C:\\%1\\AppData;C:\\%1\\AppData\r\n");
        QTest::newRow("no placeholder") << QByteArray("[Forms]\r\nFormsPath=X:\\Forms\r\n") << kAppData
                                        << QByteArray("[Forms]\r\nFormsPath=X:\\Forms\r\n");
        // The marker stands for an absent file, because an empty value in the first column would
        // mean a file that exists without content.
        QTest::newRow("missing: created empty") << QByteArray("<missing>") << kAppData << QByteArray();
    }

    void standardIni()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, appData);
        QFETCH(QByteArray, after);

        m_settings->setAppDataPath(appData);
        // Needed for the rows whose folder isn't kAppData; for the others the folder already
        // exists from init(), and creating it again succeeds.
        QVERIFY(WinFileSystem::createDirectory(appData + QStringLiteral("\\Forms")));
        const QString file = appData + QStringLiteral("\\Forms\\Standard.ini");
        const QString neighbour = appData + QStringLiteral("\\Forms\\Logo.bmp");
        QVERIFY(WinFileSystem::writeFileAtomic(neighbour, "BM"));
        if (before != "<missing>")
            QVERIFY(WinFileSystem::writeFileAtomic(file, before));

        m_page->patchStandardIni(m_settings.get(), QStringLiteral("%1"));
        // Existence is checked separately for the row of the missing file: its expected content is
        // empty, which alone would not prove that a file was created.
        QVERIFY(WinFileSystem::isFile(file));
        QCOMPARE(VdTestSystemRoot::fileBytes(file), after);
        QCOMPARE(VdTestSystemRoot::fileBytes(neighbour), QByteArray("BM"));
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void standardIniFailures()
    {
        const QString file = kAppData + QStringLiteral("\\Forms\\Standard.ini");
        const QByteArray delivered = "FormsPath=%1\\Forms\r\n";

        // In use: not writable, the delivered text stays.
        QVERIFY(WinFileSystem::writeFileAtomic(file, delivered));
        WinFileSystem::setInUse(file, true);
        // Calls the patching function directly rather than through the page, to see its result:
        // Failed here and for the missing folder, Unchanged for the empty placeholder.
        QCOMPARE(VdStandardIni::patch(*m_settings, QStringLiteral("%1"), m_page.get()), VdStandardIni::Failed);
        WinFileSystem::setInUse(file, false);
        QCOMPARE(VdTestSystemRoot::fileBytes(file), delivered);
        QCOMPARE(warnings().size(), 1);
        // This %1 is QString's own place marker and is filled with the file name; it has nothing
        // to do with the %1 placeholder inside the ini file.
        QCOMPARE(warnings().first().text, QStringLiteral("%1 isn't writable!").arg(file));

        // No forms folder: cannot be created.
        VdDialogService::instance().clear();
        // Removes Standard.ini together with its folder. A missing file alone would be created
        // empty, as standardIni() shows, but a missing folder is not created and makes the call
        // fail.
        QVERIFY(WinFileSystem::removeTree(kAppData + QStringLiteral("\\Forms")));
        QCOMPARE(VdStandardIni::patch(*m_settings, QStringLiteral("%1"), m_page.get()), VdStandardIni::Failed);
        QVERIFY(!WinFileSystem::exists(kAppData + QStringLiteral("\\Forms")));
        QCOMPARE(warnings().size(), 1);
        QCOMPARE(warnings().first().text, QStringLiteral("%1 can't be created!").arg(file));

        // An empty placeholder changes nothing.
        VdDialogService::instance().clear();
        QVERIFY(WinFileSystem::createDirectory(kAppData + QStringLiteral("\\Forms")));
        QVERIFY(WinFileSystem::writeFileAtomic(file, delivered));
        QCOMPARE(VdStandardIni::patch(*m_settings, QString(), m_page.get()), VdStandardIni::Unchanged);
        QCOMPARE(VdTestSystemRoot::fileBytes(file), delivered);
        // Holds after both failures above: they are reported by a warning and the result value,
        // and leave the settings without an error.
        QVERIFY(!m_settings->hasError());
    }

    void databaseLocations_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("documentsHost");
        QTest::addColumn<QString>("documentsPath");
        QTest::addColumn<QString>("filesHost");
        QTest::addColumn<QString>("filesPath");

        // A location without a host means the local machine, so the reader supplies "localhost"
        // and returns the whole value as the path.
        QTest::newRow("local paths")
            << QByteArray("[Directories]\r\nDocuments=C:\\Data\\Data1.fdb\r\nFiles=C:\\Data\\Files.fdb\r\n")
            << "localhost" << "C:\\Data\\Data1.fdb" << "localhost" << "C:\\Data\\Files.fdb";
        // The host part runs up to the first colon and keeps its port:
        // "SRV/3051:D:\Db\Data\Data1.fdb" splits into "SRV/3051" and "D:\Db\Data\Data1.fdb". The
        // two keys are split independently and may name different hosts.
        QTest::newRow("host and port")
            << QByteArray("[Directories]\r\nDocuments=SRV/3051:D:\\Db\\Data\\Data1.fdb\r\n"
                          "Files=localhost:D:\\Db\\Data\\Files.fdb\r\n")
            << "SRV/3051" << "D:\\Db\\Data\\Data1.fdb" << "localhost" << "D:\\Db\\Data\\Files.fdb";
        // A Documents key in another section doesn't count. Missing keys are no failure: the
        // reader still returns true, with "localhost" and an empty path, so a caller has to check
        // the path itself.
        QTest::newRow("keys missing") << QByteArray("[Other]\r\nDocuments=X\r\n") << "localhost" << ""
                                      << "localhost" << "";
        QTest::newRow("Windows-1252 path")
            << QByteArray("[Directories]\r\nDocuments=SRV:C:\\B\xfcro\\Data1.fdb\r\nFiles=C:\\F.fdb\r\n")
            << "SRV" << QStringLiteral("C:\\Büro\\Data1.fdb") << "localhost" << "C:\\F.fdb";
        // The first colon is a drive letter's: a local path, as everywhere else.
        QTest::newRow("one letter before a drive")
            << QByteArray("[Directories]\r\nDocuments=h:C:\\x\r\nFiles=C:\\F.fdb\r\n")
            << "localhost" << "h:C:\\x" << "localhost" << "C:\\F.fdb";
    }

    void databaseLocations()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, documentsHost);
        QFETCH(QString, documentsPath);
        QFETCH(QString, filesHost);
        QFETCH(QString, filesPath);

        const QString file = kProgram + QStringLiteral("\\Workstation.ini");
        QVERIFY(WinFileSystem::writeFileAtomic(file, ini));
        QString dh, dp, fh, fp;
        QVERIFY(VdDatabaseLocations::readDatabaseLocations(nullptr, file, dh, dp, fh, fp));
        QCOMPARE(dh, documentsHost);
        QCOMPARE(dp, documentsPath);
        QCOMPARE(fh, filesHost);
        QCOMPARE(fp, filesPath);
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void databaseLocationsOfAWrittenFile()
    {
        m_settings->setFirebirdServicePort(3051);
        const QString file = kProgram + QStringLiteral("\\WorkstationDemo.ini");
        // Writer and reader must agree on the format: what the writer joins as
        // "localhost/3051:D:\Db\Database\Demo\Data1.fdb" has to come apart again into the same
        // host and path. A change to one side needs the same change to the other.
        QVERIFY(VdWorkstationIni::write(*m_settings, file, QStringLiteral("Demo"), {}, m_page.get()));
        QString dh, dp, fh, fp;
        QVERIFY(VdDatabaseLocations::readDatabaseLocations(nullptr, file, dh, dp, fh, fp));
        QCOMPARE(dh, QStringLiteral("localhost/3051"));
        QCOMPARE(dp, QStringLiteral("D:\\Db\\Database\\Demo\\Data1.fdb"));
        QCOMPARE(fh, QStringLiteral("localhost/3051"));
        QCOMPARE(fp, QStringLiteral("D:\\Db\\Database\\Demo\\Files.fdb"));
    }

    void databaseLocationsOfAMissingFile()
    {
        // Four distinct values go in, so that "abcd" afterwards proves that a failed read left
        // every output alone, in its place.
        QString dh = QStringLiteral("a"), dp = QStringLiteral("b"), fh = QStringLiteral("c"), fp = QStringLiteral("d");
        const QString file = kProgram + QStringLiteral("\\Missing.ini");
        QVERIFY(!VdDatabaseLocations::readDatabaseLocations(nullptr, file, dh, dp, fh, fp));
        QCOMPARE(dh + dp + fh + fp, QStringLiteral("abcd"));
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        // This message is critical and not a warning, so warnings() would not return it; the test
        // reads the full list.
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Critical);
        QCOMPARE(shown.first().title, QStringLiteral("Error"));
        QCOMPARE(shown.first().text, QStringLiteral("Could not load the configuration file %1.").arg(file));
    }

    // The configuration task writes every file, the workstation files with
    // the ports it found for their kind, and shows their progress lines.
    void configurationTask_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("single machine") << false;
        QTest::newRow("server") << true;
    }

    void configurationTask()
    {
        QFETCH(bool, server);
        m_settings->setServer(server);
        // The task is given no placeholder by the test, so the patched result below also shows
        // that it uses "%1" on its own.
        QVERIFY(WinFileSystem::writeFileAtomic(kAppData + QStringLiteral("\\Forms\\Standard.ini"), "P=%1\r\n"));
        m_page->configure();

        QCOMPARE(VdTestSystemRoot::fileBytes(kAppData + QStringLiteral("\\Forms\\Standard.ini")), QByteArray("P=C:\\Suite\\AppData\r\n"));
        QCOMPARE(WinFileSystem::isFile(kProgram + QStringLiteral("\\WorkstationSetup.ini")), server);
        QVERIFY(WinFileSystem::isFile(kProgram + QStringLiteral("\\ValdorinFindServer.ini")));

        // One row for each workstation file, with the ports that the overrides in ConfigPage hand
        // out. Data gets the first agent port and the pair of offset 0, Demo the second agent port
        // and the pair of offset 1.
        const struct {
            const char* file;
            int agent;
            int client;
            int worker;
        } kinds[] = {
            {"\\Workstation.ini", 15158, 15154, 15155},
            {"\\WorkstationDemo.ini", 15159, 15156, 15157},
        };
        for (const auto& k : kinds) {
            const QByteArray bytes = VdTestSystemRoot::fileBytes(kProgram + QLatin1String(k.file));
            // The section header is part of the search because [FindEngine] has a ServerPort key
            // as well. The file name passed as the message tells which of the two kinds failed.
            QVERIFY2(bytes.contains("[MobileAgent]\r\nServerPort=" + QByteArray::number(k.agent) + "\r\n"), k.file);
            QVERIFY2(bytes.contains("ClientServerPort=" + QByteArray::number(k.client) + "\r\n"
                                    "WorkerServerPort=" + QByteArray::number(k.worker) + "\r\n"),
                     k.file);
        }

        // The progress lines are searched for file names only, so their wording may change.
        // "Workstation.ini" is not contained in "WorkstationDemo.ini" or "WorkstationSetup.ini",
        // so each check needs a line of its own.
        const QString log = m_page->detailLog()->toPlainText();
        QVERIFY(log.contains(QLatin1String("Standard.ini")));
        QVERIFY(log.contains(QLatin1String("Workstation.ini")));
        QVERIFY(log.contains(QLatin1String("WorkstationDemo.ini")));
        QVERIFY(log.contains(QLatin1String("FindServer.ini")));
        QCOMPARE(log.contains(QLatin1String("WorkstationSetup.ini")), server);
        QVERIFY(warnings().isEmpty());
        QVERIFY(!m_settings->hasError());
    }
};

// Both Q_OBJECT classes are defined in this source file and not in a header, so the moc output has
// to be included here, after their definitions; without it their meta-object code would be missing
// at link time.
VD_TEST_MAIN(TestConfigFiles)
#include "tst_configfiles.moc"
