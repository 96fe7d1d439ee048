#pragma once
// Links of the hosted machine: a host symbolic link inside the system root is
// a Windows symbolic link or junction. Folders that ordinary users may write
// (AppData, the common data folder, a workstation's program folder) can hold
// one planted by anybody, so the program never writes, merges, copies or
// deletes through one below a folder of its own.
//
// The path is found as every file access finds it (existing names without
// regard to case), so a link named in another case than the path is the link
// the path reaches.
//
// Folders found free of links are remembered with their identity (device and
// inode); a later look at a folder below the same base costs one stat() of
// that folder while it is the same folder: a link put in place of it, or of
// any folder above it, leads elsewhere and is looked at again. Thread-safe.

#include <QString>

class WinLinks
{
public:
    // Whether the host holds a link at `path` itself.
    static bool isLink(const QString& path);

    // The first part of `path` below `base` that is a link (`path` itself
    // included, `base` not), as a Windows path; empty when there is none. The
    // search ends at the first part that does not exist. A `path` that does
    // not lie below `base` is searched from its root.
    static QString linkBelow(const QString& base, const QString& path);

    // Forgets every folder found free of links (a new system root).
    static void clear();
};
