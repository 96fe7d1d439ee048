#pragma once
// The page of an upgrade (page 50): turns a server that runs the previous
// major version of the suite into one of this version in place. Entering the
// page starts a chain of steps, each started by the signal that ends the one
// before, because most of them run on threads of their own:
//
//   1. wait for the checksum of Setup.dat and make sure it can be read;
//      stop the suite's services; read the databases from Workstation.ini;
//   2. back up both untouched databases beside them and restore each backup
//      into a work copy (which proves the backup); the databases themselves
//      are never changed (VdUpgradeSafetyNet);
//   3. convert both work copies to UTF-8 on the old server (converter);
//   4. compare each converted copy with its original: objects, rows and
//      every text value (VdUpgradeVerifier);
//   5. back up both converted copies (backup thread); the restore page puts
//      these backups onto the new server in place of the databases;
//   6. only now take the old installation apart: its services, recorded
//      registry entries and shortcuts, then stop and remove the old Firebird
//      instance and delete its folder;
//   7. unpack Program, UpgradeAppData and UpgradeDatabase of Setup.dat;
//   8. on the worker runner: install the new Firebird server in the program
//      folder, put both workstation ini files on its port, write the entries
//      of the mobile agent and the text-control server, register the
//      services, file types, database tool, uninstall information and
//      shortcuts, and copy the default user's data into the user folders;
//   9. register the installation and go on to the restore page.
//
// A failure of steps 1 to 5 (a refused statement, a failed comparison, a
// killed server, a full disk) is one critical message that names what
// failed and the backups, and leaves the old installation as it was: the
// work copies go, its Firebird server and the services that ran are started
// again. A setup killed during these steps finds the upgrade's state at its
// next start and does the same. Each worker and its thread are ended and
// deleted as soon as the worker has reported, so the converter's
// client-library PATH is given back before the old server goes.

#include "VdBaseProcessPage.h"
#include "VdWorkerThread.h"

#include <memory>

class VdUpgradeSafetyNet;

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
    enum class Stage { NotStarted, SafetyBackup, Converting, Verifying, BackingUp, Installing, Done, Failed };
    Stage stage() const { return m_stage; }
    QString server() const { return m_server; }
    QString mainDatabasePath() const { return m_mainDatabasePath; }
    QString filesDatabasePath() const { return m_filesDatabasePath; }
    // Whether a converter or backup worker and its thread still exist.
    bool workersHeld() const { return m_conversion.isHeld() || m_backup.isHeld() || m_verification.isHeld(); }

    // Sets the host of both database entries of a workstation ini file to
    // the new server's port. True when nothing had to be written or both
    // entries were written; a file that cannot be opened is a warning and
    // true (the user changes it by hand).
    bool unifyDatabasePorts(const QString& iniPath);
    void writeMobileAgentEntries();
    void writeTextControlServerEntries();
    void updateUserProfiles();

Q_SIGNALS:
    // A progress line of a worker, emitted on the worker's thread while it
    // works (before the line is shown).
    void workerLine(const QString& line);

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
    void backUpOriginals();
    void restoreWorkCopies();
    void convertDatabaseToUtf8();
    void verifyConversion();
    void removeOldInstallationAndInstall();
    // A worker's progress line, on the worker's thread: workerLine and the
    // display.
    void relayLine(const QString& line);
    // A backup worker for both databases, its lines relayed; `next` runs
    // when it has finished.
    void startBackupWorker(int mode, const QString& mainDatabase, const QString& mainBackup,
                           const QString& filesDatabase, const QString& filesBackup, void (VdUpgradeInstallPage::*next)());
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
    VdWorkerThread m_verification;
    std::unique_ptr<VdUpgradeSafetyNet> m_safety;
    QString m_server;
    QString m_mainDatabasePath;
    QString m_filesDatabasePath;
    Stage m_stage = Stage::NotStarted;
};
