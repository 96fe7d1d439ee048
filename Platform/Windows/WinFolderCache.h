#pragma once
// The names of host folders as last listed, for the lookup of path components
// without regard to case. A folder is listed once; its listing is kept while
// the folder keeps its identity (device and inode) and its change and
// modification times, which every creation, removal and rename inside it
// moves on. What the program creates itself is added to the listing as it is
// made, and the folder's next times are taken as the result of that creation,
// so writing many new files into one folder lists it once. (A change by
// another process between one of the program's creations and its next look
// at that folder is therefore seen only at the folder's next change.)
//
// The lookup is the one of a fresh listing: the exact name when the folder
// holds it, else the first name equal without case in the order QDir lists
// them. Thread-safe.

#include <QString>

class WinFolderCache
{
public:
    enum class Result { NoFolder, Found, Missing };

    // Looks `name` up in the host folder `folder` (no trailing slash except
    // for "/"). Found: `actual` is the name as it is on disk. Missing: the
    // folder holds no such name. NoFolder: `folder` is no folder.
    static Result find(const QString& folder, const QString& name, QString& actual);

    // The program has just created `name` in `folder`; `newFolder` when it
    // made `name` as an empty folder itself.
    static void created(const QString& folder, const QString& name, bool newFolder);

    // For a name that another thread of the program creates: `creating`
    // before it may exist (the name is in the listing from then on), and
    // `finishedCreating` once it was made or failed. While such creations are
    // under way, changes of the folder's times are taken as theirs.
    static void creating(const QString& folder, const QString& name);
    static void finishedCreating(const QString& folder, bool created);

    // Forgets every listing (a new system root).
    static void clear();
};
