/*
 * Loads an INI file and delivers two connection strings, each split into a host and a path. Both
 * keys go through the same steps: read into a shared character buffer, convert from the ANSI code
 * page, then split. A file that does not load ends the call before this sequence starts, with a
 * log entry and a message box.
 */
#include "VdDatabaseLocations.h"

#include "VdCodePage.h"
#include "VdEngineLogging.h"
#include "VdIniFileFunctions.h"
#include "VdMessageBox.h"
#include "VdSystemHelpers.h"

#include <QObject>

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
    // Emptied before each of the two reads, because the buffer is uninitialised at first and later
    // still holds the first value.
    buffer[0] = '\0';
    ini->GetString(section, QStringLiteral("Documents"), QString(), buffer, int(sizeof buffer));
    documentsPath = VdCodePage::fromAnsi(QByteArray(buffer));
    documentsHost = splitServerAndPath(documentsPath);
    buffer[0] = '\0';
    ini->GetString(section, QStringLiteral("Files"), QString(), buffer, int(sizeof buffer));
    filesPath = VdCodePage::fromAnsi(QByteArray(buffer));
    filesHost = splitServerAndPath(filesPath);
    ini->close();
    return true;
}
