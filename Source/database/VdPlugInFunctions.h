#pragma once
// Opening a database for plug-in imports, importing plug-ins, emptying the
// CAD document filters, and the calls into the project libraries project.dll
// and zp.dll of the program folder.

#include "IbppDatabase.h"
#include "IbppStatement.h"
#include "IbppTransaction.h"

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class VdProgMeter;

// Null when the connection did not come up; an IBPP::Exception of the
// attempt is passed on. A database string holding its host
// ("host/port:C:\...") is given with an empty host.
IBPP::Database openDatabase(const QString& host, const QString& path, const QString& password);
// Never throws.
void closeDatabase(IBPP::Database database);
IBPP::Statement createStatement(IBPP::Database database, IBPP::Transaction transaction);
QString fileNameOfPath(const QString& path);

// Closes the database when it goes, also when an exception leaves the scope.
class VdDatabaseCloser
{
public:
    explicit VdDatabaseCloser(IBPP::Database database) : m_database(std::move(database)) {}
    ~VdDatabaseCloser() { closeDatabase(std::move(m_database)); }
    VdDatabaseCloser(const VdDatabaseCloser&) = delete;
    VdDatabaseCloser& operator=(const VdDatabaseCloser&) = delete;

private:
    IBPP::Database m_database;
};

// False after the message "Failed to connect to Database." when the database
// cannot be connected; an exception of an import is passed on, the
// connection closed.
bool importPlugIns(const QStringList& files, VdProgMeter* meter, QLabel* label, const QString& database,
                   const QString& password, const QString& programFolder);
// Throws std::runtime_error after its own message.
void resetCadDocFilter(IBPP::Database database);

// What the results of the project-library functions say went wrong, in the
// user's words; empty for a result of 0. A refresh gives one text for each
// of its parts that failed (symbol table, business year, project paths).
QStringList projectDataRefreshFailures(int result);
QString projectTablesImportFailure(int result);
// A warning: the heading and the failures below it, one item each.
void warnOfFailures(QWidget* parent, const QString& heading, const QStringList& failures);

int ImportProjectTables(const QString& programFolder, const QString& configurationFile,
                        const QString& startProjectFolder, const QString& importFile, const QString& importPlugIn);
int RefreshProjectData(VdProgMeter* meter, const QString& programFolder, const QString& connection,
                       const QString& configurationFile, const QString& password, int setupType, bool demo);
