/*
 * Replaces an installed version by the new one in a chain that leaves the old installation in
 * place until its converted data has been checked and backed up. The original databases are backed
 * up, restored as copies, converted, compared with the originals and backed up again; then the old
 * version is removed and the new one extracted and configured. The finished signal of one worker
 * starts the next step on the page's thread. m_stage tells how far the page has come, while the
 * phase of m_safety decides whether a failure can still put the old installation back.
 */
#include "VdUpgradeInstallPage.h"

#include "VdBackupHelper.h"
#include "VdBackupWorker.h"
#include "VdDatabaseLogging.h"
#include "VdFirebirdSteps.h"
#include "VdIniFileFunctions.h"
#include "VdInstallLog.h"
#include "VdRegistrationSteps.h"
#include "VdSettings.h"
#include "VdSystemHelpers.h"
#include "VdUTF8DatabaseConverter.h"
#include "VdUpgradeSafetyNet.h"
#include "VdUpgradeVerifier.h"
#include "VdValdorinConfigFile.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>

#include <exception>

namespace {

// Section and keys of the database entries in the configuration files. The names mislead:
// "Documents" holds the main database and "Files" the documents database, as unifyDatabasePorts()
// writes them.
const QString kDirectories = QStringLiteral("Directories");
const QString kDocuments = QStringLiteral("Documents");
const QString kFiles = QStringLiteral("Files");
const QString kLocalhost = QStringLiteral("localhost");

// The port of a host "name/port"; 0 without one.
int portOfHost(const QString& host)
{
    // "server/3051" gives 3051 and "server" gives 0. Text that is no number gives 0 too, since
    // toInt() returns 0 on failure.
    const int slash = host.indexOf(QLatin1Char('/'));
    return slash < 0 ? 0 : host.mid(slash + 1).trimmed().toInt();
}

// The host with its port replaced by `port`, or appended when it has none.
QString hostWithPort(const QString& host, int port)
{
    // With port 3051, "server/3050" keeps "server/" and becomes "server/3051"; "server" gets the
    // slash added and gives the same result.
    const int slash = host.indexOf(QLatin1Char('/'));
    return (slash < 0 ? host + QLatin1Char('/') : host.left(slash + 1)) + QString::number(port);
}

} // namespace

VdUpgradeInstallPage::VdUpgradeInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                           VdInstallLog* installLog, const QString& title,
                                           const QString& subTitle, QWidget* parent)
    : VdBaseProcessPage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
    // The parts extractArchiveParts() unpacks later; targetFolder() has to know a folder for each
    // name.
    m_archiveParts << QStringLiteral("Program") << QStringLiteral("UpgradeAppData") << QStringLiteral("UpgradeDatabase");
}

VdUpgradeInstallPage::~VdUpgradeInstallPage()
{
    // The workers go first, because they may still have the databases open that the safety net is
    // about to put back or drop.
    releaseWorkers();
    // A run that ends here without having reported: before the old
    // installation was touched it is put back, later its state is dropped
    // (the failure has been reported).
    if (m_safety) {
        if (m_safety->phase() == VdUpgradeSafetyNet::Dismantling)
            m_safety->finish();
        else
            m_safety->putBack();
    }
}

bool VdUpgradeInstallPage::validatePage()
{
    releaseWorkers();
    return true;
}

void VdUpgradeInstallPage::retranslate()
{
    retranslateHeader();
    updateDetailButtonText();
}

void VdUpgradeInstallPage::enterPage()
{
    // Lets the page be painted before startProcess() keeps this thread busy with checking files
    // and stopping services.
    QCoreApplication::processEvents();
    if (m_stage == Stage::Done) {
        // Entered again from a later page: the upgrade has been done, and
        // going back cannot undo it; Next goes on.
        Q_EMIT triggeredEnabledCloseMenue(false);
        Q_EMIT changeBackButton(false);
        Q_EMIT changeCancelButton(true);
        Q_EMIT triggerRenameNextButton(NextButtonNext);
        Q_EMIT changeNextButton(true);
        return;
    }
    Q_EMIT triggeredEnabledCloseMenue(true);
    // Next, Cancel and Back are locked while the chain runs; a success goes on by
    // triggerNextPage().
    Q_EMIT changeNextButton(false);
    Q_EMIT changeCancelButton(false);
    Q_EMIT changeBackButton(false);
    startProcess();
}

void VdUpgradeInstallPage::startProcess()
{
    // The chain runs once; a second entry finds it started.
    if (m_stage != Stage::NotStarted || !m_settings)
        return;
    startUpgradeProcess();
}

// "UpgradeAppData" and "UpgradeDatabase" go to the data folders in the settings, whatever the case
// of their letters. Other parts, "Program" among them, are left to the base class.
QString VdUpgradeInstallPage::targetFolder(const QString& part) const
{
    if (part.compare(QLatin1String("UpgradeAppData"), Qt::CaseInsensitive) == 0)
        return m_settings ? m_settings->appDataPath() : QString();
    if (part.compare(QLatin1String("UpgradeDatabase"), Qt::CaseInsensitive) == 0)
        return m_settings ? m_settings->databasePath() : QString();
    return VdBaseProcessPage::targetFolder(part);
}

// Common end for failures of the checks and the workers. What it does depends on the progress:
// without a safety net the stopped services are started again; with one, the old installation is
// put back as long as its removal has not begun; after that the saved state is just dropped. The
// message then lists the backups that exist, so the user knows what can be restored.
void VdUpgradeInstallPage::fail(const QString& text)
{
    // Read before m_stage is overwritten. Once installing has begun, the stopped services belong
    // to a version being removed and must not be started again.
    const bool installing = m_stage == Stage::Installing;
    m_stage = Stage::Failed;
    // Ends the workers before putBack(), so that none of them is still working on the databases.
    releaseWorkers();
    QString message = text;
    if (m_safety) {
        // The old installation is put back before the user hears of it.
        const bool beforeRemoval = m_safety->phase() != VdUpgradeSafetyNet::Dismantling;
        const QStringList problems = beforeRemoval ? m_safety->putBack() : QStringList();
        if (!beforeRemoval)
            m_safety->finish();
        // Fetched before reset(), which destroys the object holding the names.
        const QStringList backups = m_safety->backupFiles();
        m_safety.reset();
        QStringList lines;
        if (beforeRemoval && problems.isEmpty())
            lines << tr("The previous installation was left as it was: its databases were not changed, and its "
                        "Firebird server and services run again.");
        else if (beforeRemoval)
            lines << tr("The databases of the previous installation were not changed, but it could not be put back "
                        "completely:")
                  << problems;
        lines << (backups.isEmpty() ? tr("No backup of the databases was made.")
                                    : tr("Backups of the databases made before the conversion:"))
              << backups;
        message += QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n"));
    } else if (!installing) {
        // Nothing was changed yet: what was stopped runs again.
        m_settings->startStoppedServices();
    }
    if (!message.isEmpty())
        asyncError(message, VdErrorCritical);
}

// Called by fail(), validatePage() and the destructor, so it has to cope with workers that have
// already ended or were never started. The backup gets a function that cancels it while it runs;
// the other two are finished without one.
void VdUpgradeInstallPage::releaseWorkers()
{
    // The converter gives the client library's PATH back when it goes.
    m_conversion.finish();
    m_verification.finish();
    m_backup.finish([this] {
        if (auto* worker = qobject_cast<VdBackupWorker*>(m_backup.worker()))
            worker->cancel();
    });
}

// Reached through direct connections, so it runs on the thread of the worker that sent the line.
// It must not touch widgets and may use just a signal and the async functions.
void VdUpgradeInstallPage::relayLine(const QString& line)
{
    Q_EMIT workerLine(line);
    asyncDisplayInfo(line, VdOutputPlain);
}

// ---------------------------------------------------------------------------
// 1. Before anything changes (GUI thread)

void VdUpgradeInstallPage::startUpgradeProcess()
{
    asyncSetDetailsVisible(m_detailsVisible);
    // Nothing has been stopped or changed up to this point, so the two early ends below set the
    // stage directly and do without fail().
    if (!waitForInstallationFileValidation()) {
        m_stage = Stage::Failed;
        return;
    }
    asyncSetProgressNonMeasurable();

    // The new version must be at hand before the old one is touched; the
    // extractor reports a data file it cannot read as a critical error.
    m_extractor.setMode(VdFileExtractor::UpgradeInstallation);
    // A trial opening: the archive is closed at once and opened again in installNewVersion(),
    // after the old version has been removed.
    const int opened = m_extractor.openArchiveFile();
    m_extractor.closeArchiveFile();
    if (opened != 0) {
        qCWarning(lcVdDatabase) << "Upgrade not started: Setup.dat cannot be read";
        m_stage = Stage::Failed;
        return;
    }

    // Stopped services are enough for the conversion; they are removed
    // only once the converted databases are backed up.
    stopServices();
    // On false, fail() has already run, reported the error and started the stopped services again.
    if (!readDatabaseLocations())
        return;
    backUpOriginals();
}

bool VdUpgradeInstallPage::readDatabaseLocations()
{
    const QString file = WinPath::join(m_settings->programPath(), QStringLiteral("Workstation.ini"));
    VdValdorinConfigFile config;
    QString main;
    QString files;
    QString host;
    if (config.open(file)) {
        main = config.mainDbPath();
        // Returns the host and leaves the bare path in its argument, so main is a plain file path
        // afterwards. The host of the main database becomes m_server and serves both databases.
        host = splitServerAndPath(main);
        files = config.filesDbPath();
        splitServerAndPath(files);
    }
    // Reached both when the file cannot be opened and when one of the two entries is missing; the
    // members are not set in either case.
    if (main.isEmpty() || files.isEmpty()) {
        fail(tr("Could not load the configuration file %1.").arg(file));
        return false;
    }
    m_server = host;
    m_mainDatabasePath = main;
    m_filesDatabasePath = files;
    return true;
}

// ---------------------------------------------------------------------------
// 2. The untouched databases are backed up and copied (backup thread)

void VdUpgradeInstallPage::startBackupWorker(int mode, const QString& mainDatabase, const QString& mainBackup,
                                             const QString& filesDatabase, const QString& filesBackup,
                                             void (VdUpgradeInstallPage::*next)())
{
    // Serves three passes: backup of the originals, restore into the copies, backup of the
    // converted copies. The first path of a pair is the database and the second its backup in both
    // modes, so a restore reads the second and writes the first.
    auto worker = std::make_unique<VdBackupWorker>(VdBackupMode(mode), m_server, true);
    worker->setDataDbInformation(mainDatabase, mainBackup);
    worker->setFilesDbInformation(filesDatabase, filesBackup);
    worker->setLoginData(QStringLiteral("SYSDBA"), m_settings->databasePassword(), QStringLiteral("NONE"));
    // With the page as context the function runs on the page's thread, not the worker's. The
    // worker has to be finished before the next step, because that step may start another one in
    // the same m_backup.
    connect(worker.get(), &VdBackupWorker::finished, this, [this, next](int) {
        m_backup.finish();
        if (isAborted())
            return;
        (this->*next)();
    });
    connect(worker.get(), &VdBackupWorker::failed, this, &VdUpgradeInstallPage::backupFailed);
    connect(
        worker.get(), &VdBackupWorker::logMessage, this, [this](const QString& line) { relayLine(line); },
        Qt::DirectConnection);
    m_backup.start(std::move(worker), &VdBackupWorker::execute);
}

void VdUpgradeInstallPage::backUpOriginals()
{
    m_stage = Stage::SafetyBackup;
    // From here on fail() and the destructor find a safety net and put the old installation back
    // instead of merely starting its services.
    m_safety = std::make_unique<VdUpgradeSafetyNet>(m_settings);
    if (!m_safety->begin(m_mainDatabasePath, m_filesDatabasePath)) {
        fail(m_safety->error());
        return;
    }
    asyncDisplayInfo(tr("Back up the databases before the conversion..."), VdOutputPlain);
    const auto& main = m_safety->main();
    const auto& files = m_safety->files();
    startBackupWorker(VdBackupModeBackup, main.path, main.backup, files.path, files.backup,
                      &VdUpgradeInstallPage::restoreWorkCopies);
}

void VdUpgradeInstallPage::restoreWorkCopies()
{
    // Restoring the backups proves them and gives the copies to convert.
    asyncDisplayInfo(tr("Check the backups and make the copies to convert..."), VdOutputPlain);
    const auto& main = m_safety->main();
    const auto& files = m_safety->files();
    // The restore writes to the copy names, so the originals stay as they are and can be compared
    // later.
    startBackupWorker(VdBackupModeRestore, main.copy, main.backup, files.copy, files.backup,
                      &VdUpgradeInstallPage::convertDatabaseToUtf8);
}

// ---------------------------------------------------------------------------
// 3. and 4. Conversion of the copies and their comparison with the originals

void VdUpgradeInstallPage::convertDatabaseToUtf8()
{
    m_stage = Stage::Converting;
    // The phase changes before the work begins, so that it matches the work when something fails.
    // A phase that cannot be set ends the chain.
    if (!m_safety->setPhase(VdUpgradeSafetyNet::Converting)) {
        fail(m_safety->error());
        return;
    }
    asyncDisplayInfo(tr("Converting Data1.fdb to UTF-8..."), VdOutputPlain);

    // The previous server's folder: its client library serves the conversion.
    auto converter = std::make_unique<VdUTF8DatabaseConverter>(m_settings->firebirdPath());
    converter->setPassword(m_settings->databasePassword());
    connect(converter.get(), &VdUTF8DatabaseConverter::failed, this, &VdUpgradeInstallPage::convertFailed);
    connect(converter.get(), &VdUTF8DatabaseConverter::convertFinished, this, [this] {
        // Destroys the converter, whose destructor puts PATH back, before the verifier starts its
        // own work on the databases.
        m_conversion.finish();
        if (!isAborted())
            verifyConversion();
    });
    connect(
        converter.get(), &VdUTF8DatabaseConverter::info, this, [this](const QString& line) { relayLine(line); },
        Qt::DirectConnection);
    converter->setMode(VdUTF8DatabaseConverter::ConvertMode);
    converter->setServer(m_server);
    // Just the copies are handed over; the originals are needed unconverted by verifyConversion()
    // and by a possible putBack().
    converter->addDatabase(m_safety->main().copy);
    converter->addDatabase(m_safety->files().copy);
    m_conversion.start(std::move(converter), &VdUTF8DatabaseConverter::execute);
}

void VdUpgradeInstallPage::verifyConversion()
{
    m_stage = Stage::Verifying;
    if (!m_safety->setPhase(VdUpgradeSafetyNet::Verifying)) {
        fail(m_safety->error());
        return;
    }
    auto verifier = std::make_unique<VdUpgradeVerifier>(m_server, m_settings->databasePassword());
    // Pairs each original with its converted copy, so the comparison has the old and the new state
    // of the same database.
    for (const auto* database : {&m_safety->main(), &m_safety->files()})
        verifier->addPair(database->path, database->copy);
    connect(verifier.get(), &VdUpgradeVerifier::failed, this, [this](const QString& text) {
        fail(QStringLiteral("%1\r\n\r\n%2").arg(text, tr("Please contact our service team to solve the problem.")));
    });
    connect(verifier.get(), &VdUpgradeVerifier::finished, this, [this] {
        m_verification.finish();
        if (!isAborted())
            createBackupAfterConverting();
    });
    connect(
        verifier.get(), &VdUpgradeVerifier::info, this, [this](const QString& line) { relayLine(line); },
        Qt::DirectConnection);
    m_verification.start(std::move(verifier), &VdUpgradeVerifier::execute);
}

void VdUpgradeInstallPage::convertFailed(const QString& text)
{
    fail(QStringLiteral("%1\r\n\r\n%2").arg(text, tr("Please contact our service team to solve the problem.")));
}

// ---------------------------------------------------------------------------
// 3. Backup of the converted databases (backup thread)

void VdUpgradeInstallPage::createBackupAfterConverting()
{
    // m_safety is dereferenced below, and fail() resets it; a call that arrives after a failure
    // ends here.
    if (isAborted() || !m_safety)
        return;
    m_stage = Stage::BackingUp;
    if (!m_safety->setPhase(VdUpgradeSafetyNet::BackingUpConverted)) {
        fail(m_safety->error());
        return;
    }
    asyncDisplayInfo(tr("Create backup after convert to UTF-8..."), VdOutputPlain);

    // The backups go to the temporary folder if there is one, otherwise beside the originals. With
    // "D:\Temp" as that folder, "C:\Data\Data1.fdb" gives the base "D:\Temp\Data1.fdb", from which
    // the backup name is made with "utf8".
    QString mainBase = m_mainDatabasePath;
    QString filesBase = m_filesDatabasePath;
    const QString temporary = m_settings->temporaryPath();
    if (!temporary.isEmpty()) {
        mainBase = WinPath::join(temporary, WinPath::fileName(m_mainDatabasePath));
        filesBase = WinPath::join(temporary, WinPath::fileName(m_filesDatabasePath));
    }
    const QString mainBackup = VdBackupHelper::makeBackupFileName(mainBase, QStringLiteral("utf8"));
    const QString filesBackup = VdBackupHelper::makeBackupFileName(filesBase, QStringLiteral("utf8"));
    // VdUpdaterBackupPage takes these settings as the sources of its restore, which is how the
    // converted data reaches the new installation.
    m_settings->setMainDatabaseBackupFile(mainBackup);
    m_settings->setFilesDatabaseBackupFile(filesBackup);
    // The worker ends with finished() only when both backups were written.
    startBackupWorker(VdBackupModeBackup, m_safety->main().copy, mainBackup, m_safety->files().copy, filesBackup,
                      &VdUpgradeInstallPage::removeOldInstallationAndInstall);
}

void VdUpgradeInstallPage::backupFailed(const QString& text)
{
    fail(text);
}

void VdUpgradeInstallPage::backupSuccessfulFinished(int result)
{
    Q_UNUSED(result);
    m_backup.finish();
    if (!isAborted())
        removeOldInstallationAndInstall();
}

// The point of no return. The phase is set before the first removal, because fail() and the
// destructor judge by it whether putting back is still possible.
void VdUpgradeInstallPage::removeOldInstallationAndInstall()
{
    // From here on the old installation is taken apart.
    if (!m_safety->setPhase(VdUpgradeSafetyNet::Dismantling)) {
        fail(m_safety->error());
        return;
    }
    m_stage = Stage::Installing;
    // The old services go now; the new version starts its own.
    m_settings->forgetStoppedServices();
    removeOldInstallation();
    // The safety net is kept here; the destructor finds the dismantling phase and drops its state
    // without trying to put anything back.
    if (isAborted()) {
        m_stage = Stage::Failed;
        return;
    }
    removeOldFirebirdServer();
    installNewVersion();
}

// ---------------------------------------------------------------------------
// 4. The old installation goes (GUI thread)

void VdUpgradeInstallPage::removeOldInstallation()
{
    // The services come first: if they cannot be unregistered and the run is aborted, the registry
    // entries and links are still there.
    unregisterServices(VdErrorCritical);
    if (isAborted())
        return;
    removeRegistryEntries(m_installLog);
    deleteFileLinks(m_installLog);
}

void VdUpgradeInstallPage::removeOldFirebirdServer()
{
    // The log was needed until now to remove registry entries and links. It is emptied before the
    // steps of the new version get it.
    if (m_installLog)
        m_installLog->clear();
    // Still the folder of the old server; installNewVersion() points the setting to the new one
    // afterwards. An empty folder means there is no server to remove.
    const QString folder = m_settings->firebirdPath();
    if (folder.isEmpty())
        return;
    asyncDisplayInfo(tr("Old Firebird server"), VdOutputUninstall);
    VdFirebirdSteps(this, m_settings, m_installLog).removeInstance(folder, m_settings->firebirdInstanceName());
    // Deleted after the instance has been removed, since Windows does not delete the program file
    // of a running server. A folder that stays behind is just a warning, as the new server gets
    // its own folder under the program path.
    if (!deleteDirectory(folder)) {
        asyncError(tr("The Firebird folder can't be deleted by this wizard! Please delete the folder '%1' with "
                      "content. You can continue this installation regardless.")
                       .arg(folder),
                   VdErrorWarning);
    }
}

// ---------------------------------------------------------------------------
// 5. to 7. The new version

void VdUpgradeInstallPage::installNewVersion()
{
    // The old version is gone by now, so the failures below set the stage and return without
    // trying to bring anything back.
    m_extractor.setMode(VdFileExtractor::UpgradeInstallation);
    if (m_extractor.openArchiveFile() != 0) {
        m_extractor.closeArchiveFile();
        m_stage = Stage::Failed;
        return;
    }
    if (extractArchiveParts() != 0 || isAborted()) {
        m_stage = Stage::Failed;
        return;
    }
    // The program the uninstall entry names is this setup program, not the
    // archives' file of that name.
    VdRegistrationSteps(this, m_settings, m_installLog).installUninstaller();

    // These settings replace those of the old server and must not move ahead of
    // removeOldFirebirdServer(), which reads the old folder and instance name. The ports are set
    // up here because unifyDatabasePorts() writes the service port into the configuration files,
    // and the computer name is needed for the connection string of the files database.
    m_settings->setInstallFirebird(true);
    m_settings->setFirebirdPath(WinPath::join(m_settings->programPath(), QStringLiteral("Firebird")));
    m_settings->initFirebirdPorts();
    if (m_settings->computerName().isEmpty())
        m_settings->readComputerName();

    QCoreApplication::processEvents();
    // The server is appended ahead of the configuration, whose steps refer to its port and
    // databases. Failures inside the steps show up here through isAborted() after exec().
    m_runner.append([this] { runStep("installFirebird", [this] { installFirebird(); }); });
    m_runner.append([this] { upgradeConfigAndRegistration(); });
    m_runner.exec();
    QCoreApplication::processEvents();
    if (isAborted()) {
        m_stage = Stage::Failed;
        return;
    }

    registerApplication();
    asyncSetProgressDone();
    if (m_safety) {
        // finish() drops the saved state, and reset() keeps the destructor from dealing with it
        // once more.
        m_safety->finish();
        m_safety.reset();
    }
    // Set before the next page is triggered, so that coming back finds Done in enterPage() and
    // merely offers Next.
    m_stage = Stage::Done;
    Q_EMIT triggerRenameNextButton(NextButtonNext);
    Q_EMIT triggerNextPage();
}

void VdUpgradeInstallPage::upgradeConfigAndRegistration()
{
    // The functions below capture this local by reference, which holds as long as runStep() calls
    // them before it returns.
    const QString program = m_settings->programPath();
    asyncDisplayInfo(tr("Update config settings"), VdOutputPlain);
    runStep("unifyDatabasePorts", [this, &program] {
        // The two results are not looked at: a file that cannot be changed has given its own
        // warning, and the other one is still updated.
        unifyDatabasePorts(WinPath::join(program, QStringLiteral("Workstation.ini")));
        unifyDatabasePorts(WinPath::join(program, QStringLiteral("WorkstationDemo.ini")));
    });
    runStep("writeMobileAgentEntries", [this] { writeMobileAgentEntries(); });
    runStep("writeTextControlServerEntries", [this] { writeTextControlServerEntries(); });

    const QString filesDatabase = m_settings->databaseConnectionString(
        m_settings->computerName(), m_settings->databasePath() + QStringLiteral("\\Data\\Files.fdb"));
    announce("registerFileExtentions", tr("File extensions"), VdOutputUpdate);
    runStep("registerFileExtentions", [this, &program, &filesDatabase] { registerFileExtentions(program, filesDatabase); });

    runStep("configureDatabaseTool", [this] { configureDatabaseTool(); });
    runStep("registerServices", [this] { registerServices(false); });
    runStep("registerServicesToWindows", [this] { registerServicesToWindows(); });
    runStep("registerWorkstation", [this] { registerWorkstation(tr("Registering")); });
    runStep("detectSizeOfProgramAndSetToInstallLog", [this, &program] { detectSizeOfProgramAndSetToInstallLog(program); });
    runStep("createCommonDataFolder", [this] { createCommonDataFolder(); });
    runStep("writeUninstallInformations", [this] { writeUninstallInformations(); });
    runStep("updateVersionGuid", [this] { updateVersionGuid(); });
    runStep("updateUserProfiles", [this] { updateUserProfiles(); });
    runStep("createFileLinks", [this, &program] { createFileLinks(program); });
}

// ---------------------------------------------------------------------------
// Sub-steps of the configuration (worker thread)

bool VdUpgradeInstallPage::unifyDatabasePorts(const QString& iniPath)
{
    // Writes the port of the new server into both database entries and keeps their hosts and
    // paths. With port 3051, "pc/3050:C:\Data\Data1.fdb" becomes "pc/3051:C:\Data\Data1.fdb".
    // Problems are warnings, because the user can correct the file by hand.
    const int port = m_settings->firebirdServicePort();
    VdValdorinConfigFile config;
    if (!config.open(iniPath)) {
        asyncError(tr("'%1' can't be opened by this wizard! Please change the database ports manually to '%2'. "
                      "And continue this the upgrade by clicking 'continue'.")
                       .arg(iniPath)
                       .arg(port),
                   VdErrorWarning);
        return true;
    }
    QString mainPath = config.mainDbPath();
    const QString mainHost = splitServerAndPath(mainPath);
    QString filesPath = config.filesDbPath();
    const QString filesHost = splitServerAndPath(filesPath);
    const int mainPort = portOfHost(mainHost);
    const int filesPort = portOfHost(filesHost);
    // A host without a port counts as 0, so "pc" beside "pc/3050" also brings this warning. It
    // just informs; the entries are changed below in any case.
    if (mainPort != filesPort) {
        asyncError(tr("Your databases in '%1' uses different ports and firebird servers. This wizard sets both to "
                      "the same port '%2' for the new firebird server! Please continue this the upgrade by clicking "
                      "'continue'.")
                       .arg(iniPath)
                       .arg(port),
                   VdErrorWarning);
    }
    // Both entries already name the new port, so the file is not written. An entry without a port
    // reads as 0 and therefore gets one.
    if (mainPort == port && filesPort == port)
        return true;

    // An entry the file does not have stays missing: a host without a
    // database would name nothing.
    auto write = [&](const QString& key, const QString& host, const QString& path) {
        return path.isEmpty()
               || WriteIniProfileString(kDirectories, key, QStringLiteral("%1:%2").arg(hostWithPort(host, port), path),
                                        iniPath);
    };
    // A missing entry counts as written. If writing the main entry fails, the files entry is not
    // tried, and one warning covers both.
    const bool written = write(kDocuments, mainHost, mainPath) && write(kFiles, filesHost, filesPath);
    if (!written) {
        asyncError(tr("By updating your config file '%1' occurred an error! Please change the database ports manually "
                      "to '%2'. And continue this the upgrade by clicking 'continue'.")
                       .arg(iniPath)
                       .arg(port),
                   VdErrorWarning);
    }
    return written;
}

void VdUpgradeInstallPage::writeIniEntries(const QString& file, const QString& section,
                                           const QList<QPair<QString, QString>>& values, const QString& failureText)
{
    bool written = true;
    // The call stands before the && on purpose: with the operands swapped, the first failure would
    // keep the remaining values from being written.
    for (const auto& [key, value] : values)
        written = WriteIniProfileString(section, key, value, file) && written;
    // failureText needs the markers %1 for the file and %2 for the system message. Both are filled
    // in one go, so a percent sign in the file name is not taken for a marker.
    if (!written)
        asyncError(failureText.arg(file, WinFileSystem::lastError()), VdErrorWarning);
}

void VdUpgradeInstallPage::writeMobileAgentEntries()
{
    int data = 0;
    int demo = 0;
    // Yields two ports, one for the normal configuration and one for the demo, so that each file
    // below gets its own.
    calcMobileAgentPorts(data, demo);
    const QString failure = tr("An error occurred by updating the config file '%1' to the new entries needed for the "
                               "Valdorin Mobile Agent!\n\nSystem message: %2");
    const QString program = m_settings->programPath();
    for (const auto& [file, port] : {qMakePair(QStringLiteral("Workstation.ini"), data),
                                     qMakePair(QStringLiteral("WorkstationDemo.ini"), demo)}) {
        writeIniEntries(WinPath::join(program, file), QStringLiteral("MobileAgent"),
                        {{QStringLiteral("ServerPort"), QString::number(port)}, {QStringLiteral("ServerIP"), kLocalhost}},
                        failure);
    }
}

void VdUpgradeInstallPage::writeTextControlServerEntries()
{
    int dataClient = 0;
    int dataWorker = 0;
    int demoClient = 0;
    int demoWorker = 0;
    // The "Demo" search starts at the port after the "Data" worker port.
    const int skipped = calcTextControlServerPort(dataClient, dataWorker, 0);
    // If the first search returned 5001, for example, this one starts at 5002, which keeps the
    // demo ports apart from those found before.
    calcTextControlServerPort(demoClient, demoWorker, skipped + 1);
    const QString failure = tr("An error occurred by updating the config file '%1' to the new entries needed for the "
                               "Valdorin TextControl Server!\n\nSystem message: %2");
    const QString program = m_settings->programPath();
    // Ties a configuration file to its two ports, so that the loop below cannot mix the normal and
    // the demo values.
    struct Entry
    {
        QString file;
        int client;
        int worker;
    };
    for (const Entry& entry : {Entry{QStringLiteral("Workstation.ini"), dataClient, dataWorker},
                               Entry{QStringLiteral("WorkstationDemo.ini"), demoClient, demoWorker}}) {
        writeIniEntries(WinPath::join(program, entry.file), QStringLiteral("TextControlServer"),
                        {{QStringLiteral("ClientServerPort"), QString::number(entry.client)},
                         {QStringLiteral("ClientServerIP"), kLocalhost},
                         {QStringLiteral("WorkerServerPort"), QString::number(entry.worker)}},
                        failure);
    }
}

void VdUpgradeInstallPage::updateUserProfiles()
{
    asyncAppendDetail(tr("Update user profiles..."));
    // Exceptions end here as warnings: the new version is already installed, and profiles that
    // could not be updated must not keep the file links from being created.
    try {
        // Returns the links that were not followed while copying; an empty list means there is
        // nothing to report.
        const QStringList links = CopyDefaultUserData(m_settings->appDataPath(), true);
        if (!links.isEmpty())
            asyncError(tr("The default user data was not copied through these links: %1")
                           .arg(links.join(QStringLiteral(", "))),
                       VdErrorWarning);
    } catch (const std::exception& e) {
        asyncError(QString::fromUtf8(e.what()), VdErrorWarning);
    }
}
