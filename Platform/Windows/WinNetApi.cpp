#include "WinNetApi.h"

#include "WinAccessRights.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWinNetApi, "vd.windows.netapi")

namespace {

constexpr int kAccessDenied = 5;
constexpr int kWriteFault = 29;
constexpr int kInvalidParameter = 87;
constexpr int kInvalidName = 123;
constexpr int kUnknownDevDir = 2116;
constexpr int kDuplicateShare = 2118;
constexpr int kNetNameNotFound = 2310;

bool validShareName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/[]:|<>+=;,?*\"");
    if (name.size() > 80 || name.trimmed() != name)
        return false;
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            return false;
    return true;
}

} // namespace

int WinNetApi::shareAdd(const ShareInfo2& info, quint32* parmErr)
{
    auto invalid = [parmErr](quint32 parm) {
        if (parmErr)
            *parmErr = parm;
        return kInvalidParameter;
    };
    if (!WinSystem::hasAdminRights())
        return kAccessDenied;
    if (info.netName.isEmpty())
        return invalid(NetNameParm);
    if (info.type != 0)
        return invalid(TypeParm);
    const QString folder = WinPath::clean(info.path);
    if (info.path.isEmpty() || !WinPath::isAbsolute(folder) || folder.startsWith(QLatin1String("\\\\")))
        return invalid(PathParm);
    if (!validShareName(info.netName))
        return kInvalidName;
    if (WinShares::exists(info.netName))
        return kDuplicateShare;
    if (!WinFileSystem::isDirectory(folder))
        return kUnknownDevDir;
    if (!WinShares::add(info.netName, folder, info.remark)) {
        // Another process may have taken the name in between.
        if (WinShares::exists(info.netName))
            return kDuplicateShare;
        qCWarning(lcWinNetApi) << "share" << info.netName << "not written";
        return kWriteFault;
    }
    // A new share starts with the default access list, not with one a former
    // share of that name left behind.
    WinAccessRights::forget(info.netName, WinAccessRights::ShareObject);
    return 0;
}

int WinNetApi::shareDel(const QString& netName)
{
    if (!WinSystem::hasAdminRights())
        return kAccessDenied;
    if (netName.isEmpty())
        return kInvalidParameter;
    if (!WinShares::exists(netName))
        return kNetNameNotFound;
    if (!WinShares::remove(netName))
        return WinShares::exists(netName) ? kWriteFault : kNetNameNotFound;
    WinAccessRights::forget(netName, WinAccessRights::ShareObject);
    return 0;
}

int WinNetApi::shareGetInfo0(const QString& netName)
{
    return WinShares::exists(netName) ? 0 : kNetNameNotFound;
}

int WinNetApi::getJoinInformation(QString& name, int& status)
{
    name.clear();
    status = UnknownStatus;
    WinMachineState::Data data;
    if (!WinMachineState::read(data))
        return 30;   // ERROR_READ_FAULT
    const QString section = QStringLiteral("System");
    bool ok = false;
    const int error = data.value(section, QStringLiteral("JoinInformationError")).toInt(&ok);
    if (ok && error != 0)
        return error;
    const QString domain = data.value(section, QStringLiteral("Domain")).trimmed();
    if (!domain.isEmpty()) {
        name = domain;
        status = DomainName;
        return 0;
    }
    bool found = false;
    const QString workgroup = data.value(section, QStringLiteral("Workgroup"), &found).trimmed();
    name = found && !workgroup.isEmpty() ? workgroup : QStringLiteral("WORKGROUP");
    status = WorkgroupName;
    return 0;
}
