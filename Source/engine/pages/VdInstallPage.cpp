/*
 * Runs the first installation as a chain of three worker tasks with the archive extraction between
 * the first and the second. startProcess drives the chain from the GUI thread and checks after
 * each stage whether the run was aborted, so a later stage does not start on a broken one. The
 * tasks share their state through the settings, the installation log and the port members: the
 * folder task makes the paths final, the configuration task finds the ports and writes them into
 * the ini files, and the last task completes the log and registers the application. While the run
 * lasts, a change handler on the log writes the uninstall entry anew.
 */
#include "VdInstallPage.h"

#include "VdCadIni.h"
#include "VdEngineLogging.h"
#include "VdFindServerIni.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdPermissionSteps.h"
#include "VdRegistrationSteps.h"
#include "VdSettings.h"
#include "VdStandardIni.h"
#include "VdWorkstationIni.h"
#include "VdWorkstationSetupIni.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <memory>

VdInstallPage::VdInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                             VdInstallLog* installLog, const QString& title, const QString& subTitle,
                             QWidget* parent)
    : VdBaseProcessPage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
    // These names are also the folder names that createInstallDirectories appends to the chosen
    // parents, so the two places have to change together.
    m_archiveParts << QStringLiteral("Program") << QStringLiteral("AppData") << QStringLiteral("Database");
    m_progressBar->setRange(0, 100);
}

// The change handler captures this page, and the log belongs to the caller. Clearing it here keeps
// a later change of the log from calling into a destroyed page.
VdInstallPage::~VdInstallPage() { stopRecording(); }

bool VdInstallPage::validatePage() { return true; }

void VdInstallPage::enterPage() { startProcess(); }

void VdInstallPage::retranslate()
{
    retranslateHeader();
    updateDetailButtonText();
}

// Runs one task on a runner of its own and returns when it is done: startProcess reads
// m_openResult and isAborted() straight afterwards. The call through the member pointer is
// virtual, so a derived page's override of the task is the one that runs.
void VdInstallPage::runTask(void (VdInstallPage::*task)())
{
    auto runner = std::make_unique<VdAsyncRun>();
    runner->append([this, task] { (this->*task)(); });
    runner->exec();
}

// ---------------------------------------------------------------------------
// The installation (GUI thread)

void VdInstallPage::startProcess()
{
    // Checked before the recording guard and the signals, so a page without settings leaves the
    // wizard's buttons as they were.
    if (!m_settings)
        return;
    // However the run ends, the entry stays as the log was last.
    const std::unique_ptr<VdInstallPage, void (*)(VdInstallPage*)> recording(
        this, [](VdInstallPage* page) { page->stopRecording(); });

    Q_EMIT triggeredEnabledCloseMenue(true);
    asyncSetDetailsVisible(m_detailsVisible);
    asyncSetProgressNonMeasurable();
    Q_EMIT changeNextButton(false);
    Q_EMIT changeCancelButton(false);
    Q_EMIT changeBackButton(false);

    // Nothing has been created or recorded up to here; a failed validation ends the run without a
    // trace on the machine.
    if (!waitForInstallationFileValidation())
        return;

    asyncSetProgressMaximum(100);
    asyncSetProgressMinimum(0);

    // Set by createInstallDirectories on the worker thread and read here once runTask has
    // returned; the reset keeps the result of an earlier run out of the check below.
    m_openResult = 0;
    runTask(&VdInstallPage::createInstallDirectories);
    // Without a readable Setup.dat nothing can be installed; the extractor
    // has reported why.
    if (m_openResult != 0 || isAborted()) {
        // extractArchiveParts is not reached on this path, so the archive opened by the folder
        // task is closed here.
        m_extractor.closeArchiveFile();
        return;
    }

    // Needs the final folders and the list of kept files, both set by the folder task.
    const int result = extractArchiveParts();
    if (result != 0 || isAborted())
        return;

    runTask(&VdInstallPage::configureInstallation);
    if (isAborted())
        return;
    runTask(&VdInstallPage::runPostInstallTasks);
    if (isAborted())
        return;

    asyncDisplayInfo(tr("Finished"), VdOutputPlain);
    asyncSetProgressDone();
    Q_EMIT triggerNextPage();
}

// ---------------------------------------------------------------------------
// Tasks (worker thread)

void VdInstallPage::createInstallDirectories()
{
    m_extractor.setMode(VdFileExtractor::NewInstallation);
    m_openResult = m_extractor.openArchiveFile();
    // Leaves before the paths are extended and recording starts, so an unreadable archive causes
    // neither folders nor an uninstall entry.
    if (m_openResult != 0)
        return;

    // The folders chosen on the install-locations page are the parents of
    // the installation's folders; from here on every step sees the final ones.
    m_settings->setProgramPath(WinPath::join(m_settings->programPath(), QStringLiteral("Program")));
    // Extends the setting in place: a chosen parent D:\Suite becomes D:\Suite\AppData. The task
    // may therefore run once per set of chosen parents; a second pass would give
    // D:\Suite\AppData\AppData.
    m_settings->setAppDataPath(WinPath::join(m_settings->appDataPath(), QStringLiteral("AppData")));
    m_settings->setDatabasePath(WinPath::join(m_settings->databasePath(), QStringLiteral("Database")));

    // Stands between the path changes and the first new folder: earlier, the entry would name the
    // parent folders; later, a killed run could leave folders that no entry names.
    startRecording();
    ensureDirectoryExists(m_settings->programPath());
    // The uninstaller the entry names; the archives' file of that name does
    // not replace it.
    m_extractor.setKeptFiles({VdRegistrationSteps(this, m_settings, m_installLog).installUninstaller()});
    ensureDirectoryExists(m_settings->appDataPath());
    ensureDirectoryExists(m_settings->databasePath());
    // The Firebird path is taken as it is, without a subfolder; when it is empty, the call does
    // nothing.
    ensureDirectoryExists(m_settings->firebirdPath());

    // Comes after the folders, since permissions can be set only on folders that exist.
    runStep("setDirectoryPermissions", [this] { setDirectoryPermissions(); });
}

void VdInstallPage::startRecording()
{
    if (!m_installLog)
        return;
    // Fills the log before the handler is attached, so the values set here lead to the one write
    // below instead of one write per change.
    writeUninstallInformations();
    writeRecord();
    m_installLog->setChangeHandler([this] { writeRecord(); });
}

void VdInstallPage::stopRecording()
{
    // An empty handler detaches the page from the log. Calling this twice does no harm, which
    // matters because both the end of startProcess and the destructor do so.
    if (m_installLog)
        m_installLog->setChangeHandler({});
}

void VdInstallPage::writeRecord()
{
    // Without the entry's name there is nothing to write yet; the end of
    // the run reports that.
    if (!VdInstallLogRegistryReader::isEntryName(m_installLog->applicationName()))
        return;
    // The write stands first in the condition, so it is tried at each change even after a failure
    // was shown; m_recordReported suppresses only the repeated message.
    if (VdInstallLogRegistryWriter().write(QString(), m_installLog) || m_recordReported)
        return;
    // Once: the run goes on, and its end writes the entry once more.
    m_recordReported = true;
    // The text is looked up in the translation context of VdRegistrationSteps, where it is
    // translated; tr() would search under this page's class name.
    asyncError(QCoreApplication::translate("VdRegistrationSteps",
                                           "An error occurred while writing the uninstall information!"),
               VdErrorWarning);
}

// A folder that cannot be created is only logged and the run goes on, so callers must not take the
// folder's existence for granted afterwards.
void VdInstallPage::ensureDirectoryExists(const QString& path)
{
    if (path.isEmpty() || WinFileSystem::isDirectory(path))
        return;
    if (!WinFileSystem::createDirectory(path))
        qCWarning(lcVdEngine) << "Folder" << path << "could not be created:" << WinFileSystem::lastError();
}

// The order of the steps carries their data: Firebird comes before the uninstall information, the
// port searches before the workstation files, and those before the workstation's registration.
void VdInstallPage::configureInstallation()
{
    const QString registering = tr("Registering");
    runStep("readGlobalSettings", [this] { m_settings->readGlobalSettings(); });

    const VdSetupType type = m_settings->setupType();
    const bool installOrUpgrade = type == VdSetupInstall || type == VdSetupUpgrade;
    const bool server = m_settings->isServer();

    if (installOrUpgrade && server) {
        announce("createNetworkShares", tr("Directory share"), VdOutputCreate);
        runStep("createNetworkShares", [this] { createNetworkShares(); });
    }

    announce("registerTxTextControl", QStringLiteral("%1: TX Text Control (tx4ole13.ocx)").arg(registering), VdOutputPlain);
    runStep("registerTxTextControl", [this] { registerTxTextControl(m_settings->programPath()); });

    if (installOrUpgrade) {
        runStep("installFirebird", [this] { installFirebird(); });
        // Fills the log a second time: the first pass, in startRecording, ran before
        // installFirebird and could not hold what that step settles.
        runStep("writeUninstallInformations", [this] { writeUninstallInformations(); });
    }

    if (installOrUpgrade) {
        // Only a first installation writes these two files; an upgrade that comes through here
        // skips them.
        if (type == VdSetupInstall) {
            announce("writeCadIni", QStringLiteral("Rk.ini"), VdOutputCreate);
            runStep("writeCadIni", [this] { writeCadIni(); });
            announce("patchStandardIni", tr("Configuring: Standard.ini"), VdOutputPlain);
            // The "%1" is handed on literally as the placeholder to look for; nothing is formatted
            // here.
            runStep("patchStandardIni", [this] { patchStandardIni(m_settings, QStringLiteral("%1")); });
        }
        if (server) {
            announce("writeWorkstationSetupIni", QStringLiteral("WorkstationSetup.ini"), VdOutputCreate);
            runStep("writeWorkstationSetupIni", [this] { writeWorkstationSetupIni(); });
        }
        runStep("calcMobileAgentPorts",
                [this] { calcMobileAgentPorts(m_mobileAgentPortData, m_mobileAgentPortDemo); });
        // Carries the end of the first search into the second. If the first returns 5001, the
        // second starts at 5002, so the two variants do not share a port.
        int dataSearch = 0;
        runStep("calcTextControlServerPort", [this, &dataSearch] {
            dataSearch = calcTextControlServerPort(m_textControlClientPortData, m_textControlWorkerPortData, 0);
        });
        // The "Demo" search starts at the port after the "Data" worker port.
        runStep("calcTextControlServerPort", [this, dataSearch] {
            calcTextControlServerPort(m_textControlClientPortDemo, m_textControlWorkerPortDemo, dataSearch + 1);
        });

        announce("writeWorkstationIni", QStringLiteral("Workstation.ini"), VdOutputCreate);
        runStep("writeWorkstationIni", [this] {
            writeWorkstationIni(m_settings->programPath() + QStringLiteral("\\Workstation.ini"), QStringLiteral("Data"));
        });
        announce("writeWorkstationIni", QStringLiteral("WorkstationDemo.ini"), VdOutputCreate);
        runStep("writeWorkstationIni", [this] {
            writeWorkstationIni(m_settings->programPath() + QStringLiteral("\\WorkstationDemo.ini"),
                                QStringLiteral("Demo"));
        });
    }
    // After the workstation files: their writer replaces them whole, and the
    // demo's login suggestion goes into WorkstationDemo.ini.
    runStep("registerWorkstation", [this, &registering] { registerWorkstation(registering); });

    // With the database folder D:\Suite\Database this names D:\Suite\Database\Data\Files.fdb. The
    // string is built once and lent to the step by reference.
    const QString filesDatabase = m_settings->databaseConnectionString(
        m_settings->computerName(), m_settings->databasePath() + QStringLiteral("\\Data\\Files.fdb"));
    announce("registerFileExtentions", QStringLiteral("%1: %2").arg(registering, tr("File extensions")), VdOutputPlain);
    runStep("registerFileExtentions",
            [this, &filesDatabase] { registerFileExtentions(m_settings->programPath(), filesDatabase); });

    runStep("configureDatabaseTool", [this] { configureDatabaseTool(); });

    announce("writeFindServerIni", QStringLiteral("FindServer.ini"), VdOutputCreate);
    runStep("writeFindServerIni", [this] { writeFindServerIni(); });

    runStep("updateVersionGuid", [this] { updateVersionGuid(); });

    announce("registerServices", QStringLiteral("%1: %2").arg(registering, tr("ValdorinOffice services...")), VdOutputPlain);
    runStep("registerServices", [this] { registerServices(true); });
    runStep("registerServicesToWindows", [this] { registerServicesToWindows(); });
}

void VdInstallPage::runPostInstallTasks()
{
    runStep("detectSizeOfProgramAndSetToInstallLog",
            [this] { detectSizeOfProgramAndSetToInstallLog(m_settings->programPath()); });
    runStep("createCommonDataFolder", [this] { createCommonDataFolder(); });
    runStep("createFileLinks", [this] { createFileLinks(m_settings->programPath()); });
    // Stays last, so that the size and the file links gathered by the steps before are in the log
    // when the application is registered.
    runStep("registerApplication", [this] { registerApplication(); });
}

// ---------------------------------------------------------------------------
// Steps of this page not part of this build

void VdInstallPage::setDirectoryPermissions() { VdPermissionSteps(*this, *m_settings, m_installLog).setDirectoryPermissions(); }
void VdInstallPage::createNetworkShares() { VdPermissionSteps(*this, *m_settings, m_installLog).createNetworkShares(); }
void VdInstallPage::writeCadIni() { VdCadIni::write(*m_settings, this); }
void VdInstallPage::patchStandardIni(VdSettings* settings, const QString& placeholder)
{
    VdStandardIni::patch(*settings, placeholder, this);
}
void VdInstallPage::writeWorkstationSetupIni() { VdWorkstationSetupIni::write(*m_settings, this); }
void VdInstallPage::writeWorkstationIni(const QString& file, const QString& kind)
{
    // The comparison is exact and case-sensitive: any kind other than "Demo" gets the "Data"
    // ports. A port whose search has not run yet is still 0.
    const bool demo = kind == QLatin1String("Demo");
    VdWorkstationIni::Ports ports;
    ports.mobileAgent = demo ? m_mobileAgentPortDemo : m_mobileAgentPortData;
    ports.textControlClient = demo ? m_textControlClientPortDemo : m_textControlClientPortData;
    ports.textControlWorker = demo ? m_textControlWorkerPortDemo : m_textControlWorkerPortData;
    VdWorkstationIni::write(*m_settings, file, kind, ports, this);
}
void VdInstallPage::writeFindServerIni() { VdFindServerIni::write(*m_settings, this); }
