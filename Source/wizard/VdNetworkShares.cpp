#include "VdNetworkShares.h"

#include "WinErrorCodes.h"

#include "VdMessageBox.h"
#include "VdSystemFunctions.h"
#include "WinNetApi.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QObject>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcShares, "vd.engine")

namespace {

constexpr int kMaxDeleteName = 259;

const QString kPrefix = QStringLiteral("Freigabe konnte nicht erstellt werden: ");

QString dump(const WinNetApi::ShareInfo2& s)
{
    return QStringLiteral("{shi2_netname = %1\nshi2_type = %2\nshi2_remark = %3\nshi2_permissions = %4\n"
                          "shi2_max_uses = %5\nshi2_current_uses = %6\nshi2_path = %7\nshi2_passwd = %8}")
        .arg(s.netName)
        .arg(s.type)
        .arg(s.remark)
        .arg(s.permissions)
        .arg(s.maxUses)
        .arg(s.currentUses)
        .arg(s.path, s.password);
}

void showShareError(const QString& text)
{
    qCWarning(lcShares).noquote() << text;
    VdWarningTitled(nullptr, QStringLiteral("Fehler"), text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

bool createShare(const QString& folder, const QString& wantedName, bool fullAccess, QString* createdName)
{
    WinNetApi::ShareInfo2 info;
    info.type = 0;
    info.remark = QStringLiteral("ValdorinOffice Freigabe");
    info.permissions = fullAccess ? 127 : 1;
    info.maxUses = -1;
    info.currentUses = 0;
    info.path = folder;
    info.password = QString();

    for (int k = 0;; ++k) {
        info.netName = k == 0 ? wantedName : QStringLiteral("%1_%2").arg(wantedName).arg(k);
        quint32 parmErr = 0;
        const int rc = WinNetApi::shareAdd(info, &parmErr);
        switch (rc) {
        case 0:
            if (createdName)
                *createdName = info.netName;
            qCInfo(lcShares) << "Share" << info.netName << "created for" << folder;
            return true;
        case WinError::DuplicateShare:
            continue;
        case WinError::AccessDenied:
            showShareError(kPrefix + QStringLiteral("Sie verfügen nicht über die Berechtigung, diese Freigabe zu erstellen."));
            return false;
        case WinError::InvalidParameter:
            showShareError(kPrefix + QStringLiteral("Fehler im Systemaufruf: Ungültiger Parameter (Index: %1, Dump %2)")
                                         .arg(parmErr)
                                         .arg(dump(info)));
            return false;
        case WinError::InvalidName:
            showShareError(kPrefix + QStringLiteral("The character or file system name is invalid."));
            return false;
        case WinError::InvalidLevel:
            showShareError(kPrefix + QStringLiteral("Fehler im Systemaufruf."));
            return false;
        case WinError::UnknownDevDir:
            showShareError(kPrefix + QStringLiteral("Fehler beim Systemaufruf: Der Pfad existiert nicht."));
            return false;
        case WinError::RedirectedPath:
            showShareError(kPrefix + QStringLiteral("The operation is invalid for a redirected resource. "
                                                    "The specified device name is assigned to a shared resource."));
            return false;
        default:
            // Any other answer means the share is not there: say why.
            showShareError(kPrefix + SysErrorMessage(rc));
            return false;
        }
    }
}

bool shareExists(const QString& name)
{
    if (name.isNull() || name.isEmpty())
        return false;
    return WinNetApi::shareGetInfo0(name) == 0;
}

void deleteShare(const QString& name)
{
    const int rc = name.size() > kMaxDeleteName ? WinError::InvalidParameter : WinNetApi::shareDel(name);
    if (rc == 0 || rc == WinError::NetNameNotFound)
        return;
    QString text;
    switch (rc) {
    case WinError::AccessDenied:
        text = QStringLiteral("Freigabe konnte nicht gelöscht werden: Sie verfügen nicht über die Berechtigung, "
                              "diese Freigabe zu löschen.\n\nFreigabe: %1");
        break;
    case WinError::NotEnoughMemory:
        text = QStringLiteral("Freigabe konnte nicht gelöscht werden: Nicht genügendverfügbarer Speicher.\n\nFreigabe: %1");
        break;
    case WinError::InvalidParameter:
        text = QStringLiteral("Freigabe konnte nicht gelöscht werden: Fehler im Systemaufruf: Ungültiger Parameter"
                              "\n\nFreigabe: %1");
        break;
    default:
        text = QStringLiteral("Freigabe konnte nicht gelöscht werden: Unbekannter Fehler.\n\nFreigabe: %1");
        break;
    }
    throw std::runtime_error(text.arg(name).toStdString());
}

bool isDomainMember()
{
    QString name;
    int status = 0;
    const int rc = WinNetApi::getJoinInformation(name, status);
    if (rc != 0)
        throw std::runtime_error(QStringLiteral("%1\r\n\r\n%2")
                                     .arg(SysErrorMessage(rc), QObject::tr("Domain Info Get Failed"))
                                     .toStdString());
    return status == WinNetApi::DomainName;
}
