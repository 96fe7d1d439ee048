#include "VdFileFunctions.h"

#include "VdCoreLogging.h"
#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinPath.h"
#include "WinShares.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// A share root may be written with or without its final backslash, so the path is compared with
// both forms. The size test leaves "C:\" whole, since "C:" would no longer be a root folder.
bool isRoot(const QString& path)
{
    const QString cleaned = WinPath::clean(path);
    QString root = WinPath::root(cleaned);
    if (root.endsWith(QLatin1Char('\\')) && root.size() > 3)
        root.chop(1);   // "\\\\HOST\\Share\\" -> "\\\\HOST\\Share"
    return WinPath::same(cleaned, root) || WinPath::same(cleaned, WinPath::root(cleaned));
}

// Deletes the tree; the text of the reason when something stays.
QString deleteTree(const QString& path, bool recursive)
{
    // The path is checked before anything is touched. An empty result means success, and a folder
    // that does not exist counts as deleted.
    if (path.isEmpty() || !WinPath::isAbsolute(path))
        return QCoreApplication::translate("VdFileFunctions", "'%1' is not an absolute path.").arg(path);
    if (isRoot(path))
        return QCoreApplication::translate("VdFileFunctions", "The root folder '%1' is never deleted.").arg(path);
    if (!WinFileSystem::exists(path))
        return QString();
    if (!WinFileSystem::isDirectory(path))
        return QCoreApplication::translate("VdFileFunctions", "'%1' is not a folder.").arg(path);
    const bool removed = recursive ? WinFileSystem::removeTree(path) : WinFileSystem::removeDirectory(path);
    // Success needs both the call's result and the folder being gone.
    if (removed && !WinFileSystem::exists(path))
        return QString();
    const QString reason = WinFileSystem::lastError();
    return reason.isEmpty() ? QCoreApplication::translate("VdFileFunctions", "The folder '%1' could not be deleted.").arg(path)
                            : QCoreApplication::translate("VdFileFunctions", "The folder '%1' could not be deleted: %2").arg(path, reason);
}

// An empty list sets no restriction, so every name matches.
bool matchesAny(const QString& name, const QList<QRegularExpression>& patterns)
{
    if (patterns.isEmpty())
        return true;
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const QRegularExpression& p) { return p.match(name).hasMatch(); });
}

} // namespace

bool CopyDirectory(const QString& source, const QString& target, bool overwrite)
{
    if (WinLinks::isLink(source) || WinLinks::isLink(target)) {
        qCWarning(lcVdCore) << "CopyDirectory: nothing is copied through the link" << target;
        return false;
    }
    if (!WinFileSystem::isDirectory(source)) {
        qCWarning(lcVdCore) << "CopyDirectory: no folder" << source;
        return false;
    }
    if (!WinFileSystem::isDirectory(target) && !WinFileSystem::createDirectory(target)) {
        qCWarning(lcVdCore) << "CopyDirectory: cannot create" << target << WinFileSystem::lastError();
        return false;
    }
    bool ok = true;
    for (const QString& name : WinFileSystem::entries(source, WinFileSystem::All, true)) {
        const QString from = WinPath::join(source, name);
        const QString to = WinPath::join(target, name);
        if (WinLinks::isLink(from) || WinLinks::isLink(to)) {
            qCWarning(lcVdCore) << "CopyDirectory: links are not followed:" << from << to;
            ok = false;
        } else if (WinFileSystem::isDirectory(from)) {
            ok = CopyDirectory(from, to, overwrite) && ok;
        } else if (overwrite || !WinFileSystem::exists(to)) {
            if (!WinFileSystem::copyFile(from, to, overwrite)) {
                qCWarning(lcVdCore) << "CopyDirectory: cannot copy" << from << WinFileSystem::lastError();
                ok = false;
            }
        }
    }
    return ok;
}

// Does not return false: every failure is thrown as std::runtime_error, so callers need a handler.
// SafeDeleteDirectory is the form that does not throw for a refused or failed deletion.
bool DeleteDirectory(const QString& path, bool recursive)
{
    const QString reason = deleteTree(path, recursive);
    if (!reason.isEmpty())
        throw std::runtime_error(reason.toStdString());
    return true;
}

bool SafeDeleteDirectory(const QString& path, bool recursive)
{
    const QString reason = deleteTree(path, recursive);
    if (!reason.isEmpty())
        qCWarning(lcVdCore).noquote() << reason;
    return reason.isEmpty();
}

bool VdCopyFileQ(const QString& source, const QString& target, int failIfExists)
{
    if (!WinFileSystem::isFile(source))
        return false;
    // The flag is turned round, since copyFile asks whether to overwrite: 0 allows replacing, any
    // other value forbids it.
    return WinFileSystem::copyFile(source, target, failIfExists == 0);
}

bool VdDeleteFile(const QString& path)
{
    return WinFileSystem::isFile(path) && WinFileSystem::removeFile(path);
}

bool VdMoveFile(const QString& source, const QString& target)
{
    if (!WinFileSystem::isFile(source) || WinFileSystem::isDirectory(target))
        return false;
    if (!WinFileSystem::exists(target))
        return WinFileSystem::rename(source, target);
    // Replacing: a target in use cannot be replaced, as on Windows.
    if (WinFileSystem::isInUse(target))
        return false;
    // std::rename knows nothing of Windows paths, so both names are mapped to the host first.
    const QString from = WinPath::toHost(source);
    const QString to = WinPath::toHost(target);
    if (from.isEmpty() || to.isEmpty())
        return false;
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // EXDEV means that the two paths lie on different file systems, where a rename cannot work;
    // only then is copying tried.
    if (errno != EXDEV) {
        qCWarning(lcVdCore) << "VdMoveFile:" << source << "->" << target << std::strerror(errno);
        return false;
    }
    // Another drive: copy (written atomically over the target), then remove.
    if (!WinFileSystem::copyFile(source, target, true))
        return false;
    // The source goes only after the copy succeeded, so a failure leaves at least one whole file.
    // If this removal fails, the result is false although the target is already replaced.
    return WinFileSystem::removeFile(source);
}

// -1 marks a missing file or a folder, which keeps it apart from an empty file with size 0.
qint64 VdGetFileSizeQ(const QString& path)
{
    return WinFileSystem::isFile(path) ? WinFileSystem::fileSize(path) : -1;
}

qint64 VdGetFolderSize(const QString& folder)
{
    if (!WinFileSystem::isDirectory(folder))
        return 0;
    qint64 size = 0;
    for (const QString& name : WinFileSystem::entries(folder, WinFileSystem::All, true)) {
        const QString path = WinPath::join(folder, name);
        if (WinLinks::isLink(path))
            continue;   // not the folder's own (and maybe a loop)
        if (WinFileSystem::isDirectory(path))
            size += VdGetFolderSize(path);
        else
            size += qMax<qint64>(0, WinFileSystem::fileSize(path));
    }
    return size;
}

// Returns full paths, not bare names. The name filters are wildcards matched without case, and a
// missing folder gives an empty list.
QStringList GetEntryList(const QString& folder, const QStringList& nameFilters, QDir::Filters filters,
                         QDir::SortFlags sort)
{
    if (!WinFileSystem::isDirectory(folder))
        return {};
    QList<QRegularExpression> patterns;
    for (const QString& filter : nameFilters) {
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(filter),
                                           QRegularExpression::CaseInsensitiveOption));
    }
    const bool wantDirs = filters & (QDir::Dirs | QDir::AllDirs);
    const bool wantFiles = filters & QDir::Files;
    const bool hidden = filters & QDir::Hidden;

    struct Entry { QString path; QString name; bool dir; };
    QList<Entry> found;
    for (const QString& name : WinFileSystem::entries(folder, WinFileSystem::All, hidden)) {
        const QString path = WinPath::join(folder, name);
        const bool dir = WinFileSystem::isDirectory(path);
        if (dir ? !wantDirs : !wantFiles)
            continue;
        // AllDirs frees folders from the name filters: with "*.txt" every folder is still listed,
        // while Dirs alone lists only folders whose names match.
        const bool nameFree = dir && (filters & QDir::AllDirs);
        if (!nameFree && !matchesAny(name, patterns))
            continue;
        found.append({path, name, dir});
    }

    const int by = int(sort & QDir::SortByMask);
    // NoSort is -1 and so has every flag bit set; without this test the DirsFirst and Reversed
    // steps would run for it too.
    if (sort != QDir::NoSort) {
        // Time puts the newest first and Size the largest first. The stable sort keeps equal
        // entries in the order they were read.
        std::stable_sort(found.begin(), found.end(), [by](const Entry& a, const Entry& b) {
            if (by == QDir::Time)
                return WinFileSystem::lastModified(a.path) > WinFileSystem::lastModified(b.path);
            if (by == QDir::Size)
                return WinFileSystem::fileSize(a.path) > WinFileSystem::fileSize(b.path);
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        if (sort & QDir::DirsFirst)
            std::stable_partition(found.begin(), found.end(), [](const Entry& e) { return e.dir; });
        if (sort & QDir::Reversed)
            std::reverse(found.begin(), found.end());
    }
    QStringList paths;
    for (const Entry& e : found)
        paths.append(e.path);
    return paths;
}

// With Share standing for D:\Data on this machine, \\HOST\Share\a\b becomes D:\Data\a\b. A path
// that cannot be resolved comes back exactly as given, not cleaned.
QString UNCPathToPath(const QString& path)
{
    const QString cleaned = WinPath::clean(path);
    if (!cleaned.startsWith(QLatin1String("\\\\")))
        return path;
    const QStringList parts = cleaned.mid(2).split(QLatin1Char('\\'));
    if (parts.size() < 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return path;
    // Shares of another machine keep their UNC form, because their folders are not on the drives
    // of the current one.
    if (WinShares::machineOfHost(parts.at(0)) != WinPath::systemRoot())
        return path;
    const QString folder = WinShares::path(parts.at(1));
    if (folder.isEmpty())
        return path;
    const QString rest = parts.mid(2).join(QLatin1Char('\\'));
    return rest.isEmpty() ? WinPath::clean(folder) : WinPath::join(folder, rest);
}

// Finds only a share of exactly this folder, not one of a parent folder. With several such shares
// the first in the list wins; none gives an empty string.
QString GetNetShareName(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    for (const QString& name : WinShares::names()) {
        if (WinPath::same(WinShares::path(name), folder))
            return name;
    }
    return QString();
}
