#pragma once
// Facts about the hosted machine, kept in its state file "<root>/machine.ini".

#include <QString>

class WinSystem
{
public:
    // The process may change the machine: the system root is writable and the
    // state does not say the user is a standard user ("User/Administrator").
    static bool hasAdminRights();
    static void setAdministrator(bool admin);           // tests

    // At most 15 characters, upper case ("System/ComputerName", else the
    // host's name).
    static QString computerName();
    static void setComputerName(const QString& name);

    // Major*10+minor style number of the suite's OS check (for example 62 for
    // Windows 8, 100 for Windows 10); "System/OsVersion", default 100.
    static int osVersion();
    static void setOsVersion(int version);

    // The interactive user ("User/Name", default "Administrator"); the user
    // folders are "C:\\Users\\<name>\\...".
    static QString userName();

    // Windows paths of the special folders by CSIDL (16 user desktop, 23
    // common programs, 25 common desktop, 26 app data, 35 common app data,
    // 38 program files, 46 common documents, 36 Windows, plus temp below);
    // empty for an unknown id. The folders exist.
    static QString specialFolder(int csidl);
    static QString tempFolder();                          // C:\Windows\Temp
};
