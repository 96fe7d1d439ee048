#include "WinFolderCache.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <ctime>
#include <sys/stat.h>

namespace {

// One version of a folder: a creation, removal or rename inside it moves its
// modification and change times on; a folder made anew has a new inode.
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    qint64 modified = 0;   // nanoseconds
    qint64 changed = 0;

    bool operator==(const Stamp& o) const
    {
        return device == o.device && inode == o.inode && modified == o.modified && changed == o.changed;
    }
};

bool folderStamp(const QString& folder, Stamp& stamp)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

struct Listing
{
    Stamp stamp;
    // Listed so soon after the folder's last change that a further change
    // could carry the same times: listed again before it is trusted.
    bool racy = false;
    // The program changed the folder since its times were taken: the next
    // look at the folder takes its new times without listing it again.
    bool ownChange = false;
    // Names being created by other threads of the program (see creating()).
    int pending = 0;
    QSet<QString> names;
    QHash<QString, QString> folded;   // case-folded name -> first name of that spelling

    void add(const QString& name)
    {
        names.insert(name);
        const QString key = name.toCaseFolded();
        if (!folded.contains(key))
            folded.insert(key, name);
    }
};

// File times are taken from a clock that may advance in steps of a few
// milliseconds (up to seconds on some file systems); a listing made within
// this distance of the folder's last change is not trusted.
constexpr qint64 RacyNanoseconds = qint64(2) * 1000000000;

qint64 nowNanoseconds()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Lists the folder; false when it changed while it was listed (the listing
// then serves the one lookup and is not kept).
bool list(const QString& folder, const Stamp& before, Listing& listing)
{
    // The same listing and order as QDir gives a caller that lists the
    // folder itself.
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    listing = Listing();
    listing.stamp = before;
    listing.racy = nowNanoseconds() - qMax(before.modified, before.changed) < RacyNanoseconds;
    for (const QString& n : names)
        listing.add(n);
    Stamp after;
    return folderStamp(folder, after) && after == before;
}

// The name as a fresh listing finds it: exactly, else without case.
WinFolderCache::Result lookUp(const Listing& listing, const QString& name, QString& actual)
{
    if (listing.names.contains(name)) {
        actual = name;
        return WinFolderCache::Result::Found;
    }
    const auto match = listing.folded.constFind(name.toCaseFolded());
    if (match == listing.folded.constEnd())
        return WinFolderCache::Result::Missing;
    actual = *match;
    return WinFolderCache::Result::Found;
}

// Plenty for an installation; past it the cache starts afresh.
constexpr int MaxListings = 8192;

QMutex g_mutex;
QHash<QString, Listing> g_listings;

QString joinHost(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

void store(const QString& folder, const Listing& listing)
{
    if (g_listings.size() >= MaxListings)
        g_listings.clear();
    g_listings.insert(folder, listing);
}

} // namespace

WinFolderCache::Result WinFolderCache::find(const QString& folder, const QString& name, QString& actual)
{
    Stamp now;
    QMutexLocker locker(&g_mutex);
    auto it = g_listings.find(folder);
    if (it != g_listings.end() && !it->racy && it->pending > 0) {
        // While the program's own creations are under way every change of
        // the folder is taken as theirs: its times are not even read.
        return lookUp(*it, name, actual);
    }
    if (!folderStamp(folder, now)) {
        g_listings.remove(folder);
        return Result::NoFolder;
    }
    it = g_listings.find(folder);
    Listing fresh;
    const Listing* listing = nullptr;
    if (it != g_listings.end() && !it->racy && (it->stamp == now || it->ownChange || it->pending > 0)) {
        it->stamp = now;
        // A creation under way may still move the times on.
        if (it->pending == 0)
            it->ownChange = false;
        listing = &*it;
    } else if (list(folder, now, fresh)) {
        store(folder, fresh);
        listing = &g_listings[folder];
    } else {
        g_listings.remove(folder);
        listing = &fresh;
    }
    return lookUp(*listing, name, actual);
}

void WinFolderCache::created(const QString& folder, const QString& name, bool newFolder)
{
    QMutexLocker locker(&g_mutex);
    const auto it = g_listings.find(folder);
    if (it != g_listings.end()) {
        // The listing grows by the new name. One that was not yet trusted is
        // read again instead: it may lack a change of the same instant.
        Stamp now;
        Listing fresh;
        if (!it->racy) {
            it->add(name);
            it->ownChange = true;
        } else if (!folderStamp(folder, now)) {
            g_listings.erase(it);
        } else if (list(folder, now, fresh)) {
            fresh.racy = false;
            fresh.pending = it->pending;
            *it = fresh;
        } else {
            g_listings.erase(it);
        }
    }
    if (newFolder) {
        const QString path = joinHost(folder, name);
        Listing empty;
        if (folderStamp(path, empty.stamp))
            store(path, empty);
    }
}

void WinFolderCache::creating(const QString& folder, const QString& name)
{
    QMutexLocker locker(&g_mutex);
    const auto it = g_listings.find(folder);
    if (it == g_listings.end())
        return;
    if (it->racy) {
        // Not trusted yet: read again before the creations begin.
        Stamp now;
        Listing fresh;
        if (!folderStamp(folder, now) || !list(folder, now, fresh)) {
            g_listings.erase(it);
            return;
        }
        fresh.racy = false;
        fresh.pending = it->pending;
        *it = fresh;
    }
    it->add(name);
    ++it->pending;
}

void WinFolderCache::finishedCreating(const QString& folder, bool created)
{
    QMutexLocker locker(&g_mutex);
    const auto it = g_listings.find(folder);
    if (it == g_listings.end())
        return;
    if (!created) {
        // The listing holds a name that is not there: read the folder anew.
        g_listings.erase(it);
        return;
    }
    if (it->pending > 0)
        --it->pending;
    it->ownChange = true;
}

void WinFolderCache::clear()
{
    QMutexLocker locker(&g_mutex);
    g_listings.clear();
}
