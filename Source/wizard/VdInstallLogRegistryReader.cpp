/*
 * Finds an installation's uninstall entry by its name and copies its values into a log through the
 * log's setters. The static helpers hold the naming rules, which the registry writer shares, so
 * that both address the same key and agree on which setup types carry server values. read checks
 * the log, the name and the key before its first change to the log, then branches on the setup
 * type the log already holds.
 */
#include "VdInstallLogRegistryReader.h"

#include "VdInstallLog.h"
#include "VdRegistry.h"
#include "WinRegistryStore.h"

#include <QRegularExpression>

bool VdInstallLogRegistryReader::isEntryName(const QString& name)
{
    // Blanks are trimmed for the test alone; a name with a blank at its end passes and is used
    // with it.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'))
           && WinRegistryStore::isStorableName(name);
}

QString VdInstallLogRegistryReader::entryPath(const QString& name)
{
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%1").arg(name);
}

bool VdInstallLogRegistryReader::isWorkstationEntry(int setupType)
{
    // Types 0 to 3 are the server side. 7 is also what setupType() gives for a missing setting, so
    // a log without one is treated as a workstation's.
    return setupType == 7 || setupType == 4 || setupType == 5 || setupType == 6;
}

int VdInstallLogRegistryReader::instanceOfEntry(const QString& entryName, const QString& productName)
{
    // For the product "Office", "Office" gives 0, "Office-12" gives 12, and "Office 2" or
    // "Office-1234567" gives -1. Escaping keeps a dot or bracket in the product name literal, and
    // six digits at most always fit an int.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("%1(?:-(\\d{1,6}))?\\s*").arg(QRegularExpression::escape(productName))));
    const QRegularExpressionMatch match = pattern.match(entryName);
    if (productName.isEmpty() || !match.hasMatch())
        return -1;
    return match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
}

QString VdInstallLogRegistryReader::entryNameOfKey(const QString& key)
{
    // The empty name leaves a backslash at the end of the prefix, so a key beside the uninstall
    // key cannot match. For "...\\Uninstall\\A\\Services" the rest is "A\\Services", which
    // isEntryName refuses.
    const QString prefix = QStringLiteral("%1\\%2").arg(VdRegistry::keyRootToString(HKEY_LOCAL_MACHINE), entryPath(QString()));
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    const QString name = key.mid(prefix.size());
    return isEntryName(name) ? name : QString();
}

bool VdInstallLogRegistryReader::read(const QString& source, VdInstallLog* log)
{
    // Every false leaves the log as it was: the uninstallation and the
    // pre-checks must never go on with an empty record.
    if (!log)
        return false;
    if (!isEntryName(source)) {
        // Anything else would read (and later let the update remove) another
        // key than an installation's own entry.
        qCWarning(lcInstallLog) << "Not the name of an uninstall entry:" << source;
        return false;
    }

    const VdRegistry entry(HKEY_LOCAL_MACHINE, entryPath(source), VdRegistry::Read);
    if (!entry.isOpen()) {
        qCInfo(lcInstallLog) << "No uninstall entry" << source;
        return false;
    }
    // The first change to the log; a new check that can fail belongs above it.
    log->setSourceKey(QStringLiteral("%1\\%2").arg(VdRegistry::keyRootToString(entry.keyRoot()), entry.path()));

    log->setApplicationName(entry.readString(QStringLiteral("DisplayName")));
    log->setVersion(entry.readString(QStringLiteral("DisplayVersion")));
    log->setCompany(entry.readString(QStringLiteral("RegCompany")));
    log->setSuffix(entry.readString(QStringLiteral("Suffix")));
    log->setProgramPath(entry.readString(QStringLiteral("InstallLocation")));

    if (!isWorkstationEntry(log->setupType())) {
        log->setAppDataPath(entry.readString(QStringLiteral("AppDataPath")));
        log->setDatabasePath(entry.readString(QStringLiteral("DatabasePath")));
        log->setFirebirdPath(entry.readString(QStringLiteral("FirebirdPath")));
        log->setFirebirdInstanceName(entry.readString(QStringLiteral("FirebirdInstanceName")));

        // The agent and server names lie in a subkey of the entry. Whether it can be opened does
        // not affect the result of read.
        const VdRegistry services(HKEY_LOCAL_MACHINE, entry.path() + QStringLiteral("\\Services"), VdRegistry::Read);
        log->setMailAgentName(services.readString(QStringLiteral("MailAgentName")));
        log->setMobileAgentName(services.readString(QStringLiteral("MobileAgentName")));
        log->setFindServerName(services.readString(QStringLiteral("FindServerName")));
        log->setTextControlServerName(services.readString(QStringLiteral("TextControlServerName")));

        log->setProgramShare(entry.readString(QStringLiteral("ProgramShare")));
        log->setAppDataShare(entry.readString(QStringLiteral("AppDataShare")));
        const QString demoServer = entry.readString(QStringLiteral("DemoserverInstalled"));
        // The writer stores this value just for an installed demo server, so an empty text leaves
        // the log's setting alone.
        if (!demoServer.isEmpty())
            log->setDemoserverInstalled(demoServer.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
    } else {
        log->setServerShare(entry.readString(QStringLiteral("ServerShare")));
    }

    const QStringList links = entry.readStringMultiRow(QStringLiteral("FileLinks"));
    for (const QString& link : links)
        log->addFileLink(link, QString());
    // The writer puts the entry's own key first in this list, so after reading it is among the
    // log's registry entries too.
    const QStringList keys = entry.readStringMultiRow(QStringLiteral("RegKeys"));
    for (const QString& key : keys)
        log->addRegistryEntry(key);
    return true;
}
