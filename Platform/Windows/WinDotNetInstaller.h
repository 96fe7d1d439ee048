#pragma once
// Stand-in for the .NET Framework 4.0 installer "dotNetFx40_Full_x86_x64.exe":
// run through WinProcess, it installs the framework on the hosted machine as
// the real installer does, by recording it where Windows keeps it
// ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full",
// "Install"=dword:1 and "Version"), and exits with the installer's codes.

#include <QString>
#include <QStringList>

class WinDotNetInstaller
{
public:
    // The installer's exit codes.
    enum ExitCode { Success = 0, FatalError = 1603 };

    static const QString& fileName();        // "dotNetFx40_Full_x86_x64.exe"
    static const QString& frameworkKey();
    static const QString& version();         // "4.0.30319"

    // Registers the stand-in with WinProcess.
    static void registerTool();

    // What a run of the installer does; the exit code.
    static int run(const QStringList& arguments);
};
