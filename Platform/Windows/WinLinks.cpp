#include "WinLinks.h"

#include "WinPath.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <sys/stat.h>

namespace {

struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
};

// Plenty for an installation; past it the memory starts afresh.
constexpr int MaxFolders = 8192;

QMutex g_mutex;
// "<host base>\n<host folder>" -> the folder as it was found free of links.
QHash<QString, Identity> g_clear;

QString keyOf(const QString& hostBase, const QString& hostFolder)
{
    return hostBase + QLatin1Char('\n') + hostFolder;
}

bool lstatOf(const QString& hostPath, struct stat& st)
{
    return ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0;
}

// The folder is the one found free of links below the base.
bool knownClear(const QString& hostBase, const QString& hostFolder)
{
    Identity known;
    {
        QMutexLocker locker(&g_mutex);
        const auto it = g_clear.constFind(keyOf(hostBase, hostFolder));
        if (it == g_clear.constEnd())
            return false;
        known = *it;
    }
    // Followed: whatever link now stands on the way leads to another folder.
    struct stat st;
    return ::stat(QFile::encodeName(hostFolder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_dev == known.device && st.st_ino == known.inode;
}

void remember(const QString& hostBase, const QString& hostFolder, const struct stat& st)
{
    QMutexLocker locker(&g_mutex);
    if (g_clear.size() >= MaxFolders)
        g_clear.clear();
    g_clear.insert(keyOf(hostBase, hostFolder), Identity{st.st_dev, st.st_ino});
}

QString joinHost(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The host folder of a base folder as last mapped; the last few of each
// thread are kept (a base is asked for with every file below it). The caller
// checks that the path it maps lies below it.
QString hostOfBase(const QString& cleanBase)
{
    struct Known
    {
        QString base;
        QString host;
    };
    thread_local Known known[4];
    thread_local int next = 0;
    for (const Known& k : known) {
        if (!k.host.isEmpty() && k.base == cleanBase)
            return k.host;
    }
    const QString host = WinPath::toHost(cleanBase);
    known[next] = {cleanBase, host};
    next = (next + 1) % 4;
    return host;
}

// Of two cleaned paths: `path` lies below `base` (not `base` itself).
bool isBelow(const QString& path, const QString& base)
{
    if (base.endsWith(QLatin1Char('\\')))
        return path.size() > base.size() && path.startsWith(base, Qt::CaseInsensitive);
    return path.size() > base.size() + 1 && path.at(base.size()) == QLatin1Char('\\')
           && path.startsWith(base, Qt::CaseInsensitive);
}

} // namespace

bool WinLinks::isLink(const QString& path)
{
    const QString host = WinPath::toHost(path);
    struct stat st;
    return !host.isEmpty() && lstatOf(host, st) && S_ISLNK(st.st_mode);
}

QString WinLinks::linkBelow(const QString& base, const QString& path)
{
    const QString cleanPath = WinPath::clean(path);
    QString cleanBase = WinPath::clean(base);
    if (cleanPath.isEmpty())
        return QString();
    if (cleanBase.isEmpty() || !isBelow(cleanPath, cleanBase)) {
        if (cleanPath.compare(cleanBase, Qt::CaseInsensitive) == 0)
            return QString();
        cleanBase = WinPath::root(cleanPath);
        if (cleanBase.isEmpty() || !isBelow(cleanPath, cleanBase))
            return QString();
    }
    // The host path every file access of the path takes (existing names as
    // they are on disk, new ones as given), looked at part by part.
    const QString hostPath = WinPath::toHost(cleanPath);
    const auto below = [&hostPath](const QString& hostBase) {
        return !hostBase.isEmpty() && hostPath.size() > hostBase.size() + 1
               && hostPath.startsWith(hostBase + QLatin1Char('/'));
    };
    QString hostBase = hostOfBase(cleanBase);
    if (!below(hostBase)) {
        // The base maps elsewhere now: mapped afresh, or else the whole
        // path is looked at from its root.
        hostBase = WinPath::toHost(cleanBase);
        if (!below(hostBase)) {
            cleanBase = WinPath::root(cleanPath);
            hostBase = WinPath::toHost(cleanBase);
            if (!below(hostBase))
                return QString();
        }
    }
    const QStringList parts = hostPath.mid(hostBase.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);

    // The folder of the last part is usually one looked at before.
    QString current = hostBase;
    qsizetype first = 0;
    if (parts.size() > 1) {
        const QString hostFolder = hostPath.left(hostPath.lastIndexOf(QLatin1Char('/')));
        if (knownClear(hostBase, hostFolder)) {
            current = hostFolder;
            first = parts.size() - 1;
        }
    }
    for (qsizetype i = first; i < parts.size(); ++i) {
        const QString next = joinHost(current, parts.at(i));
        struct stat st;
        if (!lstatOf(next, st))
            return QString();   // nothing below exists, so nothing is passed through
        if (S_ISLNK(st.st_mode))
            return WinPath::join(cleanBase, parts.mid(0, i + 1).join(QLatin1Char('\\')));
        if (!S_ISDIR(st.st_mode))
            return QString();   // a file: nothing lies below it
        remember(hostBase, next, st);
        current = next;
    }
    return QString();
}

void WinLinks::clear()
{
    QMutexLocker locker(&g_mutex);
    g_clear.clear();
}
