#include "VdDInstallPage.h"

#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdMessageBox.h"
#include "VdSettings.h"
#include "VdSystemHelpers.h"
#include "VdUninstallEntryId.h"
#include "VdUninstallSteps.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>

namespace {
constexpr int kCommonAppData = 35;   // CSIDL_COMMON_APPDATA
}

VdDInstallPage::VdDInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                               VdInstallLog* installLog, const QString& title, const QString& subTitle,
                               QWidget* parent)
    : VdBaseProcessPage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
}

VdDInstallPage::~VdDInstallPage() = default;

bool VdDInstallPage::validatePage() { return true; }

void VdDInstallPage::retranslate()
{
    retranslateHeader();
    updateDetailButtonText();
}

QString VdDInstallPage::installationId() const
{
    return VdUninstallEntryId::of(m_settings, m_installLog);
}

bool VdDInstallPage::isOwnEntryName(const QString& id) const
{
    return VdUninstallEntryId::isOwnEntryName(id, m_settings->applicationName());
}

// ---------------------------------------------------------------------------
// The run (GUI thread)

void VdDInstallPage::enterPage()
{
    if (!m_settings)
        return;
    QCoreApplication::processEvents();
    Q_EMIT triggeredEnabledCloseMenue(true);
    asyncSetDetailsVisible(m_detailsVisible);
    Q_EMIT changeNextButton(false);
    Q_EMIT changeCancelButton(false);
    Q_EMIT changeBackButton(false);
    asyncSetProgressNonMeasurable();

    if (!readInstallationInfo())
        return;

    const bool workstation = m_settings->setupType() == VdSetupWorkstationUninstall;
    if (!workstation)
        m_runner.append([this] { unregisterServices(VdErrorWarning); });
    m_runner.append([this] { unregisterTextControl(); });
    if (!workstation)
        m_runner.append([this] { stopAndRemoveFirebirdService(); });
    m_runner.append([this] { removeInstalledFiles(); });
    m_runner.append([this] { removeRecordedRegistryEntries(); });
    if (!m_runner.exec())
        asyncError(m_runner.lastError(), VdErrorWarning);

    asyncSetProgressDone();
    Q_EMIT triggerNextPage();
}

void VdDInstallPage::failRead(const QString& message)
{
    VdCritical(this, message, QMessageBox::Ok, QMessageBox::Ok);
    Q_EMIT abortInstallation();
}

bool VdDInstallPage::readInstallationInfo()
{
    const QString id = installationId();
    // Only an entry of this product is read: any other name would let the
    // run remove what another program recorded.
    const QString refusal = VdUninstallEntryId::refusal(id, m_settings->applicationName());
    if (!refusal.isEmpty()) {
        failRead(refusal);
        return false;
    }
    m_installLog->setSetupType(m_settings->setupType());
    m_installLog->setIsServer(m_settings->isServer());
    if (!VdInstallLogRegistryReader().read(id, m_installLog)) {
        qCWarning(lcVdEngine) << "The uninstall entry" << id << "could not be read";
        failRead(tr("Failed to read the installation information!"));
        return false;
    }

    // The instance is the one the entry's name tells (the id's check
    // refused a "Suffix" that records another one).
    const int entryInstance = VdInstallLogRegistryReader::instanceOfEntry(id, m_settings->applicationName());

    VdSettings& s = *m_settings;
    s.setAppDataPath(m_installLog->appDataPath());
    s.setProgramPath(m_installLog->programPath());
    s.setDatabasePath(m_installLog->databasePath());
    s.setInstance(entryInstance >= 0 ? entryInstance : m_installLog->suffix().toInt());
    s.setProgramShare(m_installLog->programShare());
    s.setAppDataShare(m_installLog->appDataShare());
    s.setFirebirdPath(m_installLog->firebirdPath());
    // Exactly as recorded: the name may carry a suffix the instance number
    // does not tell.
    s.setFirebirdInstanceName(m_installLog->firebirdInstanceName(), 0, false);
    s.setMailAgentName(m_installLog->mailAgentName());
    s.setFindServerName(m_installLog->findServerName());
    s.setMobileAgentName(m_installLog->mobileAgentName());
    s.setTextControlServerName(m_installLog->textControlServerName());

    // The other installations of the machine: their component is registered
    // again, and their folders are never removed.
    if (s.installations().isEmpty())
        s.findInstallations(s.version(), true, true, false);
    m_guard = VdRemovalGuard(id);
    m_guard.addOwnFolder(s.programPath());
    if (s.setupType() == VdSetupWorkstationUninstall) {
        // The local folder that holds the workstation's program folder.
        m_guard.addOwnFolder(s.workstationBaseFolder());
        const QString share = m_installLog->serverShare();
        m_guard.protectTree(share);
        m_guard.protectTree(UNCPathToPath(share));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Steps (worker thread)

void VdDInstallPage::stopAndRemoveFirebirdService()
{
    // This wrapper and the similar ones below build a short-lived VdUninstallSteps for each call,
    // so they work with m_guard as readInstallationInfo left it.
    VdUninstallSteps(this, m_settings, m_guard).stopAndRemoveFirebirdService();
}

void VdDInstallPage::unregisterTextControl()
{
    VdUninstallSteps(this, m_settings, m_guard).unregisterTextControl();
}

bool VdDInstallPage::removeShares(VdSettings* settings)
{
    return VdUninstallSteps(this, settings, m_guard).removeShares();
}

bool VdDInstallPage::deleteFileList(const QStringList& paths)
{
    return VdUninstallSteps(this, m_settings, m_guard).deleteFileList(paths);
}

void VdDInstallPage::removeEmptyParentDirectory(const QString& path)
{
    VdUninstallSteps(this, m_settings, m_guard).removeEmptyParentDirectory(path);
}

void VdDInstallPage::addUniqueDirectory(const QString& path)
{
    // Cleaning comes before the comparison, so that differing spellings which clean to the same
    // text are listed once.
    const QString native = WinPath::clean(path);
    if (!m_directories.contains(native))
        m_directories << native;
}

bool VdDInstallPage::hasOtherInstallation() const
{
    for (const QString& entry : m_guard.otherEntries())
        if (isOwnEntryName(entry))
            return true;
    return false;
}

void VdDInstallPage::removeRecordedRegistryEntries()
{
    // Keys that another installation records as well (the file types and
    // protocols every installation writes) stay for that installation.
    VdInstallLog own{QString()};
    own.setSourceKey(m_installLog->sourceKey());
    for (const VdInstallLog::RegistryEntry& entry : m_installLog->registryEntries()) {
        if (m_guard.isRegistryKeyShared(entry.path) && VdRemovalGuard::isProductKey(entry.path, m_installLog->sourceKey())) {
            qCInfo(lcVdEngine) << "Registry key" << entry.path << "stays: another installation records it too";
            continue;
        }
        own.addRegistryEntry(entry.path, entry.key, entry.value);
    }
    removeRegistryEntries(&own);
    // The entry the run was started for goes last, also when its own list
    // of keys does not name it.
    removeRegistryEntry(m_installLog->sourceKey());
}

void VdDInstallPage::removeInstalledFiles()
{
    const bool workstation = m_settings->setupType() == VdSetupWorkstationUninstall;
    // The maker's common data folder serves every installation of the suite:
    // it goes with the last one.
    QString common;
    QuerySpecialFolderPath(common, kCommonAppData);
    const QString commonData = WinPath::isAbsolute(common) ? WinPath::join(common, QStringLiteral("Valdorin")) : QString();
    QStringList links;
    bool commonDataRecorded = false;
    for (const QString& link : m_installLog->fileLinks()) {
        if (!commonData.isEmpty() && WinPath::same(link, commonData)) {
            commonDataRecorded = true;
            continue;
        }
        links << link;
    }
    deleteFileList(links);

    addUniqueDirectory(m_settings->programPath());
    // A workstation keeps nothing but its program folder; its data lies on
    // the server.
    if (!workstation && m_settings->installType() == VdUninstallAll) {
        addUniqueDirectory(m_settings->appDataPath());
        addUniqueDirectory(m_settings->databasePath());
    }
    if (!workstation)
        removeShares(m_settings);

    VdUninstallSteps steps(this, m_settings, m_guard);
    for (const QString& folder : std::as_const(m_directories)) {
        if (folder.isEmpty())
            continue;
        steps.removeFolder(folder);
        if (!workstation)
            steps.removeEmptyParentDirectory(folder);
    }
    // The common data folder goes with the last installation of the suite:
    // with what it holds when this installation recorded it, else when it
    // is empty (an installation removed before had recorded it).
    if (commonData.isEmpty() || hasOtherInstallation() || !WinFileSystem::isDirectory(commonData))
        return;
    if (commonDataRecorded)
        steps.removeFolder(commonData);
    else if (WinFileSystem::entries(commonData, WinFileSystem::All, true).isEmpty() && !WinFileSystem::removeDirectory(commonData))
        qCWarning(lcVdEngine) << "The common data folder" << commonData << "stays:" << WinFileSystem::lastError();
}
