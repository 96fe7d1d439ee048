#pragma once
// File and folder helpers of the suite's core library. Every path is a
// Windows path of the hosted machine.

#include <QDir>
#include <QString>
#include <QStringList>

// Copies the folder tree `source` into `target` (created as needed); existing
// files are replaced when `overwrite` is set, else kept. No link is followed,
// in the source or the target: a link counts as a failed entry. Goes on after
// a failed entry; false when any entry failed or `source` is no folder.
bool CopyDirectory(const QString& source, const QString& target, bool overwrite = true);

// Deletes the folder (with everything below it when `recursive`, else only
// when empty). A missing folder is nothing to do. Throws std::runtime_error
// with the reason when the folder stays (a file in use, a drive root); returns
// true otherwise.
bool DeleteDirectory(const QString& path, bool recursive = true);
// The same without exceptions: false when the folder stays.
bool SafeDeleteDirectory(const QString& path, bool recursive = true);

// Copies a file; an existing target is replaced unless `failIfExists`.
bool VdCopyFileQ(const QString& source, const QString& target, int failIfExists = 0);
bool VdDeleteFile(const QString& path);
// Moves a file, replacing an existing target file in one step; the target
// stays as it was when the move fails (it is in use, for example).
bool VdMoveFile(const QString& source, const QString& target);
// -1 when the file is missing.
qint64 VdGetFileSizeQ(const QString& path);
// Bytes of all files below the folder, links left out; 0 when it is missing.
qint64 VdGetFolderSize(const QString& folder);

// Full Windows paths of the entries of a folder. `filters` understands Dirs,
// AllDirs (folders regardless of the name filters), Files, Hidden and
// NoDotAndDotDot (always in effect); name filters are wildcards compared
// without case. `sort`: Name (without case), Time, Size, DirsFirst, Reversed;
// NoSort gives the order of the folder listing.
QStringList GetEntryList(const QString& folder, const QStringList& nameFilters = QStringList(),
                         QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDir::SortFlags sort = QDir::NoSort);

// "\\\\THIS-MACHINE\\Share\\rest" -> "<folder of the share>\\rest"; any other
// path (a drive path, a share of another machine, an unknown share) is
// returned unchanged.
QString UNCPathToPath(const QString& path);
// The name of a share of this machine whose folder is `folder` (without case);
// empty when none.
QString GetNetShareName(const QString& folder);
