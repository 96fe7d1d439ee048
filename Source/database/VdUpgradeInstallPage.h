#pragma once
// The page of an upgrade (page 50): turns a server that runs the previous
// major version of the suite into one of this version in place. Entering the
// page starts a chain of steps, each started by the signal that ends the one
// before, because two of them run on threads of their own:
//
//   1. wait for the checksum of Setup.dat and make sure it can be read;
//      stop the suite's services; read the databases from Workstation.ini;
//   2. convert both databases to UTF-8 on the old server (converter thread);
//   3. back up both converted databases (backup thread);
//   4. only now take the old installation apart: its services, recorded
//      registry entries and shortcuts, then stop and remove the old Firebird
//      instance and delete its folder;
//   5. unpack Program, UpgradeAppData and UpgradeDatabase of Setup.dat;
//   6. on the worker runner: install the new Firebird server in the program
//      folder, put both workstation ini files on its port, write the entries
//      of the mobile agent and the text-control server, register the
//      services, file types, database tool, uninstall information and
//      shortcuts, and copy the default user's data into the user folders;
//   7. register the installation and go on to the restore page, which puts
//      the converted backups onto the new server.
//
// A failure of steps 1 to 3 is critical and leaves the old installation as
// it was (the databases, once converted, stay converted: the backup of step 3
// or the one the backup page made before hold them). Each worker and its
// thread are ended and deleted as soon as the worker has reported, so the
// converter's client-library PATH is given back before the old server goes.

#include "VdBaseProcessPage.h"
#include "VdWorkerThread.h"

class VdUpgradeInstallPage : public VdBaseProcessPage
{
    Q_OBJECT
public:
    VdUpgradeInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                         VdInstallLog* installLog, const QString& title, const QString& subTitle,
                         QWidget* parent);
    ~VdUpgradeInstallPage() override;

    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void startProcess() override;

    // Where the chain stands; for the tests and the window.
    enum class Stage { NotStarted, Converting, BackingUp, Installing, Done, Failed };
    Stage stage() const { return m_stage; }
    QString server() const { return m_server; }
    QString mainDatabasePath() const { return m_mainDatabasePath; }
    QString filesDatabasePath() const { return m_filesDatabasePath; }
    // Whether a converter or backup worker and its thread still exist.
    bool workersHeld() const { return m_conversion.isHeld() || m_backup.isHeld(); }

    // Sets the host of both database entries of a workstation ini file to
    // the new server's port. True when nothing had to be written or both
    // entries were written; a file that cannot be opened is a warning and
    // true (the user changes it by hand).
    bool unifyDatabasePorts(const QString& iniPath);
    void writeMobileAgentEntries();
    void writeTextControlServerEntries();
    void updateUserProfiles();

public Q_SLOTS:
    void createBackupAfterConverting();
    void backupSuccessfulFinished(int result);
    void backupFailed(const QString& text);
    void convertFailed(const QString& text);

protected:
    QString targetFolder(const QString& part) const override;

private:
    void startUpgradeProcess();
    bool readDatabaseLocations();
    void convertDatabaseToUtf8();
    void removeOldInstallation();
    void removeOldFirebirdServer();
    void installNewVersion();
    void upgradeConfigAndRegistration();
    void fail(const QString& text);
    void releaseWorkers();
    // Writes the values into section `section` of a workstation ini file; a
    // failure is the warning `failureText` with the file and the system's
    // message.
    void writeIniEntries(const QString& file, const QString& section, const QList<QPair<QString, QString>>& values,
                         const QString& failureText);

    VdWorkerThread m_backup;
    VdWorkerThread m_conversion;
    QString m_server;
    QString m_mainDatabasePath;
    QString m_filesDatabasePath;
    Stage m_stage = Stage::NotStarted;
};
