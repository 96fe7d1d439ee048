#pragma once
// The hosted Windows machine: a folder on the host (the system root, named by
// VD_SYSTEM_ROOT and created on first use) laid out like a Wine prefix.
//
//   <root>/drive_c/            C:
//   <root>/dosdevices/d:       link to any host folder, further drives
//   Z:                          the host's "/"
//
// Every file access of the program goes through this mapping; no Qt, Boost or
// POSIX call ever sees a Windows path.

#include <QString>

class WinPath
{
public:
    // Host path of the system root (absolute, without trailing slash).
    static QString systemRoot();
    // Re-reads VD_SYSTEM_ROOT (tests switch roots between cases).
    static void reset();

    // "C:\\Suite\\Program" -> "<root>/drive_c/Suite/Program". Existing path
    // components are found without regard to case; new ones keep their case.
    // "Z:\\tmp\\x" -> "/tmp/x". "\\\\HOST\\Share\\rest" resolves through the
    // share table. Returns an empty string for a path that cannot be mapped
    // (relative, unknown drive, unknown share).
    static QString toHost(const QString& windowsPath);
    // The same, and what the host holds there: the path itself, only its
    // folder, or not even that (also for a path that cannot be mapped).
    enum class Presence { Exists, Missing, NoFolder };
    static QString toHost(const QString& windowsPath, Presence& presence);

    // The reverse: a host path below a drive folder becomes that drive's
    // path, anything else a "Z:" path. Backslashes, upper-case drive letter.
    static QString toWindows(const QString& hostPath);

    // "C:\\x", "c:/x" or "\\\\host\\share\\x".
    static bool isAbsolute(const QString& windowsPath);
    // Backslashes, single separators, no trailing backslash except after "C:".
    static QString clean(const QString& windowsPath);
    // "C:\\a\\b.txt" -> "C:\\a"; "C:\\" -> "C:\\".
    static QString parent(const QString& windowsPath);
    // "C:\\a\\b.txt" -> "b.txt".
    static QString fileName(const QString& windowsPath);
    // Joins with exactly one backslash.
    static QString join(const QString& base, const QString& relative);
    // "C:\\a\\b" -> "C:\\"; "\\\\HOST\\Share\\x" -> "\\\\HOST\\Share\\".
    static QString root(const QString& windowsPath);
    // Case-insensitive comparison of two cleaned paths.
    static bool same(const QString& a, const QString& b);
};
