/*
 * Registers a program as a source of the Application event log. registerSource checks its input,
 * notes the key in the installation log and then writes the values, so a key left half written is
 * still on record for removal.
 */
#include "VdEventLogSource.h"

#include "VdEngineLogging.h"
#include "VdInstallLog.h"
#include "VdRegistry.h"

QString VdEventLogSource::keyPath(const QString& source)
{
    return QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\%1").arg(source);
}

bool VdEventLogSource::isValidSource(const QString& source)
{
    // A name of blanks only counts as empty.
    return !source.trimmed().isEmpty() && !source.contains(QLatin1Char('\\')) && !source.contains(QLatin1Char('/'));
}

bool VdEventLogSource::registerSource(const QString& source, const QString& executable, const QString& programPath,
                                      VdInstallLog* log)
{
    if (!isValidSource(source) || executable.isEmpty() || programPath.isEmpty()) {
        qCWarning(lcVdEngine) << "Event-log source" << source << "not registered: source name, program"
                              << executable << "or program folder" << programPath << "is not usable";
        return false;
    }
    const QString key = keyPath(source);
    if (log)
        log->addRegistryEntry(HKEY_LOCAL_MACHINE, key);

    VdRegistry registry(HKEY_LOCAL_MACHINE, key, VdRegistry::Write);
    // The single & makes both writes run even when one fails; && would skip the second. The result
    // is true only if both succeeded.
    const bool written =
        registry.writeString(QStringLiteral("EventMessageFile"), QStringLiteral("%1\\%2").arg(programPath, executable))
        & registry.writeInt32(QStringLiteral("TypesSupported"), 1);
    if (!written)
        qCWarning(lcVdEngine) << "Event-log source" << source << "could not be written completely";
    return written;
}
