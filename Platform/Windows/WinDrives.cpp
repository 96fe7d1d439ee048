/*
 * Answers questions about a drive's type, space and presence by combining the host's file system
 * with overrides from the state file. locate() first finds the machine and letter behind a path,
 * and overrideValue() then looks up that letter in that machine's state, so a share takes the
 * space overrides of the drive its folder lies on. Nothing is cached.
 */
#include "WinDrives.h"

#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

struct DriveOnMachine
{
    QString machineRoot;   // system root whose state file holds the overrides
    QChar letter;
};

// The machine and drive letter a path lies on (a share: the drive of its folder).
bool locate(const QString& path, DriveOnMachine& where)
{
    const QString clean = WinPath::clean(path);
    if (clean.size() >= 2 && clean.at(1) == u':') {
        where = {WinPath::systemRoot(), clean.at(0).toUpper()};
        return true;
    }
    if (!clean.startsWith(QLatin1String("\\\\")))
        return false;
    // For "\\HOST\Share\Dir" the parts are HOST, Share and Dir; only the first two matter. A host
    // without a machine leaves folder empty, which the drive-letter test below refuses.
    const QStringList parts = clean.mid(2).split(u'\\');
    if (parts.size() < 2)
        return false;
    const QString machine = WinShares::machineOfHost(parts.at(0));
    const QString folder = machine.isEmpty() ? QString() : WinShares::pathOnMachine(machine, parts.at(1));
    if (folder.size() < 2 || folder.at(1) != u':')
        return false;
    where = {machine, folder.at(0).toUpper()};
    return true;
}

// value changes only when the text is a whole unsigned number, so callers can pass in a figure
// that stands when there is no override.
bool overrideValue(const DriveOnMachine& where, const char* name, quint64& value)
{
    const QString text = WinMachineState::value(QStringLiteral("Drives"),
                                                QString(where.letter) + u'\\' + QLatin1String(name),
                                                QString(), where.machineRoot).trimmed();
    bool ok = false;
    const quint64 v = text.toULongLong(&ok);
    if (ok)
        value = v;
    return ok;
}

// "C:", "C:\" and "C:/" are roots, "C:\Temp" is not; "\\HOST\Share" counts with or without a
// trailing backslash, but not with a folder after it.
bool isRootText(const QString& root)
{
    QString r = root;
    r.replace(u'/', u'\\');
    if (r.size() >= 2 && r.at(1) == u':')
        return r.size() == 2 || (r.size() == 3 && r.at(2) == u'\\');
    if (!r.startsWith(QLatin1String("\\\\")))
        return false;
    return r.mid(2).split(u'\\', Qt::SkipEmptyParts).size() == 2;
}

} // namespace

int WinDrives::type(const QString& root)
{
    if (!isRootText(root))
        return NoRootDir;
    DriveOnMachine where;
    if (!locate(root, where))
        return NoRootDir;
    // Type overrides apply to drive letters only: a share is Remote even if its folder lies on a
    // drive declared as something else.
    const bool unc = WinPath::clean(root).startsWith(QLatin1String("\\\\"));
    quint64 value = 0;
    // A declared drive without a folder is one without media (a CD-ROM drive
    // with no disc): it has its type all the same.
    if (!unc && overrideValue(where, "Type", value))
        return int(value);
    if (WinPath::toHost(root).isEmpty())
        return NoRootDir;
    return unc ? Remote : Fixed;
}

bool WinDrives::freeSpace(const QString& root, quint64& available, quint64& total, quint64& free)
{
    available = total = free = 0;
    QString host = WinPath::toHost(root);
    DriveOnMachine where;
    if (host.isEmpty() || !locate(root, where))
        return false;
    // The folder may not exist yet: its nearest existing parent is on the same drive.
    while (!QFileInfo(host).exists() && host != QLatin1String("/"))
        host = QFileInfo(host).absolutePath();
    const QStorageInfo storage(host);
    const bool fromHost = storage.isValid() && storage.isReady();
    if (fromHost) {
        available = quint64(storage.bytesAvailable());
        total = quint64(storage.bytesTotal());
        free = quint64(storage.bytesFree());
    }
    // These overwrite the host's figures. With only Free=1000000 set, available becomes 1000000
    // too, while total stays the host's; without host figures both Free and Total must be set.
    const bool hasFree = overrideValue(where, "Free", free);
    const bool hasAvailable = overrideValue(where, "Available", available);
    const bool hasTotal = overrideValue(where, "Total", total);
    if (hasFree && !hasAvailable)
        available = free;
    return fromHost || (hasFree && hasTotal);
}

QStringList WinDrives::roots()
{
    QStringList result;
    const WinMachineState::Entries declared = WinMachineState::entries(QStringLiteral("Drives"));
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter = QString(QLatin1Char(c));
        // A Type override is enough to list a letter without a folder; a Free or Total override
        // alone is not.
        bool present = !WinPath::toHost(letter + QStringLiteral(":\\")).isEmpty();
        for (const auto& e : declared)
            present = present || e.first.compare(letter + QStringLiteral("\\Type"), Qt::CaseInsensitive) == 0;
        if (present)
            result.append(letter + QStringLiteral(":\\"));
    }
    return result;
}
