/*
 * Creates Firebird databases, runs SQL scripts in them and reads back single columns, each call
 * with a connection of its own as SYSDBA. Exceptions from the database classes do not leave these
 * functions: they become a false result or a marked list, and their text goes into one string
 * shared by the whole process. That string is not cleared on success, so lastError() tells
 * something only right after a failed call.
 */
#include "VdDatabaseScript.h"

#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlScript.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "WinFirebirdServer.h"
#include "WinPath.h"

#include <QDir>

namespace VdDatabaseScript {

namespace {

// Returns a reference, so the functions below assign to the shared text through it. It has no
// lock.
QString& error()
{
    static QString text;
    return text;
}

// An empty password means the administrator password of the local server setup.
QString passwordOr(const QString& password)
{
    return password.isEmpty() ? WinFirebirdServer::administratorPassword() : password;
}

// The path is a Windows path, so its parent is mapped to a host folder before Qt makes it. An
// existing folder counts as success.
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

bool create(const QString& server, const QString& windowsPath, const QString& characterSet, int pageSize,
            const QString& password)
{
    if (!makeFolder(windowsPath))
        return false;
    try {
        VdSqlDatabase database(server, windowsPath, QStringLiteral("SYSDBA"), passwordOr(password), characterSet);
        database.createWaiting(pageSize);
        database.closeWaiting();
        return true;
    } catch (const VdSqlException& e) {
        error() = e.detailedMessage();
        return false;
    }
}

bool run(const QString& server, const QString& windowsPath, const QString& characterSet, const QString& script,
         const QString& password)
{
    try {
        VdSqlDatabase database(server, windowsPath, QStringLiteral("SYSDBA"), passwordOr(password), characterSet);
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
                   const QString& select, const QString& password)
{
    try {
        VdSqlDatabase database(server, windowsPath, QStringLiteral("SYSDBA"), passwordOr(password), characterSet);
        database.openWaiting();
        QStringList result;
        {
            // The inner block ends the statement first and then the transaction, both before the
            // database is closed.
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
        // One marked entry keeps a failure apart from a query without rows, which gives an empty
        // list.
        return {QStringLiteral("<error: %1>").arg(e.detailedMessage())};
    }
}

QString lastError()
{
    return error();
}

} // namespace VdDatabaseScript
