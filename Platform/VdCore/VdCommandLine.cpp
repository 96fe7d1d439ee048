#include "VdCommandLine.h"

bool VdCommandLine::canQuote(const QString& value)
{
    return !value.contains(QLatin1Char('"'));
}

QString VdCommandLine::quoted(const QString& value)
{
    Q_ASSERT(canQuote(value));
    return QLatin1Char('"') + value + QLatin1Char('"');
}
