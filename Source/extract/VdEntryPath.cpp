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

// The names of devices, which Windows opens in place of a file of that name
// in any folder, also with an extension ("NUL.txt").
bool isDeviceName(const QString& part)
{
    QString stem = part.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (stem == QLatin1String(device))
            return true;
    }
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
           && stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

// A name Windows cannot create: control characters (CR and LF among them),
// the characters it reserves, a trailing dot or blank, a device name.
bool windowsRefuses(const QString& part)
{
    for (const QChar c : part) {
        if (c.unicode() < 0x20 || QStringLiteral("<>\"|?*").contains(c))
            return true;
    }
    return part.endsWith(QLatin1Char('.')) || part.endsWith(QLatin1Char(' ')) || isDeviceName(part);
}
}

bool VdEntryPath::split(const QString& name, QStringList& parts)
{
    parts.clear();
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.contains(QLatin1Char(':')))
        return false;
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList raw = normalised.split(QLatin1Char('/'));
    for (const QString& part : raw) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (onlyDotsAndBlanks(part) || windowsRefuses(part))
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
