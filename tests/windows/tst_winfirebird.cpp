// The Firebird distribution's tools on the hosted machine: instsvc.exe creates,
// starts, stops and removes the services of an instance, the server service
// really runs Debian's Firebird 3 server on the port of the installed
// firebird.conf (loopback only), a port in use fails the start, and
// msiexec.exe installs a package with the real tool's exit codes.

#include "IbppException.h"
#include "IbppService.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "WinErrorCodes.h"
#include "WinFirebirdServer.h"
#include "WinFileSystem.h"
#include "WinMsiExec.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinStandardTools.h"
#include "WinTestRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// Runs the instsvc and msiexec commands through WinProcess::execute and judges them by exit code,
// by the service or registry state they leave, and by what answers on the network. init() gives
// each test a fresh WinTestRoot, a port and a small distribution under C:\Fb, so no test sees
// services another one installed. Tests that need the real server skip themselves where it is
// missing, while the command line and msiexec rows run without it. A service has to be installed
// before it can be started, and the port written to firebird.conf is the one probed afterwards.
const QString kFirebird = QStringLiteral("C:\\Fb");
const QString kInstsvc = QStringLiteral("C:\\Fb\\bin\\instsvc.exe");
const QString kInstance = QStringLiteral("VdTest9301");

// Whether SYSDBA logs in to the service manager of the server.
bool logsIn(const QString& server, const QString& password)
{
    // Connect() throws when the login fails, and any IBPP exception counts as no login, an
    // unreachable server included. A false result alone therefore does not prove that the password
    // was refused; the caller needs an accepted login against the same server beside it.
    IBPP::Service service = IBPP::ServiceFactory(server, QStringLiteral("SYSDBA"), password);
    try {
        service->Connect();
        // Read before Disconnect(), which ends the state being asked for.
        const bool connected = service->Connected();
        service->Disconnect();
        return connected;
    } catch (const IBPP::Exception&) {
        return false;
    }
}

} // namespace

class TestWinFirebird : public QObject
{
    Q_OBJECT

    std::unique_ptr<WinTestRoot> m_root;
    // Picked anew by init() for each test; the same number goes into firebird.conf and into the
    // probes.
    int m_port = 0;

    int instsvc(const QStringList& arguments) { return WinProcess::execute(kInstsvc, arguments); }

    // Needs m_root, so init() creates the root first. The programs are only placeholder text: the
    // paths have to exist, but nothing in the files can run. The configuration lies one folder
    // above bin.
    void writeDistribution(const QByteArray& conf)
    {
        for (const QString& file : {QStringLiteral("instsvc.exe"), QStringLiteral("fbserver.exe"),
                                    QStringLiteral("fbguard.exe")})
            m_root->writeC(QStringLiteral("Fb/bin/") + file, "placeholder");
        m_root->writeC(QStringLiteral("Fb/firebird.conf"), conf);
    }

private slots:
    // Qt Test calls this once, before the first init(), so one registration serves all tests
    // although each has its own root.
    void initTestCase() { WinStandardTools::registerAll(); }

    void init()
    {
        m_root = std::make_unique<WinTestRoot>();
        // Nothing holds the port after this call: the server, or the QTcpServer in
        // portInUseFailsTheStart, has to be able to bind it later.
        m_port = VdTestNetwork::freePort();
        QVERIFY(m_port > 0);
        // The commented line with 3050 comes first on purpose for the parser: with port 41000 the
        // file names 3050 behind a # and then 41000, and only the second may count. A reader that
        // took the first match would leave the probes on m_port unanswered.
        writeDistribution("#RemoteServicePort = 3050\nRemoteServicePort = " + QByteArray::number(m_port)
                          + "\nRemoteAuxPort = 0\n");
    }

    // Dropped here and not left to the next init(): assigning a new root there would construct it
    // while the old one still existed.
    void cleanup() { m_root.reset(); }

    // The services the install command creates, as Windows would list them.
    void installCreatesTheServices()
    {
        QCOMPARE(instsvc({QStringLiteral("i"), QStringLiteral("-g"), QStringLiteral("-n"), kInstance}), 0);
        const QString server = QStringLiteral("FirebirdServer") + kInstance;
        const QString guardian = QStringLiteral("FirebirdGuardian") + kInstance;
        // The program path is quoted and the instance name follows -s outside the quotes; the
        // comparison is exact, so a change in quoting or spacing fails here.
        QCOMPARE(WinServices::imagePath(server), QStringLiteral("\"C:\\Fb\\bin\\fbserver.exe\" -s ") + kInstance);
        QCOMPARE(WinServices::imagePath(guardian), QStringLiteral("\"C:\\Fb\\bin\\fbguard.exe\" -s ") + kInstance);
        // With -g the guardian is the service that starts by itself and the server waits to be
        // started through it, hence Manual for one and Automatic for the other.
        QCOMPARE(WinServices::startType(server), int(WinServices::Manual));
        QCOMPARE(WinServices::startType(guardian), int(WinServices::Automatic));
        // A second install of the same instance fails; the first stays.
        QCOMPARE(instsvc({QStringLiteral("install"), QStringLiteral("-g"), QStringLiteral("-n"), kInstance}), 1);
        QVERIFY(WinServices::isInstalled(server));
    }

    // Qt Test fills the table before init() runs for the first row, so rows may use the constants
    // but not m_root or m_port. Each row then gets an empty root, which is what makes the instance
    // missing in the start, stop and remove rows.
    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no command") << QStringList() << 1;
        QTest::newRow("unknown command") << QStringList{QStringLiteral("query2")} << 1;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("i"), QStringLiteral("-x")} << 1;
        QTest::newRow("name without value") << QStringList{QStringLiteral("i"), QStringLiteral("-n")} << 1;
        QTest::newRow("start of a missing instance") << QStringList{QStringLiteral("start"), QStringLiteral("-n"), kInstance} << 1;
        QTest::newRow("stop of a missing instance") << QStringList{QStringLiteral("stop"), QStringLiteral("-n"), kInstance} << 1;
        QTest::newRow("remove of a missing instance") << QStringList{QStringLiteral("r"), QStringLiteral("-n"), kInstance} << 1;
        // The guardian is optional: without -g the install still succeeds.
        QTest::newRow("install without guardian") << QStringList{QStringLiteral("i"), QStringLiteral("-n"), kInstance} << 0;
    }

    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QCOMPARE(instsvc(arguments), exitCode);
    }

    // Start through the guardian: the server answers on the port of
    // firebird.conf, on loopback only; stop and remove end it.
    void serverRunsOnItsPort()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        const QString server = QStringLiteral("FirebirdServer") + kInstance;
        const QString guardian = QStringLiteral("FirebirdGuardian") + kInstance;
        QCOMPARE(instsvc({QStringLiteral("i"), QStringLiteral("-g"), QStringLiteral("-n"), kInstance}), 0);
        QCOMPARE(instsvc({QStringLiteral("start"), QStringLiteral("-n"), kInstance}), 0);
        QVERIFY(WinServices::isRunning(guardian));
        QVERIFY(WinServices::isRunning(server));
        QVERIFY(VdTestNetwork::answers(m_port));
        // Bound to 127.0.0.1: another address of the host does not answer.
        QVERIFY(!VdTestNetwork::answers(m_port, QHostAddress(QStringLiteral("127.0.0.2"))));
        // Qt looks at host paths, so the folder is translated by WinPath::toHost before QFileInfo
        // sees it.
        const QString host = WinPath::toHost(WinFirebirdServer::hostFolder(kFirebird));
        QVERIFY(QFileInfo::exists(host + QStringLiteral("/security3.fdb")));
        QVERIFY(QFileInfo(host + QStringLiteral("/lock")).isDir());
        // The server keeps its standard output on the service log: closed,
        // its number would go to the next file or connection the server
        // opens, and what the server prints would be written there.
        const QString log = WinPath::systemRoot() + QStringLiteral("/services/") + server + QStringLiteral(".log");
        const qint64 pid = WinServices::processId(server);
        // Checked first, because without a real process number the /proc path below would name no
        // process.
        QVERIFY(pid > 0);
        // The kernel shows descriptor 1 as a link to the resolved file, so the log path is made
        // canonical too; a link on the way to the test root would otherwise make equal files look
        // different.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/fd/1").arg(pid)).symLinkTarget(),
                 QFileInfo(log).canonicalFilePath());

        QCOMPARE(instsvc({QStringLiteral("start"), QStringLiteral("-n"), kInstance}), 1);   // already running

        QCOMPARE(instsvc({QStringLiteral("stop"), QStringLiteral("-n"), kInstance}), 0);
        QVERIFY(!WinServices::isRunning(server));
        // Probed straight after the stop, with no waiting: the stop command may return only when
        // the port is no longer answered.
        QVERIFY(!VdTestNetwork::answers(m_port));

        // A second start reuses the security database; remove stops it first.
        QCOMPARE(instsvc({QStringLiteral("sta"), QStringLiteral("-n"), kInstance}), 0);
        QVERIFY(VdTestNetwork::answers(m_port));
        QCOMPARE(instsvc({QStringLiteral("r"), QStringLiteral("-n"), kInstance}), 0);
        QVERIFY(!WinServices::isInstalled(server));
        QVERIFY(!WinServices::isInstalled(guardian));
        QVERIFY(!VdTestNetwork::answers(m_port));
    }

    // The update page stops and starts the guardian alone: the server follows.
    void guardianControlsTheServer()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        const QString server = QStringLiteral("FirebirdServer") + kInstance;
        const QString guardian = QStringLiteral("FirebirdGuardian") + kInstance;
        QCOMPARE(instsvc({QStringLiteral("i"), QStringLiteral("-g"), QStringLiteral("-n"), kInstance}), 0);
        // Goes to WinServices directly, without instsvc, so the link between the two services has
        // to hold for any caller that starts or stops the guardian.
        QCOMPARE(WinServices::start(guardian), 0);
        QVERIFY(WinServices::isRunning(server));
        QVERIFY(VdTestNetwork::answers(m_port));
        QCOMPARE(WinServices::stop(guardian), 0);
        QVERIFY(!WinServices::isRunning(server));
        QVERIFY(!VdTestNetwork::answers(m_port));
    }

    // The administrator logs in with the whole configured password only (the
    // Srp login): neither a password sharing its first 8 characters nor the
    // schema's default password, also after a restart on the same security
    // database. The server's environment holds no password.
    void administratorLogsInWithTheConfiguredPassword()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        const QByteArray previous = qgetenv("VD_DATABASE_PASSWORD");
        qputenv("VD_DATABASE_PASSWORD", "Long-Secret-42");
        // Both variables hold the password while the server is started, so a server process that
        // simply inherited the environment would be caught by the check of its environ file.
        qputenv("ISC_PASSWORD", "Long-Secret-42");
        QCOMPARE(instsvc({QStringLiteral("i"), QStringLiteral("-g"), QStringLiteral("-n"), kInstance}), 0);
        // Kept and compared only after the variables are put back: a failing QCOMPARE returns from
        // the function and would skip that step.
        const int started = instsvc({QStringLiteral("start"), QStringLiteral("-n"), kInstance});
        const qint64 pid = WinServices::processId(QStringLiteral("FirebirdServer") + kInstance);
        // qgetenv gives an empty array for an unset variable, so an empty value is put back as
        // unset.
        if (previous.isEmpty())
            qunsetenv("VD_DATABASE_PASSWORD");
        else
            qputenv("VD_DATABASE_PASSWORD", previous);
        // Gone before the logins, as Firebird's client library can take a password from this
        // variable when none is given.
        qunsetenv("ISC_PASSWORD");
        QCOMPARE(started, 0);
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        QVERIFY(environ.open(QIODevice::ReadOnly));
        const QByteArray environment = environ.readAll();
        // An empty read would let the next check pass without having looked at anything.
        QVERIFY(!environment.isEmpty());
        QVERIFY(!environment.contains("Long-Secret-42"));

        // One row is accepted. The others are near misses: the password cut to 8 and to 7
        // characters, its last digit changed, its last digit missing, the default password whole
        // and cut to 8, and no password.
        const struct
        {
            const char* password;
            bool accepted;
        } logins[] = {
            {"Long-Secret-42", true}, {"Long-Sec", false},  {"Long-Secret-43", false}, {"Long-Secret-4", false},
            {"masterkey", false},     {"masterke", false},  {"Long-Se", false},        {"", false},
        };
        const QString server = QStringLiteral("localhost/%1").arg(m_port);
        // The second round runs after a restart made when the variables were already put back, so
        // the login then rests on the security database. The restart ending that round leaves the
        // server running for the remove below.
        for (int round = 0; round < 2; ++round) {
            for (const auto& login : logins)
                QVERIFY2(logsIn(server, QString::fromLatin1(login.password)) == login.accepted, login.password);
            QCOMPARE(instsvc({QStringLiteral("stop"), QStringLiteral("-n"), kInstance}), 0);
            QCOMPARE(instsvc({QStringLiteral("start"), QStringLiteral("-n"), kInstance}), 0);
        }
        QCOMPARE(instsvc({QStringLiteral("r"), QStringLiteral("-n"), kInstance}), 0);
    }

    void portInUseFailsTheStart()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        // Holds the port on loopback, where the server would bind, until the test function
        // returns.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost, quint16(m_port)));
        QCOMPARE(instsvc({QStringLiteral("i"), QStringLiteral("-g"), QStringLiteral("-n"), kInstance}), 0);
        QCOMPARE(instsvc({QStringLiteral("start"), QStringLiteral("-n"), kInstance}), 1);
        QCOMPARE(WinServices::lastStartError(), WinError::ProcessAborted);
        QVERIFY(!WinServices::isRunning(QStringLiteral("FirebirdServer") + kInstance));
        // The failed server start must not leave the guardian running alone.
        QVERIFY(!WinServices::isRunning(QStringLiteral("FirebirdGuardian") + kInstance));
    }

    void msiexec_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("rebootPending");
        QTest::addColumn<int>("exitCode");
        const QString package = QStringLiteral("C:\\Fb\\system32\\vccrt8_win32.msi");
        QTest::newRow("installed") << QStringList{QStringLiteral("/norestart"), QStringLiteral("/i"), package} << false << 0;
        // 3010 still means installed, with a restart needed; 1619 and 1639 below are failures.
        QTest::newRow("restart pending") << QStringList{QStringLiteral("/norestart"), QStringLiteral("/i"), package} << true << 3010;
        QTest::newRow("missing package")
            << QStringList{QStringLiteral("/i"), QStringLiteral("C:\\Fb\\system32\\missing.msi")} << false << 1619;
        QTest::newRow("no package") << QStringList{QStringLiteral("/norestart")} << false << 1639;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("/x"), package} << false << 1639;
    }

    void msiexec()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, rebootPending);
        QFETCH(int, exitCode);
        // Written for every row; the missing package row names a different file.
        m_root->writeC(QStringLiteral("Fb/system32/vccrt8_win32.msi"), "package");
        // A single pending entry is enough to turn 0 into 3010. The file it names is never
        // created, as scheduling does not ask for it.
        if (rebootPending)
            QVERIFY(WinRebootMoves::schedule(QStringLiteral("C:\\Fb\\old.dll")));
        QCOMPARE(WinProcess::execute(QStringLiteral("msiexec.exe"), arguments), exitCode);
        const QString key = WinMsiExec::productKey(QStringLiteral("vccrt8_win32.msi"));
        // The product key has to appear for both success codes and stay away after a failure, so a
        // refused command line leaves no trace of an installation.
        QCOMPARE(WinRegistry::keyExists(key), exitCode == 0 || exitCode == 3010);
    }
};

VD_TEST_MAIN(TestWinFirebird)
#include "tst_winfirebird.moc"
