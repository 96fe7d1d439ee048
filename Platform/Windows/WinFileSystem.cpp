/*
 * Carries out file operations on Windows paths by mapping each path to a host path, checking the
 * conditions Windows would check, and then calling Qt or POSIX. Failures pass through one helper
 * that keeps a message per thread and returns false, so a check and its report fit in one
 * statement. In-use marks live in the machine state file under host paths; deleting and
 * overwriting consult them, and renaming moves them along. Operations that create names tell
 * WinFolderCache about them, and folder removal drops the access rights recorded for the path.
 */
#include "WinFileSystem.h"

#include "WinAccessRights.h"
#include "WinFileStamp.h"
#include "WinFolderCache.h"
#include "WinMachineState.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QSaveFile>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcWinFiles, "vd.windows.files")

namespace {

// No successful call clears this, so the text means something only right after a call on the same
// thread has failed.
thread_local QString t_lastError;

// Section of the state file whose keys are host paths; a non-empty value marks the file as held.
const QString kInUse = QStringLiteral("InUse");

// The result is false in every case, which lets callers write "return fail(...)".
bool fail(const QString& message)
{
    t_lastError = message;
    qCDebug(lcWinFiles) << message;
    return false;
}

QString text(const char* source)
{
    return QCoreApplication::translate("WinFileSystem", source);
}

// Only the fixed text is translated; the path is appended afterwards, as in "Access is denied.
// (C:\a.txt)".
bool failPath(const char* message, const QString& path)
{
    return fail(text(message) + QStringLiteral(" (") + path + u')');
}

// Maps `path`; records the error when it cannot be mapped.
QString host(const QString& path)
{
    const QString h = WinPath::toHost(path);
    if (h.isEmpty())
        failPath("The path cannot be found.", path);
    return h;
}

// exists() follows links and is false for a link whose target is gone. The name is still taken
// then, so the link itself is tested too.
bool present(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

// The files marked in use, read once per version of the state file. As in
// the state file, paths compare without case and the first entry of a path
// counts.
bool markedInUse(const QString& hostPath)
{
    // The cached set is shared by all threads; the mutex covers both the refresh and the lookup.
    static QMutex mutex;
    static WinFileStamp stamp;
    static QString stateFile;
    static QSet<QString> inUse;
    const QString file = WinPath::systemRoot() + QStringLiteral("/machine.ini");
    const WinFileStamp now = WinFileStamp::of(file);
    QMutexLocker locker(&mutex);
    // The file path is compared as well as the stamp, so a changed system root also causes a new
    // read.
    if (file != stateFile || now != stamp) {
        QSet<QString> seen;
        inUse.clear();
        for (const auto& e : WinMachineState::entries(kInUse)) {
            const QString key = e.first.toCaseFolded();
            if (seen.contains(key))
                continue;
            // The key is noted before its value is looked at, so an empty first entry hides later
            // ones: with "/r/a.txt" empty and then "/r/A.TXT" set to 1, the file is not in use.
            seen.insert(key);
            if (!e.second.isEmpty())
                inUse.insert(key);
        }
        // A version written while it was read has a new stamp and is read next time.
        stateFile = file;
        stamp = now;
    }
    return inUse.contains(hostPath.toCaseFolded());
}

// The first file at or below `hostPath` that is marked as in use.
QString inUseBelow(const QString& hostPath)
{
    // The trailing slash keeps "/r/app" from matching a mark on "/r/app2/x.dll".
    const QString prefix = hostPath + u'/';
    for (const auto& e : WinMachineState::entries(kInUse)) {
        // A mark whose file no longer exists is passed over and does not block the removal.
        if ((e.first == hostPath || e.first.startsWith(prefix)) && QFileInfo(e.first).isFile())
            return e.first;
    }
    return QString();
}

// Folders whose removal would take the whole machine with it.
bool isProtectedFolder(const QString& hostPath)
{
    const QString path = QDir::cleanPath(hostPath);
    const QString root = WinPath::systemRoot();
    if (path == QLatin1String("/") || path.isEmpty())
        return true;
    // Covers the system root and every folder above it: with the root "/srv/win", both "/srv/win"
    // and "/srv" are refused.
    if (root == path || root.startsWith(path + u'/'))
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    // Direct children of "dosdevices" are drive roots, like "drive_c". Folders deeper inside a
    // drive stay removable.
    return parent == root + QStringLiteral("/dosdevices") || path == root + QStringLiteral("/drive_c");
}

// The data goes to a temporary file that replaces the target only at commit(), so a return before
// that leaves an existing target as it was. `to` is the Windows path and serves only the messages.
bool copyContents(const QString& fromHost, const QString& toHost, const QString& to)
{
    QFile source(fromHost);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString() + QStringLiteral(" (") + fromHost + u')');
    QSaveFile target(toHost);
    if (!target.open(QIODevice::WriteOnly))
        return failPath("The file cannot be created.", to);
    QByteArray buffer;
    while (!source.atEnd()) {
        // Reads at most 1 MiB at a time, which bounds the memory used; a file of 2.5 MiB takes
        // three rounds.
        buffer = source.read(1 << 20);
        // An empty buffer alone is no failure; only together with an error does it end the copy.
        if (buffer.isEmpty() && source.error() != QFileDevice::NoError)
            return fail(source.errorString());
        if (target.write(buffer) != buffer.size())
            return failPath("The file cannot be written.", to);
    }
    if (!target.commit())
        return failPath("The file cannot be written.", to);
    QFile::setPermissions(toHost, source.permissions());
    QFile written(toHost);
    // setFileTime() needs an open file, and ReadWrite opens it without truncating, which WriteOnly
    // would do. The time is set after the contents are in place, and failing to set it, for
    // example because the copied permissions forbid writing, does not fail the copy.
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(QFileInfo(fromHost).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

} // namespace

// Links are followed, so a link without a target counts as missing. A missing file records no
// message; a path that cannot be mapped does.
bool WinFileSystem::exists(const QString& path)
{
    const QString h = host(path);
    return !h.isEmpty() && QFileInfo::exists(h);
}

bool WinFileSystem::isFile(const QString& path)
{
    const QString h = host(path);
    return !h.isEmpty() && QFileInfo(h).isFile();
}

bool WinFileSystem::isDirectory(const QString& path)
{
    const QString h = host(path);
    return !h.isEmpty() && QFileInfo(h).isDir();
}

// Folders also give -1, while an empty file gives 0.
qint64 WinFileSystem::fileSize(const QString& path)
{
    const QString h = host(path);
    const QFileInfo info(h);
    return !h.isEmpty() && info.isFile() ? info.size() : -1;
}

// An invalid QDateTime stands for a path that cannot be mapped or a missing file.
QDateTime WinFileSystem::lastModified(const QString& path)
{
    const QString h = host(path);
    return h.isEmpty() ? QDateTime() : QFileInfo(h).lastModified();
}

bool WinFileSystem::createDirectory(const QString& path)
{
    const QString h = host(path);
    if (h.isEmpty())
        return false;
    const QFileInfo info(h);
    if (info.isDir())
        return true;
    // Reached by a plain file or a link that leads to no folder.
    if (present(info))
        return failPath("A file with that name exists.", path);
    // The missing levels, made one by one so that the path lookup learns of
    // each new folder without listing it.
    QStringList missing;
    QString existing = h;
    // Climbs to the nearest existing folder. If only "/r/drive_c" exists, "/r/drive_c/a/b" leaves
    // `missing` as a, b; prepending keeps the order from top to bottom.
    while (!QFileInfo(existing).isDir()) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return failPath("The folder cannot be created.", path);
        missing.prepend(existing.mid(slash + 1));
        existing.truncate(slash);
    }
    for (const QString& name : std::as_const(missing)) {
        const QString level = existing + QLatin1Char('/') + name;
        // A folder that someone else made in the meantime is accepted, but a file in its place is
        // not. Levels already made stay when a later one fails.
        if (::mkdir(QFile::encodeName(level).constData(), 0777) == 0)
            WinFolderCache::created(existing, name, true);
        else if (errno != EEXIST || !QFileInfo(level).isDir())
            return failPath("The folder cannot be created.", path);
        existing = level;
    }
    return true;
}

bool WinFileSystem::removeFile(const QString& path)
{
    const QString h = host(path);
    if (h.isEmpty())
        return false;
    const QFileInfo info(h);
    if (!present(info))
        return failPath("The system cannot find the file specified.", path);
    // A link to a folder may go, since only the link is deleted.
    if (info.isDir() && !info.isSymLink())
        return failPath("The path is a folder.", path);
    if (markedInUse(h))
        return failPath("The process cannot access the file because it is being used by another process.", path);
    if (!QFile::remove(h))
        return failPath("Access is denied.", path);
    return true;
}

bool WinFileSystem::removeDirectory(const QString& path)
{
    const QString h = host(path);
    if (h.isEmpty())
        return false;
    const QFileInfo info(h);
    // Only the link is removed; the folder it points to keeps its contents.
    if (info.isSymLink())
        return QFile::remove(h) || failPath("Access is denied.", path);
    if (!info.isDir())
        return failPath("The system cannot find the path specified.", path);
    if (isProtectedFolder(h))
        return failPath("Access is denied.", path);
    // rmdir() refuses a folder with entries, so no separate check for emptiness is needed.
    if (!QDir().rmdir(h))
        return failPath("The directory is not empty.", path);
    // A folder made again at this place starts with the inherited rights.
    WinAccessRights::forgetTree(path);
    return true;
}

bool WinFileSystem::removeTree(const QString& path)
{
    const QString h = host(path);
    if (h.isEmpty())
        return false;
    const QFileInfo info(h);
    if (!present(info))
        return failPath("The system cannot find the path specified.", path);
    // Files and links take the single-file route, so a link is never followed into the tree behind
    // it.
    if (!info.isDir() || info.isSymLink())
        return removeFile(path);
    if (isProtectedFolder(h))
        return failPath("Access is denied.", path);
    // Must come before the removal starts, because nothing could bring back files already deleted.
    const QString busy = inUseBelow(h);
    if (!busy.isEmpty())
        return failPath("The process cannot access the file because it is being used by another process.",
                        WinPath::toWindows(busy));
    // On failure part of the tree may be gone already; the access rights are then kept.
    if (!QDir(h).removeRecursively())
        return failPath("Some files could not be removed.", path);
    WinAccessRights::forgetTree(path);
    return true;
}

bool WinFileSystem::rename(const QString& from, const QString& to)
{
    const QString hFrom = host(from);
    if (hFrom.isEmpty())
        return false;
    // The parent is mapped separately from the target, which normally does not exist yet.
    const QString toParent = host(WinPath::parent(to));
    const QString name = WinPath::fileName(to);
    if (toParent.isEmpty() || name.isEmpty())
        return false;
    const QFileInfo source(hFrom);
    if (!present(source))
        return failPath("The system cannot find the file specified.", from);
    if (!QFileInfo(toParent).isDir())
        return failPath("The system cannot find the path specified.", to);
    const QString hTo = WinPath::toHost(to);
    const QString literal = QDir::cleanPath(toParent + u'/' + name);
    // If the mapping of the new name finds the source itself, the names differ at most in case.
    // For "a.txt" to "A.txt", `hTo` still ends in "a.txt", so the requested spelling has to come
    // from `literal`.
    const bool caseOnly = hTo == hFrom;
    // The check is needed because rename() on the host silently replaces an existing file.
    if (!caseOnly && present(QFileInfo(hTo)))
        return failPath("Cannot create a file when that file already exists.", to);
    const QString target = caseOnly ? literal : hTo;
    if (target == hFrom)
        return true;
    if (::rename(QFile::encodeName(hFrom).constData(), QFile::encodeName(target).constData()) != 0) {
        // QFile::rename() can fall back to copying and deleting, which helps when source and
        // target lie on different file systems. It is tried for files only, not for folders.
        const bool ok = source.isFile() && !caseOnly && QFile::rename(hFrom, target);
        if (!ok)
            return fail(QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(" (") + from + u')');
    }
    // A file held open elsewhere stays held under its new name.
    const QString prefix = hFrom + u'/';
    WinMachineState::update([&](WinMachineState::Data& d) {
        bool changed = false;
        for (const auto& e : d.entries(kInUse)) {
            // Takes the entry itself and, for a folder, those below it. Renaming "/r/old" to
            // "/r/new" turns "/r/old/x.dll" into "/r/new/x.dll", as mid(6) leaves "/x.dll".
            if (e.first == hFrom || e.first.startsWith(prefix)) {
                d.remove(kInUse, e.first);
                d.setValue(kInUse, target + e.first.mid(hFrom.size()), e.second);
                changed = true;
            }
        }
        return changed;
    });
    return true;
}

bool WinFileSystem::copyFile(const QString& from, const QString& to, bool overwrite)
{
    const QString hFrom = host(from);
    // The target is mapped only if the source was, so the recorded message names the first path
    // that failed.
    const QString hTo = hFrom.isEmpty() ? QString() : host(to);
    if (hFrom.isEmpty() || hTo.isEmpty())
        return false;
    if (!QFileInfo(hFrom).isFile())
        return failPath("The system cannot find the file specified.", from);
    const QFileInfo target(hTo);
    if (target.isDir())
        return failPath("The path is a folder.", to);
    if (present(target)) {
        if (!overwrite)
            return failPath("The file exists.", to);
        if (markedInUse(hTo))
            return failPath("The process cannot access the file because it is being used by another process.", to);
        // Canonical paths resolve links, so a copy onto the same file under another name is caught
        // too.
        if (QFileInfo(hFrom).canonicalFilePath() == target.canonicalFilePath())
            return failPath("The file cannot be copied onto itself.", to);
    }
    return copyContents(hFrom, hTo, to);
}

// An empty list is returned for an empty folder and for a failure alike; only the failure records
// a message.
QStringList WinFileSystem::entries(const QString& folder, int filter, bool includeHidden)
{
    const QString h = host(folder);
    if (h.isEmpty())
        return QStringList();
    QDir dir(h);
    if (!dir.exists()) {
        failPath("The system cannot find the path specified.", folder);
        return QStringList();
    }
    QDir::Filters filters = QDir::NoDotAndDotDot;
    if (filter & Files)
        filters |= QDir::Files;
    if (filter & Directories)
        filters |= QDir::Dirs;
    if (includeHidden)
        filters |= QDir::Hidden;
    QStringList names = dir.entryList(filters, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case are ordered by exact comparison, "README" before "Readme", so
        // the result does not depend on the order in which the host lists them.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

bool WinFileSystem::readFile(const QString& path, QByteArray& data)
{
    data.clear();
    QFile file;
    if (!openForRead(path, file))
        return false;
    data = file.readAll();
    // readAll() returns no status, so the error is queried afterwards. `data` may then hold the
    // part read so far.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString() + QStringLiteral(" (") + path + u')');
    return true;
}

bool WinFileSystem::writeFileAtomic(const QString& path, const QByteArray& data)
{
    const QString h = host(path);
    if (h.isEmpty())
        return false;
    if (QFileInfo(h).isDir())
        return failPath("The path is a folder.", path);
    if (markedInUse(h))
        return failPath("The process cannot access the file because it is being used by another process.", path);
    QSaveFile file(h);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString() + QStringLiteral(" (") + path + u')');
    // After a short write commit() is not attempted, and the old file stays in place.
    if (file.write(data) != data.size() || !file.commit())
        return fail(file.errorString() + QStringLiteral(" (") + path + u')');
    return true;
}

bool WinFileSystem::createFile(const QString& path, QFile& file)
{
    // A QFile must be closed before it can be given another name.
    file.close();
    const QString h = host(path);
    if (h.isEmpty())
        return false;
    // NewOnly is O_CREAT | O_EXCL: a link put in place meanwhile is not
    // followed. A file that is there already is removed first, unless another
    // process holds it.
    file.setFileName(h);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QByteArray name = QFile::encodeName(h);
        struct stat st;
        // lstat() also sees a link without a target. If nothing has the name, the open failed for
        // another reason, such as a missing folder, and its own error is reported.
        if (::lstat(name.constData(), &st) != 0)
            return fail(file.errorString() + QStringLiteral(" (") + path + u')');
        if (S_ISDIR(st.st_mode))
            return failPath("The path is a folder.", path);
        if (markedInUse(h))
            return failPath("The process cannot access the file because it is being used by another process.",
                            path);
        // Removes just the name: the target of a link is untouched.
        if (::unlink(name.constData()) != 0)
            return fail(QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(" (") + path + u')');
        // Still exclusive, so a file that appears between the two calls makes this fail instead of
        // being overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return fail(file.errorString() + QStringLiteral(" (") + path + u')');
    }
    // The name is in the folder now (anew or again).
    const qsizetype slash = h.lastIndexOf(QLatin1Char('/'));
    // The folder of a file directly under "/" would come out empty, hence the special case.
    // "/r/drive_c/a.txt" gives "/r/drive_c" and "a.txt".
    WinFolderCache::created(slash == 0 ? QStringLiteral("/") : h.left(slash), h.mid(slash + 1), false);
    return true;
}

bool WinFileSystem::openForRead(const QString& path, QFile& file)
{
    file.close();
    const QString h = host(path);
    if (h.isEmpty())
        return false;
    // Folders are refused here with the same message as missing files.
    if (!QFileInfo(h).isFile())
        return failPath("The system cannot find the file specified.", path);
    file.setFileName(h);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString() + QStringLiteral(" (") + path + u')');
    return true;
}

// The file need not exist to be marked. Later checks notice the change through the new stamp of
// the state file.
void WinFileSystem::setInUse(const QString& path, bool inUse)
{
    const QString h = host(path);
    if (h.isEmpty())
        return;
    if (inUse)
        WinMachineState::setValue(kInUse, h, QStringLiteral("1"));
    else
        WinMachineState::remove(kInUse, h);
}

bool WinFileSystem::isInUse(const QString& path)
{
    // Maps the path directly instead of through host(), so a mere query leaves the last error
    // unchanged.
    const QString h = WinPath::toHost(path);
    return !h.isEmpty() && markedInUse(h);
}

QString WinFileSystem::lastError()
{
    return t_lastError;
}
