// What the settings find on the machine: the installations in the uninstall
// key per setup type, the first free instance with its folders, shares and
// names, free TCP ports, the special folders, the Firebird environment and
// the setup's own ini file.

#include "VdApplication.h"
#include "VdCodePage.h"
#include "VdDialogService.h"
#include "VdFirebirdConfig.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

const QString kProduct = QStringLiteral("ValdorinOffice");
// The version of the setup under test. Entries with 6.3 are therefore older installations, those
// with 6.4 are of its own version.
const QString kVersion = QStringLiteral("6.4");
const QString kUninstall =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// The display name is the key's own name, so displayNames() yields names that can be compared with
// the keys. A server share makes the entry a workstation's; an empty share or location is not
// written at all, so the value is absent rather than empty.
void registerInstallation(const QString& key, const QString& version, const QString& serverShare = QString(),
                          const QString& location = QString())
{
    const QString path = kUninstall + QLatin1Char('\\') + key;
    WinRegistry::setValue(path, QStringLiteral("DisplayName"), WinRegValue::string(key));
    WinRegistry::setValue(path, QStringLiteral("DisplayVersion"), WinRegValue::string(version));
    if (!location.isEmpty())
        WinRegistry::setValue(path, QStringLiteral("InstallLocation"), WinRegValue::string(location));
    if (!serverShare.isEmpty())
        WinRegistry::setValue(path, QStringLiteral("ServerShare"), WinRegValue::string(serverShare));
}

// The uninstall key of a machine with several entries:
//   ValdorinOffice       server 6.3
//   ValdorinOffice-3     server 6.4
//   ValdorinOffice-5     workstation 6.3
//   ValdorinOffice-6     workstation 6.4
//   ValdorinOffice-7     server 6.3
//   ValdorinOffice_1     server 6.3 (not an entry of the suite: "_")
//   ValdorinOffice 6.3   server 6.3 (not an entry of the suite: blank and version)
//   OtherProduct         server 6.3
void registerMixedMachine()
{
    // The last three entries carry an older version and no server share, just like ValdorinOffice
    // itself, so nothing but their names can keep them out of the lists.
    registerInstallation(QStringLiteral("ValdorinOffice"), QStringLiteral("6.3"));
    registerInstallation(QStringLiteral("ValdorinOffice-3"), QStringLiteral("6.4"));
    registerInstallation(QStringLiteral("ValdorinOffice-5"), QStringLiteral("6.3"), QStringLiteral("\\\\SRV\\ValdorinProgram"));
    registerInstallation(QStringLiteral("ValdorinOffice-6"), QStringLiteral("6.4"), QStringLiteral("\\\\SRV\\ValdorinProgram_1"));
    registerInstallation(QStringLiteral("ValdorinOffice-7"), QStringLiteral("6.3"));
    registerInstallation(QStringLiteral("ValdorinOffice_1"), QStringLiteral("6.3"));
    registerInstallation(QStringLiteral("ValdorinOffice 6.3"), QStringLiteral("6.3"));
    registerInstallation(QStringLiteral("OtherProduct"), QStringLiteral("6.3"));
}

// Sorted, so that the order in which the registry returns the keys does not matter. Expected lists
// have to be written in sorted order as well.
QStringList displayNames(const QList<VdInstallationRecord>& records)
{
    QStringList names;
    for (const VdInstallationRecord& r : records)
        names << r.displayName;
    names.sort();
    return names;
}

// Holds a port the way another program would: listening on all addresses.
// A port that cannot be taken is busy already, which serves as well.
std::unique_ptr<QTcpServer> hold(int port, const QHostAddress& address = QHostAddress::Any)
{
    // The port is held as long as the returned object lives; destroying the server frees it, so
    // the caller must keep the pointer.
    auto server = std::make_unique<QTcpServer>();
    server->listen(address, quint16(port));
    return server;
}

}

// The tests prepare the machine first and create the settings afterwards. With true as the last
// argument the constructor does the search itself, as recordFields() and freeInstance() show by
// reading the results straight away; with false the test calls the search it wants.
class TestDiscovery : public QObject
{
    Q_OBJECT
    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    // Runs before each test function and each data row. Options and environment are reset by hand
    // because specialFolders() and firebirdEnvironment() change them for the whole process.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdApplication::instance()->setOptions({});
        WinEnvironment::reset();
    }

    // Runs after a failed test too. The program folder that globalSettings() sets is cleared here,
    // and the system root goes last, after the states that were reset on top of it.
    void cleanup()
    {
        VdApplication::instance()->setOptions({});
        VdProgramStart::setProgramFolder(QString());
        WinEnvironment::reset();
        m_root.reset();
    }

    void installationsPerSetupType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("listed");
        // Without a server share and older than 6.4: these are what a first installation, an
        // uninstallation and an upgrade may list.
        const QStringList older{QStringLiteral("ValdorinOffice"), QStringLiteral("ValdorinOffice-7")};
        QTest::newRow("first installation") << int(VdSetupInstall) << older;
        QTest::newRow("uninstallation") << int(VdSetupUninstall) << older;
        // An update works on the setup's own version, so the one server with 6.4 is listed and the
        // 6.3 servers are not.
        QTest::newRow("update: own version") << int(VdSetupUpdate) << QStringList{QStringLiteral("ValdorinOffice-3")};
        QTest::newRow("upgrade") << int(VdSetupUpgrade) << older;
        // Workstation runs go by the server share and take 6.3 and 6.4 alike, so the same two
        // names are expected for all three types.
        const QStringList workstations{QStringLiteral("ValdorinOffice-5"), QStringLiteral("ValdorinOffice-6")};
        QTest::newRow("workstation") << int(VdSetupWorkstation) << workstations;
        QTest::newRow("workstation uninstallation") << int(VdSetupWorkstationUninstall) << workstations;
        QTest::newRow("workstation update") << int(VdSetupWorkstationUpdate) << workstations;
    }

    void installationsPerSetupType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, listed);
        registerMixedMachine();
        VdSettings s(kProduct, kVersion, VdSetupType(type), false);

        // Listing: only what the run may work on.
        QCOMPARE(s.findInstallations(QStringLiteral("6.3"), true, true, false), int(listed.size()));
        // The last argument of findInstallations() decides what is counted. With false the result
        // is the number accepted for this setup type and equals the length of the list, for an
        // update 1; with true it is 5 for each type.
        QCOMPARE(displayNames(s.installations()), listed);

        // Counting all entries of the suite, whatever was accepted: the five
        // names of the suite (not "_1", not the blank-and-version one).
        QCOMPARE(s.findInstallations(QStringLiteral("6.3"), true, true, true), 5);
        // Counting must not have touched the list: entries appended or cleared by the second
        // search would show here.
        QCOMPARE(displayNames(s.installations()), listed);

        // Only counting leaves the list as it is.
        s.findInstallations(QStringLiteral("6.3"), true, true, false);
        const int before = s.installations().size();
        // What counts as older depends on the setup type: for an update the result is 1, the entry
        // with the setup's own version, and for a workstation it is 2.
        QCOMPARE(s.olderInstallationCount(), int(listed.size()));
        QCOMPARE(s.installations().size(), before);
    }

    void recordFields()
    {
        // The key's name decides whether an entry belongs to the suite. The display name below has
        // a blank and a version, which would rule it out as a key name in registerMixedMachine(),
        // yet the entry is found because its key is ValdorinOffice-2.
        const QString key = kUninstall + QStringLiteral("\\ValdorinOffice-2");
        const struct { const char* name; const char* value; } values[] = {
            {"DisplayName", "ValdorinOffice 6.3 (2)"}, {"InstallLocation", "D:\\V\\Program"},
            {"AppDataPath", "D:\\V\\AppData"},          {"DatabasePath", "E:\\V\\Database"},
            {"DisplayVersion", "6.3"},                 {"FirebirdPath", "D:\\V\\Program\\Firebird"},
            {"FirebirdInstanceName", "ValdorinOffice-2"}};
        // The seven values all differ, so two fields filled from each other's value would be
        // noticed below.
        for (const auto& v : values)
            WinRegistry::setValue(key, QString::fromLatin1(v.name), WinRegValue::string(QString::fromLatin1(v.value)));
        // An uninstallation with the search done by the constructor: the list is read without a
        // call to findInstallations().
        VdSettings s(kProduct, kVersion, VdSetupUninstall, true);
        QCOMPARE(s.installations().size(), 1);
        const VdInstallationRecord r = s.installations().first();
        QCOMPARE(r.displayName, QStringLiteral("ValdorinOffice 6.3 (2)"));
        QCOMPARE(r.installLocation, QStringLiteral("D:\\V\\Program"));
        QCOMPARE(r.appDataPath, QStringLiteral("D:\\V\\AppData"));
        QCOMPARE(r.databasePath, QStringLiteral("E:\\V\\Database"));
        QCOMPARE(r.displayVersion, QStringLiteral("6.3"));
        QCOMPARE(r.firebirdPath, QStringLiteral("D:\\V\\Program\\Firebird"));
        QCOMPARE(r.firebirdInstanceName, QStringLiteral("ValdorinOffice-2"));
        // No server share was written, and an absent value reads as empty. That is also what makes
        // this entry a server's and lets the uninstallation list it.
        QVERIFY(r.serverShare.isEmpty());
        QVERIFY(r.reserved1.isEmpty() && r.reserved2.isEmpty());
    }

    void productNameIsTakenLiterally()
    {
        // A product name with characters that mean something in a pattern.
        registerInstallation(QStringLiteral("Suite.Pro"), QStringLiteral("6.3"));
        // Taken as a regular expression, "Suite.Pro" would match this name too, since the dot
        // stands for any character, and the count would be 3 instead of 2.
        registerInstallation(QStringLiteral("SuiteXPro"), QStringLiteral("6.3"));
        registerInstallation(QStringLiteral("Suite.Pro-2"), QStringLiteral("6.3"));
        VdSettings s(QStringLiteral("Suite.Pro"), kVersion, VdSetupUninstall, false);
        QCOMPARE(s.findInstallations(QStringLiteral("6.3"), true, true, false), 2);
        QCOMPARE(displayNames(s.installations()), (QStringList{QStringLiteral("Suite.Pro"), QStringLiteral("Suite.Pro-2")}));
    }

    // The obstacle names a branch in freeInstance() and must be spelled as there. A text without a
    // branch sets nothing up and leaves an empty machine.
    void freeInstance_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("instance");
        QTest::newRow("empty machine") << QString() << 0;
        QTest::newRow("program-files folder") << QStringLiteral("programFolder") << 1;
        QTest::newRow("common-documents folder") << QStringLiteral("documentsFolder") << 1;
        QTest::newRow("program share") << QStringLiteral("programShare") << 1;
        QTest::newRow("program-data share") << QStringLiteral("appDataShare") << 1;
        QTest::newRow("find-server service") << QStringLiteral("findServer") << 1;
        QTest::newRow("mail-agent service") << QStringLiteral("mailAgent") << 1;
        QTest::newRow("installation in ValdorinOffice") << QStringLiteral("installation") << 1;
        // An obstacle that belongs to a higher instance does not matter while 0 is free: this row,
        // "findServer_1" and "entry_1" all expect the lowest number.
        QTest::newRow("installation in ValdorinOffice_2") << QStringLiteral("installation_2") << 0;
        QTest::newRow("folders of instances 0 and 1") << QStringLiteral("twoFolders") << 2;
        QTest::newRow("workstation folders of instances 0 and 1") << QStringLiteral("workstationFolders") << 2;
        QTest::newRow("other instance's service only") << QStringLiteral("findServer_1") << 0;
        QTest::newRow("entry of this version elsewhere") << QStringLiteral("entry") << 1;
        QTest::newRow("entry of instance 1 only") << QStringLiteral("entry_1") << 0;
    }

    void freeInstance()
    {
        QFETCH(QString, obstacle);
        QFETCH(int, instance);
        // Folder 38 is the program-files folder and 46 the common documents. They are asked of the
        // machine and not of the settings, which must not exist before the obstacle does.
        const QString programFiles = WinSystem::specialFolder(38);
        const QString documents = WinSystem::specialFolder(46);
        if (obstacle == QLatin1String("programFolder")) {
            QVERIFY(WinFileSystem::createDirectory(programFiles + QStringLiteral("\\ValdorinOffice")));
        } else if (obstacle == QLatin1String("documentsFolder")) {
            QVERIFY(WinFileSystem::createDirectory(documents + QStringLiteral("\\ValdorinOffice")));
        } else if (obstacle == QLatin1String("programShare") || obstacle == QLatin1String("appDataShare")) {
            // The shared folder lies away from the instance folders, so it is the share's name
            // alone that takes instance 0.
            QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Shared")));
            const QString name = obstacle == QLatin1String("programShare") ? QStringLiteral("ValdorinProgram")
                                                                          : QStringLiteral("ValdorinAppData");
            QVERIFY(WinShares::add(name, QStringLiteral("C:\\Shared")));
        } else if (obstacle.startsWith(QLatin1String("findServer")) || obstacle == QLatin1String("mailAgent")) {
            // The branch is entered for "findServer" and "findServer_1" alike; the exact
            // comparison tells them apart, and what is left over becomes the service of instance
            // 1.
            const QString name = obstacle == QLatin1String("mailAgent") ? QStringLiteral("ValdorinMailAgent")
                               : obstacle == QLatin1String("findServer") ? QStringLiteral("ValdorinFindServer")
                                                                         : QStringLiteral("ValdorinFindServer_1");
            // The service is registered for manual start and not started: its name is enough to
            // take the instance. A result of 0 means it was created.
            QCOMPARE(WinServices::create(name, name, QStringLiteral("C:\\Suite\\Service.exe"), QString(), {},
                                         WinServices::Manual),
                     0);
        } else if (obstacle == QLatin1String("installation")) {
            // No folder, share or service is made here, so the uninstall entry by itself has to
            // take instance 0.
            registerInstallation(QStringLiteral("ValdorinOffice"), QStringLiteral("6.3"), QString(),
                                 QStringLiteral("D:\\Apps\\ValdorinOffice"));
        } else if (obstacle == QLatin1String("installation_2")) {
            registerInstallation(QStringLiteral("ValdorinOffice-2"), QStringLiteral("6.3"), QString(),
                                 QStringLiteral("D:\\Apps\\ValdorinOffice_2"));
        } else if (obstacle == QLatin1String("entry")) {
            // What an installation killed before it made its folders left.
            registerInstallation(QStringLiteral("ValdorinOffice"), kVersion, QString(), QStringLiteral("E:\\Suite\\Program"));
        } else if (obstacle == QLatin1String("entry_1")) {
            registerInstallation(QStringLiteral("ValdorinOffice-1"), kVersion, QString(), QStringLiteral("E:\\Suite\\Program"));
        } else if (obstacle == QLatin1String("workstationFolders")) {
            // A workstation's local folder is named with the display suffix.
            QVERIFY(WinFileSystem::createDirectory(documents + QStringLiteral("\\ValdorinOffice")));
            // The local folder of workstation 1 ends in "-1", that of server 1 in "_1" as in the
            // branch below. Either form has to count as taken, so the search goes on to 2.
            QVERIFY(WinFileSystem::createDirectory(documents + QStringLiteral("\\ValdorinOffice-1")));
        } else if (obstacle == QLatin1String("twoFolders")) {
            // Instance 0 is blocked in one place and instance 1 in the other. One folder is enough
            // to rule an instance out, so the result is 2.
            QVERIFY(WinFileSystem::createDirectory(programFiles + QStringLiteral("\\ValdorinOffice")));
            QVERIFY(WinFileSystem::createDirectory(documents + QStringLiteral("\\ValdorinOffice_1")));
        }

        VdSettings s(kProduct, kVersion, VdSetupInstall, true);
        // Folders and shares take the suffix with an underscore, the display suffix and the
        // Firebird instance name the one with a hyphen. For instance 2 that gives
        // "ValdorinProgram_2" and "ValdorinOffice-2"; instance 0 has no suffix at all.
        const QString suffix = instance == 0 ? QString() : QStringLiteral("_%1").arg(instance);
        QCOMPARE(s.instance(), instance);
        QCOMPARE(s.instanceNameSuffix(), suffix);
        QCOMPARE(s.instanceDisplaySuffix(), instance == 0 ? QString() : QStringLiteral("-%1").arg(instance));
        QCOMPARE(s.programPath(), programFiles + QStringLiteral("\\ValdorinOffice") + suffix);
        QCOMPARE(s.appDataPath(), documents + QStringLiteral("\\ValdorinOffice") + suffix);
        QCOMPARE(s.databasePath(), documents + QStringLiteral("\\ValdorinOffice") + suffix);
        QCOMPARE(s.programShare(), QStringLiteral("ValdorinProgram") + suffix);
        QCOMPARE(s.appDataShare(), QStringLiteral("ValdorinAppData") + suffix);
        QCOMPARE(s.firebirdInstanceName(),
                 instance == 0 ? kProduct : QStringLiteral("ValdorinOffice-%1").arg(instance));
        // 15000 plus the version in hundredths plus the instance: 15000 + 640 + 0 = 15640 on an
        // empty machine, 15642 for instance 2.
        QCOMPARE(s.portBase(), 15640 + instance);
    }

    void portBaseFromDecimalDigits_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("portBase");
        // 6.4 * 100 and 5.7 * 100 are just below the whole number in binary.
        QTest::newRow("6.4") << QStringLiteral("6.4") << 15640 + 1;
        QTest::newRow("5.7") << QStringLiteral("5.7") << 15570 + 1;
        // The version counts in hundredths, so 6.4 stands for 640 and 6.35 for 635. With instance
        // 1 this row gives 15000 + 635 + 1 = 15636.
        QTest::newRow("6.35") << QStringLiteral("6.35") << 15635 + 1;
    }

    void portBaseFromDecimalDigits()
    {
        QFETCH(QString, version);
        QFETCH(int, portBase);
        // The folder takes instance 0, so the settings come to instance 1. That is the + 1 in the
        // expected values.
        QVERIFY(WinFileSystem::createDirectory(WinSystem::specialFolder(38) + QStringLiteral("\\ValdorinOffice")));
        VdSettings s(kProduct, version, VdSetupInstall, true);
        QCOMPARE(s.instance(), 1);
        QCOMPARE(s.portBase(), portBase);
    }

    // The column skipped is the number of ports passed over, or -1 when the search fails; port is
    // what the variable holds afterwards. An excluded port of 0 rules nothing out. The rows that
    // succeed start ten ports apart and so do not get in each other's way.
    void freePort_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("busy");
        QTest::addColumn<int>("excluded");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("port");
        QTest::newRow("start free") << 62101 << QList<int>{} << 0 << 0 << 62101;
        QTest::newRow("two busy") << 62111 << QList<int>{62111, 62112} << 0 << 2 << 62113;
        // A server that listens on loopback only (as the suite's Firebird
        // instances do) holds its port too; marked negative here.
        QTest::newRow("busy on loopback") << 62141 << QList<int>{-62141} << 0 << 1 << 62142;
        // An excluded port counts as passed over just like a busy one, although nothing listens on
        // it: one skipped, and the next port is taken.
        QTest::newRow("start excluded") << 62121 << QList<int>{} << 62121 << 1 << 62122;
        // Both reasons in one search: 62131 is held and 62132 excluded, which makes two skipped
        // and 62133 the result.
        QTest::newRow("busy, then excluded") << 62131 << QList<int>{62131} << 62132 << 2 << 62133;
        // Nothing free up to the last port: the search fails and the port
        // keeps its start value.
        QTest::newRow("all busy") << 65530 << QList<int>{65530, 65531, 65532, 65533, 65534, 65535} << 0 << -1
                                  << 65530;
        // The one port not held, 65534, is the excluded one. Nothing is left up to 65535, so the
        // variable must be back at 65532.
        QTest::newRow("all busy or excluded") << 65532 << QList<int>{65532, 65533, 65535} << 65534 << -1 << 65532;
    }

    void freePort()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, busy);
        QFETCH(int, excluded);
        QFETCH(int, skipped);
        QFETCH(int, port);
        // The servers live to the end of the function, so their ports stay taken while the search
        // runs. A negative number is turned back into its port and held on loopback.
        std::vector<std::unique_ptr<QTcpServer>> held;
        for (int p : busy)
            held.push_back(p < 0 ? hold(-p, QHostAddress::LocalHost) : hold(p));
        VdSettings s(kProduct, kVersion, VdSetupNone, false);
        // The variable goes in as the first port to try and comes out as the port found, so start
        // is copied and keeps its value.
        int candidate = start;
        QCOMPARE(s.findFreePort(candidate, excluded), skipped);
        QCOMPARE(candidate, port);
        // A port found free is not kept open.
        if (skipped >= 0)
            QVERIFY(hold(candidate)->isListening());
    }

    void existingServerPorts_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("aux");
        QTest::newRow("both set") << QByteArray("RemoteServicePort = 3055\r\nRemoteAuxPort = 3085\r\n") << 3055 << 3085;
        // Without a service port the server listens on Firebird's default.
        QTest::newRow("commented out") << QByteArray("#RemoteServicePort = 3055\n  # RemoteAuxPort = 3085\n")
                                       << 3050 << 3081;
        // Three rules in one file: the later line replaces 3052, the key is matched whatever its
        // case, and the comment after the value is cut off. The result is 3060, while the aux port
        // is not given and falls back to 3081.
        QTest::newRow("last line wins, comment after value")
            << QByteArray("RemoteServicePort = 3052\nremoteserviceport=3060 # own\n") << 3060 << 3081;
        // The first value is no number, and 70000 lies above 65535, the highest port. Both are
        // dropped in favour of 3050 and 3081.
        QTest::newRow("no port number") << QByteArray("RemoteServicePort = abc\nRemoteAuxPort = 70000\n") << 3050
                                        << 3081;
    }

    void existingServerPorts()
    {
        QFETCH(QByteArray, conf);
        QFETCH(int, service);
        QFETCH(int, aux);
        const QString folder = QStringLiteral("C:\\Firebird_3");
        QVERIFY(WinFileSystem::createDirectory(folder));
        QVERIFY(WinFileSystem::writeFileAtomic(folder + QStringLiteral("\\firebird.conf"), conf));
        VdSettings s(kProduct, kVersion, VdSetupNone, false);
        // The path is set before the flag is turned off, because setFirebirdPath() is ignored
        // while no Firebird is to be installed, as firebirdEnvironment() shows.
        s.setFirebirdPath(folder);
        s.setInstallFirebird(false);
        // With no server to install, the ports come from the firebird.conf of the existing one in
        // the folder set above.
        s.initFirebirdPorts();
        QCOMPARE(s.firebirdServicePort(), service);
        QCOMPARE(s.firebirdAuxPort(), aux);
    }

    void missingFirebirdConf()
    {
        // The values 1 and 2 are no defaults of Firebird, so they show that a failed read leaves
        // both variables alone. A caller can thus put its own defaults in first.
        int service = 1, aux = 2;
        QVERIFY(!readFirebirdPorts(QStringLiteral("C:\\Nowhere"), service, aux));
        QCOMPARE(service, 1);
        QCOMPARE(aux, 2);
    }

    void firebirdEnvironment()
    {
        VdSettings s(kProduct, kVersion, VdSetupNone, false);
        // A known value to begin with, so that the check further down shows PATH replaced and not
        // extended.
        WinEnvironment::setValue(QStringLiteral("PATH"), QStringLiteral("C:\\Windows"));
        s.setInstallFirebird(false);
        s.setFirebirdPath(QStringLiteral("C:\\Old"));   // ignored: nothing is installed
        s.setInstallFirebird(true);
        s.setFirebirdPath(QStringLiteral("C:\\Firebird"));
        // The flag is off again, so the settings now describe an existing server. Its path is
        // "C:\Firebird", taken while the flag was on; "C:\Old" must not turn up.
        s.setInstallFirebird(false);
        s.setFirebirdEnvironment();
        QCOMPARE(WinEnvironment::value(QStringLiteral("FIREBIRD")), QStringLiteral("C:\\Firebird"));
        QCOMPARE(WinEnvironment::value(QStringLiteral("PATH")), QStringLiteral("C:\\Firebird\\bin"));

        // A server still to be installed: no other server's client library.
        s.setInstallFirebird(true);
        s.reinitInstance();
        // Both variables have to be gone altogether, not merely empty, and PATH does not return to
        // the value it had at the start.
        QVERIFY(!WinEnvironment::contains(QStringLiteral("FIREBIRD")));
        QVERIFY(!WinEnvironment::contains(QStringLiteral("PATH")));
    }

    void specialFolders_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("programFiles");
        QTest::addColumn<QString>("documents");
        QTest::newRow("standard") << QStringList{} << QStringLiteral("C:\\Program Files")
                                  << QStringLiteral("C:\\Users\\Public\\Documents");
        // The one folder stands in for both the program files and the common documents, so the
        // program and the database are both expected in "D:\Demo\ValdorinOffice".
        QTest::newRow("DemoServer with a folder") << QStringList{QStringLiteral("/DemoServer=D:\\Demo")}
                                                  << QStringLiteral("D:\\Demo") << QStringLiteral("D:\\Demo");
        // The switch without a folder leaves the machine's own folders in force, with the same
        // result as no switch at all.
        QTest::newRow("DemoServer without a folder") << QStringList{QStringLiteral("/DemoServer")}
                                                     << QStringLiteral("C:\\Program Files")
                                                     << QStringLiteral("C:\\Users\\Public\\Documents");
    }

    void specialFolders()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, programFiles);
        QFETCH(QString, documents);
        // The program's name is put ahead of the arguments, as on a command line. The options have
        // to be set before the settings are created, since the constructor already works out the
        // paths from them.
        VdApplication::instance()->setOptions(QStringList{QStringLiteral("Setup")} + arguments);
        VdSettings s(kProduct, kVersion, VdSetupInstall, true);
        QCOMPARE(s.specialFolder(38), programFiles);
        QCOMPARE(s.specialFolder(46), documents);
        QCOMPARE(s.programPath(), programFiles + QStringLiteral("\\ValdorinOffice"));
        QCOMPARE(s.databasePath(), documents + QStringLiteral("\\ValdorinOffice"));
        // The other folders are the machine's in every case.
        QCOMPARE(s.specialFolder(16), WinSystem::specialFolder(16));
        QCOMPARE(s.specialFolder(23), WinSystem::specialFolder(23));
        QCOMPARE(s.specialFolder(25), WinSystem::specialFolder(25));
        // Two empty strings would have passed the comparison above, so the folder must also be
        // known.
        QVERIFY(!s.specialFolder(25).isEmpty());
    }

    void pdfViewer_data()
    {
        QTest::addColumn<bool>("contentType");
        QTest::addColumn<int>("osVersion");
        QTest::addColumn<bool>("available");
        // Two ways lead to a viewer: a content type registered for .pdf, or a system that brings
        // one along. The last row has no registration and must still be true.
        QTest::newRow("old system, no viewer") << false << 10 << false;
        QTest::newRow("old system, viewer") << true << 10 << true;
        QTest::newRow("system with its own viewer") << false << 100 << true;
    }

    void pdfViewer()
    {
        QFETCH(bool, contentType);
        QFETCH(int, osVersion);
        QFETCH(bool, available);
        WinSystem::setOsVersion(osVersion);
        if (contentType)
            WinRegistry::setValue(QStringLiteral("HKEY_CLASSES_ROOT\\.pdf"), QStringLiteral("Content Type"),
                                  WinRegValue::string(QStringLiteral("application/pdf")));
        VdSettings s(kProduct, kVersion, VdSetupNone, false);
        // The answer is worked out by this call; isPdfViewerAvailable() then reports what it
        // found.
        s.checkPdfViewer();
        QCOMPARE(s.isPdfViewerAvailable(), available);
    }

    void globalSettings()
    {
        VdProgramStart::setProgramFolder(QStringLiteral("C:\\Media"));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Media")));
        // The ini file bears the executable's name up to its first dot, so "a.b.exe" goes with
        // "a.ini". It is derived from the running program here, and the test goes on working when
        // its binary is renamed.
        const QString baseName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(QLatin1Char('.'), 0, 0);
        const QString ini = QStringLiteral("C:\\Media\\%1.ini").arg(baseName);
        VdSettings s(kProduct, kVersion, VdSetupNone, false);
        // A value that does not occur in the files below, so it shows whether a read without the
        // section has overwritten the setting.
        s.setStartProject(QStringLiteral("kept"));

        // Missing file and a file without the section change nothing.
        s.readGlobalSettings();
        QCOMPARE(s.startProject(), QStringLiteral("kept"));
        QVERIFY(WinFileSystem::writeFileAtomic(ini, "[Other]\r\nStartProject=x\r\n"));
        s.readGlobalSettings();
        QCOMPARE(s.startProject(), QStringLiteral("kept"));

        // The section sets all four; missing keys give empty values. The file
        // is 8-bit text of the Windows code page.
        const QByteArray text = "[GlobalSettings]\r\nStartProject=" + VdCodePage::toAnsi(QStringLiteral("Müller Bau"))
                                + "\r\nImportPlugIn=Plugins\\Cad.vdp\r\nAppType=5\r\n";
        QVERIFY(WinFileSystem::writeFileAtomic(ini, text));
        // The section just written has no ImportProject key. The old value must be replaced by an
        // empty one, not kept.
        s.setImportProject(QStringLiteral("old"));
        s.readGlobalSettings();
        // In the 8-bit code page the umlaut is a single byte, which is not valid UTF-8 here. A
        // reader that took the file for UTF-8 would not give this name back.
        QCOMPARE(s.startProject(), QStringLiteral("Müller Bau"));
        QCOMPARE(s.importProject(), QString());
        QCOMPARE(s.importPlugIn(), QStringLiteral("Plugins\\Cad.vdp"));
        QCOMPARE(s.appType(), 5);
    }

    void computerName()
    {
        // The name is set before the settings exist because the constructor already reads it: the
        // first check below comes before the call to readComputerName().
        WinSystem::setComputerName(QStringLiteral("VALDSRV01"));
        VdSettings s(kProduct, kVersion, VdSetupInstall, true);
        QCOMPARE(s.computerName(), QStringLiteral("VALDSRV01"));
        QVERIFY(s.readComputerName());
    }

    void upgradeSwitchListsOlderInstallations()
    {
        registerMixedMachine();
        VdSettings s(kProduct, kVersion, VdSetupInstall, true);
        // The settings began as a first installation. Changing the type has to bring the list up
        // to date by itself, since findInstallations() is not called here.
        s.setSetupType(VdSetupUpgrade);
        QCOMPARE(displayNames(s.installations()),
                 (QStringList{QStringLiteral("ValdorinOffice"), QStringLiteral("ValdorinOffice-7")}));
        // Changed a second time, so the list must be replaced and not added to: the two older
        // servers go, and the one entry with 6.4 remains.
        s.setSetupType(VdSetupUpdate);
        QCOMPARE(displayNames(s.installations()), QStringList{QStringLiteral("ValdorinOffice-3")});
    }
};

VD_TEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"
