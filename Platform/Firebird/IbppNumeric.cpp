#include "IbppNumeric.h"

#include <cmath>

namespace IBPP {

double Numeric::toDouble() const
{
    return double(value) / std::pow(10.0, scale);
}

QString Numeric::toString() const
{
    if (scale <= 0)
        return QString::number(value);
    const bool negative = value < 0;
    // The magnitude as text; quint64 holds the magnitude of the smallest value.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude).rightJustified(scale + 1, QLatin1Char('0'));
    digits.insert(digits.size() - scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace IBPP
