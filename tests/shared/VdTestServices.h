#pragma once
// Services of the test's hosted machine.

#include "VdSettings.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinServices.h"

#include <QStringList>

// Ends the services that really run on the host (the Firebird server), so no
// test leaves a process behind.
inline void stopRunningServices()
{
    for (const QString& name : WinServices::names())
        if (WinServices::isRunning(name))
            WinServices::stop(name);
}

// The suite's four services of instance 0, installed and stopped, with their
// programs in the program folder (Windows binaries: the hosted machine
// records them as running once started), and their names in the settings.
inline bool installSuiteServices(VdSettings& settings, const QString& programFolder)
{
    const QStringList names{QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                            QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")};
    settings.setFindServerName(names[0]);
    settings.setMailAgentName(names[1]);
    settings.setMobileAgentName(names[2]);
    settings.setTextControlServerName(names[3]);
    if (!WinFileSystem::createDirectory(programFolder))
        return false;
    for (const QString& name : names) {
        const QString program = WinPath::join(programFolder, name + QStringLiteral(".exe"));
        if (!WinFileSystem::writeFileAtomic(program, "MZ")
            || WinServices::create(name, name, program, QString(), {}, WinServices::Manual) != 0)
            return false;
    }
    return true;
}

// The command lines of the Firebird service installer started so far, in
// their order: the arguments, with `withFolder` after the Firebird folder
// the tool was started from and "|".
inline QStringList instsvcCalls(bool withFolder = false)
{
    QStringList calls;
    for (const QString& line : WinProcess::startLog()) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3 || !fields.at(1).endsWith(QLatin1String("instsvc.exe"), Qt::CaseInsensitive))
            continue;
        const QString arguments = fields.mid(2).join(QLatin1Char(' '));
        calls << (withFolder ? WinPath::parent(WinPath::parent(fields.at(1))) + QLatin1Char('|') + arguments : arguments);
    }
    return calls;
}
