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

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

class WinServices
{
public:
    // How a service runs on the host when its program is a Windows binary
    // that the hosted machine stands in for (the Firebird server).
    struct HostLaunch
    {
        QString program;                      // host executable; empty: only recorded as running
        QStringList arguments;
        QProcessEnvironment environment;
        QString workingFolder;                // host folder
        std::function<bool()> serving;        // true once the program serves; unset: at once
        int startTimeoutMs = 20000;
    };
    struct HostProgram
    {
        // Prepares the start of service `name` whose image is `program`
        // (Windows path) with `arguments`: 0, or the Windows error code of a
        // start that cannot happen.
        std::function<int(const QString& name, const QString& program, const QStringList& arguments,
                          HostLaunch& launch)> start;
        // After the service has stopped (optional).
        std::function<void(const QString& name, const QString& program, const QStringList& arguments)> stopped;
    };
    // Registers the stand-in of a Windows service program, by file name
    // without case (for example "fbserver.exe"); once at the program's start.
    static void registerHostProgram(const QString& fileName, HostProgram program);
    // The Windows error code of the calling thread's last failed start (0
    // after a start that succeeded): 1067 when the program ended while
    // starting, 1053 when it did not serve in time, or the stand-in's code.
    static int lastStartError();

    enum StartType { Boot = 0, System = 1, Automatic = 2, Manual = 3, Disabled = 4 };

    static int create(const QString& name, const QString& displayName, const QString& imagePath,
                      const QString& description, const QStringList& dependencies, int startType);
    static int start(const QString& name);
    static int stop(const QString& name);
    static int remove(const QString& name);

    static bool isInstalled(const QString& name);
    static bool isRunning(const QString& name);
    // The host process of a running service whose program really runs; 0
    // when it does not run or is only recorded as running.
    static qint64 processId(const QString& name);
    static int startType(const QString& name);            // -1 when missing
    static QString imagePath(const QString& name);
    // The name of the service whose image path is `executable` (case-insensitive).
    static QString serviceForExecutable(const QString& executable);
    static QStringList names();

    static QString errorText(int code);
};
