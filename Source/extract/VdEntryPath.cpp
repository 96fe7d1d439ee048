/*
 * Breaks archive entry names into checked path parts and tests whether one Windows path lies
 * within another.
 */
#include "VdEntryPath.h"

#include "WinPath.h"

namespace {
bool onlyDotsAndBlanks(const QString& part)
{
    for (const QChar c : part) {
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
    }
    return true;
}
}

bool VdEntryPath::split(const QString& name, QStringList& parts)
{
    parts.clear();
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // A colon would introduce a drive or an alternate data stream.
    if (name.contains(QLatin1Char(':')))
        return false;
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList raw = normalised.split(QLatin1Char('/'));
    // "a/./b\c" gives a, b and c. "a/../b" returns false with a already stored, so the list counts
    // only after true.
    for (const QString& part : raw) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (onlyDotsAndBlanks(part))
            return false;
        parts.append(part);
    }
    return true;
}

bool VdEntryPath::isInside(const QString& path, const QString& folder)
{
    const QString p = WinPath::clean(path);
    QString f = WinPath::clean(folder);
    if (p.isEmpty() || f.isEmpty())
        return false;
    if (WinPath::same(p, f))
        return true;
    // Without the closing separator C:\AppData would pass as inside C:\App.
    if (!f.endsWith(QLatin1Char('\\')))
        f += QLatin1Char('\\');
    return p.startsWith(f, Qt::CaseInsensitive);
}
