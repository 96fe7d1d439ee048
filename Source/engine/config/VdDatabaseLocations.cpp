#include "VdDatabaseLocations.h"

#include "VdCodePage.h"
#include "VdEngineLogging.h"
#include "VdIniFileFunctions.h"
#include "VdMessageBox.h"

#include <QObject>

void VdDatabaseLocations::splitServerAndPath(const QString& value, QString& host, QString& path)
{
    // "C:\x" has its drive colon at index 1: a local path.
    if (value.indexOf(QLatin1Char(':'), 2) < 0) {
        host = QStringLiteral("localhost");
        path = value;
        return;
    }
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    host = value.left(colon);
    path = value.mid(colon + 1);
}

bool VdDatabaseLocations::readDatabaseLocations(QWidget* parent, const QString& iniPath, QString& documentsHost,
                                                QString& documentsPath, QString& filesHost, QString& filesPath)
{
    std::unique_ptr<VdIIniFile> ini = VdIniFileCreate();
    if (!ini || !ini->open(iniPath)) {
        qCWarning(lcVdEngine) << "Configuration file" << iniPath << "not loaded";
        VdCriticalTitled(parent, QObject::tr("Error"),
                         QObject::tr("Could not load the configuration file %1.").arg(iniPath));
        return false;
    }

    char buffer[512];
    const QString section = QStringLiteral("Directories");
    buffer[0] = '\0';
    ini->GetString(section, QStringLiteral("Documents"), QString(), buffer, int(sizeof buffer));
    splitServerAndPath(VdCodePage::fromAnsi(QByteArray(buffer)), documentsHost, documentsPath);
    buffer[0] = '\0';
    ini->GetString(section, QStringLiteral("Files"), QString(), buffer, int(sizeof buffer));
    splitServerAndPath(VdCodePage::fromAnsi(QByteArray(buffer)), filesHost, filesPath);
    ini->close();
    return true;
}
