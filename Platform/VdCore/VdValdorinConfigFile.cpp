/*
 * Reads four paths from one ini section in a single pass and keeps them for the getters.
 */
#include "VdValdorinConfigFile.h"

#include "VdIIniFile.h"
#include "VdIniFileFunctions.h"

bool VdValdorinConfigFile::open(const QString& path)
{
    std::unique_ptr<VdIIniFile> ini = VdIniFileCreate();
    // On failure the members stay as they were, so an object that was opened before still holds
    // the earlier file's paths.
    if (path.isEmpty() || !ini || !ini->open(path))
        return false;
    const QString section = QStringLiteral("Directories");
    m_main = ini->GetString(section, QStringLiteral("Documents")).trimmed();
    m_files = ini->GetString(section, QStringLiteral("Files")).trimmed();
    m_system = ini->GetString(section, QStringLiteral("System")).trimmed();
    m_appData = ini->GetString(section, QStringLiteral("AppData")).trimmed();
    ini->close();
    return true;
}
