#include "VdWorkstationIni.h"

#include "VdCodePage.h"
#include "VdConfigFileWriter.h"
#include "VdEngineLogging.h"
#include "VdSettings.h"

namespace {

// Gives a UNC path: computer "SRV" and share "App" become "\\SRV\App".
QString shareOf(VdSettings& settings, const QString& share)
{
    return QStringLiteral("\\\\%1\\%2").arg(settings.computerName(), share);
}

} // namespace

// The comparison is case-sensitive. The kind becomes part of the database and index paths, and
// lines and content do not check it themselves.
bool VdWorkstationIni::isKnownKind(const QString& kind)
{
    return kind == QLatin1String("Data") || kind == QLatin1String("Demo");
}

QStringList VdWorkstationIni::lines(VdSettings& settings, const QString& kind, const Ports& ports)
{
    const bool server = settings.isServer();
    const QString program = server ? shareOf(settings, settings.programShare()) : settings.programPath();
    const QString appData = server ? shareOf(settings, settings.appDataShare()) : settings.appDataPath();
    // Workstations read this file from the server's share: on a server the
    // hosts must name the server itself, never the reader's own loopback.
    const QString host = server ? settings.computerName() : QStringLiteral("localhost");
    // The databases are always named by the server's own database folder.
    const QString databases = settings.databaseConnectionString(host, settings.databasePath() + QLatin1Char('\\') + kind);

    return QStringList{
        QStringLiteral("[Directories]"),
        QStringLiteral("Documents=") + databases + QStringLiteral("\\Data1.fdb"),
        QStringLiteral("Files=") + databases + QStringLiteral("\\Files.fdb"),
        QString(),
        QStringLiteral("PluginPath=") + program + QStringLiteral("\\Plugins"),
        QStringLiteral("Helpfiles=") + appData + QStringLiteral("\\Help"),
        QStringLiteral("Forms=") + appData + QStringLiteral("\\Forms"),
        QString(),
        QStringLiteral("SearchIndex=") + appData + QStringLiteral("\\Textfragments\\") + kind,
        QStringLiteral("Templates=") + appData + QStringLiteral("\\Templates"),
        QStringLiteral("AppData=") + appData,
        QString(),
        QStringLiteral("[FindEngine]"),
        QStringLiteral("ServerPort=") + QString::number(settings.portBase()),
        QStringLiteral("ServerIP=") + (server ? host : settings.databaseHost()),
        QStringLiteral("Version=Server"),
        QStringLiteral("Database=") + kind,
        QString(),
        QStringLiteral("[MobileAgent]"),
        QStringLiteral("ServerPort=") + QString::number(ports.mobileAgent),
        QStringLiteral("ServerIP=localhost"),
        QString(),
        QStringLiteral("[TextControlServer]"),
        QStringLiteral("ClientServerIP=localhost"),
        QStringLiteral("ClientServerPort=") + QString::number(ports.textControlClient),
        QStringLiteral("WorkerServerPort=") + QString::number(ports.textControlWorker),
        QString(),
    };
}

QByteArray VdWorkstationIni::content(VdSettings& settings, const QString& kind, const Ports& ports)
{
    return VdCodePage::toAnsi(lines(settings, kind, ports).join(QStringLiteral("\r\n")));
}

bool VdWorkstationIni::write(VdSettings& settings, const QString& file, const QString& kind, const Ports& ports,
                             VdStepSink* sink)
{
    // Rejected before any text is built. This case is logged but not reported to the sink, unlike
    // a failed write.
    if (!isKnownKind(kind)) {
        qCWarning(lcVdEngine) << "Workstation ini of unknown kind" << kind << "not written";
        return false;
    }
    return VdConfigFileWriter::writeReported(file, content(settings, kind, ports), sink);
}
