#pragma once
// Windows services of the hosted machine. A service lives under
// "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\<name>" (values
// "DisplayName", "ImagePath", "Description", "DependOnService", "Start",
// "Type", "ObjectName"); its running state is kept in the machine state file.
//
// A service whose image is a host program really runs (its process id is kept
// with the running state); the suite's own service programs are Windows
// binaries and are only recorded as running.
//
// Result codes (the suite's service error numbers):
//   0 done
//   1 the service control manager cannot be opened (machine not writable)
//   2 the service already exists (create)
//   3 the service does not exist (start, stop, delete, start type)
//   4 nothing to do: not running (stop), already marked / gone (delete);
//     callers count it as done for stop and delete
//   5 the service is already running (start)
//   6 the service program could not be started (start)
//   7 invalid argument (empty name or path)

#include <QString>
#include <QStringList>

class WinServices
{
public:
    enum StartType { Boot = 0, System = 1, Automatic = 2, Manual = 3, Disabled = 4 };

    static int create(const QString& name, const QString& displayName, const QString& imagePath,
                      const QString& description, const QStringList& dependencies, int startType);
    static int start(const QString& name);
    static int stop(const QString& name);
    static int remove(const QString& name);

    static bool isInstalled(const QString& name);
    static bool isRunning(const QString& name);
    static int startType(const QString& name);            // -1 when missing
    static QString imagePath(const QString& name);
    // The name of the service whose image path is `executable` (case-insensitive).
    static QString serviceForExecutable(const QString& executable);
    static QStringList names();

    static QString errorText(int code);
};
