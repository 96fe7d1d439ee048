/*
 * Wraps one client-layer statement, created at the first prepare and reused by later ones. A
 * statement is prepared, given its parameters, executed and then fetched from, in this order.
 * Prepare, execute and fetch each empty m_row, the copy of the current row that the value methods
 * read. Prepare and execute also ask the transaction for its client, which starts it when it is
 * not running. Client errors leave as the library's exception, built by the database object.
 */
#include "VdSqlStatement.h"

#include "IbppException.h"
#include "IbppStatement.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlTransaction.h"

VdSqlStatement::VdSqlStatement(VdSqlDatabase& database, VdSqlTransaction& transaction)
    : m_database(database), m_transaction(transaction)
{
}

VdSqlStatement::~VdSqlStatement() = default;

void VdSqlStatement::prepareWaiting(const QString& sql)
{
    m_sql = sql;
    m_row.clear();
    try {
        // A reused statement is already bound to the transaction, so the call in the else branch
        // serves only to start it again after a commit or rollback.
        if (!m_client)
            m_client = IBPP::StatementFactory(m_database.client(), m_transaction.client());
        else
            m_transaction.client();
        m_client->Prepare(sql);
    } catch (const IBPP::Exception& e) {
        throw m_database.exception(e);
    }
}

void VdSqlStatement::executeWaiting()
{
    if (!m_client)
        throw VdSqlException(QStringLiteral("No statement was prepared."));
    m_row.clear();
    try {
        // The transaction may have ended since the prepare, for instance by a commit between two
        // executions.
        m_transaction.client();
        m_client->Execute();
    } catch (const IBPP::Exception& e) {
        throw m_database.exception(e);
    }
}

void VdSqlStatement::executeWaiting(const QString& sql)
{
    prepareWaiting(sql);
    executeWaiting();
}

int VdSqlStatement::parameterCount() const
{
    return m_client ? m_client->Parameters() : 0;
}

void VdSqlStatement::setParameter(int index, const VdSqlVariant& value)
{
    if (!m_client)
        throw VdSqlException(QStringLiteral("No statement was prepared."));
    try {
        // Parameter 0 here is parameter 1 of the client layer.
        m_client->Set(index + 1, value.toClientValue());
    } catch (const IBPP::Exception& e) {
        throw m_database.exception(e);
    }
}

bool VdSqlStatement::fetchRow()
{
    // Emptied first, so that after the last row or an error no values of the previous row can be
    // read.
    m_row.clear();
    if (!m_client)
        return false;
    try {
        if (!m_client->Fetch())
            return false;
        const int columns = m_client->Columns();
        for (int i = 1; i <= columns; ++i)
            m_row << VdSqlVariant::fromClientValue(m_client->Get(i));
        return true;
    } catch (const IBPP::Exception& e) {
        throw m_database.exception(e);
    }
}

bool VdSqlStatement::fetchRow(QList<VdSqlVariant>& row)
{
    const bool fetched = fetchRow();
    // After the last row this empties the caller's list; if fetchRow throws, the list keeps its
    // content.
    row = m_row;
    return fetched;
}

VdSqlVariant VdSqlStatement::value(int column) const
{
    return m_row.value(column);
}

VdSqlVariant VdSqlStatement::value(const QString& column) const
{
    const int index = columnIndex(column);
    // An unknown name looks the same as a database null here; columnIndex tells them apart.
    return index < 0 ? VdSqlVariant() : m_row.value(index);
}

int VdSqlStatement::columnCount() const
{
    return m_client ? m_client->Columns() : 0;
}

QString VdSqlStatement::columnName(int column) const
{
    return m_client ? m_client->ColumnAlias(column + 1) : QString();
}

int VdSqlStatement::columnIndex(const QString& name) const
{
    return m_client ? m_client->ColumnNum(name) - 1 : -1;
}

bool VdSqlStatement::isDdl() const
{
    return m_client && m_client->Type() == IBPP::stDDL;
}

QString VdSqlStatement::quotedIdentifier(const QString& name)
{
    QString quoted = name;
    // The inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
