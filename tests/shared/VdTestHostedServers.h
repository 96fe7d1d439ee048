#pragma once
// The host processes that a test's hosted machines run for their services
// (the Firebird servers of installations) end with the test, on every way
// out: the fixture stops them by process id when it goes, and when the test
// process is ended by a signal (a crash, abort(), the test watchdog, an
// interrupt) a handler stops those of every machine still in use first. A
// process is stopped only while it is still the one its machine recorded
// (same start time), so a process id used again is left alone. Nothing
// stops a test killed outright (SIGKILL).

#include <QString>

class VdTestHostedServers
{
public:
    // From now until unwatch, the machine at the host folder `root` is
    // cleaned up also when the process ends by a signal.
    static void watch(const QString& root);
    static void unwatch(const QString& root);
    // Stops the processes the machine records as running and waits for
    // their end: asked to end first, killed when they do not.
    static void stop(const QString& root);
};
