#pragma once
// Writes an installation log as the installation's uninstall entry
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\<name>,
// <name> being the log's "ApplicationName". A server entry carries the
// folders, the Firebird instance, the services (sub-key "Services") and the
// shares; a workstation entry (setup types 4, 5, 6 and 7) the server's share.
//
// The whole record is built first and written in one change of the registry,
// together with the removal of the values of the record's own names that it
// no longer carries: when anything cannot be written, the entry stays as it
// was, so that Windows and later runs never see half an entry. Values of
// other names are left alone.

#include "VdIInstallLogWriter.h"

#include <QString>
#include <QStringList>

class VdInstallLogRegistryWriter : public VdIInstallLogWriter
{
public:
    // `target` is not used: the entry is named by the log. False when the
    // name is not a single key name or a value could not be written.
    bool write(const QString& target, VdInstallLog* log) override;
    // The same under the entry `entryName` (for a record written back: the
    // key it was read from).
    static bool writeEntry(const QString& entryName, VdInstallLog* log);

    // Replaces in the existing entry `entryName` only the values made of the
    // given settings of the log ("ProgramPath" gives the install location,
    // the icon and the uninstall string); every other value of the entry
    // stays. All values change together or none. False when the entry does
    // not exist or cannot be written.
    static bool replaceValues(const QString& entryName, VdInstallLog* log, const QStringList& settings);

    // The program the entry's uninstall string starts, in the program
    // folder: "WorkstationUninstall.exe" for a workstation's setup types 4,
    // 5 and 6, "uninstall.exe" for any other.
    static QString uninstallerPath(const QString& programPath, int setupType);

    // The maker's values shown by Windows with the entry.
    static QString publisher();
    static QString urlInfoAbout();
    static QString urlUpdateInfo();
    static QString helpTelephone();
    static QString helpLink();
};
