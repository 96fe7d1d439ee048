#pragma once
// The share table of the hosted machine, kept where Windows keeps it: one
// REG_MULTI_SZ value per share under
// "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Shares"
// ("CSCFlags=0", "MaxUses=4294967295", "Path=C:\\...", "Permissions=0",
// "Remark=...", "ShareName=<name>", "Type=0"). Share names compare without
// case. UNC paths "\\\\HOST\\Share\\..." resolve through this table.

#include <QString>
#include <QStringList>

class WinShares
{
public:
    // False when the name is not a valid share name, the share exists, the
    // path is not an absolute drive path or the folder does not exist.
    static bool add(const QString& name, const QString& windowsPath, const QString& remark = QString());
    static bool remove(const QString& name);                 // false when missing
    static bool exists(const QString& name);
    static QString path(const QString& name);                // empty when missing
    static QStringList names();                              // in stored case

    // The folder of a share on the machine whose system root is `root` (the
    // local one or a network neighbour); empty when missing.
    static QString pathOnMachine(const QString& root, const QString& name);

    // The system root of the machine a UNC host name names: this machine for
    // its computer name, "localhost" and "127.0.0.1", a network neighbour
    // registered in the state file ("Network/<NAME>=<host path of its root>");
    // empty for an unknown host.
    static QString machineOfHost(const QString& host);

    static const QString& sharesKey();
};
