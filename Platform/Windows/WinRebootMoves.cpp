#include "WinRebootMoves.h"

#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWinReboot, "vd.windows.reboot")

namespace {

const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager");
const QString kValue = QStringLiteral("PendingFileRenameOperations");
const QString kPrefix = QStringLiteral("\\??\\");

QStringList rawList()
{
    WinRegistryStore::Data data;
    if (!WinRegistryStore::read(data))
        return QStringList();
    // A missing key, a missing value and a value of another type all read as an empty list, which
    // means nothing is pending.
    if (const auto* key = data.find(WinRegistryStore::normalizeKey(kKey)))
        for (const auto& nv : key->values)
            if (nv.name.compare(kValue, Qt::CaseInsensitive) == 0 && nv.value.type == WinRegType::MultiString)
                return nv.value.data.toStringList();
    return QStringList();
}

QString stripPrefix(QString s)
{
    if (s.startsWith(u'!'))
        s.remove(0, 1);
    if (s.startsWith(kPrefix))
        s.remove(0, kPrefix.size());
    return s;
}

} // namespace

bool WinRebootMoves::schedule(const QString& source, const QString& target)
{
    if (!WinPath::isAbsolute(source) || (!target.isEmpty() && !WinPath::isAbsolute(target))) {
        qCWarning(lcWinReboot) << "reboot operation needs absolute paths:" << source << target;
        return false;
    }
    // Moves replace an existing target, as a replacement of a file in use needs.
    const QString entrySource = kPrefix + WinPath::clean(source);
    const QString entryTarget = target.isEmpty() ? QString() : u'!' + kPrefix + WinPath::clean(target);
    const QString key = WinRegistryStore::normalizeKey(kKey);
    // Reading the old list and appending happen inside one update, so pairs already in the store
    // are kept.
    return WinRegistryStore::update([&](WinRegistryStore::Data& d) {
        WinRegistryStore::Key& k = d.ensure(key);
        for (auto& nv : k.values) {
            if (nv.name.compare(kValue, Qt::CaseInsensitive) != 0)
                continue;
            // A value of another type is not extended but replaced by a new list.
            QStringList list = nv.value.type == WinRegType::MultiString ? nv.value.data.toStringList() : QStringList();
            list << entrySource << entryTarget;
            nv.value = WinRegValue::multiString(list);
            return true;
        }
        k.values.append({kValue, WinRegValue::multiString({entrySource, entryTarget})});
        return true;
    });
}

QList<QPair<QString, QString>> WinRebootMoves::pending()
{
    const QStringList list = rawList();
    QList<QPair<QString, QString>> result;
    // Stops before a last entry without partner: of five entries, 0 to 3 give two pairs and entry
    // 4 is ignored.
    for (int i = 0; i + 1 < list.size(); i += 2)
        result.append({stripPrefix(list.at(i)), stripPrefix(list.at(i + 1))});
    return result;
}

bool WinRebootMoves::isRebootPending()
{
    return !pending().isEmpty();
}

void WinRebootMoves::reboot()
{
    const QStringList list = rawList();
    // Every process is gone after a reboot: no file is held open any more.
    WinMachineState::update([](WinMachineState::Data& d) {
        d.removeSection(QStringLiteral("InUse"));
        return true;
    });
    for (int i = 0; i + 1 < list.size(); i += 2) {
        const QString source = stripPrefix(list.at(i));
        const QString target = stripPrefix(list.at(i + 1));
        const bool replace = list.at(i + 1).startsWith(u'!');
        const QString hostSource = WinPath::toHost(source);
        const QFileInfo info(hostSource);
        if (hostSource.isEmpty() || (!info.exists() && !info.isSymLink())) {
            qCWarning(lcWinReboot) << "reboot operation: source missing" << source;
            continue;
        }
        // A folder on the way that became a link since the move was
        // scheduled leads elsewhere: nothing is moved or removed through it.
        const QString link = WinLinks::linkBelow(WinPath::root(source), WinPath::parent(source));
        if (!link.isEmpty()) {
            qCWarning(lcWinReboot) << "reboot operation refused:" << source << "passes through the link" << link;
            continue;
        }
        bool ok = false;
        if (target.isEmpty()) {
            ok = info.isDir() && !info.isSymLink() ? WinFileSystem::removeDirectory(source)
                                                   : WinFileSystem::removeFile(source);
        } else {
            if (replace && WinFileSystem::isFile(target))
                WinFileSystem::removeFile(target);
            ok = WinFileSystem::rename(source, target);
        }
        if (!ok)
            qCWarning(lcWinReboot) << "reboot operation failed:" << source << "->" << target
                                   << WinFileSystem::lastError();
    }
    const QString key = WinRegistryStore::normalizeKey(kKey);
    WinRegistryStore::update([&](WinRegistryStore::Data& d) {
        WinRegistryStore::Key* k = d.find(key);
        if (!k)
            return false;
        for (int i = 0; i < k->values.size(); ++i) {
            if (k->values.at(i).name.compare(kValue, Qt::CaseInsensitive) == 0) {
                k->values.removeAt(i);
                return true;
            }
        }
        return false;
    });
}
