#pragma once
// A DSQL statement on a connection and a transaction: prepared once, its
// parameters ("?") set by number, executed any number of times; the rows of
// a select (or the output of an executed procedure) fetched one by one.
//
// Numbers of parameters and columns count from 1. Values travel as QVariant:
//   null                          an invalid QVariant
//   SMALLINT, INTEGER             int
//   BIGINT                        qlonglong
//   NUMERIC, DECIMAL with scale   IBPP::Numeric
//   FLOAT, DOUBLE PRECISION       double
//   CHAR, VARCHAR, text BLOB      QString (converted from and to the
//                                 connection's character set)
//   OCTETS, binary BLOB           QByteArray
//   DATE, TIME, TIMESTAMP         QDate, QTime, QDateTime (local time)
//   BOOLEAN                       bool
// Any of these may be given for a parameter of another type; Firebird
// converts it (a string "42" for an INTEGER, an integer for a VARCHAR).
// Text for a BLOB parameter is written as a blob of any length.

#include "IbppTransaction.h"

#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

namespace IBPP {

enum STT {
    stUnknown,
    stUnsupported,
    stSelect,
    stInsert,
    stUpdate,
    stDelete,
    stDDL,
    stExecProcedure,
    stSelectUpdate,
    stSetGenerator,
    stSavePoint,
    stStartTransaction,
    stCommit,
    stRollback,
    stOther
};

class IStatement;
using Statement = std::shared_ptr<IStatement>;

class IStatement : public DatabaseChild
{
public:
    IStatement(Database database, Transaction transaction);
    ~IStatement() override;
    IStatement(const IStatement&) = delete;
    IStatement& operator=(const IStatement&) = delete;

    void Prepare(const QString& sql);
    // Prepares and executes (no parameters).
    void Execute(const QString& sql);
    void Execute();
    // The next row; false after the last (the cursor is closed then).
    bool Fetch();
    // Closes an open cursor.
    void Close();

    STT Type() const { return m_type; }
    QString Sql() const { return m_sql; }
    int Parameters() const;
    int Columns() const;
    // Field name and alias of a column; the number of a column by alias or
    // field name (case-insensitive), 0 when there is none.
    QString ColumnName(int column) const;
    QString ColumnAlias(int column) const;
    int ColumnNum(const QString& name) const;

    void SetNull(int parameter);
    void Set(int parameter, const QVariant& value);

    bool IsNull(int column) const;
    QVariant Get(int column);
    QVariant Get(const QString& column);

    void databaseClosing() override;

private:
    struct Area
    {
        std::vector<char> memory;
        XSQLDA* sqlda() { return reinterpret_cast<XSQLDA*>(memory.data()); }
        const XSQLDA* sqlda() const { return reinterpret_cast<const XSQLDA*>(memory.data()); }
        void resize(int count);
    };
    struct Buffer
    {
        std::vector<char> data;
        short indicator = 0;
    };
    struct Described
    {
        short type = 0;
        short scale = 0;
        short subType = 0;
        short length = 0;
    };

    [[noreturn]] void fail(const QString& action, const ISC_STATUS* status) const;
    const ClientApi& api() const;
    void requirePrepared() const;
    void checkParameter(int parameter) const;
    void checkColumn(int column) const;
    void free();
    void describe();
    STT queryType();
    void bindInput(int index, const QVariant& value);
    ISC_QUAD writeBlob(const QByteArray& bytes);
    QByteArray readBlob(ISC_QUAD id);
    int textCharSet(int fieldCharSet) const;

    Database m_database;
    Transaction m_transaction;
    std::optional<ClientLibrary::Lease> m_lease;
    isc_stmt_handle m_handle = 0;
    QString m_sql;
    STT m_type = stUnknown;
    Area m_in;
    Area m_out;
    std::vector<Described> m_inDescribed;
    std::vector<Buffer> m_inBuffers;
    std::vector<Buffer> m_outBuffers;
    QVector<std::optional<QVariant>> m_inputs;
    bool m_cursorOpen = false;
    bool m_singletonPending = false;
    bool m_rowValid = false;
};

Statement StatementFactory(Database database, Transaction transaction, const QString& sql = QString());

} // namespace IBPP
