/*
 * Translates between Windows paths and host paths below one system root. A Windows path is parsed
 * into its kind, its drive or its host and share, and its cleaned parts; the text functions format
 * these again, while mapping finds the host folder of the drive or share and matches the parts to
 * names on disk through WinFolderCache. The way back picks the longest drive folder that holds the
 * host path. The root is settled at first use and stays until reset, which also empties the folder
 * and link memories.
 */
#include "WinPath.h"

#include "WinFolderCache.h"
#include "WinLinks.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcWinPath, "vd.windows.path")

namespace {

QRecursiveMutex g_pathMutex;
QString g_root;
bool g_ready = false;

// A path taken apart. `drive` is set for Drive ("C:\a") and DriveRelative ("C:a"), `host` and
// perhaps `share` for Unc; Rooted is "\a". `parts` holds no empty or "." items, and ".." only at
// the front of the two relative kinds.
struct Parsed
{
    enum Kind { Invalid, Drive, Unc, Rooted, DriveRelative, Relative } kind = Invalid;
    QChar drive;
    QString host, share;
    QStringList parts;
};

// Removes "." and resolves ".."; a ".." at the top of an absolute path stays
// at the top, as on Windows.
QStringList resolveDots(const QStringList& parts, bool absolute)
{
    QStringList out;
    for (const QString& p : parts) {
        if (p.isEmpty() || p == QLatin1String("."))
            continue;
        // "a\..\..\b" becomes "..\b" when relative, but "b" below an absolute top.
        if (p == QLatin1String("..")) {
            if (!out.isEmpty() && out.last() != QLatin1String(".."))
                out.removeLast();
            else if (!absolute)
                out.append(p);
            continue;
        }
        out.append(p);
    }
    return out;
}

Parsed parse(const QString& path)
{
    Parsed r;
    QString s = path;
    s.replace(u'/', u'\\');
    if (s.isEmpty())
        return r;
    if (s.startsWith(QLatin1String("\\\\"))) {
        QStringList parts = s.mid(2).split(u'\\', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return r;
        r.kind = Parsed::Unc;
        // Host and share are taken off before dots are resolved, so ".." cannot climb out of the
        // share: "\\srv\pub\..\x" becomes "\\srv\pub\x".
        r.host = parts.takeFirst();
        if (!parts.isEmpty())
            r.share = parts.takeFirst();
        r.parts = resolveDots(parts, true);
        return r;
    }
    if (s.size() >= 2 && s.at(1) == u':' && s.at(0).isLetter() && s.at(0).unicode() < 128) {
        r.drive = s.at(0);
        // "C:" alone is taken for the top of the drive and formats as "C:\".
        if (s.size() == 2 || s.at(2) == u'\\') {
            r.kind = Parsed::Drive;
            r.parts = resolveDots(s.mid(2).split(u'\\'), true);
        } else {
            r.kind = Parsed::DriveRelative;
            r.parts = resolveDots(s.mid(2).split(u'\\'), false);
        }
        return r;
    }
    if (s.startsWith(u'\\')) {
        r.kind = Parsed::Rooted;
        r.parts = resolveDots(s.split(u'\\'), true);
        return r;
    }
    r.kind = Parsed::Relative;
    r.parts = resolveDots(s.split(u'\\'), false);
    return r;
}

QString format(const Parsed& p)
{
    const QString rest = p.parts.join(u'\\');
    switch (p.kind) {
    case Parsed::Invalid:
        return QString();
    case Parsed::Drive:
        // The top of a drive keeps its backslash, and anything below it ends without one: "c:/a/"
        // gives "c:\a". The letter keeps its case, so cleaned paths must be compared without case.
        return QString(p.drive) + QStringLiteral(":\\") + rest;
    case Parsed::DriveRelative:
        return QString(p.drive) + u':' + rest;
    case Parsed::Unc: {
        QString s = QStringLiteral("\\\\") + p.host;
        if (!p.share.isEmpty())
            s += u'\\' + p.share;
        if (!rest.isEmpty())
            s += u'\\' + rest;
        return s;
    }
    case Parsed::Rooted:
        return u'\\' + rest;
    // Parts that cancel out, as in "a\..", leave an empty string, just as an invalid path does.
    case Parsed::Relative:
        return rest;
    }
    return QString();
}

QString joinHost(const QString& base, const QString& name)
{
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

// Host folder of a drive letter on the machine at `root`; empty when unmapped.
QString driveFolder(const QString& root, QChar letter)
{
    const QChar l = letter.toLower();
    if (l == u'c')
        return root + QStringLiteral("/drive_c");
    if (l == u'z')
        return QStringLiteral("/");
    // The lower-case name is tried first. A link whose target is not a folder does not end the
    // search; the upper-case name still gets its turn.
    for (const QString& name : {QString(l) + u':', QString(l.toUpper()) + u':'}) {
        const QFileInfo link(root + QStringLiteral("/dosdevices/") + name);
        if (link.isSymLink()) {
            const QFileInfo target(link.symLinkTarget());
            if (target.isDir())
                return QDir::cleanPath(target.absoluteFilePath());
        } else if (link.isDir()) {
            return QDir::cleanPath(link.absoluteFilePath());
        }
    }
    return QString();
}

// Existing levels take their spelling from disk; from the first missing level on, the names are
// used as given, so a path yet to be created also gets a host path. `presence` speaks of the last
// part: Missing when its folder is there without it, NoFolder when the folder was not found
// either.
QString resolveParts(const QString& base, const QStringList& parts, WinPath::Presence& presence)
{
    // When the folder exists under the names as given, every level above the
    // last one is found by its exact name, so one look at that folder does.
    if (!parts.isEmpty()) {
        const QString folder = parts.size() == 1 ? base : joinHost(base, parts.mid(0, parts.size() - 1).join(u'/'));
        QString actual;
        switch (WinFolderCache::find(folder, parts.last(), actual)) {
        case WinFolderCache::Result::Found:
            presence = WinPath::Presence::Exists;
            return joinHost(folder, actual);
        case WinFolderCache::Result::Missing:
            presence = WinPath::Presence::Missing;
            return joinHost(folder, parts.last());
        // The folder may still exist under names in another case, so the parts are walked one by
        // one.
        case WinFolderCache::Result::NoFolder:
            break;
        }
    }
    QString current = base;
    // Without parts the path is the base itself, which is reported as existing without a lookup.
    presence = parts.isEmpty() ? WinPath::Presence::Exists : WinPath::Presence::NoFolder;
    bool existing = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (existing) {
            QString actual;
            const WinFolderCache::Result result = WinFolderCache::find(current, part, actual);
            if (i + 1 == parts.size() && result != WinFolderCache::Result::NoFolder)
                presence = result == WinFolderCache::Result::Found ? WinPath::Presence::Exists
                                                                   : WinPath::Presence::Missing;
            if (result == WinFolderCache::Result::Found) {
                current = joinHost(current, actual);
                continue;
            }
            // Nothing can exist below a missing level, so the remaining parts are appended without
            // lookups.
            existing = false;
        }
        current = joinHost(current, part);
    }
    return current;
}

// Returns an empty string for whatever has no fixed place on a machine: relative and rooted paths,
// a host without a share, an unmapped drive, an unknown host or share.
QString mapOnMachine(const QString& root, const QString& windowsPath, int depth, WinPath::Presence& presence)
{
    presence = WinPath::Presence::NoFolder;
    const Parsed p = parse(windowsPath);
    if (p.kind == Parsed::Drive) {
        const QString base = driveFolder(root, p.drive);
        return base.isEmpty() ? QString() : resolveParts(base, p.parts, presence);
    }
    if (p.kind == Parsed::Unc && !p.share.isEmpty() && depth == 0) {
        const QString machine = WinShares::machineOfHost(p.host);
        if (machine.isEmpty())
            return QString();
        const QString sharePath = WinShares::pathOnMachine(machine, p.share);
        if (sharePath.isEmpty() || parse(sharePath).kind != Parsed::Drive)
            return QString();
        // `machine` serves as the root here, so the share's drive letter is looked up on the
        // machine that offers the share, not on the one asking.
        const QString base = mapOnMachine(machine, sharePath, depth + 1, presence);
        return base.isEmpty() ? QString() : resolveParts(base, p.parts, presence);
    }
    return QString();
}

void createLayout(const QString& root)
{
    QStringList folders = {
        QStringLiteral("Program Files"),
        QStringLiteral("ProgramData"),
        QStringLiteral("ProgramData/Microsoft/Windows/Start Menu/Programs"),
        QStringLiteral("Users/Public/Desktop"),
        QStringLiteral("Users/Public/Documents"),
        QStringLiteral("Windows"),
        QStringLiteral("Windows/Temp"),
        QStringLiteral("Windows/System32"),
    };
    const QString user = WinSystem::userName();
    folders << QStringLiteral("Users/%1/Desktop").arg(user)
            << QStringLiteral("Users/%1/AppData/Roaming").arg(user);
    QDir dir;
    bool ok = dir.mkpath(root + QStringLiteral("/dosdevices"));
    // mkpath stands before `&& ok`, so the remaining folders are still made after one has failed.
    // It also succeeds for folders that exist, so an existing root only gains what it lacks.
    for (const QString& f : folders)
        ok = dir.mkpath(root + QStringLiteral("/drive_c/") + f) && ok;
    // The programs of the system that the setup starts (their stand-ins are
    // registered with WinProcess).
    for (const QString& program : {QStringLiteral("Windows/hh.exe"), QStringLiteral("Windows/System32/msiexec.exe"),
                                   QStringLiteral("Windows/System32/regsvr32.exe")}) {
        QFile file(root + QStringLiteral("/drive_c/") + program);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write("Windows program of the hosted machine\r\n");
    }
    if (!ok)
        qCWarning(lcWinPath) << "cannot create the layout of the system root" << root;
}

} // namespace

QString WinPath::systemRoot()
{
    QMutexLocker locker(&g_pathMutex);
    if (!g_ready) {
        QString root = qEnvironmentVariable("VD_SYSTEM_ROOT");
        if (root.isEmpty())
            root = QDir::homePath() + QStringLiteral("/.vd-system-root");
        // Absolute and without a closing slash, because "/drive_c" is appended to it and toWindows
        // compares the results as prefixes.
        g_root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        // Set before the layout is created: should a call made from there ask for the root on this
        // thread, the recursive mutex lets it in and it gets the chosen folder instead of starting
        // the setup again.
        g_ready = true;
        if (!QDir().mkpath(g_root))
            qCWarning(lcWinPath) << "cannot create the system root" << g_root;
        createLayout(g_root);
    }
    return g_root;
}

// The next call of systemRoot reads the environment variable again. Both memories hold host paths
// found under the old root and must go with it.
void WinPath::reset()
{
    QMutexLocker locker(&g_pathMutex);
    g_ready = false;
    g_root.clear();
    WinFolderCache::clear();
    WinLinks::clear();
}

QString WinPath::toHost(const QString& windowsPath)
{
    Presence presence;
    return mapOnMachine(systemRoot(), windowsPath, 0, presence);
}

QString WinPath::toHost(const QString& windowsPath, Presence& presence)
{
    return mapOnMachine(systemRoot(), windowsPath, 0, presence);
}

QString WinPath::toWindows(const QString& hostPath)
{
    if (hostPath.isEmpty())
        return QString();
    const QString path = QDir::cleanPath(QFileInfo(hostPath).absoluteFilePath());
    const QString root = systemRoot();

    QList<QPair<QString, QChar>> drives = {{root + QStringLiteral("/drive_c"), u'C'}};
    const QDir dosdevices(root + QStringLiteral("/dosdevices"));
    for (const QString& name : dosdevices.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (name.size() != 2 || name.at(1) != u':' || !name.at(0).isLetter())
            continue;
        const QChar letter = name.at(0).toUpper();
        if (letter == u'C' || letter == u'Z')
            continue;
        // The entry in dosdevices and the folder it leads to both stand for the letter, so a host
        // path spelled either way is recognised.
        drives.append({QDir::cleanPath(dosdevices.absoluteFilePath(name)), letter});
        const QString folder = driveFolder(root, letter);
        if (!folder.isEmpty())
            drives.append({folder, letter});
    }
    auto match = [&](const QString& p) -> QString {
        int best = -1;
        for (int i = 0; i < drives.size(); ++i) {
            const QString& base = drives.at(i).first;
            // The added slash keeps "/r/drive_c2" from matching "/r/drive_c". The longest base
            // wins: with D: on "/r/drive_c/data", the file "/r/drive_c/data/x" becomes "D:\x" and
            // not "C:\data\x".
            if ((p == base || p.startsWith(base + u'/'))
                && (best < 0 || base.size() > drives.at(best).first.size()))
                best = i;
        }
        if (best < 0)
            return QString();
        QString rest = p.mid(drives.at(best).first.size());
        if (rest.startsWith(u'/'))
            rest.remove(0, 1);
        return QString(drives.at(best).second) + QStringLiteral(":\\") + rest.replace(u'/', u'\\');
    };
    QString result = match(path);
    if (result.isEmpty()) {
        // Second try for a path that reaches a drive through host links. canonicalFilePath() is
        // empty for a path that does not exist, so such a path skips this. The drive folders are
        // resolved too, or the two spellings would not meet.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty() && canonical != path) {
            for (auto& d : drives) {
                const QString c = QFileInfo(d.first).canonicalFilePath();
                if (!c.isEmpty())
                    d.first = c;
            }
            result = match(canonical);
        }
    }
    // Z: stands for the whole host file system, so any path left over still gets a name: "/etc/x"
    // becomes "Z:\etc\x".
    if (result.isEmpty())
        result = QStringLiteral("Z:") + (path == QLatin1String("/") ? QStringLiteral("\\")
                                                                   : QString(path).replace(u'/', u'\\'));
    return result;
}

// "\a" and "C:a" do not count, since they depend on a current drive or folder.
bool WinPath::isAbsolute(const QString& windowsPath)
{
    const Parsed p = parse(windowsPath);
    return p.kind == Parsed::Drive || (p.kind == Parsed::Unc && !p.host.isEmpty());
}

QString WinPath::clean(const QString& windowsPath)
{
    return format(parse(windowsPath));
}

// The top of a drive or share is its own parent, so a loop that climbs must stop once the result
// no longer changes. The parent of the relative path "a" is empty.
QString WinPath::parent(const QString& windowsPath)
{
    Parsed p = parse(windowsPath);
    if (!p.parts.isEmpty())
        p.parts.removeLast();
    else if (p.kind == Parsed::Relative)
        return QString();
    return format(p);
}

QString WinPath::fileName(const QString& windowsPath)
{
    const Parsed p = parse(windowsPath);
    return p.parts.isEmpty() ? QString() : p.parts.last();
}

// Works on the text alone and leaves ".." as it is. Leading backslashes of `relative` are dropped,
// so "C:\" and "\a" give "C:\a".
QString WinPath::join(const QString& base, const QString& relative)
{
    QString b = base;
    QString r = relative;
    b.replace(u'/', u'\\');
    r.replace(u'/', u'\\');
    if (b.isEmpty())
        return r;
    if (r.isEmpty())
        return b;
    // A base of just two backslashes is kept, as it marks a network path; parse skips the extra
    // separator that follows.
    while (b.endsWith(u'\\') && !(b.size() == 2 && b == QLatin1String("\\\\")))
        b.chop(1);
    while (r.startsWith(u'\\'))
        r.remove(0, 1);
    return b + u'\\' + r;
}

QString WinPath::root(const QString& windowsPath)
{
    Parsed p = parse(windowsPath);
    if (p.kind != Parsed::Drive && p.kind != Parsed::Unc)
        return QString();
    p.parts.clear();
    const QString r = format(p);
    // A share gets a closing backslash here, as the top of a drive has one, so a first part can
    // follow either directly.
    return p.kind == Parsed::Unc ? r + u'\\' : r;
}

// Compares the spelling only, without looking at the disk: "c:/A/" and "C:\a" are the same, but
// two drives that lead to one folder are not.
bool WinPath::same(const QString& a, const QString& b)
{
    return clean(a).compare(clean(b), Qt::CaseInsensitive) == 0;
}
