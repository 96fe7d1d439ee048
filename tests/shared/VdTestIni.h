#pragma once
// Reading a value of an ini file of the hosted machine in a test.

#include "VdTestSystemRoot.h"

#include <QString>

namespace VdTestIni {

// The value of `key` in `[section]` of the file (Windows path), or
// "<missing>" when the file or the key is not there.
inline QString value(const QString& file, const QString& section, const QString& key)
{
    const QString text = QString::fromLatin1(VdTestSystemRoot::fileBytes(file));
    QString current;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            current = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
        else if (current == section && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QStringLiteral("<missing>");
}

} // namespace VdTestIni
