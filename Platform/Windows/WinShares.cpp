/*
 * Adds, removes and looks up folder shares as multi-string values under a single registry key.
 * Lookups of one share go through entriesOn, which reads the registry below a given system root,
 * and field, which picks one entry out of the list. Changes run as callbacks inside
 * WinRegistryStore::update. For a network path, machineOfHost turns the host into a system root,
 * and pathOnMachine then finds the share's folder below that root. Nothing is cached here, so each
 * lookup asks the store again.
 */
#include "WinShares.h"

#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinRegistryStore.h"
#include "WinSystem.h"

#include <QDir>
#include <QFileInfo>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWinShares, "vd.windows.shares")

namespace {

// The prefix includes the equals sign, so "Path" matches "Path=C:\Data" but not "PathInfo=x". The
// first match wins, and further equals signs stay in the returned text. A missing entry and an
// empty one both give an empty string.
QString field(const QStringList& entries, const QString& name)
{
    const QString prefix = name + u'=';
    for (const QString& e : entries)
        if (e.startsWith(prefix, Qt::CaseInsensitive))
            return e.mid(prefix.size());
    return QString();
}

// An unreadable registry, a missing key and a missing value all give nullopt. A stored but empty
// list is still a value, which lets exists tell it from a missing share.
std::optional<QStringList> entriesOn(const QString& root, const QString& name)
{
    WinRegistryStore::Data data;
    if (!WinRegistryStore::read(data, root))
        return std::nullopt;
    const WinRegistryStore::Key* key = data.find(WinRegistryStore::normalizeKey(WinShares::sharesKey()));
    if (!key)
        return std::nullopt;
    for (const auto& nv : key->values)
        if (nv.name.compare(name, Qt::CaseInsensitive) == 0 && nv.value.type == WinRegType::MultiString)
            return nv.value.data.toStringList();
    return std::nullopt;
}

// 80 characters pass and 81 do not. Blanks inside a name are allowed, but not at either end, and
// control characters below 32 are refused.
bool validName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/[]:|<>+=;,?*\"");
    if (name.isEmpty() || name.size() > 80 || name.trimmed() != name)
        return false;
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            return false;
    return true;
}

} // namespace

const QString& WinShares::sharesKey()
{
    static const QString key = QStringLiteral(
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Shares");
    return key;
}

bool WinShares::add(const QString& name, const QString& windowsPath, const QString& remark)
{
    if (!validName(name)) {
        qCWarning(lcWinShares) << "invalid share name" << name;
        return false;
    }
    // The checks and the stored entry use the cleaned path. A path that still begins with two
    // backslashes names a network folder and is refused even if it counts as absolute.
    const QString folder = WinPath::clean(windowsPath);
    if (!WinPath::isAbsolute(folder) || folder.startsWith(QLatin1String("\\\\"))
        || !WinFileSystem::isDirectory(folder)) {
        qCWarning(lcWinShares) << "share" << name << "needs an existing folder, not" << windowsPath;
        return false;
    }
    const QStringList entries = {
        QStringLiteral("CSCFlags=0"),
        QStringLiteral("MaxUses=4294967295"),
        QStringLiteral("Path=") + folder,
        QStringLiteral("Permissions=0"),
        QStringLiteral("Remark=") + remark,
        QStringLiteral("ShareName=") + name,
        QStringLiteral("Type=0"),
    };
    const QString key = WinRegistryStore::normalizeKey(sharesKey());
    return WinRegistryStore::update([&](WinRegistryStore::Data& d) {
        WinRegistryStore::Key& k = d.ensure(key);
        // The duplicate check sits inside the update callback, so it looks at the same data that
        // the new value is appended to. "DATA" is refused when "Data" is there.
        for (const auto& nv : k.values)
            if (nv.name.compare(name, Qt::CaseInsensitive) == 0)
                return false;   // the share exists
        k.values.append({name, WinRegValue::multiString(entries)});
        return true;
    });
}

bool WinShares::remove(const QString& name)
{
    const QString key = WinRegistryStore::normalizeKey(sharesKey());
    return WinRegistryStore::update([&](WinRegistryStore::Data& d) {
        WinRegistryStore::Key* k = d.find(key);
        if (!k)
            return false;
        for (int i = 0; i < k->values.size(); ++i) {
            if (k->values.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
                // Removing shifts the later indexes, so the loop has to end here.
                k->values.removeAt(i);
                return true;
            }
        }
        return false;
    });
}

bool WinShares::exists(const QString& name)
{
    return !name.isEmpty() && entriesOn(WinPath::systemRoot(), name).has_value();
}

QString WinShares::path(const QString& name)
{
    return pathOnMachine(WinPath::systemRoot(), name);
}

QStringList WinShares::names()
{
    WinRegistryStore::Data data;
    QStringList result;
    if (!WinRegistryStore::read(data))
        return result;
    if (const auto* key = data.find(WinRegistryStore::normalizeKey(sharesKey())))
        for (const auto& nv : key->values)
            if (nv.value.type == WinRegType::MultiString)
                result.append(nv.name);
    return result;
}

QString WinShares::pathOnMachine(const QString& root, const QString& name)
{
    if (name.isEmpty())
        return QString();
    const auto entries = entriesOn(root, name);
    return entries ? field(*entries, QStringLiteral("Path")) : QString();
}

QString WinShares::machineOfHost(const QString& host)
{
    if (host.isEmpty())
        return QString();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || host == QLatin1String("127.0.0.1")
        || host.compare(WinSystem::computerName(), Qt::CaseInsensitive) == 0)
        return WinPath::systemRoot();
    // Neighbours are asked last, so an entry in the state file cannot redirect this machine's own
    // names. An entry whose folder is gone counts as an unknown host.
    const QString neighbour = WinMachineState::value(QStringLiteral("Network"), host);
    if (!neighbour.isEmpty() && QFileInfo(neighbour).isDir())
        return QDir::cleanPath(QFileInfo(neighbour).absoluteFilePath());
    return QString();
}
