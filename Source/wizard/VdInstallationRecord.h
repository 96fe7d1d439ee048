#pragma once
// One installation of the suite found under the Windows uninstall key.

#include <QString>

struct VdInstallationRecord
{
    QString displayName;           // "DisplayName"
    QString installLocation;       // "InstallLocation"
    QString appDataPath;           // "AppDataPath"
    QString databasePath;          // "DatabasePath"
    QString reserved1;             // not read; stays empty
    QString reserved2;             // not read; shown as the list's fourth column
    QString serverShare;           // "ServerShare": non-empty for a workstation installation
    QString displayVersion;        // "DisplayVersion"
    QString firebirdPath;          // "FirebirdPath"
    QString firebirdInstanceName;  // "FirebirdInstanceName"
    QString keyName;               // name of the entry's key below the uninstall key

    bool isEmpty() const { return displayName.isEmpty() && installLocation.isEmpty(); }
};
