// The services of an installation on the hosted machine: creation with names,
// programs, start types and dependencies per instance, failures as warnings,
// deletion by setup type and error level, the event-log sources and the port
// searches of the mobile agent and the text-control server.

#include "VdBaseProcessPage.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdRegistry.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestProcessPage.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinServices.h"
#include "WinSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

// Relative to HKEY_LOCAL_MACHINE, which VdRegistry takes as a separate argument. The install log
// stores full paths, so a comparison with it needs the root name in front.
const QString kServicesKey = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\");
const QString kEventLogKey = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\");
// With blanks, as below "C:\Program Files": an unquoted image path would run
// "C:\Program.exe" or "C:\Program Files\Valdorin.exe".
const QString kProgram = QStringLiteral("C:\\Program Files\\Valdorin Office\\Program");

// Holds a port so that a search has to skip it.
struct BusyPort {
    // Listens until the object is destroyed, so the port stays taken to the end of the scope that
    // declares it.
    QTcpServer server;
    // False when the port cannot be bound, for example because another program has it. Callers
    // have to check this, or their expected numbers rest on a port that is not held.
    bool hold(int port) { return server.listen(QHostAddress::Any, quint16(port)); }
};

}

class TestServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    // The page is given plain pointers to the settings, the log and the texts. It is declared
    // after them and is therefore destroyed before them.
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    VdWizardTexts m_texts;
    std::unique_ptr<VdTestProcessPage> m_page;

    // Replaces the page, settings and log but not the machine: services created earlier in the
    // same test remain installed.
    void makePage(VdSetupType type, int instance)
    {
        // The old page goes first, because it still points to the settings and the log that the
        // next lines replace.
        m_page.reset();
        m_settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), type, false);
        m_settings->setInstance(instance);
        m_settings->setProgramPath(kProgram);
        // Decides which Firebird service the agents may depend on: FirebirdServerValdorin for
        // instance 0, FirebirdServerValdorin-2 for instance 2.
        m_settings->setFirebirdInstanceName(QStringLiteral("Valdorin"), instance, false);
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        m_page = std::make_unique<VdTestProcessPage>(true, m_settings.get(), &m_texts, m_log.get(), QString(), QString(),
                                               nullptr);
    }

    QStringList logLines() const
    {
        // Skipping empty parts makes an empty log an empty list instead of a list with one empty
        // string.
        return m_page->detailLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QList<VdDialogService::Shown> boxes(VdDialogService::Kind kind) const
    {
        QList<VdDialogService::Shown> result;
        for (const auto& shown : VdDialogService::instance().shown())
            if (shown.kind == kind)
                result.append(shown);
        return result;
    }

    static QString serviceValue(const QString& name, const QString& value)
    {
        // Reads the service's key directly, so the names and texts are checked as they are stored
        // and not through the functions that wrote them.
        return VdRegistry(HKEY_LOCAL_MACHINE, kServicesKey + name).readString(value);
    }

    // The four service programs, and the programs Windows would try first for
    // an unquoted image path below kProgram.
    void plantPrograms()
    {
        QStringList files{QStringLiteral("C:\\Program.exe"), QStringLiteral("C:\\Program Files\\Valdorin.exe")};
        for (const char* program : {"ValdorinFindServer", "ValdorinTextControlServer", "ValdorinMailAgent", "ValdorinMobileAgent"})
            files << kProgram + QLatin1Char('\\') + QLatin1String(program) + QStringLiteral(".exe");
        for (const QString& file : files) {
            const QString host = m_root->host(file);
            // A failing check in this helper leaves only the helper. The test is marked as failed,
            // but the calling function goes on.
            QVERIFY(QDir().mkpath(QFileInfo(host).absolutePath()));
            QFile f(host);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MZ");
        }
    }

    static void createOther(const QString& name, const QString& path)
    {
        // The path is stored as given, without quotes, so the tests can later compare it literally
        // and see whether a service was left alone.
        QCOMPARE(WinServices::create(name, name, path, QString(), {}, 2), 0);
    }

private Q_SLOTS:
    void init()
    {
        // The root comes before the page, so that everything built afterwards works on the new,
        // empty machine.
        m_root = std::make_unique<VdTestSystemRoot>();
        // The dialogs are collected in one shared instance and would otherwise carry over from the
        // previous test.
        VdDialogService::instance().clear();
        makePage(VdSetupInstall, 0);
    }

    void cleanup()
    {
        // The reverse of the order of creation: the page before the objects it points to, the
        // machine last.
        m_page.reset();
        m_log.reset();
        m_settings.reset();
        m_root.reset();
    }

    void registerServices_data()
    {
        QTest::addColumn<int>("instance");
        // Service names take an underscore and display names a hyphen, so instance 2 gives
        // "ValdorinMailAgent_2" and "Valdorin Mail Agent-2". The Firebird service has the hyphen
        // in its service name.
        QTest::addColumn<QString>("nameSuffix");
        QTest::addColumn<QString>("displaySuffix");
        QTest::addColumn<QString>("firebird");
        QTest::addColumn<bool>("firebirdInstalled");

        QTest::newRow("instance 0: no suffixes") << 0 << "" << "" << "FirebirdServerValdorin" << true;
        QTest::newRow("instance 2") << 2 << "_2" << "-2" << "FirebirdServerValdorin-2" << true;
        // The settings still name the Firebird service, but it is not on the machine. The
        // dependency has to follow what is installed, not what is configured.
        QTest::newRow("no Firebird service: no dependency on it") << 2 << "_2" << "-2" << "FirebirdServerValdorin-2"
                                                                  << false;
    }

    void registerServices()
    {
        QFETCH(int, instance);
        QFETCH(QString, nameSuffix);
        QFETCH(QString, displaySuffix);
        QFETCH(QString, firebird);
        QFETCH(bool, firebirdInstalled);
        makePage(VdSetupInstall, instance);
        // Has to exist before registerServices runs, because its presence decides the dependencies
        // of both agents.
        if (firebirdInstalled)
            createOther(firebird, QStringLiteral("C:\\Firebird\\bin\\fbserver.exe"));
        // Another installation's service of the same kind and a foreign one.
        createOther(QStringLiteral("ValdorinMailAgent_7"), QStringLiteral("D:\\Other\\ValdorinMailAgent.exe"));
        createOther(QStringLiteral("Spooler"), QStringLiteral("C:\\Windows\\System32\\spoolsv.exe"));

        // Includes the two programs an unquoted path would reach first, so the lookup by program
        // below has to cope with them on the disk.
        plantPrograms();
        m_page->registerServices(true);

        // Firebird comes first in the list and the comparison keeps to the order. With Firebird,
        // the mail agent of instance 2 needs FirebirdServerValdorin-2 and then
        // ValdorinTextControlServer_2; without it, the second name only.
        const QStringList firebirdDependency = firebirdInstalled ? QStringList{firebird} : QStringList();
        struct Expected { QString base; QString display; int startType; QStringList dependencies; };
        const QList<Expected> expected = {
            {QStringLiteral("ValdorinFindServer"), QStringLiteral("Valdorin Find Server"), 2, {}},
            {QStringLiteral("ValdorinTextControlServer"), QStringLiteral("Valdorin TextControl Server"), 3, {}},
            {QStringLiteral("ValdorinMailAgent"), QStringLiteral("Valdorin Mail Agent"), 2,
             firebirdDependency + QStringList{QStringLiteral("ValdorinTextControlServer") + nameSuffix}},
            {QStringLiteral("ValdorinMobileAgent"), QStringLiteral("Valdorin Mobile Agent"), 3,
             firebirdDependency + QStringList{QStringLiteral("ValdorinTextControlServer") + nameSuffix}},
        };
        for (const Expected& e : expected) {
            const QString name = e.base + nameSuffix;
            QVERIFY2(WinServices::isInstalled(name), qPrintable(name));
            const QString program = kProgram + QLatin1Char('\\') + e.base + QStringLiteral(".exe");
            // The stored path must be in quotes because the program folder contains blanks.
            QCOMPARE(WinServices::imagePath(name), QLatin1Char('"') + program + QLatin1Char('"'));
            QString found;
            // The search gets the path without quotes and has to match the quoted one. It must
            // also compare the folder: ValdorinMailAgent_7 runs a program of the same name from
            // D:\Other and must not be found.
            QVERIFY2(VdGetServiceName(found, program), qPrintable(program));
            QCOMPARE(found, name);
            QCOMPARE(WinServices::startType(name), e.startType);
            QCOMPARE(serviceValue(name, QStringLiteral("DisplayName")), e.display + displaySuffix);
            QVERIFY(!serviceValue(name, QStringLiteral("Description")).isEmpty());
            QCOMPARE(VdRegistry(HKEY_LOCAL_MACHINE, kServicesKey + name).readStringMultiRow(QStringLiteral("DependOnService")),
                     e.dependencies);
        }
        QCOMPARE(m_settings->findServerName(), QStringLiteral("ValdorinFindServer") + nameSuffix);
        QCOMPARE(m_settings->textControlServerName(), QStringLiteral("ValdorinTextControlServer") + nameSuffix);
        QCOMPARE(m_settings->mailAgentName(), QStringLiteral("ValdorinMailAgent") + nameSuffix);
        QCOMPARE(m_settings->mobileAgentName(), QStringLiteral("ValdorinMobileAgent") + nameSuffix);
        // After a successful creation the log holds the same four names as the settings. The next
        // test shows where the two part.
        QCOMPARE(m_log->findServerName(), m_settings->findServerName());
        QCOMPARE(m_log->textControlServerName(), m_settings->textControlServerName());
        QCOMPARE(m_log->mailAgentName(), m_settings->mailAgentName());
        QCOMPARE(m_log->mobileAgentName(), m_settings->mobileAgentName());

        // Four services but two lines: the find server and the mail agent are registered without a
        // line of their own.
        QCOMPARE(logLines(), (QStringList{QStringLiteral("Registering: Valdorin TextControl Server"),
                                          QStringLiteral("Registering: Valdorin Mobile Agent")}));
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QCOMPARE(WinServices::imagePath(QStringLiteral("ValdorinMailAgent_7")),
                 QStringLiteral("D:\\Other\\ValdorinMailAgent.exe"));
        QVERIFY(WinServices::isInstalled(QStringLiteral("Spooler")));
    }

    // A service that cannot be created is a warning naming it; the name stays
    // in the settings but not in the log, and the next service is created.
    void failedCreationIsAWarningAndTheNextServiceFollows()
    {
        makePage(VdSetupInstall, 2);
        // Takes the name the mail agent of instance 2 would get, so that creating it fails because
        // the service exists.
        createOther(QStringLiteral("ValdorinMailAgent_2"), QStringLiteral("D:\\Kept\\Agent.exe"));

        m_page->registerServices(true);

        const auto warnings = boxes(VdDialogService::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        // The text carries the display name with its hyphen, not the service name, followed by the
        // wording for the error code.
        QVERIFY2(warnings.first().text.contains(QStringLiteral("Failed to register service 'Valdorin Mail Agent-2'!\nError: ")
                                                + VdGetServiceError(VdServiceExists)),
                 qPrintable(warnings.first().text));
        QVERIFY(boxes(VdDialogService::Kind::Critical).isEmpty());
        // A warning leaves the error state of the settings unset, unlike the critical level in
        // unregisterFailure.
        QVERIFY(!m_settings->hasError());
        QCOMPARE(m_settings->mailAgentName(), QStringLiteral("ValdorinMailAgent_2"));
        QVERIFY(m_log->mailAgentName().isEmpty());
        QCOMPARE(m_log->mobileAgentName(), QStringLiteral("ValdorinMobileAgent_2"));
        QVERIFY(WinServices::isInstalled(QStringLiteral("ValdorinMobileAgent_2")));
        // The service that was there first keeps its program; the failed creation must not have
        // changed it.
        QCOMPARE(WinServices::imagePath(QStringLiteral("ValdorinMailAgent_2")), QStringLiteral("D:\\Kept\\Agent.exe"));
    }

    void unregisterServices_data()
    {
        QTest::addColumn<int>("setupType");
        QTest::addColumn<bool>("deletes");
        QTest::addColumn<bool>("running");   // the services run: they are stopped first

        QTest::newRow("uninstallation") << int(VdSetupUninstall) << true << false;
        QTest::newRow("uninstallation, running") << int(VdSetupUninstall) << true << true;
        QTest::newRow("upgrade") << int(VdSetupUpgrade) << true << false;
        QTest::newRow("upgrade, running") << int(VdSetupUpgrade) << true << true;
        QTest::newRow("installation") << int(VdSetupInstall) << false << false;
        QTest::newRow("workstation uninstallation") << int(VdSetupWorkstationUninstall) << false << false;
    }

    void unregisterServices()
    {
        QFETCH(int, setupType);
        QFETCH(bool, deletes);
        QFETCH(bool, running);
        makePage(VdSetupInstall, 1);
        m_page->registerServices(true);
        if (running) {
            for (const QString& name : {m_settings->findServerName(), m_settings->mailAgentName(),
                                        m_settings->mobileAgentName(), m_settings->textControlServerName()}) {
                const QString program = WinServices::imagePath(name).remove(QLatin1Char('"'));
                QVERIFY(WinFileSystem::createDirectory(kProgram) && WinFileSystem::writeFileAtomic(program, "MZ"));
                QCOMPARE(WinServices::start(name), 0);
            }
        }
        createOther(QStringLiteral("ValdorinFindServer"), QStringLiteral("D:\\Other\\ValdorinFindServer.exe"));
        const QStringList names = {m_settings->findServerName(), m_settings->mailAgentName(),
                                   m_settings->mobileAgentName(), m_settings->textControlServerName()};
        m_settings->setSetupType(VdSetupType(setupType));
        m_settings->setInstance(1);   // the instance of the record, as the run reads it
        m_settings->setFindServerName(names.at(0));
        m_settings->setMailAgentName(names.at(1));
        m_settings->setMobileAgentName(names.at(2));
        m_settings->setTextControlServerName(names.at(3));
        m_page->detailLog()->clear();

        m_page->unregisterServices();

        for (const QString& name : names) {
            QCOMPARE(WinServices::isInstalled(name), !deletes);
            QCOMPARE(WinServices::isRunning(name), running && !deletes);
        }
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QCOMPARE(logLines(), QStringList{QStringLiteral("Unregistering ValdorinOffice services...")});
        QVERIFY(WinServices::isInstalled(QStringLiteral("ValdorinFindServer")));
    }

    // A recorded service that is gone already is nothing to do; one that
    // cannot be deleted is reported, and with a critical level the rest is
    // left.
    void unregisterFailure_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("reports");

        QTest::newRow("critical: the rest is left") << int(VdErrorCritical) << 1;
        QTest::newRow("warning: the rest follows") << int(VdErrorWarning) << 3;
    }

    void unregisterFailure()
    {
        QFETCH(int, level);
        QFETCH(int, reports);
        makePage(VdSetupUninstall, 0);
        for (const QString& name : {QStringLiteral("ValdorinMailAgent"), QStringLiteral("ValdorinMobileAgent"),
                                    QStringLiteral("ValdorinTextControlServer")})
            createOther(name, kProgram + QLatin1Char('\\') + name + QStringLiteral(".exe"));
        m_settings->setFindServerName(QStringLiteral("ValdorinFindServer"));   // not on the machine
        m_settings->setMailAgentName(QStringLiteral("ValdorinMailAgent"));
        m_settings->setMobileAgentName(QStringLiteral("ValdorinMobileAgent"));
        m_settings->setTextControlServerName(QStringLiteral("ValdorinTextControlServer"));
        WinSystem::setAdministrator(false);   // the service manager refuses every deletion

        m_page->unregisterServices(VdErrorLevel(level));
        WinSystem::setAdministrator(true);

        QStringList shown;
        for (const auto& box : VdDialogService::instance().shown())
            shown << box.text;
        QVERIFY2(shown.filter(QStringLiteral("Find Server")).isEmpty(), qPrintable(shown.join(u'\n')));
        const QStringList failed = shown.filter(QStringLiteral("Failed to unregister"));
        QCOMPARE(failed.size(), reports);
        QVERIFY2(failed.first().contains(QStringLiteral("Failed to unregister service 'Valdorin Mail Agent'!\nError: ")
                                         + VdGetServiceError(VdServiceNoManager)),
                 qPrintable(failed.first()));
        QCOMPARE(m_settings->hasError(), level == VdErrorCritical);
        for (const QString& name : {QStringLiteral("ValdorinMailAgent"), QStringLiteral("ValdorinMobileAgent"),
                                    QStringLiteral("ValdorinTextControlServer")})
            QVERIFY(WinServices::isInstalled(name));
    }

    void registerServicesToWindows()
    {
        makePage(VdSetupInstall, 2);
        // A source of another program, planted first and compared at the end, to show that its key
        // is left unchanged.
        VdRegistry other(HKEY_LOCAL_MACHINE, kEventLogKey + QStringLiteral("Other"), VdRegistry::Write);
        QVERIFY(other.writeString(QStringLiteral("EventMessageFile"), QStringLiteral("C:\\Other\\other.exe")));
        // Gives the settings the service names with the suffix "_2", from which the sources below
        // take their names.
        m_page->registerServices(true);
        m_page->detailLog()->clear();

        m_page->registerServicesToWindows();

        // The suffix belongs to the source name only. The program file is the same for every
        // instance, so ValdorinMailAgent_2 points to ValdorinMailAgent.exe.
        const QList<QPair<QString, QString>> sources = {
            {QStringLiteral("ValdorinTextControlServer_2"), QStringLiteral("ValdorinTextControlServer.exe")},
            {QStringLiteral("ValdorinMailAgent_2"), QStringLiteral("ValdorinMailAgent.exe")}};
        QStringList recorded;
        for (const auto& entry : m_log->registryEntries())
            recorded << entry.path;
        for (const auto& source : sources) {
            VdRegistry key(HKEY_LOCAL_MACHINE, kEventLogKey + source.first);
            QVERIFY(key.isOpen());
            // Stored without quotes, unlike the image path of a service, although the folder
            // contains blanks.
            QCOMPARE(key.readString(QStringLiteral("EventMessageFile")), kProgram + QLatin1Char('\\') + source.second);
            QCOMPARE(key.readInt32(QStringLiteral("TypesSupported")), 1);
            // The log needs the full path with the root name, because a removal finds the key by
            // this entry alone.
            QVERIFY(recorded.contains(QStringLiteral("HKEY_LOCAL_MACHINE\\") + kEventLogKey + source.first));
        }
        QCOMPARE(logLines(), QStringList{QStringLiteral("Register services to Windows...")});
        QCOMPARE(VdRegistry(HKEY_LOCAL_MACHINE, kEventLogKey + QStringLiteral("Other")).readString(QStringLiteral("EventMessageFile")),
                 QStringLiteral("C:\\Other\\other.exe"));
    }

    // Without a service name there is no source: nothing lands on the
    // Application log's own key and nothing is recorded for removal.
    void eventLogSourceNeedsAName_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << "";
        // Backslashes would turn the name into several key levels and place the source somewhere
        // else, so such a name is refused like an empty one.
        QTest::newRow("key separator") << "..\\..\\Other";
    }

    void eventLogSourceNeedsAName()
    {
        QFETCH(QString, source);
        m_page->registerEventLogSource(source, QStringLiteral("ValdorinMailAgent.exe"), kProgram, m_log.get());
        const QString application = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application");
        QVERIFY(!VdRegistry(HKEY_LOCAL_MACHINE, application).valueExists(QStringLiteral("EventMessageFile")));
        // At most the Application key may exist here, and it may be missing as well, since nothing
        // in this test has to create it.
        QVERIFY(VdRegistry(HKEY_LOCAL_MACHINE, QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\EventLog")).subKeys().size() <= 1);
        QVERIFY(m_log->registryEntries().isEmpty());
    }

    void mobileAgentPorts_data()
    {
        QTest::addColumn<int>("instance");
        QTest::addColumn<bool>("firstBusy");
        // The search starts at 15058 plus 100 for each instance, so instance 2 starts at 15258.
        // The second port is the next free one after the first.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");

        QTest::newRow("instance 0") << 0 << false << 15058 << 15059;
        QTest::newRow("instance 2") << 2 << false << 15258 << 15259;
        QTest::newRow("first port busy") << 0 << true << 15059 << 15060;
    }

    void mobileAgentPorts()
    {
        QFETCH(int, instance);
        QFETCH(bool, firstBusy);
        QFETCH(int, first);
        QFETCH(int, second);
        makePage(VdSetupInstall, instance);
        BusyPort busy;
        // first - 1 is 15058, the regular start of instance 0. With it held, both ports move up by
        // one to 15059 and 15060. The object lives until the end of the function, so the port is
        // still taken during the search.
        if (firstBusy)
            QVERIFY(busy.hold(first - 1));

        int a = 0, b = 0;
        m_page->calcMobileAgentPorts(a, b);
        QCOMPARE(a, first);
        QCOMPARE(b, second);
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void textControlServerPorts()
    {
        int first = 0, second = 0;
        // The last argument is the offset at which the search starts. The result tells how far the
        // second port lies from the start: 15055 - 15054 = 1.
        const int skipped = m_page->calcTextControlServerPort(first, second, 0);
        QCOMPARE(first, 15054);
        QCOMPARE(second, 15055);
        QCOMPARE(skipped, 1);

        // The demo pair begins after the data pair's second port.
        int demoFirst = 0, demoSecond = 0;
        // The offset 1 + 1 = 2 starts the search at 15056. Without the additional one it would
        // begin at 15055, the port already given to the data pair.
        m_page->calcTextControlServerPort(demoFirst, demoSecond, skipped + 1);
        QCOMPARE(demoFirst, 15056);
        QCOMPARE(demoSecond, 15057);

        BusyPort busy;
        // The second port that instance 1 would normally get, as its search starts at 15154. The
        // first port stays, the second becomes 15156 and the result is 15156 - 15154 = 2.
        QVERIFY(busy.hold(15155));
        makePage(VdSetupInstall, 1);
        QCOMPARE(m_page->calcTextControlServerPort(first, second, 0), 2);
        QCOMPARE(first, 15154);
        QCOMPARE(second, 15156);
    }

    // At the top of the port range there is no second port: a warning, and
    // the port not found keeps its start value.
    void noFreePortIsAWarning()
    {
        BusyPort busy;
        // The test needs to hold the last port itself; where that is not possible, it is skipped
        // instead of failing.
        if (!busy.hold(65535))
            QSKIP("port 65535 is taken on this machine");
        int first = 0, second = 0;
        const int base = 65534;
        // The offset is 65534 - 15054 = 50480, so the search starts one below the highest port.
        // The first port is found there; the next is held and there is none above it.
        m_page->calcTextControlServerPort(first, second, base - 15054);
        QCOMPARE(first, 65534);
        QCOMPARE(second, 65534);
        const auto warnings = boxes(VdDialogService::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().text.contains(QStringLiteral("Valdorin TextControl Server")), qPrintable(warnings.first().text));
        // The warning names the port at which the search began, besides the service it was for.
        QVERIFY(warnings.first().text.contains(QStringLiteral("65534")));
    }

    void startAndStopShowAProgressLine()
    {
        plantPrograms();
        m_page->registerServices(true);
        // Removes the lines of the registration, so that only those of starting and stopping are
        // compared.
        m_page->detailLog()->clear();
        QVERIFY(m_page->startServices());
        QVERIFY(WinServices::isRunning(m_settings->findServerName()));
        QVERIFY(m_page->stopServices());
        QVERIFY(!WinServices::isRunning(m_settings->findServerName()));
        // One line for each call, however many services it starts or stops.
        QCOMPARE(logLines(), (QStringList{QStringLiteral("Starting services..."), QStringLiteral("Stopping services...")}));
    }

    // An installation of 6.3 had neither the mobile agent nor the
    // text-control server: their empty names are not looked for.
    void stopSkipsServicesTheInstallationDoesNotHave()
    {
        plantPrograms();
        m_page->registerServices(true);
        QVERIFY(m_page->startServices());
        // Emptied only after the start, so all four names were still set when the services were
        // started.
        m_settings->setMobileAgentName(QString());
        m_settings->setTextControlServerName(QString());
        // True although two names are empty: a service the installation does not have is no
        // failure to stop.
        QVERIFY(m_page->stopServices());
        QVERIFY(!WinServices::isRunning(m_settings->findServerName()));
        QVERIFY(!WinServices::isRunning(m_settings->mailAgentName()));
    }
};

// The generated moc code is included after the class, because a class with Q_OBJECT in a source
// file has no header from which it could be built separately.
VD_TEST_MAIN(TestServices)
#include "tst_services.moc"
