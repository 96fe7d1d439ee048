#pragma once
// Host processes that the hosted machine started (the servers behind its
// services), read from /proc. A process that has exited but is not yet reaped
// stays in /proc as a zombie (state Z; an orphan of process 1 can stay so for
// a while), so "still there" is not "still running": only the state tells.

#include <QByteArray>
#include <QtGlobal>

class WinHostProcess
{
public:
    // The state letter and start time (in clock ticks after boot) of a
    // process; false when /proc has no such process.
    static bool info(qint64 pid, char* state, QByteArray* startTime);
    // Running: present, and neither a zombie nor dead.
    static bool isRunning(qint64 pid);
    // Waits until the process is no longer running; false when it still runs
    // after timeoutMs.
    static bool waitForEnd(qint64 pid, int timeoutMs);
};
