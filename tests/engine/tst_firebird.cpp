// The Firebird server instance of an installation: firebird.conf read and
// rewritten, the instance installed and really answering on its port until
// its service is removed, the guardian-name clash of instance 0, the runtime
// package with msiexec's exit codes, failures as warnings after which the
// steps go on, the client files and the installation log.

#include "VdFirebirdConfig.h"
#include "VdFirebirdSteps.h"
#include "VdInstallLog.h"
#include "VdServiceSteps.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdStepSink.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "VdVcRuntimePackage.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// The product name is the stem of the instance names: instance 93 becomes "Valdorin-93", which the
// service names FirebirdGuardian and FirebirdServer then carry as their ending.
const QString kProduct = QStringLiteral("Valdorin");
// The Firebird folder lies inside kProgram. The client files are copied from here up into the
// program folder, so the tests look for them in both places.
const QString kFirebird = QStringLiteral("C:\\Suite\\Program\\Firebird");
const QString kProgram = QStringLiteral("C:\\Suite\\Program");

// What the steps report, in order.
class RecordingSink : public VdStepSink
{
public:
    // The lock lets steps report from more than one thread. The tests read the lists without it,
    // so they do that after the step call has returned. The message type is dropped, since the
    // tests compare texts.
    void asyncDisplayInfo(const QString& text, VdOutputMessageType) override
    {
        QMutexLocker locker(&m_mutex);
        lines << text;
    }
    void asyncError(const QString& text, VdErrorLevel level) override
    {
        QMutexLocker locker(&m_mutex);
        // The level goes in front as a number, so a warning is compared as "1: text". The text is
        // inserted last, so a percent sign followed by a digit inside it is not taken for a
        // placeholder.
        errors << QStringLiteral("%1: %2").arg(int(level)).arg(text);
    }
    QStringList lines;
    QStringList errors;

private:
    QMutex m_mutex;
};

QByteArray hostRead(const QString& windowsPath)
{
    QByteArray data;
    WinFileSystem::readFile(windowsPath, data);
    return data;
}

} // namespace

// Runs the Firebird steps and the firebird.conf functions against a fresh test system root for
// each test and each data row. init() builds the root, copies the sample distribution into it and
// makes settings for instance 93; steps() then ties the sink, the settings and the log together
// for one call. What a step did is read back from the sink, the settings, the files, the registry
// and the services.
class TestFirebird : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    // Handed to the steps as a plain pointer, as is m_log. Both must outlive any step object made
    // from them.
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    // Lives as long as the test object, unlike the settings and the log, so init() has to empty
    // its lists or the messages of the previous test would be compared again.
    RecordingSink m_sink;

    // The Firebird distribution of the sample payload in the Firebird folder.
    void installDistribution()
    {
        // The payload comes from the source tree of the host, with slashes; the targets are
        // Windows paths inside the test root. Both kinds of path meet in this method.
        const QString source = QStringLiteral(VD_TEST_SOURCE_DIR "/tools/payload/Program/Firebird");
        // Files alone are listed, at any depth. Folders come into being as the parents of files,
        // so an empty folder of the payload would not be copied.
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path below the source folder is kept and its slashes are turned:
            // bin/fbclient.dll lands at C:\Suite\Program\Firebird\bin\fbclient.dll.
            const QString target = WinPath::join(kFirebird, QDir(source).relativeFilePath(file).replace(u'/', u'\\'));
            // When this check fails it leaves this helper and not its caller, so init() still goes
            // on to makeSettings() although the test is already marked as failed.
            QVERIFY(WinFileSystem::createDirectory(WinPath::parent(target)));
            QVERIFY(WinFileSystem::copyFile(WinPath::toWindows(file), target, true));
        }
    }

    // Replaces the settings and the log together. A test that needs another instance calls it
    // again after init(); step objects made before that would point to destroyed objects, which is
    // why steps() builds a new one for each call.
    void makeSettings(int instance)
    {
        m_settings = std::make_unique<VdSettings>(kProduct, QStringLiteral("6.4"), VdSetupInstall, false);
        m_settings->setInstance(instance);
        m_settings->setFirebirdInstanceName(kProduct, instance, false);
        // The request to install. The tests expect installFirebird() to clear it, even when a part
        // of the installation failed.
        m_settings->setInstallFirebird(true);
        m_settings->setFirebirdPath(kFirebird);
        m_settings->setProgramPath(kProgram);
        // Free ports are asked for at run time because a real server is started in some tests; a
        // fixed port could already be taken by another server on the machine.
        m_settings->setFirebirdServicePort(VdTestNetwork::freePort());
        m_settings->setFirebirdAuxPort(VdTestNetwork::freePort());
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
    }

    VdFirebirdSteps steps() { return VdFirebirdSteps(&m_sink, m_settings.get(), m_log.get()); }

    QString serverName() const { return QStringLiteral("FirebirdServer") + m_settings->firebirdInstanceName(); }

private Q_SLOTS:
    // The standard tools are registered once before the first test, and again in cleanup(),
    // because the registration is shared by the whole process.
    void initTestCase() { WinStandardTools::registerAll(); }

    // The root has to come first: installDistribution() writes into it through Windows paths.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        m_sink.lines.clear();
        m_sink.errors.clear();
        installDistribution();
        makeSettings(93);
    }

    void cleanup()
    {
        WinStandardTools::registerAll();   // a test's own tools go
        // The root goes last, so the settings and the log are destroyed while the system they
        // describe still exists.
        m_settings.reset();
        m_log.reset();
        m_root.reset();
    }

    // The test starts with 1 for the service port and 2 for the auxiliary port. A 2 in the aux
    // column therefore means that the variable was left alone. The result is true when both ports
    // were found.
    void readFirebirdPorts_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("aux");
        QTest::newRow("both set, CRLF") << QByteArray("RemoteServicePort = 3055\r\nRemoteAuxPort = 3085\r\n") << true
                                        << 3055 << 3085;
        // Commented-out settings do not count as found, so the result is false. The 0 in the
        // auxiliary line is not handed over either: the variable keeps its 2.
        QTest::newRow("commented out")
            << QByteArray("#RemoteServicePort = 3050\n#RemoteAuxPort = 0\n#RootDirectory =\n") << false << 3050 << 2;
        // "RemoteAuxPort=3" is 15 characters long and is still read as a setting, without blanks
        // around the equals sign and with a single digit.
        QTest::newRow("15 characters read") << QByteArray("RemoteAuxPort=3\nRemoteServicePort = 3060\n") << true
                                            << 3060 << 3;
        // One character less, with nothing after the equals sign, and the line is passed over. The
        // service port after it is still read, but with one port missing the result is false.
        QTest::newRow("14 characters skipped") << QByteArray("RemoteAuxPort=\nRemoteServicePort = 3060\n") << false
                                               << 3060 << 2;
        // A readable file without a usable service port yields 3050, Firebird's default, and not
        // the 1 the variable came with. The number cannot stem from the line itself, which holds
        // "abc".
        QTest::newRow("no number") << QByteArray("RemoteServicePort = abc\n") << false << 3050 << 2;
        QTest::newRow("trailing comment") << QByteArray("RemoteServicePort = 3060   # own\nRemoteAuxPort = 3090\n")
                                          << true << 3060 << 3090;
        // 70000 is above 65535, the highest port number, so the line is refused and aux keeps its
        // 2. The valid service port is handed over all the same, although the result is false.
        QTest::newRow("no port") << QByteArray("RemoteServicePort = 3060\nRemoteAuxPort = 70000\n") << false << 3060
                                 << 2;
        // After the second line both ports are known and reading ends, so the 3099 of the third
        // line does not replace the 3055.
        QTest::newRow("stops once both are found")
            << QByteArray("RemoteServicePort = 3055\nRemoteAuxPort = 3085\nRemoteServicePort = 3099\n") << true << 3055
            << 3085;
        // The auxiliary port is missing, so reading goes on to the end and the second service
        // port, 3060, replaces 3052. This line also shows that upper and lower case do not matter
        // in the name.
        QTest::newRow("a later line wins while one is missing")
            << QByteArray("RemoteServicePort = 3052\nremoteserviceport=3060\n") << false << 3060 << 2;
    }

    void readFirebirdPorts()
    {
        QFETCH(QByteArray, conf);
        QFETCH(bool, result);
        QFETCH(int, service);
        QFETCH(int, aux);
        QVERIFY(WinFileSystem::writeFileAtomic(kFirebird + QStringLiteral("\\firebird.conf"), conf));
        // Two different start values, neither of them expected for the service port, show whether
        // the function wrote to a variable and whether it mixed the two up.
        int servicePort = 1;
        int auxPort = 2;
        // The leading colons are needed: without them the name would mean this test method, which
        // hides the free function of the same name.
        QCOMPARE(::readFirebirdPorts(kFirebird, servicePort, auxPort), result);
        QCOMPARE(servicePort, service);
        QCOMPARE(auxPort, aux);
    }

    // Without a file both variables stay as they were. That differs from a file that can be read
    // but names no port, where the service port becomes 3050.
    void readFirebirdPortsWithoutFile()
    {
        int servicePort = 1;
        int auxPort = 2;
        QVERIFY(!::readFirebirdPorts(QStringLiteral("C:\\Nowhere"), servicePort, auxPort));
        QCOMPARE(servicePort, 1);
        QCOMPARE(auxPort, 2);
    }

    void writeFirebirdConf_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<QByteArray>("expected");
        // The lines for ports 3051 and 3081 and the folder C:\Fb, in the order in which missing
        // settings are appended. The test method passes these same values.
        const QByteArray set = "RemoteServicePort = 3051\nRemoteAuxPort = 3081\nRootDirectory = C:\\Fb\n";
        // Each matching line is set in its place, commented out or not, so a later duplicate
        // cannot bring back the old port 3999. The plain remark "# ports" is no setting and stays.
        QTest::newRow("comments become settings, a second line is set too")
            << QByteArray("# ports\n#RemoteServicePort = 3050\n#RemoteAuxPort = 0\n#RootDirectory =\n"
                          "DefaultDbCachePages = 2048\nRemoteServicePort = 3999\n")
            << QByteArray("# ports\nRemoteServicePort = 3051\nRemoteAuxPort = 3081\nRootDirectory = C:\\Fb\n"
                          "DefaultDbCachePages = 2048\nRemoteServicePort = 3051\n");
        QTest::newRow("all three missing") << QByteArray("DefaultDbCachePages = 2048\n")
                                           << QByteArray("DefaultDbCachePages = 2048\n") + set;
        QTest::newRow("empty file") << QByteArray() << set;
        // The same limit as in reading: 15 characters make a setting, 14 do not. The first line
        // counts as the auxiliary port, so just the service port and the root directory are
        // appended.
        QTest::newRow("15 characters replaced, 14 kept")
            << QByteArray("RemoteAuxPort=3\nRemoteAuxPort=\n")
            << QByteArray("RemoteAuxPort = 3081\nRemoteAuxPort=\nRemoteServicePort = 3051\nRootDirectory = C:\\Fb\n");
        // Lines are written back without blanks at either end, remarks included, and with a bare
        // line feed, which the last line gets too.
        QTest::newRow("trimmed, CRLF and no final line feed")
            << QByteArray("  RemoteServicePort = 1\r\n\tRootDirectory = D:\\Old\r\n  # note  \r\nRemoteAuxPort = 2")
            << QByteArray("RemoteServicePort = 3051\nRootDirectory = C:\\Fb\n# note\nRemoteAuxPort = 3081\n");
    }

    void writeFirebirdConf()
    {
        QFETCH(QByteArray, conf);
        QFETCH(QByteArray, expected);
        const QString folder = QStringLiteral("C:\\Fb");
        QVERIFY(WinFileSystem::createDirectory(folder));
        QVERIFY(WinFileSystem::writeFileAtomic(folder + QStringLiteral("\\firebird.conf"), conf));
        QVERIFY(::writeFirebirdConf(folder, 3051, 3081));
        QCOMPARE(hostRead(folder + QStringLiteral("\\firebird.conf")), expected);
        // The folder must hold nothing but the file itself, so no temporary or backup copy may
        // remain after writing.
        QCOMPARE(WinFileSystem::entries(folder), QStringList{QStringLiteral("firebird.conf")});
        int service = 0, aux = 0;
        // What was written must be found again by the reader, also where a 14-character line or a
        // second service port line stands in the file.
        QVERIFY(::readFirebirdPorts(folder, service, aux));
        QCOMPARE(service, 3051);
        QCOMPARE(aux, 3081);
    }

    // Debian's own configuration: every other line stays as it was.
    void writeDebiansFirebirdConf()
    {
        QFile debian(QStringLiteral("/etc/firebird/3.0/firebird.conf"));
        if (!debian.open(QIODevice::ReadOnly))
            QSKIP("Debian's firebird.conf is not installed");
        const QByteArray original = debian.readAll();
        const QString folder = QStringLiteral("C:\\Fb");
        QVERIFY(WinFileSystem::createDirectory(folder));
        QVERIFY(WinFileSystem::writeFileAtomic(folder + QStringLiteral("\\firebird.conf"), original));
        QVERIFY(::writeFirebirdConf(folder, 3051, 3081));
        const QList<QByteArray> before = original.split('\n');
        // Lines are compared by index. That works because the writer sets lines in place and adds
        // new ones at the end, so line i stays line i.
        const QList<QByteArray> after = hostRead(folder + QStringLiteral("\\firebird.conf")).split('\n');
        QStringList active;
        int changed = 0;
        for (int i = 0; i < after.size(); ++i) {
            const QByteArray line = after.at(i);
            // Commented-out lines begin with a number sign and fall through here, so the list
            // holds the settings in force, in file order.
            if (line.startsWith("Remote") || line.startsWith("Root"))
                active << QString::fromLatin1(line);
            // The writer trims lines, so the old line is trimmed before comparing; otherwise a
            // trailing blank would count as a change. A final line feed leaves an empty last
            // element in the split, and the appended root directory takes its index and is counted
            // as changed.
            if (i < before.size() && line != before.at(i).trimmed())
                ++changed;
        }
        QCOMPARE(active, (QStringList{QStringLiteral("RemoteServicePort = 3051"), QStringLiteral("RemoteAuxPort = 3081"),
                                      QStringLiteral("RemoteBindAddress = localhost"), QStringLiteral("RootDirectory = C:\\Fb")}));
        QCOMPARE(changed, 3);   // the two commented-out ports, and the root directory appended
    }

    // A missing firebird.conf is a failure and no reason to create one: the folder must still be
    // empty afterwards.
    void writeFirebirdConfWithoutFile()
    {
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Fb")));
        QVERIFY(!::writeFirebirdConf(QStringLiteral("C:\\Fb"), 3051, 3081));
        QVERIFY(WinFileSystem::entries(QStringLiteral("C:\\Fb")).isEmpty());
    }

    // The whole step: the instance answers on its port on 127.0.0.1, its
    // database is reachable with the setup's password, and it is gone once
    // its service has been removed.
    void installFirebirdStartsTheInstance()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        // Taken from the settings first, since the same number is used for three things: the check
        // that the server answers, the connection string, and the check that it has stopped
        // answering.
        const int port = m_settings->firebirdServicePort();
        steps().installFirebird();

        QCOMPARE(m_sink.errors, QStringList());
        QCOMPARE(m_sink.lines, (QStringList{QStringLiteral("Installing: Firebird-Server"),
                                            QStringLiteral("Installing: MS VS2005 CRT libraries for Firebird"),
                                            QStringLiteral("Starting: Firebird-Server")}));
        const QString instance = QStringLiteral("Valdorin-93");
        // The instance is installed before it is started, and both commands name it with -n. The
        // one install command has to bring up the guardian and the server, which the next two
        // checks look for.
        QCOMPARE(instsvcCalls(), (QStringList{QStringLiteral("i -g -n ") + instance, QStringLiteral("start -n ") + instance}));
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdGuardian") + instance));
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdServer") + instance));
        QVERIFY(VdTestNetwork::answers(port));
        QVERIFY(!m_settings->isInstallFirebird());
        QVERIFY(m_settings->isFirebirdInstalled());
        QCOMPARE(WinEnvironment::value(QStringLiteral("FIREBIRD")), kFirebird);
        QCOMPARE(WinEnvironment::value(QStringLiteral("PATH")), kFirebird + QStringLiteral("\\bin"));
        for (const QString& copy : {QStringLiteral("fbclient.dll"), QStringLiteral("gds32.dll"), QStringLiteral("firebird.msg")})
            QVERIFY2(WinFileSystem::isFile(WinPath::join(kProgram, copy)), qPrintable(copy));

        // A database of the installation, through the new server.
        const QString database = QStringLiteral("C:\\Data\\Data1.fdb");
        const QString server = QStringLiteral("localhost/%1").arg(port);
        {
            // The inner block ends before the service is stopped, so statement, transaction and
            // connection are destroyed, in that order, while the server can still be reached.
            VdSqlDatabase created(server, database, QStringLiteral("SYSDBA"), VdSettings::defaultDatabasePassword(),
                                  QStringLiteral("WIN1252"));
            // The folder must exist before createWaiting(): the server creates the database file
            // in it.
            QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Data")));
            created.createWaiting();
            VdSqlTransaction transaction(created);
            VdSqlStatement statement(created, transaction);
            // rdb$database holds a single row, so the query returns one value: the user the server
            // knows for this connection.
            statement.executeWaiting(QStringLiteral("select current_user from rdb$database"));
            QVERIFY(statement.fetchRow());
            QCOMPARE(statement.value(0).asString().trimmed(), QStringLiteral("SYSDBA"));
            transaction.commitWaiting();
            created.closeWaiting();
        }
        QVERIFY(WinFileSystem::isFile(database));

        // Stopping comes before removing. Both calls go through the installer in the Firebird
        // folder, and exit code 0 is required from each.
        QCOMPARE(WinProcess::execute(VdFirebirdSteps::serviceInstaller(kFirebird),
                                     {QStringLiteral("stop"), QStringLiteral("-n"), instance}),
                 0);
        QCOMPARE(WinProcess::execute(VdFirebirdSteps::serviceInstaller(kFirebird),
                                     {QStringLiteral("r"), QStringLiteral("-n"), instance}),
                 0);
        QVERIFY(!WinServices::isInstalled(QStringLiteral("FirebirdServer") + instance));
        QVERIFY(!VdTestNetwork::answers(port));
    }

    // Instance 0 where another Firebird installation has the guardian of the
    // product's name: both commands and the agents' dependency use "-0".
    void guardianNameClashOfInstanceZero()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        makeSettings(0);
        // A foreign guardian with the name instance 0 would take, and a program in another folder.
        // That folder is what marks it as belonging to another installation.
        QCOMPARE(WinServices::create(QStringLiteral("FirebirdGuardianValdorin"), QStringLiteral("Firebird Guardian - Valdorin"),
                                     QStringLiteral("\"D:\\Other\\bin\\fbguard.exe\" -s Valdorin"), QString(), {}, 2),
                 0);
        steps().installFirebird();

        // The new name is stored in the settings, and that is how the later service registration
        // learns of it.
        QCOMPARE(m_settings->firebirdInstanceName(), QStringLiteral("Valdorin-0"));
        QCOMPARE(instsvcCalls(), (QStringList{QStringLiteral("i -g -n Valdorin-0"), QStringLiteral("start -n Valdorin-0")}));
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdServerValdorin-0")));
        // The foreign guardian must keep its own program path; the installation gives way and does
        // not take it over.
        QCOMPARE(WinServices::imagePath(QStringLiteral("FirebirdGuardianValdorin")),
                 QStringLiteral("\"D:\\Other\\bin\\fbguard.exe\" -s Valdorin"));

        m_settings->setProgramPath(kProgram);
        VdServiceSteps(&m_sink, m_settings.get(), m_log.get()).registerServices(true);
        const auto dependencies = WinRegistry::value(
            QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\ValdorinMailAgent"),
            QStringLiteral("DependOnService"));
        QVERIFY(dependencies);
        // The first dependency is the server and not the guardian. value(0) returns an empty
        // string for an empty list, so a missing entry fails the comparison and does not crash.
        QCOMPARE(dependencies->data.toStringList().value(0), QStringLiteral("FirebirdServerValdorin-0"));
        QCOMPARE(m_sink.errors, QStringList());
    }

    // Each failure is a warning; the steps after it still run.
    void failuresAreWarnings_data()
    {
        // A keyword that failuresAreWarnings() turns into one broken part: a failing command, a
        // deleted file or a failing msiexec.
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("warning");
        QTest::newRow("installer fails")
            << "install" << "The command \"C:\\Suite\\Program\\Firebird\\bin\\instsvc.exe\" i -g -n Valdorin-93 ended with the exit code 1.";
        QTest::newRow("start fails")
            << "start" << "The command \"C:\\Suite\\Program\\Firebird\\bin\\instsvc.exe\" start -n Valdorin-93 ended with the exit code 1.";
        QTest::newRow("no firebird.conf")
            << "conf" << "Failed to set the ports for the Firebird SQL server. Please manually set the ports in the file 'firebird.conf' and continue with the installation.";
        QTest::newRow("no runtime package")
            << "package" << "File \"C:\\Suite\\Program\\Firebird\\system32\\vccrt8_win32.msi\" not found!";
        QTest::newRow("msiexec fails")
            << "msiexec" << "Please perform this step manually by using the following command:\nmsiexec.exe /i C:\\Suite\\Program\\Firebird\\system32\\vccrt8_win32.msi";
    }

    void failuresAreWarnings()
    {
        QFETCH(QString, broken);
        QFETCH(QString, warning);
        // A service installer that only records its calls; "broken" ones fail.
        QStringList calls;
        // The tool captures local variables by reference, so it must not be called once this
        // method has returned. cleanup() registers the standard tools again before the next test.
        WinProcess::registerProgramTool(QStringLiteral("instsvc.exe"), [&](const QString&, const QStringList& arguments) {
            calls << arguments.join(QLatin1Char(' '));
            // The keyword "install" stands for the command "i"; the others are compared as they
            // are. With "install" the call "i -g -n Valdorin-93" returns 1 and "start" returns 0;
            // with "conf" neither command matches and both return 0.
            return arguments.value(0) == (broken == QLatin1String("install") ? QLatin1String("i") : broken) ? 1 : 0;
        });
        if (broken == QLatin1String("msiexec"))
            WinProcess::registerTool(QStringLiteral("msiexec.exe"), [](const QStringList&) { return 1603; });
        if (broken == QLatin1String("conf"))
            QVERIFY(WinFileSystem::removeFile(kFirebird + QStringLiteral("\\firebird.conf")));
        if (broken == QLatin1String("package"))
            QVERIFY(WinFileSystem::removeFile(kFirebird + QStringLiteral("\\system32\\vccrt8_win32.msi")));

        steps().installFirebird();

        // One warning and no more: a failed part must not cause further messages from the steps
        // behind it.
        QCOMPARE(m_sink.errors, QStringList{QStringLiteral("1: ") + warning});
        // The start is tried even when the installation of the service has failed.
        QCOMPARE(calls, (QStringList{QStringLiteral("i -g -n Valdorin-93"), QStringLiteral("start -n Valdorin-93")}));
        QVERIFY(WinFileSystem::isFile(kProgram + QStringLiteral("\\gds32.dll")));
        // The request is cleared after a failure too, so the flag says that the step has run and
        // not that it succeeded.
        QVERIFY(!m_settings->isInstallFirebird());
        QCOMPARE(WinEnvironment::value(QStringLiteral("FIREBIRD")), kFirebird);
    }

    void runtimePackage_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("success");
        QTest::newRow("0") << 0 << true;
        // 3010 and 3011 are msiexec's codes for a success that needs a restart, so they must not
        // be treated like 1603, a fatal error.
        QTest::newRow("3010: restart needed") << 3010 << true;
        QTest::newRow("3011: restart needed") << 3011 << true;
        QTest::newRow("1603") << 1603 << false;
        QTest::newRow("not run") << -1 << false;
    }

    void runtimePackage()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, success);
        QStringList arguments;
        WinProcess::registerTool(QStringLiteral("msiexec.exe"), [&](const QStringList& a) {
            arguments = a;
            return exitCode;
        });
        const QString folder = kFirebird + QStringLiteral("\\system32");
        bool threw = false;
        try {
            // Success is the return value true, failure an exception. A return value of false
            // would fail the test in any row.
            QVERIFY(InstallVcRuntimePackage(folder));
        } catch (const std::exception&) {
            threw = true;
        }
        QCOMPARE(threw, !success);
        // The package is passed with its full path, and /norestart keeps msiexec from restarting
        // the machine in the middle of the installation.
        QCOMPARE(arguments, (QStringList{QStringLiteral("/norestart"), QStringLiteral("/i"),
                                         folder + QStringLiteral("\\vccrt8_win32.msi")}));
    }

    // The machine's own msiexec with a restart pending ends with 3010: no message.
    void hostedMsiexecWithRestartPending()
    {
        QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Windows\\Temp\\old.dll")));
        QVERIFY(steps().installVcRuntime(kFirebird + QStringLiteral("\\system32")));
        QCOMPARE(m_sink.errors, QStringList());
    }

    void clientFileInUseStays()
    {
        const QString inUse = kProgram + QStringLiteral("\\gds32.dll");
        QVERIFY(WinFileSystem::writeFileAtomic(inUse, "old client"));
        // One of the three client files is locked. It must keep its content without a message,
        // while the other two are still copied: fbclient.dll from the bin folder, firebird.msg
        // from the Firebird folder itself.
        WinFileSystem::setInUse(inUse, true);
        steps().updateFirebirdFiles();
        // The lock is lifted before the content is checked, so the file can be read again.
        WinFileSystem::setInUse(inUse, false);
        QCOMPARE(hostRead(inUse), QByteArray("old client"));
        QCOMPARE(hostRead(kProgram + QStringLiteral("\\fbclient.dll")), hostRead(kFirebird + QStringLiteral("\\bin\\fbclient.dll")));
        QCOMPARE(hostRead(kProgram + QStringLiteral("\\firebird.msg")), hostRead(kFirebird + QStringLiteral("\\firebird.msg")));
        QCOMPARE(m_sink.errors, QStringList());
    }

    void writeUninstallInformations_data()
    {
        QTest::addColumn<int>("setupType");
        QTest::addColumn<bool>("serverShare");
        QTest::newRow("first installation") << int(VdSetupInstall) << false;
        QTest::newRow("workstation setup") << int(VdSetupWorkstation) << true;
        QTest::newRow("workstation update") << int(VdSetupWorkstationUpdate) << true;
    }

    void writeUninstallInformations()
    {
        QFETCH(int, setupType);
        QFETCH(bool, serverShare);
        // This test uses settings and a log of its own because the setup type is given to the
        // constructor and differs from row to row.
        VdSettings settings(kProduct, QStringLiteral("6.4"), VdSetupType(setupType), false);
        settings.setInstance(2);
        settings.setCompany(QStringLiteral("Muster GmbH"));
        settings.setProgramPath(QStringLiteral("C:\\P"));
        settings.setAppDataPath(QStringLiteral("C:\\A"));
        settings.setDatabasePath(QStringLiteral("C:\\D"));
        settings.setProgramShare(QStringLiteral("ValdorinProgram_2"));
        settings.setAppDataShare(QStringLiteral("ValdorinAppData_2"));
        settings.setFirebirdInstanceName(kProduct, 2, false);
        settings.setFirebirdPath(QStringLiteral("C:\\P\\Firebird"));
        // Set in all rows, also for the first installation, so that the test shows it being left
        // out of the log there and not merely being empty.
        settings.setServerShare(QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        settings.setDemoServerInstalled(true);
        VdInstallLog log(QStringLiteral("6.4"));
        VdFirebirdSteps(&m_sink, &settings, &log).writeUninstallInformations();

        QCOMPARE(log.applicationName(), QStringLiteral("Valdorin-2"));
        QCOMPARE(log.company(), QStringLiteral("Muster GmbH"));
        QCOMPARE(log.programPath(), QStringLiteral("C:\\P"));
        QCOMPARE(log.appDataPath(), QStringLiteral("C:\\A"));
        QCOMPARE(log.programShare(), QStringLiteral("ValdorinProgram_2"));
        QCOMPARE(log.appDataShare(), QStringLiteral("ValdorinAppData_2"));
        QCOMPARE(log.databasePath(), QStringLiteral("C:\\D"));
        QCOMPARE(log.firebirdInstanceName(), QStringLiteral("Valdorin-2"));
        QCOMPARE(log.firebirdPath(), QStringLiteral("C:\\P\\Firebird"));
        QCOMPARE(log.setupType(), setupType);
        QCOMPARE(log.serverShare(), serverShare ? QStringLiteral("\\\\SERVER\\ValdorinProgram") : QString());
        // The suffix is the bare instance number as text, while the application and the instance
        // name carry it behind a hyphen.
        QCOMPARE(log.suffix(), QStringLiteral("2"));
        QCOMPARE(log.version(), QStringLiteral("6.4"));
        QVERIFY(log.isDemoserverInstalled());
    }
};

// The generated moc source is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
VD_TEST_MAIN(TestFirebird)
#include "tst_firebird.moc"
