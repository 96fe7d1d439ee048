/*
 * Carries out share and domain queries against the simulated machine and answers with Windows
 * error codes. The share calls test their conditions in a fixed order, and the first one that
 * fails determines the code the caller sees; only then do they change the table in WinShares and
 * drop the access list kept for that name. getJoinInformation() is independent of this and works
 * from the machine state file.
 */
#include "WinNetApi.h"

#include "WinErrorCodes.h"

#include "WinAccessRights.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWinNetApi, "vd.windows.netapi")

namespace {


bool validShareName(const QString& name)
{
    // An empty name would pass here; shareAdd() has already turned it away with a different code.
    // Blanks at either end are refused, not trimmed.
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
    // Names the offending parameter for the caller. On the other error codes *parmErr is left
    // untouched.
    auto invalid = [parmErr](quint32 parm) {
        if (parmErr)
            *parmErr = parm;
        return WinError::InvalidParameter;
    };
    if (!WinSystem::hasAdminRights())
        return WinError::AccessDenied;
    if (info.netName.isEmpty())
        return invalid(NetNameParm);
    if (info.type != 0)
        return invalid(TypeParm);
    // The cleaned form is checked and stored, so "C:/Data/../Share" is shared as "C:\Share". A UNC
    // path is absolute too, hence the separate test for leading backslashes.
    const QString folder = WinPath::clean(info.path);
    if (info.path.isEmpty() || !WinPath::isAbsolute(folder) || folder.startsWith(QLatin1String("\\\\")))
        return invalid(PathParm);
    if (!validShareName(info.netName))
        return WinError::InvalidName;
    if (WinShares::exists(info.netName))
        return WinError::DuplicateShare;
    if (!WinFileSystem::isDirectory(folder))
        return WinError::UnknownDevDir;
    if (!WinShares::add(info.netName, folder, info.remark)) {
        // Another process may have taken the name in between.
        if (WinShares::exists(info.netName))
            return WinError::DuplicateShare;
        qCWarning(lcWinNetApi) << "share" << info.netName << "not written";
        return WinError::WriteFault;
    }
    // A new share starts with the default access list, not with one a former
    // share of that name left behind.
    WinAccessRights::forget(info.netName, WinAccessRights::ShareObject);
    return 0;
}

int WinNetApi::shareDel(const QString& netName)
{
    if (!WinSystem::hasAdminRights())
        return WinError::AccessDenied;
    if (netName.isEmpty())
        return WinError::InvalidParameter;
    if (!WinShares::exists(netName))
        return WinError::NetNameNotFound;
    // When removal fails, a second look tells a share that has vanished since the check above from
    // one that is still there but could not be removed.
    if (!WinShares::remove(netName))
        return WinShares::exists(netName) ? WinError::WriteFault : WinError::NetNameNotFound;
    WinAccessRights::forget(netName, WinAccessRights::ShareObject);
    return 0;
}

int WinNetApi::shareGetInfo0(const QString& netName)
{
    return WinShares::exists(netName) ? 0 : WinError::NetNameNotFound;
}

int WinNetApi::getJoinInformation(QString& name, int& status)
{
    // Set first so that the error returns below leave an empty name and UnknownStatus.
    name.clear();
    status = UnknownStatus;
    // All values come from one read, so they belong to the same version of the file.
    WinMachineState::Data data;
    if (!WinMachineState::read(data))
        return 30;   // ERROR_READ_FAULT
    const QString section = QStringLiteral("System");
    bool ok = false;
    const int error = data.value(section, QStringLiteral("JoinInformationError")).toInt(&ok);
    // Text that is not a decimal number, and 0, count as no error set.
    if (ok && error != 0)
        return error;
    const QString domain = data.value(section, QStringLiteral("Domain")).trimmed();
    // A domain takes precedence, even if a workgroup is set as well.
    if (!domain.isEmpty()) {
        name = domain;
        status = DomainName;
        return 0;
    }
    bool found = false;
    const QString workgroup = data.value(section, QStringLiteral("Workgroup"), &found).trimmed();
    // A workgroup that is missing or consists of blanks falls back to the default name.
    name = found && !workgroup.isEmpty() ? workgroup : QStringLiteral("WORKGROUP");
    status = WorkgroupName;
    return 0;
}
