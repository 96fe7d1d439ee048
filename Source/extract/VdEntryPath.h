#pragma once
// Turns the name of a tar entry into a path below a target folder of the
// hosted Windows machine, refusing names that could reach anything else:
// absolute names, names with a drive colon, ".." components (and components
// of dots and blanks only, which Windows reads as such), and names Windows
// cannot create (control characters, <>"|?*, a trailing dot or blank, device
// names such as CON, NUL, COM1 or LPT1, also with an extension).

#include <QString>
#include <QStringList>

class VdEntryPath
{
public:
    // The Windows path limit: a path holds at most 259 characters.
    static constexpr int MaxPath = 259;

    // Splits `name` at "/" and "\"; empty and "." components are dropped.
    // False when the name is unsafe (see above).
    static bool split(const QString& name, QStringList& parts);

    // Whether the Windows path `path` is `folder` itself or lies below it
    // (both cleaned, compared without case).
    static bool isInside(const QString& path, const QString& folder);
};
