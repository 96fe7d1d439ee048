/*
 * Holds one database value as a type tag, a QVariant and, for exact decimals, a scale. Values come
 * in through the constructors, numeric or fromClientValue, and go back to the client layer through
 * toClientValue. The conversions switch on the tag and give zero, false or an empty or invalid
 * result where the type does not fit, so a caller who must tell a real 0 from a failure passes the
 * ok pointer.
 */
#include "VdSqlVariant.h"

#include "IbppNumeric.h"

#include <cmath>

VdSqlVariant::VdSqlVariant(int value) : m_type(Integer), m_value(value) {}
VdSqlVariant::VdSqlVariant(qint64 value) : m_type(BigInt), m_value(qlonglong(value)) {}
VdSqlVariant::VdSqlVariant(double value) : m_type(Double), m_value(value) {}
VdSqlVariant::VdSqlVariant(bool value) : m_type(Boolean), m_value(value) {}
// A null QString becomes a database null, while an empty one that is not null stays a String of
// length 0.
VdSqlVariant::VdSqlVariant(const QString& value)
    : m_type(value.isNull() ? Null : String), m_value(value.isNull() ? QVariant() : QVariant(value))
{
}
// Delegates to the QString constructor, so a null pointer becomes Null and "" an empty String.
VdSqlVariant::VdSqlVariant(const char* value) : VdSqlVariant(value ? QString::fromUtf8(value) : QString()) {}
VdSqlVariant::VdSqlVariant(const QByteArray& value)
    : m_type(value.isNull() ? Null : Bytes), m_value(value.isNull() ? QVariant() : QVariant(value))
{
}
// An invalid date, time or timestamp becomes Null in this and the next two constructors.
VdSqlVariant::VdSqlVariant(const QDate& value)
    : m_type(value.isValid() ? Date : Null), m_value(value.isValid() ? QVariant(value) : QVariant())
{
}
VdSqlVariant::VdSqlVariant(const QTime& value)
    : m_type(value.isValid() ? Time : Null), m_value(value.isValid() ? QVariant(value) : QVariant())
{
}
VdSqlVariant::VdSqlVariant(const QDateTime& value)
    : m_type(value.isValid() ? Timestamp : Null), m_value(value.isValid() ? QVariant(value) : QVariant())
{
}

// Keeps the unscaled integer as it is; the scale is applied only when a text or a double is asked
// for.
VdSqlVariant VdSqlVariant::numeric(qint64 value, int scale)
{
    VdSqlVariant result;
    result.m_type = Numeric;
    result.m_value = qlonglong(value);
    result.m_scale = scale;
    return result;
}

VdSqlVariant VdSqlVariant::fromClientValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return VdSqlVariant();
    // A type registered by the program has no constant in QMetaType, so it is tested before the
    // switch.
    if (value.userType() == qMetaTypeId<IBPP::Numeric>()) {
        const IBPP::Numeric n = value.value<IBPP::Numeric>();
        return numeric(n.value, n.scale);
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
        return VdSqlVariant(value.toInt());
    case QMetaType::LongLong:
        return VdSqlVariant(qint64(value.toLongLong()));
    case QMetaType::Double:
        return VdSqlVariant(value.toDouble());
    case QMetaType::Bool:
        return VdSqlVariant(value.toBool());
    case QMetaType::QByteArray:
        return VdSqlVariant(value.toByteArray());
    case QMetaType::QDate:
        return VdSqlVariant(value.toDate());
    case QMetaType::QTime:
        return VdSqlVariant(value.toTime());
    case QMetaType::QDateTime:
        return VdSqlVariant(value.toDateTime());
    default:
        return VdSqlVariant(value.toString());
    }
}

QVariant VdSqlVariant::toClientValue() const
{
    // The stored integer alone would lose its scale, so it is sent together with it. Null goes out
    // as an invalid QVariant.
    if (m_type == Numeric)
        return QVariant::fromValue(IBPP::Numeric{m_value.toLongLong(), m_scale});
    return m_value;
}

qint64 VdSqlVariant::numericValue() const
{
    // For a Numeric this is the unscaled integer, to be read together with the scale, whereas
    // asInt64 gives the rounded amount.
    return m_type == Numeric ? m_value.toLongLong() : asInt64();
}

QString VdSqlVariant::asString() const
{
    switch (m_type) {
    case Null:
        return QString();
    case Numeric:
        return IBPP::Numeric{m_value.toLongLong(), m_scale}.toString();
    case Double:
        // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 reads "0.3", not
        // "0.30000000000000004".
        return QString::number(m_value.toDouble(), 'g', 15);
    case Bytes:
        // Latin-1 maps each byte to one character, so no byte sequence is invalid here.
        return QString::fromLatin1(m_value.toByteArray());
    case Date:
        return m_value.toDate().toString(Qt::ISODate);
    case Time: {
        const QTime time = m_value.toTime();
        // Milliseconds appear only when there are some: "08:30:00", but "08:30:00.005".
        return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    }
    case Timestamp: {
        const QDateTime stamp = m_value.toDateTime();
        // The time goes through a temporary variant so that it follows the same rule for
        // milliseconds.
        return stamp.date().toString(Qt::ISODate) + QLatin1Char(' ') + VdSqlVariant(stamp.time()).asString();
    }
    case Boolean:
        return m_value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return m_value.toString();
    }
}

qint64 VdSqlVariant::asInt64(bool* ok) const
{
    bool converted = false;
    qint64 result = 0;
    switch (m_type) {
    case Null:
        break;
    case Numeric:
    case Double:
        // Rounds to the nearest whole number, with halves away from zero: 2.5 gives 3 and -2.5
        // gives -3.
        result = qint64(std::llround(asDouble(&converted)));
        break;
    case String:
        // The text must be a whole number: " 42 " converts, but "4.2" fails and gives 0, although
        // asDouble accepts it.
        result = m_value.toString().trimmed().toLongLong(&converted);
        break;
    case Integer:
    case BigInt:
    case Boolean:
        result = m_value.toLongLong(&converted);
        break;
    default:
        break;
    }
    if (ok)
        *ok = converted;
    return converted ? result : 0;
}

int VdSqlVariant::asInt(bool* ok) const
{
    bool converted = false;
    const qint64 value = asInt64(&converted);
    // The range is checked before narrowing, so 3000000000 is reported as a failure and gives 0
    // instead of a wrapped number.
    converted = converted && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (ok)
        *ok = converted;
    return converted ? int(value) : 0;
}

double VdSqlVariant::asDouble(bool* ok) const
{
    bool converted = false;
    double result = 0;
    switch (m_type) {
    case Numeric:
        result = IBPP::Numeric{m_value.toLongLong(), m_scale}.toDouble();
        converted = true;
        break;
    case String:
        result = m_value.toString().trimmed().toDouble(&converted);
        break;
    case Integer:
    case BigInt:
    case Double:
    case Boolean:
        result = m_value.toDouble(&converted);
        break;
    default:
        break;
    }
    if (ok)
        *ok = converted;
    return converted ? result : 0;
}

bool VdSqlVariant::asBool() const
{
    switch (m_type) {
    case Boolean:
        return m_value.toBool();
    case String: {
        const QString text = m_value.toString().trimmed().toLower();
        // Only these three texts are true, in upper or lower case. The String "2" is therefore
        // false, while the Integer 2 is true.
        return text == QLatin1String("true") || text == QLatin1String("t") || text == QLatin1String("1");
    }
    default:
        // Goes through the rounded whole number, so a Double of 0.4 is false and one of 0.5 is
        // true. Null is false.
        return asInt64() != 0;
    }
}

QDate VdSqlVariant::asDate() const
{
    switch (m_type) {
    case Date:
        return m_value.toDate();
    case Timestamp:
        return m_value.toDateTime().date();
    case String:
        return QDate::fromString(m_value.toString().trimmed(), Qt::ISODate);
    default:
        return QDate();
    }
}

QTime VdSqlVariant::asTime() const
{
    switch (m_type) {
    case Time:
        return m_value.toTime();
    case Timestamp:
        return m_value.toDateTime().time();
    case String:
        return QTime::fromString(m_value.toString().trimmed(), Qt::ISODateWithMs);
    default:
        return QTime();
    }
}

QDateTime VdSqlVariant::asDateTime() const
{
    switch (m_type) {
    case Timestamp:
        return m_value.toDateTime();
    case Date:
        // A date alone becomes midnight, in local time, of that day.
        return QDateTime(m_value.toDate(), QTime(0, 0));
    case String:
        // The ISO format expects a "T", so "2024-03-01 08:30:00" is read as "2024-03-01T08:30:00".
        // This also reads back the timestamps that asString writes.
        return QDateTime::fromString(m_value.toString().trimmed().replace(QLatin1Char(' '), QLatin1Char('T')),
                                     Qt::ISODateWithMs);
    default:
        return QDateTime();
    }
}

QByteArray VdSqlVariant::asByteArray() const
{
    switch (m_type) {
    case Null:
        return QByteArray();
    case Bytes:
        return m_value.toByteArray();
    default:
        // Other types give their asString text in UTF-8; only Bytes come back unconverted.
        return asString().toUtf8();
    }
}

bool VdSqlVariant::operator==(const VdSqlVariant& other) const
{
    // Type and scale must match too: an Integer 1 differs from a BigInt 1, and equal amounts with
    // different scales differ. Two Null values are equal, unlike NULL in SQL.
    return m_type == other.m_type && m_scale == other.m_scale && m_value == other.m_value;
}
