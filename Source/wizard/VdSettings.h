#pragma once
// The one record of a setup run: product, setup type, paths, names, ports,
// flags the pages set for later pages, the installations found on the machine
// and the run's error handler. Its signals are the pages' channel to the
// wizard window.

#include "VdErrorHandler.h"
#include "VdInstallationRecord.h"
#include "VdSetupTypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// A forward declaration is enough, since this header only passes QWidget pointers; code that uses
// the widget must include its header.
class QWidget;

class VdSettings : public QObject
{
    Q_OBJECT
public:
    // The setup type must be settled here: m_setupType is the one enum member without a default of
    // its own, and setupType() returns it unchecked.
    VdSettings(const QString& product, const QString& version, VdSetupType type, bool load);
    ~VdSettings() override;

    // The Firebird server's documented default administrator password; the
    // run's password starts with this value unless VD_DATABASE_PASSWORD is set.
    static QString defaultDatabasePassword();

    // Errors.
    bool error(const QString& text, VdErrorLevel level, QWidget* parent = nullptr, bool silent = false);
    // The class offers no public setter for this flag; callers can read it but cannot reset it
    // from outside.
    bool hasError() const { return m_errorOccurred; }
    void sendErrorReport(QWidget* parent);
    // Gives access to the handler stored inside this object, so the reference must not be kept
    // longer than the settings live.
    VdErrorHandler& errorHandler() { return m_errorHandler; }

    // Setup type and the rerun of the discovery.
    VdSetupType setupType() const { return m_setupType; }
    void setSetupType(VdSetupType type);

    // Product.
    QString& applicationName() { return m_applicationName; }
    // Hands out the member itself, as the other getters returning QString& do: assigning to the
    // result changes the record without a setter call. Take a copy when a later change must not
    // show through. These getters are not const, so they cannot be called on a const VdSettings.
    QString& version() { return m_version; }
    QString& productTitle() { return m_productTitle; }
    QString& company() { return m_company; }
    void setCompany(const QString& v) { m_company = v; }

    // Flags.
    bool isAgreementAccepted() const { return m_agreementAccepted; }
    void setAgreementAccepted(bool v) { m_agreementAccepted = v; }
    int installType() const { return m_installType; }
    void setInstallType(const int& v) { m_installType = v; }
    bool isStartProgram() const { return m_startProgram; }
    void setStartProgram(bool v) { m_startProgram = v; }
    bool isShowHelp() const { return m_showHelp; }
    void setShowHelp(bool v) { m_showHelp = v; }
    // The step of this run that this build cannot carry out yet (the run
    // stopped there); empty while every step so far was available.
    bool isInstallFirebird() const { return m_installFirebird; }
    void setInstallFirebird(bool v);
    bool isFirebirdInstalled() const { return m_firebirdInstalled; }
    void setFirebirdInstalled(bool v) { m_firebirdInstalled = v; }
    bool isPdfViewerAvailable() const { return m_pdfViewerAvailable; }
    void setPdfViewerAvailable(bool v) { m_pdfViewerAvailable = v; }
    bool isServer() const { return m_server; }
    void setServer(bool v);
    bool isDemoServerMode() const { return m_demoServerMode; }
    void setDemoServerMode(bool v) { m_demoServerMode = v; }
    int mobileAgentStartType() const { return m_mobileAgentStartType; }
    void setMobileAgentStartType(int v) { m_mobileAgentStartType = v; }
    int textControlServerStartType() const { return m_textControlServerStartType; }
    void setTextControlServerStartType(int v) { m_textControlServerStartType = v; }
    // The suite's services that this run stopped while they were running,
    // in the order they were stopped; a run that does not finish starts
    // them again (startStoppedServices), one that finishes forgets them.
    void noteStoppedService(const QString& name);
    QStringList stoppedServices() const { return m_stoppedServices; }
    void forgetStoppedServices() { m_stoppedServices.clear(); }
    // Starts the noted services that do not run and forgets them; the names
    // of those that could not be started.
    QStringList startStoppedServices();

    // Instance and ports.
    int instance() const { return m_instance; }
    void setInstance(int n);
    int portBase() const { return m_portBase; }
    // Static, so the port base of any version and instance can be computed without changing the
    // record. The stored base is read with portBase() and has no public setter of its own.
    static int computePortBase(const QString& version, int instance);
    // Zero until a port has been assigned, so a reader must run after the port has been settled;
    // the same holds for the auxiliary port.
    int firebirdServicePort() const { return m_firebirdServicePort; }
    void setFirebirdServicePort(int v) { m_firebirdServicePort = v; }
    int firebirdAuxPort() const { return m_firebirdAuxPort; }
    void setFirebirdAuxPort(int v) { m_firebirdAuxPort = v; }

    // Paths (stored with native separators).
    QString& programPath() { return m_programPath; }
    // Change a path through its setter. A write through the reference from programPath() bypasses
    // this function, so the writer would then have to supply native separators itself.
    void setProgramPath(const QString& v);
    QString& appDataPath() { return m_appDataPath; }
    void setAppDataPath(const QString& v);
    QString& databasePath() { return m_databasePath; }
    void setDatabasePath(const QString& v);
    QString& firebirdPath() { return m_firebirdPath; }
    void setFirebirdPath(const QString& v);
    QString& chosenWorkstationPath() { return m_chosenWorkstationPath; }
    void setChosenWorkstationPath(const QString& v);
    QString& computerName() { return m_computerName; }
    void setComputerName(const QString& v) { m_computerName = v; }

    // Services.
    QString& mailAgentName() { return m_mailAgentName; }
    void setMailAgentName(const QString& v) { m_mailAgentName = v; }
    QString& findServerName() { return m_findServerName; }
    void setFindServerName(const QString& v) { m_findServerName = v; }
    QString& mobileAgentName() { return m_mobileAgentName; }
    void setMobileAgentName(const QString& v) { m_mobileAgentName = v; }
    QString& textControlServerName() { return m_textControlServerName; }
    void setTextControlServerName(const QString& v) { m_textControlServerName = v; }

    // Database server.
    QString databaseHost() const { return m_databaseHost; }
    // Returned as a copy, unlike the names above: editing the result leaves the run's password as
    // it was, and a new one has to go through setDatabasePassword().
    QString databasePassword() const { return m_databasePassword; }
    void setDatabasePassword(const QString& v) { m_databasePassword = v; }

    // Shares.
    QString& programShare() { return m_programShare; }
    void setProgramShare(const QString& v) { m_programShare = v; }
    QString& appDataShare() { return m_appDataShare; }
    void setAppDataShare(const QString& v) { m_appDataShare = v; }
    QString& serverShare() { return m_serverShare; }
    void setServerShare(const QString& v) { m_serverShare = v; }

    // Special folders.
    QString specialFolder(int csidl) const;
    // Picks the user's own desktop for true and the desktop common to all users for false. Both
    // branches are members, so the result refers to the stored string and not to a temporary.
    QString& desktopFolder(bool user) { return user ? m_userDesktopFolder : m_commonDesktopFolder; }
    QString& commonProgramsFolder() { return m_commonProgramsFolder; }
    QString& commonDocumentsFolder() { return m_commonDocumentsFolder; }
    QString& programFilesFolder() { return m_programFilesFolder; }
    // The special folders have no setter each; this one takes the CSIDL to tell which folder is
    // meant, matching specialFolder().
    void setSpecialFolder(int csidl, const QString& path);

    // Other run data.
    int appType() const { return m_appType; }
    void setAppType(int v) { m_appType = v; }
    QString& temporaryPath() { return m_temporaryPath; }
    void setTemporaryPath(const QString& v) { m_temporaryPath = v; }
    QString& commonDataPath() { return m_commonDataPath; }
    void setCommonDataPath(const QString& v) { m_commonDataPath = v; }
    // The folder below the common documents that a workstation of this
    // instance copies the server's program folder into (its "Program"
    // subfolder); the same for its setup and its uninstallation.
    QString workstationBaseFolder() const;
    QString& workstationProgramPath() { return m_workstationProgramPath; }
    void setWorkstationProgramPath(const QString& v) { m_workstationProgramPath = v; }
    QString& mainDatabaseFile() { return m_mainDatabaseFile; }
    void setMainDatabaseFile(const QString& v) { m_mainDatabaseFile = v; }
    QString& filesDatabaseFile() { return m_filesDatabaseFile; }
    void setFilesDatabaseFile(const QString& v) { m_filesDatabaseFile = v; }
    QString& mainDatabaseBackupFile() { return m_mainDatabaseBackupFile; }
    void setMainDatabaseBackupFile(const QString& v) { m_mainDatabaseBackupFile = v; }
    QString& filesDatabaseBackupFile() { return m_filesDatabaseBackupFile; }
    void setFilesDatabaseBackupFile(const QString& v) { m_filesDatabaseBackupFile = v; }
    QString& firebirdInstanceName() { return m_firebirdInstanceName; }
    void setFirebirdInstanceName(const QString& name, int instance, bool force);
    // This is the live list, not a snapshot. Iterators and references into it can become invalid
    // when entries are added or the list is cleared, so do not hold them across another discovery
    // call.
    QList<VdInstallationRecord>& installations() { return m_installations; }
    QString& uninstallerName() { return m_uninstallerName; }
    void setUninstallerName(const QString& v) { m_uninstallerName = v; }
    bool isUseExistingInstallation() const { return m_useExistingInstallation; }
    void setUseExistingInstallation(bool v) { m_useExistingInstallation = v; }
    bool isDemoServerInstalled() const { return m_demoServerInstalled; }
    void setDemoServerInstalled(bool v) { m_demoServerInstalled = v; }
    QString& language() { return m_language; }
    void setLanguage(const QString& v) { m_language = v; }
    int desktopLinkScope() const { return m_desktopLinkScope; }
    void setDesktopLinkScope(int v) { m_desktopLinkScope = v; }
    // A copy of the list, cheap because Qt shares the data until one side changes. Appending to
    // the result does not add a plug-in; build the new list and pass it to setPlugIns().
    QStringList plugIns() const { return m_plugIns; }
    void setPlugIns(const QStringList& v) { m_plugIns = v; }
    QString startProject() const { return m_startProject; }
    void setStartProject(const QString& v) { m_startProject = v; }
    QString importProject() const { return m_importProject; }
    void setImportProject(const QString& v) { m_importProject = v; }
    QString importPlugIn() const { return m_importPlugIn; }
    void setImportPlugIn(const QString& v) { m_importPlugIn = v; }
    // Returns a copy of the record. To change one field, read it into a variable, edit that and
    // store it with setCurrentInstallation(); an edit on the returned value itself is lost.
    VdInstallationRecord currentInstallation() const { return m_currentInstallation; }
    void setCurrentInstallation(const VdInstallationRecord& v) { m_currentInstallation = v; }
    VdValidationState validationState() const { return m_validationState; }
    // Storing a state does not notify anyone. A page whose Next button depends on the result also
    // has to emit changeNextEnable().
    void setValidationState(VdValidationState v) { m_validationState = v; }

    // Discovery of the machine (installations, instance, ports, folders).
    int findInstallations(const QString& version, bool clear, bool append, bool countAll);
    bool readInstallation(const QString& keyPath, const QString& version, bool append);
    int olderInstallationCount();
    void findFreeInstance();
    bool isNameUsedByInstallation(const QString& name) const;
    QString instanceNameSuffix() const;
    QString instanceDisplaySuffix() const;
    void initInstallation();
    void initSpecialFolders();
    void initFirebirdPorts();
    int findFreePort(int& port, int excluded);
    void reinitInstance();
    bool readComputerName();
    void checkPdfViewer();
    void setFirebirdEnvironment();
    // The host (empty: the settings' database host), with "/" and the
    // Firebird service port when that port is set and is not 3050.
    QString databaseServerString(const QString& host) const;
    // A database as the suite's files and the Firebird client name it: the
    // server string of the host, ":" and the database path.
    QString databaseConnectionString(const QString& host, const QString& path) const;
    void readGlobalSettings();

Q_SIGNALS:
    // A signal in spite of its setter-like name, as is setConnectButtonToClose(): emitting it
    // stores nothing here and has no effect unless a slot is connected.
    void setCloseMenuEnabled(bool enabled);
    void changeNextEnable(bool enabled);
    // Carries the button's role, not its text, so the receiver decides on the caption.
    void renameNextButton(NextButtonTyp type);
    void changeCancelEnable(bool enabled);
    void changeBackEnable(bool enabled);
    void setConnectButtonToClose();
    void sNextPage();
    void abortInstall();
    void startServices(bool);
    void stopServices(bool);
    void triggerWriteLog(QString file);

private:
    // The major version before this one, whose installations can be upgraded.
    static constexpr const char* kProductVersionOfOlderInstallations = "6.3";

    bool m_errorOccurred = false;
    VdErrorHandler m_errorHandler;
    QString m_applicationName;
    QString m_version;
    QString m_productTitle;
    QString m_company;
    bool m_agreementAccepted = false;
    int m_installType = VdInstallUpgrade;
    bool m_startProgram = false;
    bool m_showHelp = false;
    bool m_installFirebird = true;
    bool m_firebirdInstalled = true;
    bool m_pdfViewerAvailable = false;
    bool m_server = false;
    bool m_demoServerMode = false;
    int m_mobileAgentStartType = 3;
    int m_textControlServerStartType = 3;
    QStringList m_stoppedServices;
    // Zero here and in m_portBase is only the starting value; names and ports that depend on the
    // instance should be derived after it has been chosen.
    int m_instance = 0;
    int m_portBase = 0;
    QString m_programPath;
    QString m_appDataPath;
    QString m_databasePath;
    QString m_computerName;
    QString m_mailAgentName;
    QString m_findServerName;
    QString m_mobileAgentName;
    QString m_textControlServerName;
    QString m_databaseHost;
    QString m_databasePassword;
    int m_firebirdServicePort = 0;
    int m_firebirdAuxPort = 0;
    QString m_programShare;
    QString m_appDataShare;
    QString m_commonDocumentsFolder;
    QString m_commonDesktopFolder;
    QString m_userDesktopFolder;
    QString m_commonProgramsFolder;
    QString m_programFilesFolder;
    int m_appType = 0;
    // Members are initialised in the order of this list, whatever order the constructor's
    // initialiser list uses. An initialiser here may read m_version, which comes earlier, but one
    // for m_version could not rely on this value.
    VdSetupType m_setupType;
    QString m_temporaryPath;
    QString m_commonDataPath;
    QString m_workstationProgramPath;
    QString m_serverShare;
    QString m_mainDatabaseFile;
    QString m_filesDatabaseFile;
    QString m_chosenWorkstationPath;
    QString m_mainDatabaseBackupFile;
    QString m_filesDatabaseBackupFile;
    QString m_firebirdPath;
    QString m_firebirdInstanceName;
    QList<VdInstallationRecord> m_installations;
    QString m_uninstallerName;
    bool m_useExistingInstallation = false;
    bool m_demoServerInstalled = false;
    QString m_language;
    int m_desktopLinkScope = 1;
    QStringList m_plugIns;
    QString m_startProject;
    QString m_importProject;
    QString m_importPlugIn;
    VdInstallationRecord m_currentInstallation;
    // Starts as not started, which differs from failed, so a page can tell a check that has yet to
    // run from one that went wrong.
    VdValidationState m_validationState = VdValidationNotStarted;
};
