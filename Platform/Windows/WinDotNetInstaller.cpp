/*
 * Marks the framework as installed by writing two registry values. registerTool() hands run() to
 * WinProcess under the installer's file name; a run then writes below frameworkKey() and turns the
 * outcome into an exit code.
 */
#include "WinDotNetInstaller.h"

#include "WinProcess.h"
#include "WinRegistry.h"

const QString& WinDotNetInstaller::fileName()
{
    static const QString name = QStringLiteral("dotNetFx40_Full_x86_x64.exe");
    return name;
}

const QString& WinDotNetInstaller::frameworkKey()
{
    static const QString key =
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full");
    return key;
}

const QString& WinDotNetInstaller::version()
{
    static const QString value = QStringLiteral("4.0.30319");
    return value;
}

void WinDotNetInstaller::registerTool()
{
    WinProcess::registerTool(fileName(), &WinDotNetInstaller::run);
}

int WinDotNetInstaller::run(const QStringList& arguments)
{
    // "/passive", "/q" and "/norestart" only change what the real installer
    // shows and whether it restarts; the result is the same.
    Q_UNUSED(arguments);
    // "Version" is written only once "Install" has succeeded; if it then fails, "Install" stays
    // and the run ends with FatalError.
    const bool installed = WinRegistry::setValue(frameworkKey(), QStringLiteral("Install"), WinRegValue::dword(1))
                           && WinRegistry::setValue(frameworkKey(), QStringLiteral("Version"),
                                                    WinRegValue::string(version()));
    return installed ? Success : FatalError;
}
