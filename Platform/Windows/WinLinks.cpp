#include "WinLinks.h"

#include "WinFolderCache.h"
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

bool isBelow(const QString& path, const QString& base)
{
    if (WinPath::same(path, base))
        return true;
    const QString prefix = base.endsWith(QLatin1Char('\\')) ? base : base + QLatin1Char('\\');
    return path.startsWith(prefix, Qt::CaseInsensitive);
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
    if (cleanBase.isEmpty() || !isBelow(cleanPath, cleanBase))
        cleanBase = WinPath::root(cleanPath);
    if (cleanBase.isEmpty() || WinPath::same(cleanPath, cleanBase))
        return QString();
    const QStringList parts = cleanPath.mid(cleanBase.size()).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString hostBase = WinPath::toHost(cleanBase);
    if (parts.isEmpty() || hostBase.isEmpty())
        return QString();

    // The folder of the last part is usually one looked at before.
    QString current = hostBase;
    qsizetype first = 0;
    if (parts.size() > 1) {
        WinPath::Presence presence;
        const QString hostFolder = WinPath::toHost(WinPath::parent(cleanPath), presence);
        if (presence == WinPath::Presence::Exists && knownClear(hostBase, hostFolder)) {
            current = hostFolder;
            first = parts.size() - 1;
        }
    }
    for (qsizetype i = first; i < parts.size(); ++i) {
        // A name the folder listing does not know yet may still have been put
        // there by another process since: the name as given is looked at.
        QString actual;
        if (WinFolderCache::find(current, parts.at(i), actual) != WinFolderCache::Result::Found)
            actual = parts.at(i);
        const QString next = joinHost(current, actual);
        struct stat st;
        if (!lstatOf(next, st))
            return QString();   // nothing below exists, so nothing is passed through
        if (S_ISLNK(st.st_mode)) {
            QStringList reached = parts.mid(0, i);
            reached << actual;
            return WinPath::join(cleanBase, reached.join(QLatin1Char('\\')));
        }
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
