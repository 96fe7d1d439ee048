#include "IbppNumeric.h"

#include <QRegularExpression>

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

bool Numeric::fromString(const QString& text, Numeric* result)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    const QString digits = whole + fraction;
    if (digits.size() > 18)
        return false;
    bool ok = false;
    qint64 value = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    if (!digits.isEmpty() && !ok)
        return false;
    if (match.captured(1) == QLatin1String("-"))
        value = -value;
    result->value = value;
    result->scale = int(fraction.size());
    return true;
}

} // namespace IBPP
