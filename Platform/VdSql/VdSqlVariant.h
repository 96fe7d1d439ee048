#pragma once
// One value of a statement's parameter or result column, with its SQL kind.
// Conversions (asString, asInt, ...) never throw: a value that does not
// convert gives the type's zero (and false in *ok where offered).

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QVariant>

class VdSqlVariant
{
public:
    enum Type { Null, Integer, BigInt, Numeric, Double, String, Bytes, Date, Time, Timestamp, Boolean };

    VdSqlVariant() = default;
    VdSqlVariant(int value);
    VdSqlVariant(qint64 value);
    VdSqlVariant(double value);
    VdSqlVariant(bool value);
    VdSqlVariant(const QString& value);
    VdSqlVariant(const char* value);
    VdSqlVariant(const QByteArray& value);
    VdSqlVariant(const QDate& value);
    VdSqlVariant(const QTime& value);
    VdSqlVariant(const QDateTime& value);

    // An exact decimal: value / 10^scale (numeric(12345, 2) is 123.45).
    static VdSqlVariant numeric(qint64 value, int scale);
    // From the client layer's representation (IBPP::Statement).
    static VdSqlVariant fromClientValue(const QVariant& value);
    QVariant toClientValue() const;

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Null; }

    // Text of the value: numbers in C notation (decimals exact), dates as
    // "yyyy-MM-dd", times as "HH:mm:ss" (with ".zzz" when there are
    // milliseconds), time stamps as date and time with a blank between,
    // booleans as "true"/"false"; an empty string for null.
    QString asString() const;
    int asInt(bool* ok = nullptr) const;
    qint64 asInt64(bool* ok = nullptr) const;
    double asDouble(bool* ok = nullptr) const;
    bool asBool() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asByteArray() const;
    // For a numeric: the unscaled digits and the scale.
    qint64 numericValue() const;
    int numericScale() const { return m_scale; }

    bool operator==(const VdSqlVariant& other) const;
    bool operator!=(const VdSqlVariant& other) const { return !(*this == other); }

private:
    Type m_type = Null;
    QVariant m_value;
    int m_scale = 0;
};

Q_DECLARE_METATYPE(VdSqlVariant)
