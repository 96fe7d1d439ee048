#pragma once
// The page that sets up (or updates) a workstation that runs the suite from
// a server's program share: it removes the traces of an earlier workstation
// installation, copies the share's program folder into a local program
// folder (without the parts only the server runs), registers the text
// control, the file types and the shortcuts from that local folder, prepares
// the workstation directory with the uninstaller and records the
// installation in the uninstall key.

#include "VdBaseProcessPage.h"

namespace Sync {
class Filter;
}

class VdWorkstationInstallPage : public VdBaseProcessPage
{
    Q_OBJECT
public:
    VdWorkstationInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                             VdInstallLog* installLog, const QString& title, const QString& subTitle,
                             QWidget* parent);
    ~VdWorkstationInstallPage() override;

    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

    void runWorkstationInstallation();
    // Copies the share (Windows path) into the local program folder, on the
    // calling thread; returns the local program folder.
    QString synchronizeProgramDirectory(const QString& serverShare);
    // `share` is the host path of the share.
    static void addSyncExclusions(const QString& share, Sync::Filter& filter);
    // The workstation directory (the settings' program path), or empty text
    // after a critical error.
    QString createWorkstationDirectory();
    void copyUninstaller(const QString& directory);
    void copyProductIcon(const QString& directory);

private:
    // The files database the file types open: the settings' one, else the
    // one the share's Workstation.ini names (a workstation update).
    QString filesDatabase();
};
