#pragma once
// Free helpers shared by the wizard, the pages and the process steps. Every
// path is a Windows path of the hosted machine; resource names (":/...") are
// accepted where a text is read.

#include "VdUserFolders.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>

// Brackets the use of the Firebird client library of one server: while the
// guard lives, the hosted PATH is exactly the given folder, so the client
// library is loaded from there. The guard restores the PATH it found (or
// removes it when there was none) and unloads the client library, so that the
// next database call loads it afresh. Guards nest; they change the hosted
// environment only, never the process's own.
class VdClientLibraryPath
{
public:
    explicit VdClientLibraryPath(const QString& path);
    ~VdClientLibraryPath();

    VdClientLibraryPath(const VdClientLibraryPath&) = delete;
    VdClientLibraryPath& operator=(const VdClientLibraryPath&) = delete;

    // The database layer registers its UnloadClientLibrary here; without one
    // the guard unloads the Firebird client itself.
    static void setClientLibraryUnloader(std::function<void()> unloader);

private:
    QString m_previous;
    bool m_hadPrevious = false;
};

// The whole text of a file or a resource, decoded as UTF-8 (Qt's conversion
// for C strings); empty when it cannot be read.
QString ReadTextFile(const QString& path);

// True for an existing file or folder; false for a null path.
bool FileExists(const QString& path);

// Whether the file could be opened for reading and writing without sharing:
// true for a free file and for a file that does not exist in an existing
// folder; false for a file in use by another process, a file that may not be
// written, a folder, or a path whose folder does not exist.
bool IsFileWritable(const QString& path);

// The character rule of installation paths, on the path's 8-bit bytes (up to
// the first zero byte): bytes 1 to 31, bytes from 0x80 up and < > " | ~ ? are
// refused. Drive colons and backslashes are allowed; an empty path is valid.
bool IsValidFileName(const QByteArray& path);
// The same for a path in the machine's 8-bit code page (Windows-1252); a
// character that code page lacks is refused.
bool IsValidFileName(const QString& path);

// Splits a Firebird connection string "host[/port]:path": returns the host
// and leaves the path in `connection`. A string without a colon, or whose
// first colon is a drive letter's (index 0 or 1, "C:\x", "h:C:\x"), is a
// local path: "localhost", and `connection` stays as it is.
QString splitServerAndPath(QString& connection);

// The Windows path of a special folder by CSIDL; false for an unknown id.
bool QuerySpecialFolderPath(QString& path, int csidl);

// Copies "<folder>\UserData\default" into every other user folder (the
// default folder itself is recognised without regard to case). An exception
// of UserFolderList passes to the caller; copy failures are not reported.
// Nothing is copied from or into a folder reached through a link (another
// user's folder, for instance): returns the links passed over.
QStringList CopyDefaultUserData(const QString& folder, bool overwrite);

// The files, relative to the program folder, that a copy of this program
// needs beside it to run. The setup program is linked with all of its own
// libraries and embeds its resources; the toolkit's libraries and plug-ins
// belong to the host and are found there. So the list is empty.
QStringList RuntimeFileList();

// Copies the runtime files from one folder to another, replacing copies that
// are already there; with deleteAtReboot every copy, and every sub-folder it
// needed, is scheduled for deletion at the next reboot. A file that cannot be
// copied or scheduled does not stop the others; nothing is reported.
void CopyRuntimeFiles(const QString& sourceFolder, const QString& targetFolder, bool deleteAtReboot);
// The same for a given list of names (a name may lie in sub-folders,
// "Plugins\\imageformats\\x.dll").
void CopyRuntimeFiles(const QString& sourceFolder, const QString& targetFolder, bool deleteAtReboot,
                      const QStringList& names);

// Schedules a whole tree for deletion at the next reboot: the files and
// sub-folders of each folder before the folder itself, innermost first, so
// that every folder is empty when its turn comes. True when the folder itself
// was scheduled.
bool DeleteTreeAtReboot(const QString& folder);
