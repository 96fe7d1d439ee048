#pragma once
// Real Firebird databases for tests: made with the embedded engine (server
// "") or on the private test server that ./run-tests starts
// (scripts/firebird-server.sh). Paths are Windows paths of the current
// hosted machine (VdTestSystemRoot); the folder is created when missing.
//
//   VD_REQUIRE_TEST_SERVER(server);     // skips the test when none runs
//   QVERIFY2(VdTestDatabase::create(server, "C:\\Data\\Data1.fdb", "WIN1252"),
//            qPrintable(VdTestDatabase::lastError()));
//   QVERIFY(VdTestDatabase::run(server, path, "WIN1252",
//                               "create table T (ID integer);"));

#include <QString>
#include <QStringList>

namespace VdTestDatabase {

// "localhost/<port>" of the test server (VD_TEST_FIREBIRD_SERVER, else the
// file the server script writes below the build folder); empty when none runs.
QString server();
// The setup's database password, which is SYSDBA's on the test server.
QString password();

// Creates the database (nothing stays attached). False with lastError().
bool create(const QString& server, const QString& windowsPath, const QString& characterSet = QStringLiteral("UTF8"),
            int pageSize = 0);
// Runs statements separated by ";" (and "SET TERM" blocks) in the database,
// committing at the end. False with lastError().
bool run(const QString& server, const QString& windowsPath, const QString& characterSet, const QString& script);

// The first column of every row of a select, trimmed; on failure one entry
// "<error: ...>" (and lastError()), so that a comparison shows why.
QStringList values(const QString& server, const QString& windowsPath, const QString& characterSet,
                   const QString& select);

QString lastError();

} // namespace VdTestDatabase

#define VD_REQUIRE_TEST_SERVER(variable)                                                   \
    const QString variable = VdTestDatabase::server();                                     \
    if (variable.isEmpty())                                                                \
        QSKIP("no Firebird test server runs (scripts/firebird-server.sh start)");
