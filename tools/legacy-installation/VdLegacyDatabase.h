#pragma once
// Databases as the previous major version left them: WIN1252 text in CHAR,
// VARCHAR and text blobs (umlauts, "€", "ß", quotes), tables with and
// without an ID field, a quoted mixed-case table, a view, triggers, a stored
// procedure, check and unique constraints and indices on text fields.
//
// SYSDBA logs in with the machine's administrator password.
//
//   QVERIFY2(VdLegacyDatabase::create(server, path), qPrintable(VdDatabaseScript::lastError()));
//   const QStringList before = VdLegacyDatabase::dump(server, path);
#include <QString>
#include <QStringList>

namespace VdLegacyDatabase {
// Creates the database with the given page size (the previous version's is
// 16384) and fills it. False with VdDatabaseScript::lastError().
bool create(const QString& server, const QString& windowsPath, int pageSize = 16384);
// Adds a row that the converter's first check refuses (a mail log entry of
// an unknown export type).
bool addRefusedRow(const QString& server, const QString& windowsPath);
// Every value of every user table as Unicode text, one entry per value:
// "<table>|<row key>|<column>|<value>", sorted; a null value is "<null>".
// On failure one entry "<error: ...>".
QStringList dump(const QString& server, const QString& windowsPath);
// The character set of every text column of the user tables, one entry
// "<table>.<column>=<set>".
QStringList textColumnCharacterSets(const QString& server, const QString& windowsPath);
// The user's views, triggers (with their inactive flag), procedures,
// constraints and indices, and the A0_ tables and procedures, sorted.
QStringList objects(const QString& server, const QString& windowsPath);
} // namespace VdLegacyDatabase
