#pragma once
// "Is this host process still running?" for every test that asks. A process
// that has ended but is not yet reaped stays a zombie for a while (an orphan
// of process 1 on some machines), which kill(pid, 0) still finds: only the
// state in /proc tells. Where the program stops a process asynchronously,
// wait for the end with a deadline.

#include "WinHostProcess.h"

#include <QtTest>

namespace VdTestProcess {

inline bool running(qint64 pid)
{
    return WinHostProcess::isRunning(pid);
}

// Processes events while waiting, so queued work of the program goes on.
inline bool waitForEnd(qint64 pid, int timeoutMs = 15000)
{
    return QTest::qWaitFor([pid] { return !WinHostProcess::isRunning(pid); }, timeoutMs);
}

} // namespace VdTestProcess
