/*
 * Runs one SQL statement on a connection and a transaction, from preparing it to reading typed
 * column values. Prepare allocates the handle and describes columns and parameters; Set only
 * stores values, and Execute converts them into the input area and runs the statement. Fetch then
 * fills the output buffers that Get and IsNull read. The flags for an open cursor, a pending
 * single row and a valid row tie these steps together, and the client library lease lives from
 * Prepare until free. Parameters and columns are numbered from 1, the vectors behind them from 0.
 */
#include "IbppStatement.h"

#include "FirebirdLogging.h"
#include "IbppCharacterSet.h"
#include "IbppException.h"
#include "IbppNumeric.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>
#include <limits>

namespace IBPP {

namespace {

// The first `count` characters of a text, a character beyond the Basic
// Multilingual Plane (a surrogate pair in UTF-16) counting as one.
QString leftCodePoints(const QString& text, int count)
{
    // Counts UTF-16 units while i counts characters. For "a", a surrogate pair and "b" with count
    // 2, end goes 0, 1, 3, so the pair stays whole.
    int end = 0;
    for (int i = 0; i < count && end < text.size(); ++i)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

// Firebird counts days from 17 November 1858.
const qint64 kJulianDayOfDateZero = 2400001;
// Longest value in bytes that bindInput sends as a VARCHAR; with the two length bytes the buffer
// reaches 32767.
const int kMaxVarchar = 32765;
// Blob bytes moved per call; it must fit the unsigned short lengths of getSegment and putSegment.
const int kSegment = 32 * 1024;

template <typename T>
T readAs(const std::vector<char>& data)
{
    // Copied rather than cast, since the char buffer holds no object of type T. The buffer must
    // have at least sizeof(T) bytes.
    T value;
    std::memcpy(&value, data.data(), sizeof(T));
    return value;
}

template <typename T>
void writeAs(std::vector<char>& data, T value)
{
    // Resizing may move the storage, so a pointer to the data has to be taken after this call.
    data.resize(sizeof(T));
    std::memcpy(data.data(), &value, sizeof(T));
}

ISC_DATE toIscDate(const QDate& date)
{
    // 17 November 1858 gives 0, the next day 1, and earlier dates give negative numbers.
    return ISC_DATE(date.toJulianDay() - kJulianDayOfDateZero);
}

ISC_TIME toIscTime(const QTime& time)
{
    // ISC_TIME counts ten-thousandths of a second: one second after midnight is 1000 ms and
    // becomes 10000.
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

QDate fromIscDate(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + kJulianDayOfDateZero);
}

QTime fromIscTime(ISC_TIME time)
{
    // The division drops what is finer than a millisecond: 12345 units become 1234 ms.
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

QVariant scaled(qint64 value, short scale)
{
    // Firebird gives decimal places as a negative scale: 12345 with scale -2 becomes
    // Numeric{12345, 2}, that is 123.45. A positive scale multiplies instead, so 5 with scale 2
    // becomes 500.
    if (scale >= 0) {
        if (scale == 0)
            return QVariant::fromValue(qlonglong(value));
        qint64 factor = 1;
        for (int i = 0; i < scale; ++i)
            factor *= 10;
        return QVariant::fromValue(qlonglong(value * factor));
    }
    return QVariant::fromValue(Numeric{value, -scale});
}

bool isText(short type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

} // namespace

void IStatement::Area::resize(int count)
{
    // Room for one entry is kept even for a count of 0. The area is zeroed, which wipes an earlier
    // description, and sqln tells the client how many entries fit; the client reports the number
    // it needs in sqld.
    const int n = qMax(count, 1);
    memory.assign(XSQLDA_LENGTH(n), 0);
    sqlda()->version = SQLDA_VERSION1;
    sqlda()->sqln = short(n);
}

Statement StatementFactory(Database database, Transaction transaction, const QString& sql)
{
    Statement statement = std::make_shared<IStatement>(std::move(database), std::move(transaction));
    // Without SQL the statement comes back unprepared, and Prepare or Execute(sql) has to follow.
    if (!sql.isEmpty())
        statement->Prepare(sql);
    return statement;
}

IStatement::IStatement(Database database, Transaction transaction)
    : m_database(std::move(database)), m_transaction(std::move(transaction))
{
    if (!m_database || !m_transaction)
        throw Exception(QStringLiteral("A statement needs a database and a transaction."));
    // Registered last, because the destructor that removes the child does not run when the
    // constructor throws.
    m_database->addChild(this);
}

IStatement::~IStatement()
{
    free();
    m_database->removeChild(this);
}

const ClientApi& IStatement::api() const
{
    // The lease is engaged by Prepare and dropped by free, so this may be called only between the
    // two.
    return m_lease->api();
}

void IStatement::fail(const QString& action, const ISC_STATUS* status) const
{
    // The SQL text is added to the context, so Prepare sets m_sql before its first call that can
    // end here.
    QString context = action;
    if (!m_sql.isEmpty())
        context += QStringLiteral("\nStatement: %1").arg(m_sql);
    throw Exception(context, status, api());
}

void IStatement::free()
{
    // The server's statement is dropped only while the connection stands; otherwise the handle is
    // just forgotten. A failure is logged and not thrown, because the destructor calls this too.
    if (m_handle && m_database->Connected()) {
        ISC_STATUS_ARRAY status;
        if (api().freeStatement(status, &m_handle, DSQL_drop))
            qCWarning(lcFirebird) << "freeing a statement failed";
    }
    m_handle = 0;
    m_cursorOpen = false;
    m_singletonPending = false;
    m_rowValid = false;
    // Goes last, since api() above reads the function table through the lease.
    m_lease.reset();
}

void IStatement::databaseClosing()
{
    // Afterwards the handle is 0, so Execute and Fetch throw until the statement is prepared
    // again.
    free();
    m_type = stUnknown;
}

void IStatement::Prepare(const QString& sql)
{
    // Both checks come before free(), so a call refused here leaves the previously prepared
    // statement usable.
    if (!m_database->Connected())
        throw Exception(QStringLiteral("Prepare failed: the database \"%1\" is not connected.")
                            .arg(m_database->DatabaseName()),
                        QStringLiteral("Statement: %1").arg(sql));
    if (!m_transaction->Started())
        throw Exception(QStringLiteral("Prepare failed: the transaction was not started."),
                        QStringLiteral("Statement: %1").arg(sql));
    free();
    m_sql = sql;
    m_type = stUnknown;
    // Needed before the first api() call below; free() has just released the previous lease.
    m_lease.emplace();

    bool ok = true;
    const QByteArray text = CharacterSet::encode(m_database->charSetId(), sql, &ok);
    if (!ok)
        throw Exception(QStringLiteral("The statement cannot be written in the character set %1.")
                            .arg(m_database->CharSet()),
                        QStringLiteral("Statement: %1").arg(sql));

    ISC_STATUS_ARRAY status;
    if (api().allocateStatement(status, m_database->handle(), &m_handle)) {
        // Keeps free() from dropping a statement that was never allocated.
        m_handle = 0;
        fail(QStringLiteral("Allocating a statement failed."), status);
    }
    // Starts with room for one column. For a query with five columns, prepare reports sqld 5
    // against sqln 1, and describe() enlarges the area and asks again.
    m_out.resize(1);
    if (api().prepare(status, m_transaction->handle(), &m_handle, unsigned(text.size()), text.constData(),
                      SQL_DIALECT_V6, m_out.sqlda()))
        fail(QStringLiteral("Prepare failed."), status);
    describe();
    m_type = queryType();
}

void IStatement::describe()
{
    ISC_STATUS_ARRAY status;
    // Output columns.
    if (m_out.sqlda()->sqld > m_out.sqlda()->sqln) {
        // Saved first, because resize clears the area that holds the count.
        const int count = m_out.sqlda()->sqld;
        m_out.resize(count);
        if (api().describe(status, &m_handle, SQL_DIALECT_V6, m_out.sqlda()))
            fail(QStringLiteral("Describing the columns failed."), status);
    }
    const int columns = m_out.sqlda()->sqld;
    m_outBuffers.assign(size_t(columns), Buffer());
    for (int i = 0; i < columns; ++i) {
        XSQLVAR& var = m_out.sqlda()->sqlvar[i];
        // The lowest bit of sqltype only says that the column may be null. It is masked off to
        // compare types and then set for every column, so that each has an indicator to report
        // null with.
        const short type = var.sqltype & ~1;
        var.sqltype = short(type | 1);
        Buffer& buffer = m_outBuffers[size_t(i)];
        // sqllen leaves out the two length bytes in front of a VARCHAR: a length of 10 needs a
        // buffer of 12.
        buffer.data.assign(size_t(var.sqllen) + (type == SQL_VARYING ? 2 : 0), 0);
        // The area now points into m_outBuffers, so that vector must keep its size until the next
        // describe().
        var.sqldata = buffer.data.data();
        var.sqlind = &buffer.indicator;
    }

    // Input parameters.
    m_in.resize(1);
    if (api().describeBind(status, &m_handle, SQL_DIALECT_V6, m_in.sqlda()))
        fail(QStringLiteral("Describing the parameters failed."), status);
    if (m_in.sqlda()->sqld > m_in.sqlda()->sqln) {
        const int count = m_in.sqlda()->sqld;
        m_in.resize(count);
        if (api().describeBind(status, &m_handle, SQL_DIALECT_V6, m_in.sqlda()))
            fail(QStringLiteral("Describing the parameters failed."), status);
    }
    const int parameters = m_in.sqlda()->sqld;
    // A copy of what the server expects is kept because bindInput overwrites type, length, scale
    // and subtype with those of the value. Without it a second Execute would take the first
    // value's type for the parameter's own.
    m_inDescribed.assign(size_t(parameters), Described());
    m_inBuffers.assign(size_t(parameters), Buffer());
    // An empty optional means the parameter was never set, which Execute refuses; an invalid
    // QVariant inside it means NULL.
    m_inputs = QVector<std::optional<QVariant>>(parameters);
    for (int i = 0; i < parameters; ++i) {
        const XSQLVAR& var = m_in.sqlda()->sqlvar[i];
        m_inDescribed[size_t(i)] = {short(var.sqltype & ~1), var.sqlscale, var.sqlsubtype, var.sqllen};
    }
}

STT IStatement::queryType()
{
    const char item = isc_info_sql_stmt_type;
    char buffer[16] = {};
    ISC_STATUS_ARRAY status;
    if (api().sqlInfo(status, &m_handle, 1, &item, sizeof buffer, buffer))
        fail(QStringLiteral("Reading the statement type failed."), status);
    // A reply that starts with another item leaves the type unknown instead of failing.
    if (buffer[0] != isc_info_sql_stmt_type)
        return stUnknown;
    // The reply is the item byte, a two-byte length and the value, low byte first. Length bytes 4,
    // 0 and value bytes 8, 0, 0, 0 give 8. The quint8 casts prevent sign extension of bytes from
    // 0x80 up.
    const int length = quint8(buffer[1]) | (quint8(buffer[2]) << 8);
    int value = 0;
    for (int i = 0; i < length && i < 4; ++i)
        value |= quint8(buffer[3 + i]) << (8 * i);
    switch (value) {
    case isc_info_sql_stmt_select: return stSelect;
    case isc_info_sql_stmt_insert: return stInsert;
    case isc_info_sql_stmt_update: return stUpdate;
    case isc_info_sql_stmt_delete: return stDelete;
    case isc_info_sql_stmt_ddl: return stDDL;
    case isc_info_sql_stmt_exec_procedure: return stExecProcedure;
    case isc_info_sql_stmt_select_for_upd: return stSelectUpdate;
    case isc_info_sql_stmt_set_generator: return stSetGenerator;
    case isc_info_sql_stmt_savepoint: return stSavePoint;
    case isc_info_sql_stmt_start_trans: return stStartTransaction;
    case isc_info_sql_stmt_commit: return stCommit;
    case isc_info_sql_stmt_rollback: return stRollback;
    default: return stOther;
    }
}

void IStatement::requirePrepared() const
{
    if (!m_handle)
        throw Exception(QStringLiteral("The statement is not prepared."));
}

void IStatement::checkParameter(int parameter) const
{
    requirePrepared();
    if (parameter < 1 || parameter > Parameters())
        throw Exception(QStringLiteral("There is no parameter %1 (the statement has %2).")
                            .arg(parameter)
                            .arg(Parameters()),
                        QStringLiteral("Statement: %1").arg(m_sql));
}

void IStatement::checkColumn(int column) const
{
    // The buffers hold a row's values only after a successful Fetch, so this is tested before the
    // number.
    if (!m_rowValid)
        throw Exception(QStringLiteral("There is no fetched row."), QStringLiteral("Statement: %1").arg(m_sql));
    if (column < 1 || column > Columns())
        throw Exception(QStringLiteral("There is no column %1 (the statement has %2).").arg(column).arg(Columns()),
                        QStringLiteral("Statement: %1").arg(m_sql));
}

int IStatement::Parameters() const
{
    // The area keeps its last count after free(), so the handle decides whether that count still
    // applies.
    return m_handle ? m_in.sqlda()->sqld : 0;
}

int IStatement::Columns() const
{
    return m_handle ? m_out.sqlda()->sqld : 0;
}

QString IStatement::ColumnName(int column) const
{
    // Names are known once the statement is prepared and need no fetched row. A number out of
    // range gives an empty string here, where Get throws.
    if (column < 1 || column > Columns())
        return QString();
    const XSQLVAR& var = m_out.sqlda()->sqlvar[column - 1];
    return CharacterSet::decode(m_database->charSetId(), QByteArray(var.sqlname, var.sqlname_length));
}

QString IStatement::ColumnAlias(int column) const
{
    if (column < 1 || column > Columns())
        return QString();
    const XSQLVAR& var = m_out.sqlda()->sqlvar[column - 1];
    return CharacterSet::decode(m_database->charSetId(), QByteArray(var.aliasname, var.aliasname_length));
}

int IStatement::ColumnNum(const QString& name) const
{
    // Aliases are searched completely before names. In "select A as B, B as C" the name B
    // therefore finds column 1. Of equal aliases the first wins, and 0 means not found.
    for (int i = 1; i <= Columns(); ++i)
        if (ColumnAlias(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 1; i <= Columns(); ++i)
        if (ColumnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

void IStatement::SetNull(int parameter)
{
    // An invalid QVariant counts as a value, so Execute accepts the parameter and sends NULL.
    Set(parameter, QVariant());
}

void IStatement::Set(int parameter, const QVariant& value)
{
    checkParameter(parameter);
    // Only stored here; type and range errors show up in Execute. The value stays for further
    // executions until the next Prepare.
    m_inputs[parameter - 1] = value;
}

int IStatement::textCharSet(int fieldCharSet) const
{
    // Firebird delivers text in the connection's character set; only a
    // connection with NONE sees the field's own bytes.
    if (m_database->charSetId() == CharacterSet::None || fieldCharSet == CharacterSet::Octets)
        return fieldCharSet;
    return m_database->charSetId();
}

// Describes the parameter to the server by the type of the value given, not by the type of the
// field, and leaves the conversion to Firebird. The described type matters for NULL, blobs,
// booleans and text.
void IStatement::bindInput(int index, const QVariant& value)
{
    XSQLVAR& var = m_in.sqlda()->sqlvar[index];
    const Described& described = m_inDescribed[size_t(index)];
    Buffer& buffer = m_inBuffers[size_t(index)];
    buffer.indicator = 0;
    var.sqlind = &buffer.indicator;
    // Reset because an earlier execution may have left the scale or subtype of another value.
    var.sqlscale = 0;
    var.sqlsubtype = 0;

    // Call this after filling the buffer, as it stores the data pointer, which filling can change.
    const auto setType = [&](short type, short length) {
        var.sqltype = short(type | 1);
        var.sqllen = length;
        var.sqldata = buffer.data.data();
    };
    // For a blob parameter the bytes go into a new blob and the parameter carries its id.
    // Otherwise they are sent as a VARCHAR, with the length in the first two bytes.
    const auto bytes = [&](const QByteArray& data) {
        if (described.type == SQL_BLOB) {
            writeAs(buffer.data, writeBlob(data));
            setType(SQL_BLOB, short(sizeof(ISC_QUAD)));
            var.sqlsubtype = described.subType;
            return;
        }
        if (data.size() > kMaxVarchar)
            throw Exception(QStringLiteral("The value of parameter %1 is longer than %2 bytes.")
                                .arg(index + 1)
                                .arg(kMaxVarchar),
                            QStringLiteral("Statement: %1").arg(m_sql));
        buffer.data.assign(size_t(data.size()) + 2, 0);
        const short length = short(data.size());
        std::memcpy(buffer.data.data(), &length, 2);
        std::memcpy(buffer.data.data() + 2, data.constData(), size_t(data.size()));
        setType(SQL_VARYING, length);
        // The subtype of a text parameter names its character set, so the server reads the bytes
        // as that set.
        if (isText(described.type))
            var.sqlsubtype = described.subType;
    };

    if (!value.isValid() || value.isNull()) {
        // NULL is sent under the described type with indicator -1. The buffer has at least 10
        // bytes, so sqldata points at real storage even for a described length of 0.
        buffer.data.assign(size_t(qMax<short>(described.length, 8)) + 2, 0);
        setType(described.type, described.length);
        var.sqlscale = described.scale;
        var.sqlsubtype = described.subType;
        buffer.indicator = -1;
        return;
    }

    if (value.userType() == qMetaTypeId<Numeric>()) {
        const Numeric numeric = value.value<Numeric>();
        writeAs(buffer.data, ISC_INT64(numeric.value));
        setType(SQL_INT64, 8);
        // Numeric counts decimal places as positive and Firebird as negative: {12345, 2} is sent
        // as 12345 with scale -2.
        var.sqlscale = short(-numeric.scale);
        return;
    }

    switch (value.typeId()) {
    case QMetaType::Bool:
        if (described.type == SQL_BOOLEAN) {
            writeAs(buffer.data, FB_BOOLEAN(value.toBool() ? FB_TRUE : FB_FALSE));
            setType(SQL_BOOLEAN, 1);
        } else {
            // A parameter of any type but BOOLEAN gets the number 1 or 0.
            writeAs(buffer.data, ISC_INT64(value.toBool() ? 1 : 0));
            setType(SQL_INT64, 8);
        }
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        writeAs(buffer.data, ISC_INT64(value.toLongLong()));
        setType(SQL_INT64, 8);
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // The value travels as a signed 64-bit integer; anything above 9223372036854775807 would
        // turn negative.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            throw Exception(QStringLiteral("The value of parameter %1 is too large.").arg(index + 1),
                            QStringLiteral("Statement: %1").arg(m_sql));
        writeAs(buffer.data, ISC_INT64(value.toLongLong()));
        setType(SQL_INT64, 8);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        writeAs(buffer.data, value.toDouble());
        setType(SQL_DOUBLE, 8);
        return;
    case QMetaType::QDate:
        writeAs(buffer.data, toIscDate(value.toDate()));
        setType(SQL_TYPE_DATE, short(sizeof(ISC_DATE)));
        return;
    case QMetaType::QTime:
        writeAs(buffer.data, toIscTime(value.toTime()));
        setType(SQL_TYPE_TIME, short(sizeof(ISC_TIME)));
        return;
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // Date and time are taken as the QDateTime shows them, with no time zone conversion.
        ISC_TIMESTAMP stamp{toIscDate(dateTime.date()), toIscTime(dateTime.time())};
        writeAs(buffer.data, stamp);
        setType(SQL_TIMESTAMP, short(sizeof(ISC_TIMESTAMP)));
        return;
    }
    case QMetaType::QByteArray:
        bytes(value.toByteArray());
        return;
    case QMetaType::QString:
    case QMetaType::QChar: {
        int charSet = m_database->charSetId();
        // On a NONE connection the field's own character set applies, found in the low byte of the
        // subtype; the high byte is the collation. A subtype of 309 (256 + 53) gives 53, Win1252.
        if (charSet == CharacterSet::None && isText(described.type))
            charSet = described.subType & 0xff;
        bool ok = true;
        const QByteArray encoded = CharacterSet::encode(charSet, value.toString(), &ok);
        if (!ok)
            throw Exception(QStringLiteral("The value of parameter %1 cannot be written in the character set %2.")
                                .arg(index + 1)
                                .arg(m_database->CharSet()),
                            QStringLiteral("Statement: %1").arg(m_sql));
        bytes(encoded);
        return;
    }
    default:
        throw Exception(QStringLiteral("The value of parameter %1 has a type the database cannot take (%2).")
                            .arg(index + 1)
                            .arg(QString::fromLatin1(value.typeName())),
                        QStringLiteral("Statement: %1").arg(m_sql));
    }
}

ISC_QUAD IStatement::writeBlob(const QByteArray& bytes)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    // The blob belongs to the current transaction, the same one execute2 runs in afterwards.
    if (api().createBlob(status, m_database->handle(), m_transaction->handle(), &blob, &id, 0, nullptr))
        fail(QStringLiteral("Creating a blob failed."), status);
    // 70000 bytes go out as segments of 32768, 32768 and 4464. An empty value writes no segment
    // and gives an empty blob, not NULL.
    for (int offset = 0; offset < bytes.size(); offset += kSegment) {
        const int length = qMin(kSegment, int(bytes.size()) - offset);
        if (api().putSegment(status, &blob, static_cast<unsigned short>(length), bytes.constData() + offset)) {
            // A second status vector keeps the cancel from overwriting the error that fail()
            // reports.
            ISC_STATUS_ARRAY ignored;
            api().cancelBlob(ignored, &blob);
            fail(QStringLiteral("Writing a blob failed."), status);
        }
    }
    if (api().closeBlob(status, &blob))
        fail(QStringLiteral("Writing a blob failed."), status);
    return id;
}

QByteArray IStatement::readBlob(ISC_QUAD id)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    if (api().openBlob(status, m_database->handle(), m_transaction->handle(), &blob, &id, 0, nullptr))
        fail(QStringLiteral("Opening a blob failed."), status);
    QByteArray result;
    std::vector<char> segment(kSegment);
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS code =
            api().getSegment(status, &blob, &length, static_cast<unsigned short>(segment.size()), segment.data());
        // isc_segment means that the stored segment is longer than the buffer and its rest follows
        // with the next call. A segment of 40000 bytes arrives as 32768 and 7232, and both parts
        // are appended alike.
        if (code == 0 || code == isc_segment) {
            result.append(segment.data(), length);
            continue;
        }
        // The regular end of the blob; any other code left at this point is an error.
        if (code == isc_segstr_eof)
            break;
        ISC_STATUS_ARRAY ignored;
        api().closeBlob(ignored, &blob);
        fail(QStringLiteral("Reading a blob failed."), status);
    }
    if (api().closeBlob(status, &blob))
        fail(QStringLiteral("Reading a blob failed."), status);
    return result;
}

void IStatement::Execute(const QString& sql)
{
    // Prepare discards all parameter values, so SQL with parameters throws in Execute() here. Such
    // a statement needs Prepare, Set and Execute() in turn.
    Prepare(sql);
    Execute();
}

void IStatement::Execute()
{
    requirePrepared();
    if (!m_transaction->Started())
        throw Exception(QStringLiteral("Execute failed: the transaction was not started."),
                        QStringLiteral("Statement: %1").arg(m_sql));
    // A cursor left open by the previous run must be closed before the statement can run again.
    Close();
    for (int i = 0; i < Parameters(); ++i) {
        if (!m_inputs[i])
            throw Exception(QStringLiteral("Parameter %1 has no value.").arg(i + 1),
                            QStringLiteral("Statement: %1").arg(m_sql));
        bindInput(i, *m_inputs[i]);
    }
    XSQLDA* in = Parameters() > 0 ? m_in.sqlda() : nullptr;
    // A procedure with output columns returns its one row from execute2 straight into the output
    // buffers, without a cursor.
    const bool singleton = m_type == stExecProcedure && Columns() > 0;
    ISC_STATUS_ARRAY status;
    if (api().execute2(status, m_transaction->handle(), &m_handle, SQL_DIALECT_V6, in,
                       singleton ? m_out.sqlda() : nullptr))
        fail(QStringLiteral("Execute failed."), status);
    m_cursorOpen = (m_type == stSelect || m_type == stSelectUpdate) && Columns() > 0;
    m_singletonPending = singleton;
}

bool IStatement::Fetch()
{
    requirePrepared();
    // The row is already in the buffers, so the first Fetch only reports it. The second finds no
    // open cursor and returns false.
    if (m_singletonPending) {
        m_singletonPending = false;
        m_rowValid = true;
        return true;
    }
    // Cleared before the call, since the fetch overwrites the buffers and may fail.
    m_rowValid = false;
    if (!m_cursorOpen)
        return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS code = api().fetch(status, &m_handle, SQL_DIALECT_V6, m_out.sqlda());
    // 100 is the end of the rows, not an error. Closing here makes further calls return false
    // without asking the server.
    if (code == 100) {
        Close();
        return false;
    }
    if (code != 0)
        fail(QStringLiteral("Fetch failed."), status);
    m_rowValid = true;
    return true;
}

void IStatement::Close()
{
    m_rowValid = false;
    m_singletonPending = false;
    if (!m_cursorOpen)
        return;
    // Cleared before the call, so a failed close is not tried again by the next Execute.
    // DSQL_close ends only the cursor; the statement stays prepared, unlike with DSQL_drop in
    // free().
    m_cursorOpen = false;
    ISC_STATUS_ARRAY status;
    if (api().freeStatement(status, &m_handle, DSQL_close))
        fail(QStringLiteral("Closing the cursor failed."), status);
}

bool IStatement::IsNull(int column) const
{
    checkColumn(column);
    return m_outBuffers[size_t(column - 1)].indicator < 0;
}

QVariant IStatement::Get(const QString& column)
{
    const int number = ColumnNum(column);
    if (number == 0)
        throw Exception(QStringLiteral("There is no column \"%1\".").arg(column),
                        QStringLiteral("Statement: %1").arg(m_sql));
    return Get(number);
}

QVariant IStatement::Get(int column)
{
    checkColumn(column);
    const XSQLVAR& var = m_out.sqlda()->sqlvar[column - 1];
    const Buffer& buffer = m_outBuffers[size_t(column - 1)];
    // Tested before the type, as the data bytes of a null column carry no value.
    if (buffer.indicator < 0)
        return QVariant();
    const std::vector<char>& data = buffer.data;
    const auto text = [&](const char* bytes, int length) -> QVariant {
        const QByteArray raw(bytes, length);
        const int charSet = textCharSet(var.sqlsubtype & 0xff);
        // Binary text is returned as a QByteArray and all other text as a QString, which is why
        // the CHAR case below checks the type before cutting.
        if (charSet == CharacterSet::Octets)
            return raw;
        return CharacterSet::decode(charSet, raw);
    };
    switch (var.sqltype & ~1) {
    case SQL_TEXT: {
        // CHAR(n) of a multi-byte character set comes padded to n times the
        // longest character: n characters are the value.
        QVariant value = text(data.data(), var.sqllen);
        const int charSet = textCharSet(var.sqlsubtype & 0xff);
        // A CHAR(5) in UTF8 has sqllen 20, so "abc" arrives with 17 spaces; 20 / 4 keeps five
        // characters, "abc" and two spaces.
        const int widest = charSet == CharacterSet::Utf8 ? 4 : charSet == CharacterSet::UnicodeFss ? 3 : 1;
        if (widest > 1 && value.typeId() == QMetaType::QString)
            value = leftCodePoints(value.toString(), var.sqllen / widest);
        return value;
    }
    case SQL_VARYING: {
        // The first two bytes hold the actual length; what follows it in the buffer may be left
        // from a longer earlier row.
        const short length = readAs<short>(data);
        return text(data.data() + 2, length);
    }
    case SQL_SHORT:
        // Whole numbers of up to 32 bits come as int, those of 64 bits as qlonglong. With decimal
        // places they become a Numeric: 1234 with scale -2 is 12.34.
        if (var.sqlscale == 0)
            return int(readAs<short>(data));
        return scaled(readAs<short>(data), var.sqlscale);
    case SQL_LONG:
        if (var.sqlscale == 0)
            return int(readAs<ISC_LONG>(data));
        return scaled(readAs<ISC_LONG>(data), var.sqlscale);
    case SQL_INT64:
        return scaled(readAs<ISC_INT64>(data), var.sqlscale);
    case SQL_FLOAT:
        return double(readAs<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAs<double>(data);
    case SQL_TYPE_DATE:
        return fromIscDate(readAs<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return fromIscTime(readAs<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP stamp = readAs<ISC_TIMESTAMP>(data);
        return QDateTime(fromIscDate(stamp.timestamp_date), fromIscTime(stamp.timestamp_time));
    }
    case SQL_BOOLEAN:
        return readAs<FB_BOOLEAN>(data) != FB_FALSE;
    case SQL_NULL:
        return QVariant();
    case SQL_BLOB: {
        // The row holds only the blob's id. Its content is read anew with each Get, through the
        // statement's transaction, which must still be active.
        const QByteArray bytes = readBlob(readAs<ISC_QUAD>(data));
        if (var.sqlsubtype != isc_blob_text)
            return bytes;
        // A text blob comes in the connection's character set; on a NONE
        // connection in the field's own, which Firebird gives as the scale.
        const int charSet = textCharSet(var.sqlscale & 0xff);
        if (charSet == CharacterSet::Octets)
            return bytes;
        return CharacterSet::decode(charSet, bytes);
    }
    default:
        throw Exception(QStringLiteral("Column %1 has a type the client layer does not read (%2).")
                            .arg(column)
                            .arg(var.sqltype & ~1),
                        QStringLiteral("Statement: %1").arg(m_sql));
    }
}

} // namespace IBPP
