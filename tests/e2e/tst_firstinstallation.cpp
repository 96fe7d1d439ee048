// A first installation through the wizard window, in process: from the
// welcome page through licence, setup type, install locations and
// confirmation to the installation page, with a Setup.dat packed from the
// sample payload at test time. Afterwards the three folders hold exactly the
// payload below the chosen base folders, and the wizard is on the next page.
// Error paths: a damaged AppData archive and a failed checksum.

#include "SetupDatBuilder.h"
#include "VdAgenda.h"
#include "VdChooseInstallation.h"
#include "VdChooseLocationPage.h"
#include "VdBasePage.h"
#include "VdDialogService.h"
#include "VdFirstInstallationDriver.h"
#include "VdFileLinkFunctions.h"
#include "VdFirebirdConfigWidget.h"
#include "VdInstallPage.h"
#include "VdInstallTypePage.h"
#include "VdInstaller.h"
#include "VdLineEdit.h"
#include "VdLicensePage.h"
#include "VdPathSelectionWidget.h"
#include "VdPlugInImportWin.h"
#include "VdPlugInPage.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdTestMachine.h"
#include "VdTestDialogs.h"
#include "VdTestHostedServers.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestProcess.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

using namespace VdFirstInstallationDriver;

class TestFirstInstallation : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    QTemporaryDir m_scratch;
    QString m_payload;   // host folder with Program, AppData and Database

    // The sample payload: Program and AppData of the source tree, the
    // databases built with Firebird (or, without them, a small stand-in).
    bool preparePayload()
    {
        m_payload = QStringLiteral(VD_TEST_SOURCE_DIR) + QStringLiteral("/tools/payload");
        const QString built = QStringLiteral(VD_TEST_BINARY_DIR) + QStringLiteral("/payload/Database");
        if (QDir(built).exists())
            return true;
        const QString database = m_scratch.filePath(QStringLiteral("Database/Data"));
        if (!QDir().mkpath(database))
            return false;
        QFile data(database + QStringLiteral("/Data1.fdb"));
        QFile files(database + QStringLiteral("/Files.fdb"));
        return data.open(QIODevice::WriteOnly) && data.write(SetupDatBuilder::noise(40000, 1)) == 40000
               && files.open(QIODevice::WriteOnly) && files.write(SetupDatBuilder::noise(20000, 2)) == 20000;
    }

    // The payload built at build time (with its databases and manuals), else
    // the source tree and the stand-in databases.
    QString partFolder(const QString& part) const
    {
        const QString built = QStringLiteral(VD_TEST_BINARY_DIR) + QStringLiteral("/payload/") + part;
        if (QDir(built).exists())
            return built;
        if (part == QLatin1String("Database"))
            return m_scratch.filePath(QStringLiteral("Database"));
        return m_payload + QLatin1Char('/') + part;
    }

    // Packs Setup.dat (and Setup.md5) into C:\Media, the program folder.
    bool packMedia(int appDataDamage = VdPackArchive::NoDamage, bool wrongChecksum = false)
    {
        SetupDatBuilder builder;
        for (const QString& part : {QStringLiteral("Program"), QStringLiteral("AppData"), QStringLiteral("Database")}) {
            VdPackArchive archive;
            QString error;
            if (!VdSetupDatWriter::archiveFromFolder(part, partFolder(part), archive, &error)) {
                qWarning() << error;
                return false;
            }
            if (part == QLatin1String("AppData"))
                archive.damage = appDataDamage;
            builder.writer().addArchive(archive);
        }
        if (!wrongChecksum)
            return builder.install(QStringLiteral("C:\\Media"));
        const QByteArray data = builder.build();
        return !data.isEmpty()
               && VdTestMachine::prepareMedia(QStringLiteral("C:\\Media"), data, QByteArrayLiteral("0123456789abcdef0123456789abcdef"));
    }

    static int shownCount(VdDialogService::Kind kind)
    {
        int n = 0;
        for (const auto& shown : VdDialogService::instance().shown())
            n += shown.kind == kind ? 1 : 0;
        return n;
    }

public:
    // The child process of anAbortedRunLeavesNoServerRunning: a complete
    // installation that ends by abort() once the installation page has
    // moved on, with the installation's Firebird server running. The
    // machine's folder goes into the file `report` first.
    int installAndAbort(const QString& report)
    {
        WinStandardTools::registerAll();
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdTestMachine::installDotNet();
        if (!preparePayload() || !packMedia())
            return 2;
        auto w = startWizard();
        if (!w)
            return 3;
        clickThroughDialogue(*w);
        if (!QTest::qWaitFor([&w] { return w->currentPage() == w->page(VdPagePlugIn); }, 60000))
            return 4;
        QFile file(report);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_root->path().toLocal8Bit()) <= 0)
            return 5;
        file.close();
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }

private Q_SLOTS:
    // The Windows tools the setup starts, as the program registers them.
    void initTestCase() { WinStandardTools::registerAll(); }

    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdTestMachine::installDotNet();
        QVERIFY(preparePayload());
    }

    void cleanup()
    {
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    void installsThePayloadAndMovesOn_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("complete") << false;
        QTest::newRow("demo") << true;
    }

    void installsThePayloadAndMovesOn()
    {
        QFETCH(bool, demo);
        QVERIFY(packMedia());
        auto w = startWizard();
        QVERIFY(w);
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 13}));

        clickThroughDialogue(*w, false, demo);

        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 7, 8, 9, 10, 11, 13}));
        auto* installPage = qobject_cast<VdInstallPage*>(w->page(VdPageInstall));
        QVERIFY(installPage);
        // The installation moves on to the plug-in choice, which offers the
        // payload's plug-ins; "Install" imports them and prepares the databases.
        // The demo version imports none and offers none: Next only prepares
        // the databases.
        QTRY_COMPARE(w->currentPage(), w->page(VdPagePlugIn));
        auto* plugInPage = qobject_cast<VdPlugInPage*>(w->currentPage());
        QVERIFY(plugInPage);
        QTRY_VERIFY(!plugInPage->importWin()->isReading());
        QCOMPARE(plugInPage->importWin()->offeredCount(), demo ? 0 : 2);
        QCOMPARE(w->nextButton()->text(), demo ? QStringLiteral("&Next >") : QStringLiteral("&Install"));
        click(w->nextButton());
        QTRY_COMPARE(w->currentPage(), w->page(VdPageFinish));
        QCOMPARE(w->historyIds(), (QList<int>{1, 2, 4, 7, 8, 9, 10, 11, 13}));
        QCOMPARE(w->exitCode(), int(VdInstaller::ExitFinished));

        QCOMPARE(w->settings().programPath(), kProgramBase + QStringLiteral("\\Program"));
        QCOMPARE(w->settings().appDataPath(), kAppDataBase + QStringLiteral("\\AppData"));
        QCOMPARE(w->settings().databasePath(), kDatabaseBase + QStringLiteral("\\Database"));
        for (const QString& part : {QStringLiteral("Program"), QStringLiteral("AppData"), QStringLiteral("Database")}) {
            const QString base = part == QLatin1String("Program") ? kProgramBase
                                 : part == QLatin1String("AppData") ? kAppDataBase
                                                                    : kDatabaseBase;
            auto installed = VdTestWizard::treeOf(WinPath::toHost(WinPath::join(base, part)));
            // The CAD program's rk.ini is written by the configuration, not delivered.
            if (part == QLatin1String("AppData"))
                QCOMPARE(installed.take(QStringLiteral("rk.ini")).size(), 9200);
            // So are the suite's ini files of the program folder.
            if (part == QLatin1String("Program")) {
                QStringList written{QStringLiteral("Workstation.ini"), QStringLiteral("WorkstationDemo.ini"),
                                    QStringLiteral("ValdorinFindServer.ini"), QStringLiteral("ValdorinOffice.ini")};
                if (w->settings().isServer() && !demo)
                    written << QStringLiteral("WorkstationSetup.ini");
                // The demo database's file keeps the login suggestion.
                QVERIFY(installed.value(QStringLiteral("WorkstationDemo.ini")).contains("\r\n[Login]\r\nUserSuggestion=vd\r\n"));
                for (const QString& name : std::as_const(written))
                    QVERIFY2(installed.take(name).startsWith('['), qPrintable(name));
                // The uninstaller the entry starts is the setup program
                // itself, in place of the delivered file of that name.
                const QString entry = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
                const auto command = WinRegistry::value(entry, QStringLiteral("UninstallString"));
                QVERIFY(command);
                const QString uninstaller = command->data.toString().section(QLatin1Char('"'), 1, 1);
                QCOMPARE(command->data.toString(), QStringLiteral("\"%1\" /GUID=ValdorinOffice").arg(uninstaller));
                QFile self(QCoreApplication::applicationFilePath());
                QVERIFY(self.open(QIODevice::ReadOnly));
                const QString uninstallerKey = WinPath::toHost(uninstaller).section(QLatin1Char('/'), -1);
                QVERIFY(QFileInfo(WinPath::toHost(uninstaller)).isExecutable());
                QVERIFY2(installed.take(uninstallerKey) == self.readAll(), qPrintable(uninstaller));
                // The Firebird client files are copied from the Firebird folder.
                QCOMPARE(installed.take(QStringLiteral("fbclient.dll")), installed.value(QStringLiteral("Firebird/bin/fbclient.dll")));
                QCOMPARE(installed.take(QStringLiteral("gds32.dll")), installed.value(QStringLiteral("Firebird/bin/fbclient.dll")));
                QCOMPARE(installed.take(QStringLiteral("firebird.msg")), installed.value(QStringLiteral("Firebird/firebird.msg")));
                // The server's own state and its configuration with the chosen ports.
                for (const QString& key : installed.keys())
                    if (key.startsWith(QLatin1String("Firebird/host/")))
                        installed.remove(key);
                const QByteArray conf = installed.take(QStringLiteral("Firebird/firebird.conf"));
                QVERIFY(conf.contains("\nRemoteServicePort = " + QByteArray::number(w->settings().firebirdServicePort()) + '\n'));
                QVERIFY(conf.contains("\nRemoteAuxPort = " + QByteArray::number(w->settings().firebirdAuxPort()) + '\n'));
            }
            auto expected = VdTestWizard::treeOf(partFolder(part));
            if (part == QLatin1String("Program")) {
                expected.remove(QStringLiteral("Firebird/firebird.conf"));
                expected.remove(QStringLiteral("Uninstall.exe"));
            }
            // The delivered Standard.ini gets the program-data folder in place of "%1".
            if (part == QLatin1String("AppData") && expected.contains(QStringLiteral("Forms/Standard.ini")))
                expected[QStringLiteral("Forms/Standard.ini")].replace("%1", w->settings().appDataPath().toLatin1());
            QVERIFY2(!expected.isEmpty(), qPrintable(part));
            // The databases are delivered, then prepared in place by the plug-in pages.
            if (part == QLatin1String("Database")) {
                for (const QString& key : expected.keys()) {
                    if (key.endsWith(QLatin1String(".fdb")) && installed.contains(key))
                        installed[key] = expected.value(key);
                }
            }
            QCOMPARE(installed.keys(), expected.keys());
            QVERIFY2(installed == expected, qPrintable(part));
        }

        QVERIFY(!w->settings().hasError());
        // Only the finish page's suggestions were shown, no error.
        QVERIFY2(shownCount(VdDialogService::Kind::Critical) == 0 && shownCount(VdDialogService::Kind::Warning) == 0,
                 qPrintable(VdTestDialogs::shownTexts().join(u'\n')));

        // The installation's Firebird server answers on the chosen port, on
        // 127.0.0.1 only, and serves the installed database with the
        // setup's password.
        const int port = w->settings().firebirdServicePort();
        QVERIFY(VdTestNetwork::answers(port, QHostAddress::LocalHost));
        QVERIFY(!VdTestNetwork::answers(port, QHostAddress(QStringLiteral("127.0.0.2"))));
        if (QDir(QStringLiteral(VD_TEST_BINARY_DIR) + QStringLiteral("/payload/Database")).exists()) {
            VdSqlDatabase database(QStringLiteral("localhost/%1").arg(port),
                                   w->settings().databasePath() + QStringLiteral("\\Data\\Data1.fdb"),
                                   QStringLiteral("SYSDBA"), VdSettings::defaultDatabasePassword(), QStringLiteral("WIN1252"));
            database.openWaiting();
            {
                VdSqlTransaction transaction(database);
                VdSqlStatement statement(database, transaction);
                statement.executeWaiting(QStringLiteral("select count(*) from customer"));
                QVERIFY(statement.fetchRow());
                QCOMPARE(statement.value(0).asInt(), 2);
                // The demo version imports no plug-ins.
                statement.executeWaiting(QStringLiteral("select count(*) from prj_template"));
                QVERIFY(statement.fetchRow());
                QCOMPARE(statement.value(0).asInt(), demo ? 0 : 3);
                statement.executeWaiting(QStringLiteral("select count(*) from cad_doc_filter"));
                QVERIFY(statement.fetchRow());
                QCOMPARE(statement.value(0).asInt(), demo ? 0 : 4);
                transaction.commitWaiting();
            }
            database.closeWaiting();
            // Both variants prepare the main and the demo database through
            // the project library.
            for (const QString& folder : {QStringLiteral("Data"), QStringLiteral("Demo")}) {
                VdSqlDatabase prepared(QStringLiteral("localhost/%1").arg(port),
                                       w->settings().databasePath() + QStringLiteral("\\%1\\Data1.fdb").arg(folder),
                                       QStringLiteral("SYSDBA"), VdSettings::defaultDatabasePassword(),
                                       QStringLiteral("WIN1252"));
                prepared.openWaiting();
                {
                    VdSqlTransaction transaction(prepared);
                    VdSqlStatement statement(prepared, transaction);
                    statement.executeWaiting(QStringLiteral("select count(*) from prj_symbol"));
                    QVERIFY(statement.fetchRow());
                    QVERIFY2(statement.value(0).asInt() == 6, qPrintable(folder));
                    transaction.commitWaiting();
                }
                prepared.closeWaiting();
            }
        }

        QProgressBar* bar = installPage->progressBar();
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->format(), QCoreApplication::translate("VdBaseProcessPage", "Done"));
        const QString log = installPage->detailLog()->toPlainText();
        QVERIFY(log.contains(QStringLiteral("Extracting: %1\\Program\\ValdorinOffice.exe").arg(kProgramBase)));
        QVERIFY(log.contains(QString::fromUtf8("Extracting: %1\\AppData\\TextFragments\\Grußformeln.txt").arg(kAppDataBase)));
        QVERIFY(log.endsWith(QStringLiteral("Finished")));
        QVERIFY(!w->isCloseMenuDisabled());   // the finish page gives the Close item back

        // What Windows shows afterwards: the start menu with the manuals, the
        // file types, the uninstall entry and the database tool's server.
        const QString program = kProgramBase + QStringLiteral("\\Program");
        const QString menu = w->settings().commonProgramsFolder() + QStringLiteral("\\ValdorinOffice");
        QCOMPARE(ReadFileLink(menu + QStringLiteral("\\ValdorinOffice.lnk")).value(QStringLiteral("Target")),
                 QStringLiteral("\"%1\\ValdorinOffice.exe\"").arg(program));
        if (QDir(QStringLiteral(VD_TEST_BINARY_DIR) + QStringLiteral("/payload/Program/Documentation")).exists())
            QCOMPARE(ReadFileLink(menu + QString::fromUtf8("\\Documentation\\Handbücher\\Handbuch für Einsteiger.lnk"))
                         .value(QStringLiteral("Target")),
                     program + QStringLiteral("\\Documentation\\German\\Handbuch.pdf"));
        QCOMPARE(WinRegistry::value(QStringLiteral("HKCR\\RK.Document\\shell\\open\\command"), QString())->data.toString(),
                 QStringLiteral("\"%1\\Winrk.exe\" \"%2\"").arg(program, QStringLiteral("%1")));
        QVERIFY(WinRegistry::keyExists(QStringLiteral("HKCR\\CLSID\\{4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}")));
        const QString server = QStringLiteral("HKEY_CURRENT_USER\\Software\\Borland\\InterBase\\IBOConsole\\Servers\\localhost/%1")
                                   .arg(w->settings().firebirdServicePort());
        QVERIFY(WinRegistry::keyExists(server));
        // The uninstall entry records what the uninstallation removes again.
        const QString entry = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
        const QStringList keys = WinRegistry::value(entry, QStringLiteral("RegKeys"))->data.toStringList();
        QVERIFY(keys.contains(server));
        QVERIFY(keys.contains(QStringLiteral("HKEY_CLASSES_ROOT\\.Mod")));
        QVERIFY(WinRegistry::value(entry, QStringLiteral("FileLinks"))->data.toStringList().contains(menu));
        QVERIFY(WinRegistry::value(entry, QStringLiteral("EstimatedSize"))->data.toUInt() > 0);
        QVERIFY(!w->backButton()->isEnabled() || w->backButton()->isHidden());
    }

    // The update medium of the same version, after the installation: its
    // choice page lists the installation, the checks pass on the installed
    // programs, services and databases, and the wizard goes on to the
    // backup of the databases with the suite's services stopped.
    void updateFindsAndChecksTheInstallation()
    {
        QVERIFY(packMedia());
        {
            auto w = startWizard();
            QVERIFY(w);
            clickThroughDialogue(*w);
            passPlugInPages(*w);
        }
        VdDialogService::instance().clear();

        int type = VdSetupUpdate;
        auto u = std::make_unique<VdInstaller>(&type);
        QVERIFY(u->init());
        u->agenda()->setLanguageIndex(1);
        u->show();
        QVERIFY(QTest::qWaitForWindowExposed(u.get()));
        QCOMPARE(u->sequenceIds(), (QList<int>{1, 2, 40, 41, 42, 44, 43, 13}));
        click(u->nextButton());
        auto* license = qobject_cast<VdLicensePage*>(u->currentPage());
        QVERIFY(license);
        click(license->acceptBox());
        click(u->nextButton());
        auto* choice = qobject_cast<VdChooseInstallation*>(u->currentPage());
        QVERIFY(choice);
        QCOMPARE(choice->model()->count(), 1);
        QCOMPARE(choice->model()->columnText(0, 1), kProgramBase + QStringLiteral("\\Program"));
        QVERIFY(u->nextButton()->isEnabled());

        click(u->nextButton());
        QTRY_VERIFY_WITH_TIMEOUT(u->currentPage() != u->page(VdPageChooseInstallation), 60000);
        for (const VdDialogService::Shown& shown : VdDialogService::instance().shown())
            QVERIFY2(shown.kind != VdDialogService::Kind::Critical && shown.kind != VdDialogService::Kind::Question,
                     qPrintable(shown.text));
        QCOMPARE(u->currentPage(), u->page(VdPageBackup));
        QCOMPARE(u->settings().programPath(), kProgramBase + QStringLiteral("\\Program"));
        for (const QString& name : {QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                                    QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")})
            QVERIFY2(!WinServices::isRunning(name), qPrintable(name));
    }

    void damagedAppDataStopsTheInstallation()
    {
        QVERIFY(packMedia(VdPackArchive::BadChecksum));
        auto w = startWizard();
        QVERIFY(w);

        clickThroughDialogue(*w);
        QTest::qWait(50);   // a wrongly emitted next-page request would arrive now

        QCOMPARE(shownCount(VdDialogService::Kind::Critical), 1);
        QVERIFY(VdDialogService::instance().shown().first().text.startsWith(QStringLiteral("Invalid crc.")));
        QVERIFY(w->settings().hasError());
        QVERIFY(!w->historyIds().contains(VdPagePlugIn));
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));   // the wizard was aborted

        // Program is in place, Database was never extracted.
        QVERIFY(WinFileSystem::isFile(kProgramBase + QStringLiteral("\\Program\\ValdorinOffice.exe")));
        QVERIFY(WinFileSystem::entries(kDatabaseBase + QStringLiteral("\\Database")).isEmpty());
        // No configuration step ran.
        auto* installPage = qobject_cast<VdInstallPage*>(w->page(VdPageInstall));
        QVERIFY(installPage);
        const QString log = installPage->detailLog()->toPlainText();
        QVERIFY(!log.contains(QStringLiteral("Registering")));
        QVERIFY(WinServices::names().isEmpty());   // no Firebird instance either
        QVERIFY(!log.contains(QStringLiteral("Finished")));
    }

    // A run that ends by a crash or abort() leaves no server of its machine
    // running, so the next run gets the same port.
    void anAbortedRunLeavesNoServerRunning()
    {
        const QString report = m_root->scratch() + QStringLiteral("/child-machine");
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), report});
        QVERIFY(child.waitForFinished(180000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, output.right(3000).constData());
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString machine = QString::fromLocal8Bit(file.readAll());
        // The child's folder stays after its crash; it goes with this test,
        // a server it left running first.
        const auto removeMachine = qScopeGuard([&machine] {
            VdTestHostedServers::stop(machine);
            QDir(QFileInfo(machine).path()).removeRecursively();
        });
        QList<qint64> recorded;
        for (const auto& entry : WinMachineState::entries(QStringLiteral("Services"), machine)) {
            const qint64 pid = entry.second.section(u' ', 1, 1).toLongLong();
            if (pid > 0)
                recorded << pid;
        }
        QVERIFY2(!recorded.isEmpty(), "the child's Firebird server was not recorded");
        for (const qint64 pid : std::as_const(recorded))
            QVERIFY2(!VdTestProcess::running(pid), qPrintable(QString::number(pid)));
    }

    // The checksum check runs while the user clicks through the dialogue; its
    // failure aborts the wizard wherever the user is, at the latest on the
    // installation page, which waits for it.
    void failedChecksumCreatesNothing()
    {
        QVERIFY(packMedia(VdPackArchive::NoDamage, true));
        auto w = startWizard();
        QVERIFY(w);

        clickThroughDialogue(*w, true);
        QTest::qWait(50);

        QCOMPARE(shownCount(VdDialogService::Kind::Critical), 1);
        QVERIFY(VdDialogService::instance().shown().first().text.contains(QStringLiteral("This version is corrupt.")));
        QVERIFY(!w->historyIds().contains(VdPagePlugIn));
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));
        QVERIFY(!WinFileSystem::exists(kProgramBase));
        QVERIFY(!WinFileSystem::exists(kAppDataBase));
        QVERIFY(!WinFileSystem::exists(kDatabaseBase));
    }
};

// "--child <report>": the installation of installAndAbort.
int runChild(const QStringList& arguments)
{
    TestFirstInstallation test;
    return test.installAndAbort(arguments.value(0));
}

VD_TEST_MAIN_WITH_CHILD(TestFirstInstallation, runChild)
#include "tst_firstinstallation.moc"
