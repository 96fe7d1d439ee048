#pragma once
// What publishes an installation to Windows and to the suite's tools, and
// removes what an earlier run published: the uninstall entry, the server and
// database entries of the Firebird administration tool, the per-installation
// registration (installer medium of a demo from CD, login suggestion), the
// recorded registry keys, the maker's common data folder and the version
// identifier. Messages go to the sink of the page that runs them, so every
// step may run on a task of the page's runner.

#include "VdRegistry.h"

#include <QCoreApplication>
#include <QString>

class VdStepSink;
class VdInstallLog;
class VdSettings;

// The five values of one database alias of the administration tool below
// the server key; no alias: the "Databases" key itself.
void writeDatabaseToolAlias(const QString& serverKey, const QString& databaseFile, const QString& alias);

class VdRegistrationSteps
{
    Q_DECLARE_TR_FUNCTIONS(VdRegistrationSteps)

public:
    VdRegistrationSteps(VdStepSink* sink, VdSettings* settings, VdInstallLog* log);

    static QString databaseToolPrefix();   // "Software\\Borland\\InterBase\\IBOConsole\\Servers\\"

    // Writes the uninstall entry, under `entryName` when given (else under
    // the log's application name); false (after a warning) when it could
    // not.
    bool registerApplication(const QString& entryName = QString());
    // Writes the running setup program as an uninstaller (Windows path; a
    // file there is replaced in one step): started by that name it hands
    // itself over to a private copy and removes the installation. False
    // when it could not.
    static bool copySetupProgram(const QString& target);
    // The same as the uninstaller that a server's entry names in the
    // settings' program folder (a warning when it could not be written); its
    // path, which the archives' file of that name must not replace.
    QString installUninstaller();
    void configureDatabaseTool();
    // The server key (HKEY_CURRENT_USER) with its four values, recorded in
    // the log; its path.
    QString writeDatabaseToolServer(const QString& prefix);
    void registerWorkstation(const QString& word);
    // Deletes the recorded keys that are keys of this product (see
    // VdRemovalGuard); any other is a warning naming it.
    void removeRegistryEntries(VdInstallLog* log);
    void createCommonDataFolder();
    void updateVersionGuid();

    // Deletes a recorded key with everything below it. A path without a
    // known root, a root itself and a key less than two levels below
    // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_USERS (such as
    // "HKEY_LOCAL_MACHINE\\SOFTWARE") are refused: false. HKEY_CLASSES_ROOT
    // is itself Software\\Classes of the machine, so a key directly below it
    // (a file type) is allowed.
    static bool removeRegistryEntry(const QString& entry);
    // Whether the key is deep enough for removeRegistryEntry.
    static bool isRemovableDepth(const QString& entry);

    // Whether the setup program runs from a CD drive or was started with /CD.
    static bool isStartedFromCd();

private:
    void writeInstallerMedium();

    VdStepSink* m_sink;
    VdSettings* m_settings;
    VdInstallLog* m_log;
};
