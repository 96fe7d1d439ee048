#pragma once
// The page of an update (page 42): installs the files of a new build over an
// installation of the same version. Entering it runs the update at once: the
// suite's services and the Firebird guardian are stopped, the archives
// Program and AppData of Setup.dat are unpacked in update mode (delivered ini
// files are merged into the installed ones and the users' copies), then a
// task on a worker thread refreshes the Firebird client files, the file types
// and URL protocols, the version identifier, the program size and the
// uninstall entry, and starts the Firebird guardian again. The suite's own
// services stay stopped: the database-update page starts them once the
// databases are current.
//
// Setup.dat is opened before anything is stopped, so a data file that cannot
// be read ends the page with a critical error and leaves the installation as
// it was.

#include "VdBaseProcessPage.h"

class VdUpdaterInstallPage : public VdBaseProcessPage
{
    Q_OBJECT
public:
    VdUpdaterInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                         VdInstallLog* installLog, const QString& title, const QString& subTitle,
                         QWidget* parent);
    ~VdUpdaterInstallPage() override;

    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

    // The whole update; true when it ran to its end.
    bool runUpdateInstallation();

    // Connection string of the installation's documents database: the
    // computer name, "/" and the Firebird port unless that is 3050, ":" and
    // the database file. A port of 0 in the settings is read from the
    // installation's firebird.conf first, a missing computer name from the
    // machine.
    QString filesDatabaseConnection();

public Q_SLOTS:
    // The suite's services and the Firebird guardian; true when all stopped
    // (a service that was not running counts as stopped).
    bool stopServices() override;
    // The Firebird guardian alone; true when it started.
    bool startServices() override;

protected:
    // The task on the worker thread, after the files were unpacked.
    virtual void finishUpdateInstallation();
    // Writes the installation log as the uninstall entry (one change of the
    // registry) and only then removes the key the log was read from when
    // that is another key, so that the entry is never lost.
    virtual void rewriteUninstallEntry();

private:
    // Stops the services, asking Retry or Abort while one still runs. False
    // when the user chose Abort.
    bool stopServicesOrAbort();
    QString guardianName() const;
    QString serviceListText() const;
};
