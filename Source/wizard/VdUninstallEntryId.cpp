/*
 * Determines which uninstall entry a run is meant to remove and whether it may do so. The id comes
 * from the start-up option or the installation log and is then tested in turn for being empty, for
 * its form, for an existing registry key and for a matching suffix. The first test that fails
 * supplies the message; an empty result accepts the id.
 */
#include "VdUninstallEntryId.h"

#include "VdApplication.h"
#include "VdCheckSelection.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdRegistry.h"
#include "VdSettings.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcVdUninstallEntry, "vd.wizard.uninstall")

QString VdUninstallEntryId::of(VdSettings* settings, const VdInstallLog* log)
{
    VdApplication* app = VdApplication::instance();
    // The option wins even with an empty value; refusal() then reports the missing id instead of
    // the log's name being used.
    if (app && app->given(QStringLiteral("GUID")))
        return app->value(QStringLiteral("GUID"));
    if (settings && settings->setupType() == VdSetupWorkstationUninstall && log)
        return log->applicationName();
    return QString();
}

bool VdUninstallEntryId::isOwnEntryName(const QString& id, const QString& product)
{
    // The whole name must match, and escaping makes a dot in the product name literal. For
    // "ValdorinOffice", "ValdorinOffice-2" passes while "ValdorinOffice-" and "ValdorinOffice2" do
    // not.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("%1(-\\d+)?").arg(QRegularExpression::escape(product))));
    return pattern.match(id).hasMatch();
}

QString VdUninstallEntryId::refusal(const QString& id, const QString& product)
{
    if (id.isEmpty())
        return QCoreApplication::translate("VdDInstallPage", "Error getting to uninstall version!");
    // Both name checks come before the id becomes part of a registry path, so no key is opened for
    // a foreign name.
    if (!isOwnEntryName(id, product) || !VdInstallLogRegistryReader::isEntryName(id)) {
        qCWarning(lcVdUninstallEntry) << "No uninstall entry of this product named" << id;
        return QCoreApplication::translate("VdDInstallPage", "Failed to read the installation information!");
    }
    const VdRegistry entry(HKEY_LOCAL_MACHINE, VdInstallLogRegistryReader::entryPath(id), VdRegistry::Read);
    if (!entry.isOpen()) {
        qCWarning(lcVdUninstallEntry) << "No uninstall entry of this product named" << id;
        return QCoreApplication::translate("VdDInstallPage", "Failed to read the installation information!");
    }
    // The instance is the one the entry's name tells: a "Suffix" recording
    // another one would make the run remove that installation's services.
    const QString conflict = VdCheckSelection::suffixConflict(id, entry.readString(QStringLiteral("Suffix")), product);
    if (!conflict.isEmpty())
        qCWarning(lcVdUninstallEntry) << "The uninstall entry" << id << "records another instance";
    return conflict;
}
