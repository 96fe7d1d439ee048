#pragma once
// The steps of a process page that share the installation's folders on the
// network and set access rights on folders and shares. They run on worker
// threads and report through the sink of the page that runs them; the only box
// they show (through the dialog service) is the failure of the
// Administrators' rights on a share.

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class VdAccessControl;
class VdInstallLog;
class VdSettings;
class VdStepSink;

class VdPermissionSteps
{
    Q_DECLARE_TR_FUNCTIONS(VdPermissionSteps)
public:
    VdPermissionSteps(VdStepSink& sink, VdSettings& settings, VdInstallLog* installLog);

    // Grants the rights to the principal (index into WellKnownSids()) on a
    // folder or a share; a failure is reported as a warning. `replace`: the
    // folder's rights and owner go back to the machine's defaults first, so
    // it ends with those and the grant only, whatever it had.
    bool setFolderPermissions(const QString& folder, int sidIndex, int flags, int inheritance, bool replace = false);
    bool setSharePermission(const QString& shareName, int sidIndex, int flags, int inheritance);

    // Shares the program folder and the program-data folder of a server
    // installation (not in the "DemoServer" mode), sets the shares' rights and
    // records the shares in the installation log; the settings' share names
    // become the names the shares were created under.
    void createNetworkShares();
    // Rights of the installed folders: the program and program-data folders
    // for the principal, the database and Firebird folders for the local
    // system and the Administrators only (one protected list each).
    void setDirectoryPermissions();
    // Makes the Administrators the owner of every file below the folder.
    void takeOwnershipRecursive(const QString& folder);

    // Users (7) on a domain member, Everyone (1) on a workgroup computer;
    // Users with a warning (the exception text, the separator, the note) when
    // the membership cannot be read.
    int principal(const QString& separator, const QString& note);

private:
    // The progress line, one change of the folder's rights, and the warning
    // when it failed.
    bool changeFolderRights(const QString& folder, const std::function<bool(VdAccessControl&)>& change);
    // The name the share was created under; the wanted name when none was.
    QString shareFolder(const QString& folder, const QString& wantedName, const QString& logKey,
                        const QList<QPair<int, int>>& rights);

    VdStepSink& m_sink;
    VdSettings& m_settings;
    VdInstallLog* m_installLog;
};
