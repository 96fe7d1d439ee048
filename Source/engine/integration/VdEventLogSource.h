#pragma once
// A source of the Windows Application event log: the key
// HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\EventLog\Application\<source>
// with "EventMessageFile" (the program that holds the messages) and
// "TypesSupported" (1).

#include <QString>

class VdInstallLog;

class VdEventLogSource
{
public:
    // "SYSTEM\CurrentControlSet\Services\EventLog\Application\<source>".
    static QString keyPath(const QString& source);

    // A usable source name: not empty, no key separator, so the key stays
    // below the Application log.
    static bool isValidSource(const QString& source);

    // Records the key in the installation log (so the uninstallation removes
    // it) and writes both values. False, with nothing written or recorded,
    // for an invalid source, an empty program folder or executable; false
    // also when a value could not be written.
    static bool registerSource(const QString& source, const QString& executable, const QString& programPath,
                               VdInstallLog* log);
};
