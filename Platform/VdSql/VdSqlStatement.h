#pragma once
// A statement of the suite's SQL library on a connection and a transaction
// (started here when it is not yet running). Values go in only as
// parameters: the statement text holds "?" where a value belongs, and
// setParameter gives the value (numbers count from 0). Rows are read with
// fetchRow; the values of the current row by column number (from 0) or by
// column name.
//
//   VdSqlStatement statement(database, transaction);
//   statement.prepareWaiting("select NAME from USERS where ID = ?");
//   statement.setParameter(0, 42);
//   statement.executeWaiting();
//   while (statement.fetchRow())
//       names << statement.value(0).asString();

#include "VdSqlVariant.h"

#include <QList>
#include <QString>

#include <memory>

class VdSqlDatabase;
class VdSqlTransaction;

namespace IBPP {
class IStatement;
using Statement = std::shared_ptr<IStatement>;
} // namespace IBPP

class VdSqlStatement
{
public:
    VdSqlStatement(VdSqlDatabase& database, VdSqlTransaction& transaction);
    ~VdSqlStatement();
    VdSqlStatement(const VdSqlStatement&) = delete;
    VdSqlStatement& operator=(const VdSqlStatement&) = delete;

    void prepareWaiting(const QString& sql);
    void executeWaiting();
    // Prepares and executes a statement without parameters.
    void executeWaiting(const QString& sql);

    int parameterCount() const;
    void setParameter(int index, const VdSqlVariant& value);

    // The next row into `row` (replacing its content); false after the last.
    bool fetchRow(QList<VdSqlVariant>& row);
    bool fetchRow();
    // Values of the row fetched last; a null value for a column that does
    // not exist.
    VdSqlVariant value(int column) const;
    VdSqlVariant value(const QString& column) const;
    QList<VdSqlVariant> row() const { return m_row; }

    int columnCount() const;
    // The column's alias (its name in the select list).
    QString columnName(int column) const;
    // By alias or field name, case-insensitive; -1 when there is none.
    int columnIndex(const QString& name) const;

    // A name in double quotes with inner quotes doubled, for the statements
    // that take a name where no parameter may stand ("SET STATISTICS INDEX",
    // other structure changes): whatever the name holds stays a name.
    static QString quotedIdentifier(const QString& name);

    // True for a statement that changes the database's structure.
    bool isDdl() const;
    QString sql() const { return m_sql; }

private:
    VdSqlDatabase& m_database;
    VdSqlTransaction& m_transaction;
    IBPP::Statement m_client;
    QString m_sql;
    QList<VdSqlVariant> m_row;
};
