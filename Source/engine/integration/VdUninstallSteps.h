#pragma once
// The removal steps of an uninstallation: the instance's own Firebird server,
// the text-control component, the network shares, recorded shortcuts and
// folders, installed folders (a file in use is deleted at the next reboot,
// its folders after it) and the parent folder left empty. Every folder goes
// through the removal guard first. Messages go to the sink of the page that
// runs the steps, so each may run on a task of the page's runner.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class VdRemovalGuard;
class VdSettings;
class VdStepSink;

class VdUninstallSteps
{
    Q_DECLARE_TR_FUNCTIONS(VdUninstallSteps)

public:
    VdUninstallSteps(VdStepSink* sink, VdSettings* settings, const VdRemovalGuard& guard);

    // Stops and removes the Firebird instance recorded for this installation
    // with the service installer of its Firebird folder. An instance that is
    // not recorded, that another installation records too, or whose service
    // runs from another folder is left alone (a warning says why).
    void stopAndRemoveFirebirdService();

    // Unregisters the component of the program folder (by its full path) and
    // registers the first other installation's component again.
    void unregisterTextControl();

    // Deletes the program and program-data shares recorded for this
    // installation (setup types 1 and 3). A share that now shares another
    // folder is left; a failure is a warning. False when a share stayed.
    bool removeShares();

    // Removes recorded links: a folder with its tree, anything else as a
    // file. False when the last removal failed.
    bool deleteFileList(const QStringList& paths);

    // Removes a folder tree. Files in use are deleted at the next reboot,
    // their folders after them. Refused folders and failures are logged
    // warnings; false when something stays for now.
    bool removeFolder(const QString& path);

    // Removes the parent folder of `path` when it is empty, longer than 8
    // characters and the guard allows it.
    void removeEmptyParentDirectory(const QString& path);

private:
    // Deletes what it can below `path`; what is in use is scheduled for the
    // reboot (in `scheduled`). A link, at `path` or below it, is removed
    // itself and never entered. False when something stays and could not be
    // scheduled.
    bool removeTreeAtReboot(const QString& path, QStringList& scheduled);
    void deleteShareOf(const QString& name, const QString& folder, bool& allRemoved);
    void logWarning(const QString& text);

    VdStepSink* m_sink;
    VdSettings* m_settings;
    const VdRemovalGuard& m_guard;
};
