#pragma once
// The lock of a state file of the hosted machine (registry, machine state,
// process log), held against other processes while the file is changed.
//
// QLockFile writes its owner into the lock file right after creating it, and
// takes a lock file whose owner has ended for stale. A process killed in
// between leaves an empty file, which QLockFile would take for held until it
// is half a minute old: every change of the machine would fail until then.
// An empty lock file that has been there for a moment is such a leftover.

#include <QLockFile>
#include <QString>

class WinLockFile
{
public:
    // Takes the lock of `fileName` (the path `lock` was made with) within
    // the time; false when another process holds it all that time.
    static bool lock(QLockFile& lock, const QString& fileName, int timeoutMs = 10000);
};
