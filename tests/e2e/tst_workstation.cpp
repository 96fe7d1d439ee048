// A workstation beside a real server installation, through the wizard
// window: the sample payload installed on a server machine (SERVER1), then
// on a second machine (WORKSTATION1, which has the server as its network
// neighbour) the workstation setup from "\\SERVER1\ValdorinProgram", its
// update after a file changed on the server while the workstation holds its
// copy open, and the workstation uninstallation chosen from the list.
// The server's installation, share and files stay as they were throughout.

#include "VdApplication.h"
#include "VdDialogService.h"
#include "VdFileLinkFunctions.h"
#include "VdFirstInstallationDriver.h"
#include "VdListView.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestDialogs.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWorkstationChooseInstallation.h"
#include "VdWorkstationChooseShare.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinShares.h"
#include "WinStandardTools.h"
#include "WinSystem.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace VdFirstInstallationDriver;

namespace {

// The server's name goes into the share path, the expected text of Workstation.ini and the open
// command, and is the key under which the workstation finds its neighbour.
const QString kServer = QStringLiteral("SERVER1");
// Reads \\SERVER1\ValdorinProgram once unescaped. Its last part has to be the share name that
// ServerState::read() looks up.
const QString kShare = QStringLiteral("\\\\SERVER1\\ValdorinProgram");
const QString kUninstallKey = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
// The same key path is read on both machines; which registry answers depends on the machine that
// is current at that moment.
const QString kEntry = kUninstallKey + QStringLiteral("\\ValdorinOffice");
const QString kFileCommand = QStringLiteral("HKLM\\Software\\Classes\\vdofile\\shell\\open\\command");
// Where the workstation keeps the suite's programs and its uninstaller.
const QString kLocalBase = QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice");
const QString kLocalProgram = kLocalBase + QStringLiteral("\\Program");
const QString kWorkstationDirectory = QStringLiteral("C:\\Program Files\\ValdorinOffice");

// What of the share's top level only the server runs (or sets up).
const QStringList kServerOnlyFolders{"Firebird", "Updates", "Licenses", "Import"};
// These names are compared with the whole relative path, so they match files at the top level of
// the share. A file of the same name inside a subfolder would still be expected on the
// workstation.
const QStringList kServerOnlyFiles{
    "ValdorinFindServer.exe", "ValdorinFindServer.ini", "ValdorinMailAgent.exe", "ValdorinTextControlServer.exe",
    "ValdorinMobileAgent.exe", "ValdorinMobileAgent.exe.Config", "Valdorin.WebService.dll",
    "Valdorin.WebService.Internal.dll", "Valdorin.TextControlServer.dll", "Valdorin.DAL.dll", "Valdorin.Core.dll",
    "Valdorin.Interop.dll", "ValdorinBackupManager.exe", "EntityFramework.dll", "EntityFramework.xml",
    "FirebirdSql.Data.FirebirdClient.dll", "IBOConsole.exe", "ICSharpCode.SharpZipLib.dll",
    "ValdorinErpImporter.exe", "ValdorinPDFCreator.exe", "ValdorinPSWriter.exe", "Uninstall.exe",
    "WorkstationSetup.exe", "WorkstationSetup.ini"};

QString built(const QString& relative)
{
    return QStringLiteral(VD_TEST_BINARY_DIR) + QLatin1Char('/') + relative;
}

// A missing value and an empty one both come back as an empty string. Without a name the key's
// default value is meant, which is where Windows keeps the open command of a file type.
QString registryText(const QString& key, const QString& name = QString())
{
    const auto value = WinRegistry::value(key, name);
    return value ? value->data.toString() : QString();
}

// What a server administrator would look at: the program folder (which is
// the share), the registry and the share table.
struct ServerState
{
    // Relative path to content, with forward slashes; a folder has a key of its own that ends in a
    // slash, such as "Plugins/".
    QMap<QString, QByteArray> program;
    QByteArray registry;
    QString sharePath;

    // Reads from whichever machine is current, so the caller has to switch to the server first.
    // The program path is a Windows path and is turned into a host path for the tree.
    static ServerState read(const QString& program)
    {
        ServerState s;
        s.program = VdTestWizard::treeOf(WinPath::toHost(program));
        // The registry is compared as the raw bytes of its file. That way a change in a key this
        // test knows nothing about shows up as well.
        QFile registry(WinPath::systemRoot() + QStringLiteral("/system.reg"));
        if (registry.open(QIODevice::ReadOnly))
            s.registry = registry.readAll();
        s.sharePath = WinShares::path(QStringLiteral("ValdorinProgram"));
        return s;
    }
    // The states are equal when the files with their contents, the registry bytes and the share's
    // path all agree.
    bool operator==(const ServerState& o) const
    {
        return program == o.program && registry == o.registry && sharePath == o.sharePath;
    }
};

} // namespace

// The two machines are two system roots in one process, and the environment variable
// VD_SYSTEM_ROOT says which one is current. Each switch by hand is followed by WinPath::reset(),
// so that paths are resolved against the new root.
class TestWorkstation : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_server;
    std::unique_ptr<VdTestSystemRoot> m_workstation;
    QString m_serverProgram;
    // The state each later stage is compared with. It is taken after the server installation and
    // again after the test itself changes a file on the server.
    ServerState m_serverBefore;

    // The server as the first installation leaves it, then the workstation
    // as the machine of the process.
    bool installServerAndSwitchToWorkstation()
    {
        // Creating a root makes it the current machine, so the calls below apply to the server
        // until the second root is created.
        m_server = std::make_unique<VdTestSystemRoot>();
        WinSystem::setComputerName(kServer);
        WinStandardTools::registerAll();
        VdTestMachine::installDotNet();
        VdTestWizard::Payload payload;
        if (!payload.prepare() || !payload.pack())
            return false;
        {
            // The wizard lives in its own block, so it is destroyed before the server's state is
            // read and the machine changes.
            auto w = startWizard();
            if (!w)
                return false;
            clickThroughDialogue(*w);
            if (!reachFinishThroughPlugInPages(*w) || w->settings().hasError()) {
                qWarning() << "server installation failed" << VdTestDialogs::shownTexts();
                return false;
            }
            // Copied out here because the settings go away with the wizard at the end of the
            // block.
            m_serverProgram = w->settings().programPath();
        }
        // The program folder is held for the whole process. It is emptied so that the
        // workstation's wizards do not start with the server's.
        VdProgramStart::setProgramFolder(QString());
        m_serverBefore = ServerState::read(m_serverProgram);
        // Without a share or an entry there is nothing to compare with. A share path that is known
        // to be filled also makes the empty state from serverNow() differ from this one.
        if (m_serverBefore.sharePath.isEmpty() || !registryText(kEntry, QStringLiteral("InstallLocation")).size())
            return false;

        const QString serverRoot = m_server->path();
        m_workstation = std::make_unique<VdTestSystemRoot>();
        WinSystem::setComputerName(QStringLiteral("WORKSTATION1"));
        WinStandardTools::registerAll();
        // Written after the switch, so it lands in the workstation's machine state. It ties the
        // name SERVER1 to the server's root directory, through which \\SERVER1\ValdorinProgram can
        // be reached.
        return WinMachineState::setValue(QStringLiteral("Network"), kServer, serverRoot);
    }

    // Reads the server's state with the server as the current machine.
    ServerState serverNow()
    {
        // Kept so that the workstation can be made current again before returning; the callers go
        // on checking it.
        const QByteArray workstation = qgetenv("VD_SYSTEM_ROOT");
        qputenv("VD_SYSTEM_ROOT", m_server->path().toLocal8Bit());
        WinPath::reset();
        const ServerState state = ServerState::read(m_serverProgram);
        // Asked while the server is still current; after the switch back the same key would be
        // looked up in the workstation's registry.
        const bool entry = WinRegistry::keyExists(kEntry);
        qputenv("VD_SYSTEM_ROOT", workstation);
        WinPath::reset();
        // A lost uninstall entry gives an empty state, which cannot equal the stored one, so the
        // caller's comparison fails.
        return entry ? state : ServerState();
    }

    // WorkstationSetup: welcome, licence, (the choice when a workstation is
    // installed already: `update` picks the first row), the share typed
    // when asked for, the installation page, the finish page.
    std::unique_ptr<VdInstaller> runSetup(bool update)
    {
        // Dialogs of an earlier run are dropped, so problems() speaks of this run alone.
        freshDialogs();
        auto w = startWizard(VdSetupWorkstation);
        if (!w)
            return nullptr;
        click(w->nextButton());
        auto* license = qobject_cast<VdLicensePage*>(w->currentPage());
        // When the wizard is not on the expected page it is returned as it stands. The caller's
        // check of the current page then fails, which tells more than a null pointer.
        if (!license)
            return w;
        click(license->acceptBox());
        click(w->nextButton());
        // This page appears when a workstation installation exists: the first setup goes past it,
        // the update run stops here.
        if (auto* choice = qobject_cast<VdWorkstationChooseInstallation*>(w->currentPage())) {
            click(update ? choice->updateButton() : choice->newInstallationButton());
            // A wrong caption is reported as a warning, because QVERIFY returns without a value
            // and cannot be used in a function that returns the wizard.
            if (update && w->nextButton()->text() != QStringLiteral("&Update"))
                qWarning() << "Next reads" << w->nextButton()->text();
            click(w->nextButton());
        }
        if (auto* share = qobject_cast<VdWorkstationChooseShare*>(w->currentPage())) {
            // Selecting everything first makes the typed path replace any text already in the
            // field.
            share->shareEdit()->selectAll();
            QTest::keyClicks(share->shareEdit(), kShare);
            click(w->nextButton());
        }
        // The installation page runs on entering and then lets the user go on.
        if (w->currentPage() == w->page(VdPageWorkstationInstall)
            && QTest::qWaitFor([&w] { return w->nextButton()->isEnabled(); }, 60000))
            click(w->nextButton());
        // After a failed or timed-out installation the wizard is still on the installation page,
        // and the caller sees that in currentPage().
        return w;
    }

    // WorkstationUninstall (its private copy, "-u"): welcome, the first row
    // of the list, the uninstallation, the finish page.
    std::unique_ptr<VdInstaller> runUninstall()
    {
        freshDialogs();
        // The option has to be set before the wizard is created, which then starts as the private
        // copy would.
        VdApplication::instance()->setOptions({QStringLiteral("-u")});
        auto w = startWizard(VdSetupWorkstationUninstall);
        if (!w)
            return nullptr;
        click(w->nextButton());
        // No row is clicked: Next takes the installation that the list has selected on entering.
        if (w->currentPage() == w->page(VdPageWorkstationChoose))
            click(w->nextButton());
        // The uninstallation moves on to the finish page by itself, so the test waits for the page
        // instead of clicking. A timeout is logged here and fails in the caller's page check.
        if (!QTest::qWaitFor([&w] { return w->currentPage() == w->page(VdPageFinish); }, 60000))
            qWarning() << "the uninstallation did not reach the finish page";
        // The options belong to the application, not to the wizard, and would otherwise reach the
        // next one. cleanup() clears them too, which covers the early return above.
        VdApplication::instance()->setOptions({});
        return w;
    }

    static void freshDialogs()
    {
        VdDialogService::instance().clear();
        VdDialogService::instance().setScripted(true);
    }

    // Warnings and errors shown (the finish page's suggestion is neither).
    static QStringList problems()
    {
        QStringList texts;
        for (const auto& shown : VdDialogService::instance().shown())
            if (shown.kind == VdDialogService::Kind::Warning || shown.kind == VdDialogService::Kind::Critical)
                texts << shown.text;
        return texts;
    }

    // The files the setup noted in its uninstall entry. Without the value the list is empty, and
    // the same goes after the uninstallation, when the entry is gone.
    static QStringList recordedLinks()
    {
        return WinRegistry::value(kEntry, QStringLiteral("FileLinks"))
            .value_or(WinRegValue::multiString({}))
            .data.toStringList();
    }

private Q_SLOTS:
    void init()
    {
        // Without the built Database folder there is no payload to install, so the test is skipped
        // rather than failed.
        if (!QDir(built(QStringLiteral("payload/Database"))).exists())
            QSKIP("the sample payload is built with Firebird's tools");
        freshDialogs();
        QVERIFY(installServerAndSwitchToWorkstation());
    }

    // Runs after a failed test as well, so it resets what outlives the wizards: options, program
    // folder and dialogs. The roots go in reverse order of their creation.
    void cleanup()
    {
        VdApplication::instance()->setOptions({});
        VdProgramStart::setProgramFolder(QString());
        m_workstation.reset();
        m_server.reset();
        VdDialogService::instance().clear();
    }

    // One function for all stages, since each needs the result of the one before: the update needs
    // an installation, and the removal needs the updated one.
    void setupUpdateAndRemoval()
    {
        // Setup: the share's program folder without the server's parts.
        {
            auto w = runSetup(false);
            QVERIFY(w);
            QCOMPARE(w->currentPage(), w->page(VdPageFinish));
            QVERIFY2(!w->settings().hasError() && problems().isEmpty(),
                     qPrintable(problems().join('\n')));
            // The pages in the order visited. The share page (31) stands where the update run
            // below has the choice page (30); the installation (33) and the finish page (13)
            // follow in both.
            QCOMPARE(w->historyIds(), (QList<int>{1, 2, 31, 33, 13}));
        }
        const QMap<QString, QByteArray> share = m_serverBefore.program;
        const QMap<QString, QByteArray> local = VdTestWizard::treeOf(WinPath::toHost(kLocalProgram));
        QVERIFY(local.contains(QStringLiteral("ValdorinOffice.exe")));
        QCOMPARE(local.value(QStringLiteral("Workstation.ini")), share.value(QStringLiteral("Workstation.ini")));
        // The file names the server, although it was copied unchanged: the server's installation
        // had already written it for the workstations.
        QVERIFY(local.value(QStringLiteral("Workstation.ini")).contains(kServer.toLatin1() + '/'));
        for (auto it = share.cbegin(); it != share.cend(); ++it) {
            // The first part of the path decides for folders, so "Updates/a/b.txt" counts as
            // "Updates" and everything below such a folder has to be absent.
            const bool serverOnly = kServerOnlyFolders.contains(it.key().section(QLatin1Char('/'), 0, 0))
                                    || kServerOnlyFiles.contains(it.key());
            if (serverOnly)
                QVERIFY2(!local.contains(it.key()), qPrintable(it.key()));
            else
                QVERIFY2(local.value(it.key()) == it.value(), qPrintable(it.key()));
        }
        // Asked with contains() because value() gives an empty array for a missing key and for an
        // entry without content alike.
        QVERIFY(local.contains(QStringLiteral("Plugins/")));

        // Its entry, uninstaller, shortcuts and file types on this machine.
        QCOMPARE(registryText(kEntry, QStringLiteral("ServerShare")), kShare);
        QCOMPARE(registryText(kEntry, QStringLiteral("InstallLocation")), kWorkstationDirectory);
        QVERIFY(WinFileSystem::isFile(kWorkstationDirectory + QStringLiteral("\\WorkstationUninstall.exe")));
        // Kept for the update stage, which must leave the command exactly as it is now.
        const QString command = registryText(kFileCommand);
        QVERIFY2(command.startsWith(QLatin1Char('"') + kLocalProgram + QLatin1Char('\\')), qPrintable(command));
        // With the name filled in, the command has to contain: load "SERVER1/ and later Files.fdb.
        // The program is started locally, the database is opened on the server.
        QVERIFY2(command.contains(QStringLiteral(" load \"%1/").arg(kServer)) && command.contains(QStringLiteral("Files.fdb")),
                 qPrintable(command));
        QCOMPARE(registryText(QStringLiteral("HKCR\\TX.TextControl.13\\CLSID")).isEmpty(), false);
        QStringList shortcuts;
        // The recorded list may hold other files than shortcuts, so the .lnk files are picked out
        // before their targets are read.
        for (const QString& link : recordedLinks())
            if (link.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
                shortcuts << link;
        QVERIFY(!shortcuts.isEmpty());
        for (const QString& link : shortcuts) {
            // A target may be stored in quotes; they are removed so that it can be compared and
            // looked up as a path.
            QString target = ReadFileLink(link).value(QStringLiteral("Target"));
            target.remove(QLatin1Char('"'));
            QVERIFY2(WinPath::same(WinPath::parent(target), kLocalProgram) && WinFileSystem::isFile(target),
                     qPrintable(link + QStringLiteral(" -> ") + target));
        }
        QVERIFY(WinFileSystem::isFile(kWorkstationDirectory + QStringLiteral("\\ValdorinOffice.ico")));
        QVERIFY(serverNow() == m_serverBefore);

        // Update: a program file changed on the server, the workstation's
        // copy held open by the running program.
        const QByteArray newCore = "core library of a later build";
        {
            const QByteArray workstation = qgetenv("VD_SYSTEM_ROOT");
            qputenv("VD_SYSTEM_ROOT", m_server->path().toLocal8Bit());
            WinPath::reset();
            QVERIFY(WinFileSystem::writeFileAtomic(m_serverProgram + QStringLiteral("\\VdCore.dll"), newCore));
            // The test has just changed the server itself, so the comparison state is read anew.
            // From here on any further difference comes from the workstation's wizards.
            m_serverBefore = ServerState::read(m_serverProgram);
            qputenv("VD_SYSTEM_ROOT", workstation);
            WinPath::reset();
        }
        const QString inUse = kLocalProgram + QStringLiteral("\\VdCore.dll");
        // The old bytes are saved before the update, to recognise them later in the file that was
        // moved aside.
        const QByteArray oldCore = VdTestSystemRoot::fileBytes(inUse);
        WinFileSystem::setInUse(inUse, true);
        {
            auto w = runSetup(true);
            QVERIFY(w);
            QCOMPARE(w->currentPage(), w->page(VdPageFinish));
            QVERIFY2(!w->settings().hasError() && problems().isEmpty(),
                     qPrintable(problems().join('\n')));
            // The wizard was started as a plain workstation setup; choosing the existing
            // installation turned it into an update.
            QCOMPARE(w->settings().setupType(), VdSetupWorkstationUpdate);
            QCOMPARE(w->historyIds(), (QList<int>{1, 2, 30, 33, 13}));
        }
        // A file in use cannot be overwritten, so the old one is renamed to VdCore.dll.del and the
        // new one takes its name at once.
        QCOMPARE(VdTestSystemRoot::fileBytes(inUse), newCore);
        QCOMPARE(VdTestSystemRoot::fileBytes(inUse + QStringLiteral(".del")), oldCore);
        bool goesAtReboot = false;
        // Each pending move is a pair of source and target. An empty target means deletion at the
        // restart, as with the Windows function MoveFileEx.
        for (const auto& move : WinRebootMoves::pending())
            goesAtReboot = goesAtReboot || (WinPath::same(move.first, inUse + QStringLiteral(".del")) && move.second.isEmpty());
        QVERIFY(goesAtReboot);
        QCOMPARE(registryText(kFileCommand), command);
        // The update has to reuse the existing entry; a second one would show the workstation
        // twice in the list of installed programs.
        QCOMPARE(WinRegistry::subKeys(kUninstallKey).filter(QStringLiteral("Valdorin")),
                 QStringList{QStringLiteral("ValdorinOffice")});
        QVERIFY(serverNow() == m_serverBefore);

        // The restart ends the program and takes the old copy away.
        WinRebootMoves::reboot();
        QVERIFY(!WinFileSystem::exists(inUse + QStringLiteral(".del")));
        QCOMPARE(VdTestSystemRoot::fileBytes(inUse), newCore);

        // Removal: the program folders, entry, shortcuts and file types go;
        // the server keeps everything.
        const QStringList links = recordedLinks();
        {
            auto w = runUninstall();
            QVERIFY(w);
            QCOMPARE(w->currentPage(), w->page(VdPageFinish));
            QVERIFY2(!w->settings().hasError() && problems().isEmpty(),
                     qPrintable(problems().join('\n')));
            QCOMPARE(w->historyIds(), (QList<int>{1, 30, 23, 13}));
        }
        QVERIFY(!WinRegistry::keyExists(kEntry));
        // The folder above Program is checked, so nothing may be left beside the programs either.
        QVERIFY(!WinFileSystem::exists(kLocalBase));
        QVERIFY(!WinFileSystem::exists(kWorkstationDirectory));
        // The list was read before the uninstallation, because it is stored in the entry that has
        // just been removed.
        for (const QString& link : links)
            QVERIFY2(!WinFileSystem::exists(link), qPrintable(link));
        QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKLM\\Software\\Classes\\vdofile")));
        QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKCR\\.Qrw")));
        QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKCR\\TX.TextControl.13")));
        QVERIFY(serverNow() == m_serverBefore);
    }
};

// Supplies main() for the test class. The .moc file is included after it because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same file.
VD_TEST_MAIN(TestWorkstation)
#include "tst_workstation.moc"
