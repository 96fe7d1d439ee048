/*
 * Answers questions about the hosted machine from the "User" and "System" groups of its state
 * file, with a default where a value is missing or unusable. Setters write the same entries that
 * the getters read, so a change shows in the next call. The folder functions build Windows paths,
 * partly from userName, and create the matching host folder on the way.
 */
#include "WinSystem.h"

#include "WinMachineState.h"
#include "WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace {

const QString kUser = QStringLiteral("User");
const QString kSystem = QStringLiteral("System");

} // namespace

bool WinSystem::hasAdminRights()
{
    const QFileInfo root(WinPath::systemRoot());
    if (!root.isDir() || !root.isWritable())
        return false;
    // Only the word "false", in any case, takes the rights away; a missing or different value
    // leaves them in place.
    return WinMachineState::value(kUser, QStringLiteral("Administrator")).trimmed()
               .compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

void WinSystem::setAdministrator(bool admin)
{
    WinMachineState::setValue(kUser, QStringLiteral("Administrator"),
                              admin ? QStringLiteral("true") : QStringLiteral("false"));
}

QString WinSystem::computerName()
{
    QString name = WinMachineState::value(kSystem, QStringLiteral("ComputerName")).trimmed();
    if (name.isEmpty()) {
        name = QSysInfo::machineHostName();
        // A full host name is cut at its first dot, so "pc7.example.local" gives "PC7". A dot in
        // first place is left alone, since cutting there would leave nothing. A name from the
        // state file is not cut at dots.
        const int dot = name.indexOf(u'.');
        if (dot > 0)
            name.truncate(dot);
    }
    if (name.isEmpty())
        name = QStringLiteral("LOCALHOST");
    // Longer names lose their end: "workstation-office-2" becomes "WORKSTATION-OFF". Comparisons
    // must use this short form.
    return name.left(15).toUpper();
}

void WinSystem::setComputerName(const QString& name)
{
    WinMachineState::setValue(kSystem, QStringLiteral("ComputerName"), name);
}

int WinSystem::osVersion()
{
    bool ok = false;
    const int v = WinMachineState::value(kSystem, QStringLiteral("OsVersion")).trimmed().toInt(&ok);
    // Text that is not a whole number, such as "6.2", falls back to 100 just like a missing value.
    return ok ? v : 100;
}

void WinSystem::setOsVersion(int version)
{
    WinMachineState::setValue(kSystem, QStringLiteral("OsVersion"), QString::number(version));
}

QString WinSystem::userName()
{
    const QString name = WinMachineState::value(kUser, QStringLiteral("Name")).trimmed();
    return name.isEmpty() ? QStringLiteral("Administrator") : name;
}

QString WinSystem::specialFolder(int csidl)
{
    QString path;
    switch (csidl) {
    case 16: path = QStringLiteral("C:\\Users\\%1\\Desktop").arg(userName()); break;
    case 23: path = QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"); break;
    case 25: path = QStringLiteral("C:\\Users\\Public\\Desktop"); break;
    case 26: path = QStringLiteral("C:\\Users\\%1\\AppData\\Roaming").arg(userName()); break;
    case 35: path = QStringLiteral("C:\\ProgramData"); break;
    case 36: path = QStringLiteral("C:\\Windows"); break;
    case 38: path = QStringLiteral("C:\\Program Files"); break;
    case 46: path = QStringLiteral("C:\\Users\\Public\\Documents"); break;
    default: return QString();
    }
    // When the path has no host counterpart no folder is made, yet the Windows path is still
    // returned.
    const QString host = WinPath::toHost(path);
    if (!host.isEmpty())
        QDir().mkpath(host);
    return path;
}

QString WinSystem::tempFolder()
{
    const QString path = QStringLiteral("C:\\Windows\\Temp");
    const QString host = WinPath::toHost(path);
    if (!host.isEmpty())
        QDir().mkpath(host);
    return path;
}
