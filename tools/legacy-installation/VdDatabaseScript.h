#pragma once
// Small building blocks for databases made by tools and tests: create a
// database, run a script in it, read the first column of a select. The
// server is "" for the embedded engine or "host/port"; paths are Windows
// paths of the current hosted machine (the folder is made when missing).
// SYSDBA logs in with the machine's administrator password
// (WinFirebirdServer::administratorPassword) unless one is given.
//
//   if (!VdDatabaseScript::create(server, "C:\\Data\\Data1.fdb", "WIN1252", 16384))
//       qWarning() << VdDatabaseScript::lastError();

#include <QString>
#include <QStringList>

namespace VdDatabaseScript {

// Creates the database (nothing stays attached); page size 0 is the
// engine's default. False with lastError().
bool create(const QString& server, const QString& windowsPath, const QString& characterSet, int pageSize = 0,
            const QString& password = QString());
// Runs statements separated by ";" (and "SET TERM" blocks), committing at
// the end. False with lastError().
bool run(const QString& server, const QString& windowsPath, const QString& characterSet, const QString& script,
         const QString& password = QString());
// The first column of every row, trimmed; on failure one entry
// "<error: ...>" (and lastError()), so that a comparison shows why.
QStringList values(const QString& server, const QString& windowsPath, const QString& characterSet,
                   const QString& select, const QString& password = QString());

QString lastError();

} // namespace VdDatabaseScript
