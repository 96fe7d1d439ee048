#include "VdUpgradeVerifier.h"

#include "VdDatabaseLogging.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

constexpr int kMaximumLines = 40;
constexpr int kCharType = 14;
constexpr size_t kSeeds[2] = {0x51ed270b27c6b3a5ULL, 0x2545f4914f6cdd1dULL};

// The objects a database holds, one entry each: kind, name and, for
// triggers and indices, whether they are inactive. Constraints count by
// kind and table, as a constraint made anew may get another system name.
const char* const kObjectQuery =
    "select 'TABLE ' || trim(RDB$RELATION_NAME) || iif(RDB$VIEW_BLR is null, '', ' (view)') from RDB$RELATIONS "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
    "union all select 'COLUMN ' || trim(RF.RDB$RELATION_NAME) || '.' || trim(RF.RDB$FIELD_NAME) "
    "from RDB$RELATION_FIELDS RF join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
    "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 "
    "union all select 'PROCEDURE ' || trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
    "union all select 'TRIGGER ' || trim(RDB$TRIGGER_NAME) || iif(coalesce(RDB$TRIGGER_INACTIVE, 0) = 0, '', "
    "' (inactive)') from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
    "and RDB$TRIGGER_NAME not starting with 'CHECK_' "
    "union all select 'CONSTRAINT ' || trim(RDB$CONSTRAINT_TYPE) || ' ' || trim(RDB$RELATION_NAME) "
    "from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME not starting with 'RDB$' "
    "and RDB$RELATION_NAME not starting with 'MON$' and RDB$RELATION_NAME not starting with 'SEC$' "
    "union all select 'INDEX ' || trim(RDB$INDEX_NAME) || iif(coalesce(RDB$INDEX_INACTIVE, 0) = 0, '', "
    "' (inactive)') from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
    "and RDB$INDEX_NAME not starting with 'RDB$' "
    "union all select 'DOMAIN ' || trim(RDB$FIELD_NAME) from RDB$FIELDS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
    "and RDB$FIELD_NAME not starting with 'RDB$' "
    "union all select 'GENERATOR ' || trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
    "union all select 'EXCEPTION ' || trim(RDB$EXCEPTION_NAME) from RDB$EXCEPTIONS "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
    "union all select 'FUNCTION ' || trim(RDB$FUNCTION_NAME) from RDB$FUNCTIONS "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0";

// The work objects of the conversion, which are not the customer's.
bool isConversionObject(const QString& entry)
{
    static const QStringList helpers{QStringLiteral("DOMAIN TTABLENAME"),       QStringLiteral("DOMAIN TCOMMENT"),
                                     QStringLiteral("DOMAIN TBINBLOB"),         QStringLiteral("EXCEPTION CONVERT_TO_UTF8"),
                                     QStringLiteral("FUNCTION WINTOUTF8"),      QStringLiteral("FUNCTION ISOTOUTF8"),
                                     QStringLiteral("GENERATOR GEN_CHANGE_TO_UTF8")};
    const QString name = entry.section(QLatin1Char(' '), 1, 1);
    return name.startsWith(QLatin1String("A0_")) || helpers.contains(entry);
}

// The text columns of a table: name and field type.
struct TextColumn
{
    QString name;
    int type = 0;
};

struct Table
{
    QString name;
    QVector<TextColumn> columns;
};

// What a table holds: its number of rows and, per text column, the number
// of nulls and two sums of value hashes (independent of the rows' order).
struct Digest
{
    qint64 rows = 0;
    QVector<qint64> nulls;
    QVector<quint64> sums[2];

    bool columnEquals(const Digest& other, int column) const
    {
        return nulls.value(column) == other.nulls.value(column) && sums[0].value(column) == other.sums[0].value(column)
               && sums[1].value(column) == other.sums[1].value(column);
    }
};

QStringList objectsOf(VdSqlDatabase& database, VdSqlTransaction& transaction)
{
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(QString::fromLatin1(kObjectQuery));
    QStringList objects;
    while (statement.fetchRow()) {
        // The union's column is as wide as its widest part.
        const QString entry = statement.value(0).asString().trimmed();
        if (!isConversionObject(entry))
            objects << entry;
    }
    std::sort(objects.begin(), objects.end());
    return objects;
}

QVector<Table> tablesOf(VdSqlDatabase& database, VdSqlTransaction& transaction)
{
    QVector<Table> tables;
    {
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(QStringLiteral(
            "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
            "and RDB$VIEW_BLR is null and RDB$RELATION_NAME not starting with 'A0_' order by 1"));
        while (statement.fetchRow())
            tables.append({statement.value(0).asString(), {}});
    }
    for (Table& table : tables) {
        VdSqlStatement statement(database, transaction);
        statement.prepareWaiting(QStringLiteral(
            "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS RF "
            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE where RF.RDB$RELATION_NAME = ? "
            "and (F.RDB$FIELD_TYPE in (14, 37) or (F.RDB$FIELD_TYPE = 261 and F.RDB$FIELD_SUB_TYPE = 1)) "
            "order by RF.RDB$FIELD_POSITION, 1"));
        statement.setParameter(0, table.name);
        statement.executeWaiting();
        while (statement.fetchRow())
            table.columns.append({statement.value(0).asString(), statement.value(1).asInt()});
    }
    return tables;
}

Digest digestOf(VdSqlDatabase& database, VdSqlTransaction& transaction, const Table& table)
{
    Digest digest;
    const int count = table.columns.size();
    digest.nulls.fill(0, count);
    digest.sums[0].fill(0, count);
    digest.sums[1].fill(0, count);
    QStringList names;
    for (const TextColumn& column : table.columns)
        names << VdSqlStatement::quotedIdentifier(column.name);
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(QStringLiteral("select %1 from %2")
                                 .arg(names.isEmpty() ? QStringLiteral("1") : names.join(QLatin1Char(',')),
                                      VdSqlStatement::quotedIdentifier(table.name)));
    QList<VdSqlVariant> row;
    while (statement.fetchRow(row)) {
        ++digest.rows;
        for (int c = 0; c < count; ++c) {
            const VdSqlVariant& value = row.at(c);
            if (value.isNull()) {
                ++digest.nulls[c];
                continue;
            }
            QString text = value.asString();
            if (table.columns.at(c).type == kCharType) {
                qsizetype end = text.size();
                while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
                    --end;
                text.truncate(end);
            }
            for (int s = 0; s < 2; ++s)
                digest.sums[s][c] += quint64(qHash(QStringView(text), kSeeds[s]));
        }
    }
    return digest;
}

} // namespace

VdUpgradeVerifier::VdUpgradeVerifier(const QString& server, const QString& password, QObject* parent)
    : QObject(parent), m_server(server), m_password(password)
{
}

void VdUpgradeVerifier::addPair(const QString& original, const QString& converted)
{
    m_pairs.append({original, converted});
}

QStringList VdUpgradeVerifier::differences(const QString& original, const QString& converted)
{
    VdSqlDatabase before(m_server, original, QStringLiteral("SYSDBA"), m_password, QStringLiteral("WIN1252"));
    VdSqlDatabase after(m_server, converted, QStringLiteral("SYSDBA"), m_password, QStringLiteral("UTF8"));
    before.openWaiting();
    after.openWaiting();
    VdSqlTransaction beforeTransaction(before, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
    VdSqlTransaction afterTransaction(after, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
    QStringList lines;
    auto add = [&lines](const QString& line) {
        if (lines.size() < kMaximumLines)
            lines << line;
    };

    const QStringList objectsBefore = objectsOf(before, beforeTransaction);
    const QStringList objectsAfter = objectsOf(after, afterTransaction);
    for (const QString& entry : objectsBefore) {
        if (!std::binary_search(objectsAfter.begin(), objectsAfter.end(), entry))
            add(tr("Missing in the converted database: %1").arg(entry));
    }
    for (const QString& entry : objectsAfter) {
        if (!std::binary_search(objectsBefore.begin(), objectsBefore.end(), entry))
            add(tr("Not in the original database: %1").arg(entry));
    }
    if (lines.isEmpty() && objectsBefore.size() != objectsAfter.size())
        add(tr("The number of objects differs: %1 in the original, %2 in the converted database.")
                .arg(objectsBefore.size())
                .arg(objectsAfter.size()));
    if (!lines.isEmpty())
        return lines;

    for (const Table& table : tablesOf(before, beforeTransaction)) {
        emit info(tr("Compare the table %1").arg(table.name));
        const Digest original = digestOf(before, beforeTransaction, table);
        const Digest copy = digestOf(after, afterTransaction, table);
        if (original.rows != copy.rows) {
            add(tr("Table %1: %2 rows in the original, %3 in the converted database.")
                    .arg(table.name)
                    .arg(original.rows)
                    .arg(copy.rows));
            continue;
        }
        for (int c = 0; c < table.columns.size(); ++c) {
            if (!original.columnEquals(copy, c))
                add(tr("Table %1, column %2: the converted values differ from the original ones.")
                        .arg(table.name, table.columns.at(c).name));
        }
    }
    beforeTransaction.commitWaiting();
    afterTransaction.commitWaiting();
    return lines;
}

void VdUpgradeVerifier::execute()
{
    for (const Pair& pair : std::as_const(m_pairs)) {
        emit info(tr("Compare the converted database %1 with the original %2").arg(pair.converted, pair.original));
        QString failure;
        try {
            const QStringList lines = differences(pair.original, pair.converted);
            if (!lines.isEmpty())
                failure = tr("The converted database does not hold what the original %1 holds:\n%2")
                              .arg(pair.original, lines.join(QLatin1Char('\n')));
        } catch (const VdSqlException& e) {
            failure = tr("The converted database could not be compared with the original %1:\n%2")
                          .arg(pair.original, e.detailedMessage());
        }
        if (!failure.isEmpty()) {
            qCWarning(lcVdDatabase).noquote() << failure;
            emit failed(failure);
            return;
        }
    }
    emit finished();
}
