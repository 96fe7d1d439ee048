#pragma once
// An exact NUMERIC or DECIMAL value: value / 10^scale, e.g. {12345, 2} is
// 123.45. Statements hand such values over in a QVariant.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace IBPP {

struct Numeric
{
    qint64 value = 0;
    int scale = 0;

    double toDouble() const;
    // "123.45", "-0.05": exactly the stored digits.
    QString toString() const;

    bool operator==(const Numeric& other) const { return value == other.value && scale == other.scale; }
};

} // namespace IBPP

Q_DECLARE_METATYPE(IBPP::Numeric)
