#include "VdTestDatabase.h"

#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlScript.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VdTestDatabase {

namespace {

QString& error()
{
    static QString text;
    return text;
}

bool makeFolder(const QString& windowsPath)
{
    const QString folder = WinPath::toHost(WinPath::parent(windowsPath));
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        error() = QStringLiteral("cannot make the folder of %1").arg(windowsPath);
        return false;
    }
    return true;
}

} // namespace

QString server()
{
    const QString configured = qEnvironmentVariable("VD_TEST_FIREBIRD_SERVER");
    if (!configured.isEmpty())
        return configured;
    QFile file(QStringLiteral(VD_TEST_BINARY_DIR "/firebird/test-server.env"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString line = QString::fromUtf8(file.readAll()).trimmed();
    const QString prefix = QStringLiteral("VD_TEST_FIREBIRD_SERVER=");
    return line.startsWith(prefix) ? line.mid(prefix.size()).trimmed() : QString();
}

QString password()
{
    return VdSettings::defaultDatabasePassword();
}

bool create(const QString& server, const QString& windowsPath, const QString& characterSet, int pageSize)
{
    if (!makeFolder(windowsPath))
        return false;
    try {
        VdSqlDatabase database(server, windowsPath, QStringLiteral("SYSDBA"), password(), characterSet);
        database.createWaiting(pageSize);
        database.closeWaiting();
        return true;
    } catch (const VdSqlException& e) {
        error() = e.detailedMessage();
        return false;
    }
}

bool run(const QString& server, const QString& windowsPath, const QString& characterSet, const QString& script)
{
    try {
        VdSqlDatabase database(server, windowsPath, QStringLiteral("SYSDBA"), password(), characterSet);
        database.openWaiting();
        VdSqlScript sql(database);
        sql.parse(script);
        sql.executeWaiting();
        database.closeWaiting();
        return true;
    } catch (const VdSqlException& e) {
        error() = e.detailedMessage();
        return false;
    }
}

QStringList values(const QString& server, const QString& windowsPath, const QString& characterSet,
                   const QString& select)
{
    try {
        VdSqlDatabase database(server, windowsPath, QStringLiteral("SYSDBA"), password(), characterSet);
        database.openWaiting();
        QStringList result;
        {
            VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
            VdSqlStatement statement(database, transaction);
            statement.executeWaiting(select);
            while (statement.fetchRow())
                result << statement.value(0).asString().trimmed();
            transaction.commitWaiting();
        }
        database.closeWaiting();
        return result;
    } catch (const VdSqlException& e) {
        error() = e.detailedMessage();
        return {QStringLiteral("<error: %1>").arg(e.detailedMessage())};
    }
}

QString lastError()
{
    return error();
}

} // namespace VdTestDatabase
