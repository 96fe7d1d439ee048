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
    if (!folderStamp(folder, now)) {
        g_listings.remove(folder);
        return Result::NoFolder;
    }
    auto it = g_listings.find(folder);
    Listing fresh;
    const Listing* listing = nullptr;
    if (it != g_listings.end() && !it->racy && (it->stamp == now || it->ownChange)) {
        it->stamp = now;
        it->ownChange = false;
        listing = &*it;
    } else if (list(folder, now, fresh)) {
        store(folder, fresh);
        listing = &g_listings[folder];
    } else {
        g_listings.remove(folder);
        listing = &fresh;
    }
    if (listing->names.contains(name)) {
        actual = name;
        return Result::Found;
    }
    const auto match = listing->folded.constFind(name.toCaseFolded());
    if (match == listing->folded.constEnd())
        return Result::Missing;
    actual = *match;
    return Result::Found;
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

void WinFolderCache::clear()
{
    QMutexLocker locker(&g_mutex);
    g_listings.clear();
}
