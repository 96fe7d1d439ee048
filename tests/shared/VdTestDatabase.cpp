/*
 * Finds the test server and passes database work on to VdDatabaseScript, adding the setup's
 * default password to each call, so tests never supply one. The last error is the one kept there.
 */
#include "VdTestDatabase.h"

#include "VdDatabaseScript.h"
#include "VdSettings.h"

#include <QFile>

namespace VdTestDatabase {

QString server()
{
    // The environment variable wins over the file, so a run can be pointed at another server.
    const QString configured = qEnvironmentVariable("VD_TEST_FIREBIRD_SERVER");
    if (!configured.isEmpty())
        return configured;
    QFile file(QStringLiteral(VD_TEST_BINARY_DIR "/firebird/test-server.env"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString line = QString::fromUtf8(file.readAll()).trimmed();
    const QString prefix = QStringLiteral("VD_TEST_FIREBIRD_SERVER=");
    // The whole trimmed text has to start with the prefix:
    // "VD_TEST_FIREBIRD_SERVER=localhost/3051" gives "localhost/3051", anything else counts as no
    // server.
    return line.startsWith(prefix) ? line.mid(prefix.size()).trimmed() : QString();
}

QString password()
{
    return VdSettings::defaultDatabasePassword();
}

bool create(const QString& server, const QString& windowsPath, const QString& characterSet, int pageSize)
{
    return VdDatabaseScript::create(server, windowsPath, characterSet, pageSize, password());
}

bool run(const QString& server, const QString& windowsPath, const QString& characterSet, const QString& script)
{
    return VdDatabaseScript::run(server, windowsPath, characterSet, script, password());
}

QStringList values(const QString& server, const QString& windowsPath, const QString& characterSet,
                   const QString& select)
{
    return VdDatabaseScript::values(server, windowsPath, characterSet, select, password());
}

QString lastError()
{
    return VdDatabaseScript::lastError();
}

} // namespace VdTestDatabase
