/*
 * Undoes what an installation left on the machine, one independent step per method: its Firebird
 * services, the registered text-control component, the shares, and recorded links and folders.
 * Each step first checks that what it is about to remove really belongs to this installation, and
 * leaves it with a warning when it does not. Folder removals run through removeFolder(), which
 * asks the guard once for the top folder and then lets removeTreeAtReboot() work down the tree,
 * collecting what has to wait for a restart. The steps share only the sink, the settings and the
 * guard, and report problems through the sink or the log.
 */
#include "VdUninstallSteps.h"

#include "VdEngineLogging.h"
#include "VdFirebirdSteps.h"
#include "VdNetworkShares.h"
#include "VdRemovalGuard.h"
#include "VdSettings.h"
#include "VdShellRegistration.h"
#include "VdStepSink.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinShares.h"

#include <QDir>

#include <exception>

namespace {

// Parent of the entries searched for other installations that name the same Firebird instance.
const QString kUninstallKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// Whether another entry of the uninstall key records the Firebird instance.
bool instanceRecordedElsewhere(const QString& instance, const QString& ownEntry)
{
    for (const QString& entry : WinRegistry::subKeys(kUninstallKey)) {
        // Registry key names ignore case, so the own entry has to be recognised in any spelling;
        // otherwise the installation would count as its own second user.
        if (entry.compare(ownEntry, Qt::CaseInsensitive) == 0)
            continue;
        // An entry without this value belongs to a program that records no Firebird instance and
        // is passed over.
        const auto value = WinRegistry::value(kUninstallKey + QLatin1Char('\\') + entry, QStringLiteral("FirebirdInstanceName"));
        if (value && value->data.toString().compare(instance, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The backslash added to the folder makes the comparison stop at a name's end: "C:\FB25\bin\x.exe"
// is not below "C:\FB2", though the plain text starts the same. The folder itself does not count
// as below itself.
bool isBelow(const QString& path, const QString& folder)
{
    const QString f = WinPath::clean(folder) + QLatin1Char('\\');
    return WinPath::clean(path).startsWith(f, Qt::CaseInsensitive);
}

} // namespace

// Nothing is copied or owned: the sink, the settings and the guard, which is kept as a reference,
// must outlive this object.
VdUninstallSteps::VdUninstallSteps(VdStepSink* sink, VdSettings* settings, const VdRemovalGuard& guard)
    : m_sink(sink)
    , m_settings(settings)
    , m_guard(guard)
{
}

// Without noquote() the stream would put the text in quotation marks and double the backslashes of
// its paths.
void VdUninstallSteps::logWarning(const QString& text)
{
    qCWarning(lcVdEngine).noquote() << text;
}

// ---------------------------------------------------------------------------
// Firebird server instance

void VdUninstallSteps::stopAndRemoveFirebirdService()
{
    m_sink->asyncDisplayInfo(tr("Stop: Firebird-Server"), VdOutputPlain);
    const QString instance = m_settings->firebirdInstanceName();
    const QString folder = m_settings->firebirdPath();
    // Has to equal the name of this installation's key below the uninstall key, as it is what gets
    // left out of the search for other users of the instance.
    const QString ownEntry = m_settings->applicationName() + m_settings->instanceDisplaySuffix();

    QString refusal;
    // Tested first because the later checks build on both values: an empty instance would leave
    // the bare names "FirebirdGuardian" and "FirebirdServer", which may be an unrelated server's.
    if (instance.trimmed().isEmpty() || !WinPath::isAbsolute(folder)) {
        refusal = tr("No Firebird server instance is recorded for this installation; no Firebird server was removed.");
    } else if (instanceRecordedElsewhere(instance, ownEntry)) {
        refusal = tr("The Firebird server instance '%1' is used by another installation as well and was not removed.").arg(instance);
    } else {
        // The instance's services must run from this installation's folder:
        // a recorded name alone could name somebody else's server.
        for (const QString& service : {QStringLiteral("FirebirdGuardian") + instance, QStringLiteral("FirebirdServer") + instance}) {
            // A service that is not installed passes, so an instance that is already half removed
            // can still be cleaned up. The image path is a command line, hence the program is
            // taken out of it before the folders are compared.
            if (WinServices::isInstalled(service) && !isBelow(VdRemovalGuard::imageProgram(WinServices::imagePath(service)), folder)) {
                refusal = tr("The Firebird service '%1' does not run from the folder '%2' and was not removed.").arg(service, folder);
                break;
            }
        }
    }
    // Nothing has been changed up to this point; a refusal leaves the services and the environment
    // variable as they were.
    if (!refusal.isEmpty()) {
        m_sink->asyncError(refusal, VdErrorWarning);
        return;
    }

    WinEnvironment::remove(QStringLiteral("FIREBIRD"));
    const QString installer = VdFirebirdSteps::serviceInstaller(folder);
    // The stop comes before the removal because Windows keeps a deleted service that is still
    // running listed until it ends, and the check below would then report it as left over.
    WinProcess::execute(installer, {QStringLiteral("stop"), QStringLiteral("-n"), instance});
    m_sink->asyncDisplayInfo(tr("Firebird-Server"), VdOutputUninstall);
    WinProcess::execute(installer, {QStringLiteral("r"), QStringLiteral("-n"), instance});

    // The tool's exit code also tells of services that were already gone;
    // what counts is that none is left.
    for (const QString& service : {QStringLiteral("FirebirdGuardian") + instance, QStringLiteral("FirebirdServer") + instance}) {
        if (WinServices::isInstalled(service))
            m_sink->asyncError(tr("The Firebird service '%1' could not be removed.").arg(service), VdErrorWarning);
    }
}

// ---------------------------------------------------------------------------
// Text-control component

void VdUninstallSteps::unregisterTextControl()
{
    // A workstation registered the component from its local copy of the
    // server's program folder, not from its own program folder.
    const QString folder = m_settings->setupType() == VdSetupWorkstationUninstall
                               ? m_settings->workstationBaseFolder() + QStringLiteral("\\Program")
                               : m_settings->programPath();
    const QString component = WinPath::join(folder, QStringLiteral("tx4ole13.ocx"));
    // A full path to an existing file is required, since regsvr32 given a bare name would search
    // for it and could unregister another copy.
    if (WinPath::isAbsolute(component) && WinFileSystem::isFile(component)) {
        const int exitCode = WinProcess::execute(QStringLiteral("regsvr32.exe"),
                                                 {QStringLiteral("/s"), QStringLiteral("/u"), component});
        // Only logged: the uninstallation goes on, and the other installation's component is still
        // registered below.
        if (exitCode != 0)
            qCWarning(lcVdEngine) << "The component" << component << "was not unregistered, exit code" << exitCode;
    }
    // Nothing of the process may keep the program folder open.
    QDir::setCurrent(QDir::tempPath());

    const QList<VdInstallationRecord>& installations = m_settings->installations();
    // A single record is taken to be this installation, so nobody else needs the component.
    if (installations.size() <= 1)
        return;
    for (const VdInstallationRecord& other : installations) {
        // Records without a location cannot be used, and the one with this program folder is the
        // installation being removed.
        if (other.installLocation.isEmpty() || WinPath::same(other.installLocation, m_settings->programPath()))
            continue;
        // The server's share wins where one is recorded; the local install location is the
        // fallback.
        const QString folder = other.serverShare.isEmpty() ? other.installLocation : other.serverShare;
        VdShellRegistration(m_sink, nullptr).registerTxTextControl(folder);
        QDir::setCurrent(QDir::tempPath());
        // One registration is enough, so the first usable record ends the search.
        return;
    }
}

// ---------------------------------------------------------------------------
// Shares

void VdUninstallSteps::deleteShareOf(const QString& name, const QString& folder, bool& allRemoved)
{
    // No name means that this share was never recorded, which counts as nothing left to remove.
    if (name.isEmpty())
        return;
    const QString shared = WinShares::path(name);
    // An empty path does not stop the deletion; only a share known to point at some other folder
    // is kept.
    if (!shared.isEmpty() && !WinPath::same(shared, folder)) {
        m_sink->asyncError(tr("The share '%1' now shares the folder '%2' and was left in place.").arg(name, shared),
                           VdErrorWarning);
        allRemoved = false;
        return;
    }
    // Caught here so that a failure with the program share does not keep removeShares() from
    // trying the data share.
    try {
        deleteShare(name);
    } catch (const std::exception& e) {
        m_sink->asyncError(QString::fromUtf8(e.what()), VdErrorWarning);
        allRemoved = false;
    }
}

bool VdUninstallSteps::removeShares()
{
    m_sink->asyncDisplayInfo(tr("Remove shares..."), VdOutputPlain);
    const VdSetupType type = m_settings->setupType();
    if (type != VdSetupUninstall && type != VdSetupUpgrade)
        return true;
    // deleteShareOf() only ever sets this to false, so a problem with the first share survives a
    // success with the second.
    bool allRemoved = true;
    deleteShareOf(m_settings->programShare(), m_settings->programPath(), allRemoved);
    deleteShareOf(m_settings->appDataShare(), m_settings->appDataPath(), allRemoved);
    return allRemoved;
}

// ---------------------------------------------------------------------------
// Files and folders

bool VdUninstallSteps::deleteFileList(const QStringList& paths)
{
    bool result = true;
    for (const QString& recorded : paths) {
        // The normalized path is what is examined and deleted; the recorded text goes to the guard
        // and into the messages, so the user sees the entry as it was written.
        const QString path = VdRemovalGuard::normalized(recorded);
        if (!WinPath::isAbsolute(path)) {
            logWarning(tr("The recorded link '%1' is no absolute path and was not removed.").arg(recorded));
            result = false;
            continue;
        }
        // A recorded link goes itself, where the folder rules allow it: what it
        // points at is never entered.
        const bool link = WinLinks::isLink(path);
        // A link takes the folder branch whatever it points at, because removeFolder() ends in the
        // code that deletes a link without entering it.
        const bool folder = link || WinFileSystem::isDirectory(path);
        if (!folder && !WinFileSystem::isFile(path))
            continue;   // gone already
        // Only shortcuts and folders of the installation go: a record may
        // name anything.
        const QString refusal = link     ? m_guard.refusal(recorded)
                                : folder ? m_guard.linkFolderRefusal(recorded)
                                         : m_guard.fileRefusal(recorded);
        if (!refusal.isEmpty()) {
            const QString text = tr("The recorded link '%1' was not removed: %2").arg(recorded, refusal);
            logWarning(text);
            m_sink->asyncError(text, VdErrorWarning);
            result = false;
        } else if (folder) {
            // The guard is asked once more inside, by the general folder rule, so a folder must
            // pass both that and the link folder rule.
            result = removeFolder(path);
        } else {
            result = WinFileSystem::removeFile(path);
            // A file held open is handed to the restart, and a successful scheduling counts as a
            // removal.
            if (!result && WinFileSystem::isInUse(path))
                result = WinRebootMoves::schedule(path);
        }
    }
    return result;
}

bool VdUninstallSteps::removeTreeAtReboot(const QString& path, QStringList& scheduled)
{
    // A link (to a folder of anybody's) is removed itself; what it points at
    // is never entered.
    if (WinLinks::isLink(path)) {
        m_sink->asyncDisplayInfo(tr("'%1' is a link: only the link is removed.").arg(path), VdOutputUninstall);
        return WinFileSystem::removeFile(path);
    }
    bool ok = true;
    // The list is shared by the whole recursion, so it may already hold entries from sibling
    // folders. Only growth beyond this count shows that something below this very folder is
    // waiting.
    const int before = scheduled.size();
    for (const QString& name : WinFileSystem::entries(path, WinFileSystem::All, true)) {
        const QString entry = WinPath::join(path, name);
        if (WinFileSystem::isDirectory(entry) || WinLinks::isLink(entry)) {
            // The recursive call stands before "&& ok" so that it runs even after an earlier
            // failure; the other way round, the remaining subfolders would be skipped.
            ok = removeTreeAtReboot(entry, scheduled) && ok;
        } else if (!WinFileSystem::removeFile(entry)) {
            if (WinFileSystem::isInUse(entry) && WinRebootMoves::schedule(entry))
                scheduled << entry;
            else
                ok = false;
        }
    }
    // Windows removes a folder only when it is empty, so this fails as long as anything below is
    // left.
    if (WinFileSystem::removeDirectory(path))
        return ok;
    // Held only by what goes at the reboot: the folder follows its content.
    if (ok && scheduled.size() > before && WinRebootMoves::schedule(path)) {
        // Comes after its content in the list and in the schedule. With only "A\b\x.dll" in use,
        // x.dll is scheduled first, then "A\b", then "A": three entries, and the result is true.
        scheduled << path;
        return true;
    }
    return false;
}

// True also covers a tree whose remains are all scheduled for the restart, and a folder that does
// not exist. The guard judges only this top folder, not each entry below it.
bool VdUninstallSteps::removeFolder(const QString& path)
{
    const QString refusal = m_guard.refusal(path);
    if (!refusal.isEmpty()) {
        const QString text = tr("The folder '%1' was not deleted: %2").arg(path, refusal);
        logWarning(text);
        m_sink->asyncError(text, VdErrorWarning);
        return false;
    }
    // What was checked is what goes: the path as Windows reads it.
    const QString folder = VdRemovalGuard::normalized(path);
    if (!WinFileSystem::exists(folder))
        return true;

    m_sink->asyncDisplayInfo(QCoreApplication::translate("VdBaseProcessPage", "'%1'...").arg(folder), VdOutputUninstall);
    QStringList scheduled;
    const bool ok = removeTreeAtReboot(folder, scheduled);
    // Independent of the result: even a fully scheduled tree gets this warning, as its files stay
    // visible until the restart. The count includes folders as well as files.
    if (!scheduled.isEmpty())
        m_sink->asyncError(tr("%n file(s) or folder(s) below '%1' are in use; they will be deleted when Windows is restarted.",
                              nullptr, int(scheduled.size()))
                               .arg(path),
                           VdErrorWarning);
    if (!ok)
        logWarning(tr("The folder '%1' could not be deleted completely: %2").arg(path, WinFileSystem::lastError()));
    return ok;
}

void VdUninstallSteps::removeEmptyParentDirectory(const QString& path)
{
    if (!WinPath::isAbsolute(path))
        return;
    const QString parent = WinPath::parent(WinPath::clean(path));
    // The length limit spares short paths near a drive's root: "C:\Tools" has 8 characters and
    // stays, "C:\Tools2" has 9 and may go.
    if (parent.size() <= 8 || !m_guard.mayRemove(parent) || !WinFileSystem::isDirectory(parent))
        return;
    // Goes up one level only; a grandparent that becomes empty through this stays.
    if (WinFileSystem::entries(parent, WinFileSystem::All, true).isEmpty())
        WinFileSystem::removeDirectory(parent);
}
