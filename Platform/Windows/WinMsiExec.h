#pragma once
// Stand-in for the Windows Installer "msiexec.exe", for installing a package:
// "/i <package>" with the options "/norestart", "/passive", "/quiet" and
// "/qn", which change only what the real tool shows and whether it restarts.
// The package is recorded as installed under the uninstall key
// ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\<package base name>",
// with "WindowsInstaller"=1 and "InstallSource"). Exit codes as the real
// tool: 0 installed; 3010 installed, but files of the machine wait for a
// restart (moves at reboot are pending); 1619 the package cannot be opened;
// 1639 a command line it does not understand; 1603 the record failed.

#include <QString>
#include <QStringList>

class WinMsiExec
{
public:
    enum ExitCode {
        Success = 0,
        FatalError = 1603,
        PackageOpenFailed = 1619,
        InvalidCommandLine = 1639,
        SuccessRebootRequired = 3010
    };

    static const QString& fileName();    // "msiexec.exe"
    static QString productKey(const QString& package);
    static void registerTool();
    static int run(const QStringList& arguments);
};
