#include "VdPermissionSteps.h"

#include "VdAccessControl.h"
#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdFileOwnership.h"
#include "VdInstallLog.h"
#include "VdMessageBox.h"
#include "VdNetworkShares.h"
#include "VdSettings.h"
#include "VdStepSink.h"
#include "WinAccessRights.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDir>

#include <exception>

namespace {
// Positions in WellKnownSids(), not Windows values; they must follow any change to that list.
constexpr int kEveryone = 1;
constexpr int kAdministrators = 6;
constexpr int kUsers = 7;
constexpr int kLocalSystem = 9;
constexpr int kReadExecute = VdAccessControl::Read | VdAccessControl::Execute;
constexpr int kAll = VdAccessControl::All;
constexpr int kInherit = VdAccessControl::InheritAll;
}

VdPermissionSteps::VdPermissionSteps(VdStepSink& sink, VdSettings& settings, VdInstallLog* installLog)
    : m_sink(sink)
    , m_settings(settings)
    , m_installLog(installLog)
{
}

bool VdPermissionSteps::changeFolderRights(const QString& folder, const std::function<bool(VdAccessControl&)>& change)
{
    m_sink.asyncDisplayInfo(tr("Sets permissions for '%1'").arg(folder), VdOutputPlain);
    VdAccessControl access(folder, VdAccessControl::SeFileObject);
    // The callback gets this one object, whose lastError() then supplies the text of the warning,
    // so a change must not work on a VdAccessControl of its own.
    const bool ok = change(access);
    if (!ok)
        m_sink.asyncError(tr("An error occurred while setting the permissions for the folder '%1'.\nInternal message: %2")
                              .arg(folder, access.lastError()),
                          VdErrorWarning);
    return ok;
}

bool VdPermissionSteps::setFolderPermissions(const QString& folder, int sidIndex, int flags, int inheritance,
                                             bool replace)
{
    return changeFolderRights(folder, [&](VdAccessControl& access) {
        if (replace) {
            WinAccessRights::forget(folder, WinAccessRights::FileObject);
            if (WinAccessRights::setOwner(folder, WellKnownSids().at(kAdministrators)) != 0)
                return false;
        }
        return access.grantAccess(sidIndex, flags, inheritance);
    });
}

bool VdPermissionSteps::setSharePermission(const QString& shareName, int sidIndex, int flags, int inheritance)
{
    m_sink.asyncDisplayInfo(tr("Sets permissions for the share '%1'").arg(shareName), VdOutputPlain);
    VdAccessControl access(shareName, VdAccessControl::SeLmShare);
    const bool ok = access.grantAccess(sidIndex, flags, inheritance);
    if (!ok)
        m_sink.asyncError(tr("An error occurred while setting the permissions for the share '%1'.\nInternal message: %2")
                              .arg(shareName, access.lastError()),
                          VdErrorWarning);
    return ok;
}

int VdPermissionSteps::principal(const QString& separator, const QString& note)
{
    try {
        // Joining a domain puts the domain's users into the local Users group, so Users is enough
        // there; other machines get Everyone. If the query fails, the narrower Users is taken and
        // the note tells the user so.
        return isDomainMember() ? kUsers : kEveryone;
    } catch (const std::exception& e) {
        m_sink.asyncError(QString::fromUtf8(e.what()) + separator + note, VdErrorWarning);
        return kUsers;
    }
}

QString VdPermissionSteps::shareFolder(const QString& folder, const QString& wantedName, const QString& logKey,
                                       const QList<QPair<int, int>>& rights)
{
    QString name;
    if (!createShare(WinPath::clean(folder), wantedName, true, &name)) {
        // The box has told why; there is no share whose rights could be set,
        // and none the uninstallation should remove.
        qCWarning(lcVdEngine) << "No share" << wantedName << "for" << folder;
        // The wanted name goes back into the settings, so they stay unchanged by the failure.
        return wantedName;
    }
    bool last = true;
    for (const auto& right : rights)
        last = setSharePermission(name, right.first, right.second, kInherit);
    if (!last)
        VdCritical(nullptr, tr("Failed to set permissions for '%1'.").arg(name), QMessageBox::Ok);
    // Both entries take the name really created, for example "Programs_1", because deleting the
    // wanted name at uninstallation could hit another installation's share.
    if (m_installLog) {
        m_installLog->setShare(folder, name);
        m_installLog->setSetting(logKey, name);
    }
    return name;
}

void VdPermissionSteps::createNetworkShares()
{
    if (m_settings.isDemoServerMode())
        return;
    const int who = principal(QStringLiteral("\r\n"), tr("The permissions to the shares are now set as a domain computer!"));
    // A wanted name taken by another installation gets a suffix ("_1"); the
    // settings follow the name really created, so that the ini files, the
    // uninstall entry and the finish page written after this step name the
    // share of this installation.
    m_settings.setProgramShare(shareFolder(m_settings.programPath(), m_settings.programShare(),
                                           QStringLiteral("ValdorinProgram"),
                                           {{who, kReadExecute}, {kAdministrators, kAll}}));
    // Ordinary users get kAll here, while the program share gives them only read and execute (1 |
    // 4 = 5).
    m_settings.setAppDataShare(shareFolder(m_settings.appDataPath(), m_settings.appDataShare(),
                                           QStringLiteral("ValdorinAppData"),
                                           {{who, kAll}, {kLocalSystem, kAll}, {kAdministrators, kAll}}));
}

void VdPermissionSteps::setDirectoryPermissions()
{
    const int who = principal(QStringLiteral("\r\n\r\n"),
                              tr("The permissions to the directories are now set as a domain computer!"));
    const VdSetupType type = m_settings.setupType();
    // Other setup types leave the rights of these two folders alone but still reach the loop
    // below.
    if (type == VdSetupInstall || type == VdSetupUpgrade) {
        setFolderPermissions(m_settings.programPath(), who, kReadExecute, kInherit);
        setFolderPermissions(m_settings.appDataPath(), who, kAll, kInherit);
    }
    // Comes before the new lists are set: the owner of a file may change its access list even when
    // the list itself gives no such right.
    if (type == VdSetupUpgrade)
        takeOwnershipRecursive(m_settings.databasePath());

    // The database and Firebird folders get their whole list in one step, so
    // that a failure leaves them the list they had, never an empty (NULL)
    // list that opens them to everyone.
    for (const QString& folder : {m_settings.databasePath(), m_settings.firebirdPath()}) {
        // The result is not used: a failure has already been reported, and the second folder still
        // gets its list.
        changeFolderRights(folder, [](VdAccessControl& access) {
            return access.setProtectedAccess({{kLocalSystem, kAll}, {kAdministrators, kAll}}, kInherit);
        });
    }
}

void VdPermissionSteps::takeOwnershipRecursive(const QString& folder)
{
    m_sink.asyncDisplayInfo(tr("Take ownership for '%1'").arg(folder), VdOutputPlain);
    const QStringList entries =
        GetEntryList(folder, QStringList(), QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& entry : entries) {
        // Folders are only walked through; the owner is changed on files alone, to S-1-5-32-544,
        // the Administrators group. A file that cannot be changed is logged and the walk goes on.
        if (WinFileSystem::isDirectory(entry))
            takeOwnershipRecursive(entry);
        else if (!TakePossessionOfFile(entry, QStringLiteral("S-1-5-32-544")))
            qCWarning(lcVdEngine) << "Owner of" << entry << "not changed";
    }
}
