/*
 * Sets up a workstation from a server's share in one synchronous run, started when the page is
 * entered. The old installation is undone from the log before the log is emptied and filled anew.
 * The share is then mirrored into a local Program folder, and registration and shortcuts work from
 * that folder. The folder that holds the uninstaller comes next, and the uninstall entry follows
 * from the log. Copying runs on worker threads that the run waits for, so later steps find the
 * files in place. Most failures warn and let the run go on; a missing workstation directory ends
 * it.
 */
#include "VdWorkstationInstallPage.h"

#include "Sync.h"
#include "VdEngineLogging.h"
#include "VdInstallLog.h"
#include "VdRegistrationSteps.h"
#include "VdSettings.h"
#include "VdSystemHelpers.h"
#include "VdValdorinConfigFile.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRebootMoves.h"

#include <QCoreApplication>

#include <atomic>
#include <exception>
#include <stdexcept>

namespace {

// These three go to setFolderPermissions as plain numbers, so they must stay in step with what
// that function expects.
constexpr int kUsersSid = 7;
constexpr int kAllAccess = 8;
constexpr int kInheritToAll = 3;

// Both lists hold bare names that addSyncExclusions joins to the root of the share, so an entry
// stands for a path directly below that root.
const char* const kExcludedDirectories[] = {"Firebird", "Updates", "Licenses", "Import"};

// What only the server runs, and the server's own setup and uninstaller.
const char* const kExcludedFiles[] = {
    "ValdorinFindServer.exe",
    "ValdorinFindServer.ini",
    "ValdorinMailAgent.exe",
    "ValdorinTextControlServer.exe",
    "ValdorinMobileAgent.exe",
    "ValdorinMobileAgent.exe.Config",
    "Valdorin.WebService.dll",
    "Valdorin.WebService.Internal.dll",
    "Valdorin.TextControlServer.dll",
    "Valdorin.DAL.dll",
    "Valdorin.Core.dll",
    "Valdorin.Interop.dll",
    "ValdorinBackupManager.exe",
    "EntityFramework.dll",
    "EntityFramework.xml",
    "FirebirdSql.Data.FirebirdClient.dll",
    "IBOConsole.exe",
    "ICSharpCode.SharpZipLib.dll",
    "ValdorinErpImporter.exe",
    "ValdorinPDFCreator.exe",
    "ValdorinPSWriter.exe",
    "Uninstall.exe",
    "WorkstationSetup.exe",
    "WorkstationSetup.ini",
};

// Runs one task on a worker thread of its own and waits for it.
void runOnWorker(const std::function<void()>& task)
{
    // The tasks capture locals of the caller by reference, which works because exec() returns only
    // after the task has ended.
    VdAsyncRun runner;
    runner.append(task);
    runner.exec();
}

// Replaces `target` (Windows path) with a copy of `source`.
bool replaceFile(const QString& source, const QString& target)
{
    if (WinFileSystem::exists(target) && !WinFileSystem::removeFile(target))
        return false;
    return WinFileSystem::copyFile(source, target, false);
}

// The Windows path of a path the synchroniser reports (a host path with "\"
// separators).
QString windowsPathOf(const Sync::String& hostPath)
{
    // The separators are unified before the conversion because a reported path can mix them:
    // "/mnt/srv\Docs\a.txt" becomes "/mnt/srv/Docs/a.txt" and is then mapped to its Windows form.
    return WinPath::toWindows(QString::fromStdU16String(hostPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

} // namespace

VdWorkstationInstallPage::VdWorkstationInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                                   VdInstallLog* installLog, const QString& title,
                                                   const QString& subTitle, QWidget* parent)
    : VdBaseProcessPage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
}

VdWorkstationInstallPage::~VdWorkstationInstallPage() = default;

bool VdWorkstationInstallPage::validatePage() { return true; }

void VdWorkstationInstallPage::retranslate()
{
    retranslateHeader();
    updateDetailButtonText();
}

// The whole installation runs inside this call. Next, Cancel and Back are switched off first so
// that nobody can leave halfway, and only Next is switched on again afterwards.
void VdWorkstationInstallPage::enterPage()
{
    asyncSetDetailsVisible(m_detailsVisible);
    asyncSetProgressNonMeasurable();
    // Pending events are handled here so that the page can be drawn before the long run occupies
    // this thread.
    QCoreApplication::processEvents();
    emit triggeredEnabledCloseMenue(true);
    emit triggerRenameNextButton(NextButtonNext);
    emit changeNextButton(false);
    emit changeCancelButton(false);
    emit changeBackButton(false);
    runWorkstationInstallation();
    emit changeNextButton(true);
}

void VdWorkstationInstallPage::runWorkstationInstallation()
{
    asyncDisplayInfo(tr("Cleanup workstation"), VdOutputPlain);
    // Both removals read the log of the earlier installation, so they must come before clear().
    // With the order reversed they would find no record, and the old registry entries and links
    // would stay.
    removeRegistryEntries(m_installLog);
    deleteFileLinks(m_installLog);
    m_installLog->clear();
    m_installLog->setApplicationName(m_settings->applicationName() + m_settings->instanceDisplaySuffix());

    QString localProgram;
    const QString share = m_settings->serverShare();
    // The result comes back through the captured localProgram, which is filled by the time this
    // line is done. Even after a failed synchronisation it names the folder, so the following
    // steps have a path to work with.
    runOnWorker([&] { localProgram = synchronizeProgramDirectory(share); });

    asyncDisplayInfo(QStringLiteral("%1: Tx Text Control").arg(tr("Registering")), VdOutputPlain);
    registerTxTextControl(localProgram);

    asyncDisplayInfo(QStringLiteral("%1: %2").arg(tr("Registering"), tr("File extensions")), VdOutputPlain);
    const QString files = filesDatabase();
    // Without a database path only the file types are left out; the shortcuts and the rest of the
    // setup still follow.
    if (files.isEmpty())
        asyncError(tr("The files database of the share %1 is unknown; the file types were not registered.")
                       .arg(share),
                   VdErrorWarning);
    else
        registerFileExtentions(localProgram, files);

    asyncDisplayInfo(tr("File links"), VdOutputCreate);
    createFileLinks(localProgram);

    const QString directory = createWorkstationDirectory();
    if (directory.isEmpty())
        return;   // critical: the wizard is aborted, nothing more is recorded
    asyncDisplayInfo(tr("ValdorinOffice workstation directory (%1)").arg(directory), VdOutputCreate);

    writeUninstallInformations();

    asyncDisplayInfo(QStringLiteral("%1: %2").arg(tr("Copying"), tr("Uninstaller")), VdOutputPlain);
    QCoreApplication::processEvents();
    // The order within the task matters: the size is taken after the copies, since `directory` is
    // the same program path and its new files should count. registerApplication() follows once the
    // task has ended and the log holds that size.
    runOnWorker([&] {
        copyUninstaller(directory);
        copyProductIcon(directory);
        CopyRuntimeFiles(share, directory, false);
        detectSizeOfProgramAndSetToInstallLog(m_settings->programPath());
        createCommonDataFolder();
    });

    QCoreApplication::processEvents();
    registerApplication();

    asyncDisplayInfo(tr("Finished"), VdOutputPlain);
    asyncSetProgressDone();
}

// A path found in the share's file is stored in the settings, so a later call returns it without
// opening the file again. The result is empty when the file cannot be opened or names no database.
QString VdWorkstationInstallPage::filesDatabase()
{
    if (!m_settings->filesDatabaseFile().isEmpty())
        return m_settings->filesDatabaseFile();
    VdValdorinConfigFile config;
    if (config.open(WinPath::join(m_settings->serverShare(), QStringLiteral("Workstation.ini")))
        && !config.filesDbPath().isEmpty())
        m_settings->setFilesDatabaseFile(config.filesDbPath());
    return m_settings->filesDatabaseFile();
}

QString VdWorkstationInstallPage::synchronizeProgramDirectory(const QString& serverShare)
{
    const QString base = m_settings->workstationBaseFolder();
    const QString local = base + QStringLiteral("\\Program");
    m_settings->setWorkstationProgramPath(base);

    // Rights are set only when the Program folder is missing, so a later update leaves those of an
    // existing folder alone. A failed creation is just logged here, and the synchronisation is
    // still tried.
    if (!WinFileSystem::isDirectory(local)) {
        if (!WinFileSystem::createDirectory(local))
            qCWarning(lcVdEngine) << "Could not create the local program folder" << local;
        // Anybody may have left rights of their own on the base (users may
        // write the common documents): they are replaced, not added to.
        setFolderPermissions(base, kUsersSid, kAllAccess, kInheritToAll, true);
    }
    // The record was emptied at the start of the run: a folder kept from an
    // earlier run is recorded again, or the uninstallation would leave it.
    if (WinFileSystem::isDirectory(local))
        m_installLog->addFileLink(base, QString());

    // The synchroniser works on host paths while messages, log and settings use Windows paths,
    // hence both forms are kept side by side.
    const QString hostShare = WinPath::toHost(serverShare);
    const QString hostLocal = WinPath::toHost(local);
    std::atomic<int> failures{0};
    QStringList links;
    try {
        // An unreachable share is thrown into the handler below, so it gives the same warning as a
        // synchronisation that breaks off.
        if (hostShare.isEmpty())
            throw std::runtime_error("the share cannot be reached");
        Sync::Filter filter;
        addSyncExclusions(hostShare, filter);
        Sync::Configuration configuration(filter);
        configuration.set_source(Sync::normalise_separators(hostShare.toStdU16String()));
        configuration.set_destination(Sync::normalise_separators(hostLocal.toStdU16String()));
        Sync::Synchroniser synchroniser(configuration);
        // A single file that cannot be copied does not stop the others; the
        // run tells the user afterwards.
        synchroniser.set_error_handler([&failures, &links](const Sync::Exceptions::Synchronisation& error) {
            // Links are gathered apart from real copy failures because the user is told their
            // names, whereas failures are only counted.
            if (error.cause().code() == Sync::link_not_followed)
                links << QString::fromStdU16String(error.cause().path());
            else
                ++failures;
            return 0;
        });
        synchroniser.on_file_copied([this](const Sync::String& target) {
            asyncDisplayInfo(windowsPathOf(target), VdOutputUpdate);
        });
        // A copy held open on this machine was renamed aside: it goes at the
        // next reboot.
        synchroniser.on_file_renamed([](const Sync::String& aside) {
            const QString path = windowsPathOf(aside);
            // When scheduling fails, the renamed copy simply stays on disk and the log names it.
            if (!WinRebootMoves::schedule(path))
                qCWarning(lcVdEngine) << "Could not schedule the deletion at reboot of" << path;
        });
        synchroniser.run();
    } catch (const std::exception& e) {
        qCWarning(lcVdEngine) << "Synchronisation of" << serverShare << "failed:" << e.what();
        asyncError(tr("The program folder %1 could not be brought up to date from the share %2.")
                       .arg(local, serverShare),
                   VdErrorWarning);
        // The folder is returned although it may be incomplete, and the links and failures
        // gathered so far are not reported.
        return local;
    }
    if (!links.isEmpty()) {
        // Named as the user knows them: on the share, or in the local folder.
        const QString shareBase = QString(hostShare).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QStringList named;
        for (const QString& link : std::as_const(links)) {
            const QString host = QString(link).replace(QLatin1Char('\\'), QLatin1Char('/'));
            // The added slash keeps a neighbour such as "/mnt/srv2" from matching the share
            // "/mnt/srv". For "/mnt/srv/Docs/a" the base has 8 characters, so mid(9) gives
            // "Docs/a", which is joined to the share's Windows path.
            named << (host.startsWith(shareBase + QLatin1Char('/'))
                          ? WinPath::join(serverShare, host.mid(shareBase.size() + 1))
                          : WinPath::toWindows(host));
        }
        // Paths that differed only in their separators have become equal by now and are named
        // once.
        named.removeDuplicates();
        asyncError(tr("Links are never followed; what lies behind them was not copied into the program folder "
                      "%1: %2")
                       .arg(local, named.join(QStringLiteral(", "))),
                   VdErrorWarning);
    }
    // tr() puts the count in place of %n and arg() fills the two paths. This warning can appear in
    // addition to the one about links.
    if (failures > 0)
        asyncError(tr("%n file(s) of the share %1 could not be copied into the program folder %2.", "",
                      failures.load())
                       .arg(serverShare, local),
                   VdErrorWarning);
    return local;
}

void VdWorkstationInstallPage::addSyncExclusions(const QString& share, Sync::Filter& filter)
{
    // The base must be normalised exactly as the source is in synchronizeProgramDirectory, or the
    // excluded paths would not match the ones the synchroniser meets.
    const Sync::String base = Sync::normalise_separators(share.toStdU16String());
    for (const char* name : kExcludedDirectories)
        filter.add_excluded_directory(Sync::make_absolute_target(base, QString::fromLatin1(name).toStdU16String()));
    for (const char* name : kExcludedFiles)
        filter.add_excluded_file(Sync::make_absolute_target(base, QString::fromLatin1(name).toStdU16String()));
}

QString VdWorkstationInstallPage::createWorkstationDirectory()
{
    const QString path = m_settings->programPath();
    // Only a tree that an earlier workstation setup made is removed; any
    // other folder at that place is kept as it is.
    const QString uninstaller = WinPath::join(path, m_settings->uninstallerName() + QStringLiteral(".exe"));
    // The uninstaller's file name is the mark of an earlier setup. copyUninstaller() writes that
    // same name, so changing it in one place alone would make the next run keep the old tree.
    if (WinFileSystem::isDirectory(path) && WinFileSystem::isFile(uninstaller))
        deleteDirectory(path);
    else if (WinFileSystem::exists(path))
        qCInfo(lcVdEngine) << "The folder" << path << "holds no workstation uninstaller and is kept";
    // A kept folder is accepted as it stands, and a removed or absent one is created. An empty
    // path fails the first test and ends in the critical error.
    if (!path.isEmpty() && (WinFileSystem::isDirectory(path) || WinFileSystem::createDirectory(path)))
        return path;
    asyncError(tr("Error while creating %1").arg(path), VdErrorCritical);
    return QString();
}

void VdWorkstationInstallPage::copyUninstaller(const QString& directory)
{
    const QString target = QStringLiteral("%1\\%2.exe").arg(directory, m_settings->uninstallerName());
    // A failed copy gives a warning only, but the next setup will then not recognise this folder
    // as its own and will keep its contents.
    if (!VdRegistrationSteps::copySetupProgram(target))
        asyncError(tr("Error while copying the uninstaller to %1").arg(directory), VdErrorWarning);
}

void VdWorkstationInstallPage::copyProductIcon(const QString& directory)
{
    const QString name = QStringLiteral("ValdorinOffice.ico");
    // The icon is optional: when it is missing on the share or cannot be replaced, only a debug
    // line is written and the user sees nothing.
    if (!replaceFile(QStringLiteral("%1\\%2").arg(m_settings->serverShare(), name),
                     QStringLiteral("%1\\%2").arg(directory, name)))
        qCDebug(lcVdEngine) << "The product icon was not copied to" << directory;
}
