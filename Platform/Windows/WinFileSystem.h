#pragma once
// Files and folders of the hosted Windows machine, addressed by Windows path.
// Files can be marked "in use" by another process: delete, overwrite and
// exclusive open then fail as on Windows, while rename succeeds.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QFile;

class WinFileSystem
{
public:
    static bool exists(const QString& path);
    static bool isFile(const QString& path);
    static bool isDirectory(const QString& path);
    static qint64 fileSize(const QString& path);          // -1 when missing
    static QDateTime lastModified(const QString& path);

    static bool createDirectory(const QString& path);     // with parents
    static bool removeFile(const QString& path);          // fails when in use
    static bool removeDirectory(const QString& path);     // empty folder only
    // Recursive. A file in use below stops it before anything is removed; a
    // drive root, the system root and its parents are never removed.
    static bool removeTree(const QString& path);
    // Fails when the target exists (a change of case only is allowed); a
    // file in use keeps its mark under the new name.
    static bool rename(const QString& from, const QString& to);
    static bool copyFile(const QString& from, const QString& to, bool overwrite);

    // Names (not paths) of the entries of a folder, sorted without case.
    // Hidden entries (leading dot on the host) are included only when asked.
    enum EntryFilter { Files = 1, Directories = 2, All = 3 };
    static QStringList entries(const QString& folder, int filter = All, bool includeHidden = false);

    static bool readFile(const QString& path, QByteArray& data);
    // Written to a temporary file and renamed into place.
    static bool writeFileAtomic(const QString& path, const QByteArray& data);

    // Creates the file fresh (an existing file is removed first; no link is
    // followed) and opens it for writing. False when the file is in use or
    // cannot be created; `file` is then closed.
    static bool createFile(const QString& path, QFile& file);
    // Opens an existing file for reading; false when missing.
    static bool openForRead(const QString& path, QFile& file);

    // Files held open by "another process" (kept in the machine state file).
    static void setInUse(const QString& path, bool inUse);
    static bool isInUse(const QString& path);

    // The last failure of this thread, for messages.
    static QString lastError();
};
