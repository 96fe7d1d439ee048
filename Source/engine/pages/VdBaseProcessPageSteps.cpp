// The Windows integration steps of the process pages, each carried out by
// the step class of its concern.

#include "VdBaseProcessPage.h"

#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdFileLinkFunctions.h"
#include "VdFirebirdSteps.h"
#include "VdPermissionSteps.h"
#include "VdRegistrationSteps.h"
#include "VdServiceSteps.h"
#include "VdShellLinks.h"
#include "VdShellRegistration.h"

#include <QSet>

// ---------------------------------------------------------------------------
// Shared Windows integration steps not part of this build

void VdBaseProcessPage::stepNotBuilt(const char* step)
{
    // Only the debug category receives this text; neither the detail log nor the current-action
    // line does. As a static member it has no page to report to.
    qCDebug(lcVdEngine) << "Step" << step << "is not part of this build; nothing was changed.";
}

// The set is empty, so this base version answers true for whatever name it is given, and
// announce() holds back no line on its account. A subclass can override it to exclude steps of its
// own.
bool VdBaseProcessPage::hasStep(const char* step) const
{
    // Built once on the first call and only read afterwards, so tasks on worker threads may ask at
    // the same time. QByteArray keys compare the characters of a name, not the address of the
    // literal.
    static const QSet<QByteArray> notBuilt = {};
    return !notBuilt.contains(QByteArray(step));
}

// The step object is a temporary that is gone when the statement ends. What one step leaves for a
// later one must therefore live in the settings, the installation log or the system, not in the
// step object. The page passes itself as the sink for progress lines and errors.
void VdBaseProcessPage::installFirebird() { VdFirebirdSteps(this, m_settings, m_installLog).installFirebird(); }
bool VdBaseProcessPage::installVcRuntime(const QString& folder)
{
    // An exception is not caught here; it reaches the caller, and inside runStep it becomes a
    // warning.
    return VdFirebirdSteps(this, m_settings, m_installLog).installVcRuntime(folder);
}
void VdBaseProcessPage::updateFirebirdFiles() { VdFirebirdSteps(this, m_settings, m_installLog).updateFirebirdFiles(); }
void VdBaseProcessPage::writeUninstallInformations()
{
    VdFirebirdSteps(this, m_settings, m_installLog).writeUninstallInformations();
}
void VdBaseProcessPage::registerServices(bool flag) { VdServiceSteps(this, m_settings, m_installLog).registerServices(flag); }
void VdBaseProcessPage::registerTextControlServer(bool flag)
{
    VdServiceSteps(this, m_settings, m_installLog).registerTextControlServer(flag);
}
void VdBaseProcessPage::registerMobileAgent(bool flag)
{
    VdServiceSteps(this, m_settings, m_installLog).registerMobileAgent(flag);
}
void VdBaseProcessPage::unregisterServices(VdErrorLevel level)
{
    // The level is passed on unchanged. Its default belongs to the declaration in the header, so a
    // call through this class uses that one even when a subclass overrides the method.
    VdServiceSteps(this, m_settings, m_installLog).unregisterServices(level);
}
void VdBaseProcessPage::registerServicesToWindows() { VdServiceSteps(this, m_settings, m_installLog).registerServicesToWindows(); }
void VdBaseProcessPage::registerEventLogSource(const QString& source, const QString& executable,
                                               const QString& programPath, VdInstallLog* log)
{
    // Two logs are in play: the step object holds the page's own, while the call names the log
    // given by the caller, which may be a different one.
    VdServiceSteps(this, m_settings, m_installLog).registerEventLogSource(source, executable, programPath, log);
}
void VdBaseProcessPage::calcMobileAgentPorts(int& first, int& second)
{
    // Both ports are references to the caller's variables, so the step can deliver its results
    // there.
    VdServiceSteps(this, m_settings, m_installLog).calcMobileAgentPorts(first, second);
}

int VdBaseProcessPage::calcTextControlServerPort(int& first, int& second, int offset)
{
    return VdServiceSteps(this, m_settings, m_installLog).calcTextControlServerPort(first, second, offset);
}
bool VdBaseProcessPage::startServices()
{
    // Announced before the work, so that the line is already on its way to the display while the
    // base class is busy. The announcement has no influence on the result.
    VdServiceSteps(this, m_settings, m_installLog).announceStart();
    // The qualified name is needed: an unqualified call would be dispatched back to this override
    // and never end.
    return VdBasePage::startServices();
}
bool VdBaseProcessPage::stopServices()
{
    // Same order as in startServices: first the announcement, then the base class, whose result
    // alone is returned.
    VdServiceSteps(this, m_settings, m_installLog).announceStop();
    return VdBasePage::stopServices();
}

void VdBaseProcessPage::registerTxTextControl(const QString& folder)
{
    // This step class takes no settings; what it needs from the caller comes in as arguments.
    VdShellRegistration(this, m_installLog).registerTxTextControl(folder);
}
void VdBaseProcessPage::registerFileExtentions(const QString& programPath, const QString& filesDatabase)
{
    VdShellRegistration(this, m_installLog).registerFileExtentions(programPath, filesDatabase);
}
void VdBaseProcessPage::createFileLinks(const QString& programPath)
{
    VdShellLinks(this, m_settings, m_installLog).createFileLinks(programPath);
}
bool VdBaseProcessPage::createFileLinkAndRepaint(const QString& target, const QString& link, const QString& workingFolder,
                                                 int icon, const QString& arguments, const QString& text)
{
    // The order of the arguments differs: here the working folder is third and the icon fourth,
    // while CreateFileLink takes the icon third and the folder fourth.
    return CreateFileLink(target, link, icon, workingFolder, arguments, text);
}
QString VdBaseProcessPage::workstationIniArgument(const QString& programPath) const
{
    // The step class is given a non-const page, as in the other steps, but this method is const;
    // the cast bridges that.
    return VdShellLinks(const_cast<VdBaseProcessPage*>(this), m_settings, m_installLog).workstationIniArgument(programPath);
}
void VdBaseProcessPage::deleteFileLinks(VdInstallLog* log) { VdShellLinks(this, m_settings, m_installLog).deleteFileLinks(log); }
void VdBaseProcessPage::detectSizeOfProgramAndSetToInstallLog(const QString& folder)
{
    VdShellRegistration(this, m_installLog).detectSizeOfProgramAndSetToInstallLog(folder);
}
void VdBaseProcessPage::registerApplication() { VdRegistrationSteps(this, m_settings, m_installLog).registerApplication(); }
void VdBaseProcessPage::configureDatabaseTool() { VdRegistrationSteps(this, m_settings, m_installLog).configureDatabaseTool(); }
QString VdBaseProcessPage::writeDatabaseToolServer(const QString& prefix)
{
    return VdRegistrationSteps(this, m_settings, m_installLog).writeDatabaseToolServer(prefix);
}
void VdBaseProcessPage::registerWorkstation(const QString& word)
{
    VdRegistrationSteps(this, m_settings, m_installLog).registerWorkstation(word);
}
void VdBaseProcessPage::removeRegistryEntries(VdInstallLog* log)
{
    VdRegistrationSteps(this, m_settings, m_installLog).removeRegistryEntries(log);
}
// Called on the class itself, so it needs no page, settings or installation log.
void VdBaseProcessPage::removeRegistryEntry(const QString& entry) { VdRegistrationSteps::removeRegistryEntry(entry); }
void VdBaseProcessPage::createCommonDataFolder() { VdRegistrationSteps(this, m_settings, m_installLog).createCommonDataFolder(); }
void VdBaseProcessPage::updateVersionGuid() { VdRegistrationSteps(this, m_settings, m_installLog).updateVersionGuid(); }

bool VdBaseProcessPage::setFolderPermissions(const QString& folder, int sidIndex, int flags, int inheritance,
                                             bool replace)
{
    // Page and settings go in as references here, not as pointers, so m_settings must be set
    // before this is called; the log is still passed as a pointer.
    return VdPermissionSteps(*this, *m_settings, m_installLog)
        .setFolderPermissions(folder, sidIndex, flags, inheritance, replace);
}
