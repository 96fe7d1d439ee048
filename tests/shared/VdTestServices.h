#pragma once
// Ends the services of the test's hosted machine that really run on the host
// (the Firebird server), so no test leaves a process behind.

#include "WinServices.h"

inline void stopRunningServices()
{
    for (const QString& name : WinServices::names())
        if (WinServices::isRunning(name))
            WinServices::stop(name);
}
