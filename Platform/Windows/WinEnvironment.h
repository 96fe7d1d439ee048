#pragma once
// The environment of the hosted Windows process. Changes (PATH, FIREBIRD) stay
// here and never touch the real process environment; programs started through
// WinProcess receive them. Names compare without case. Thread-safe.

#include <QProcessEnvironment>
#include <QString>

class WinEnvironment
{
public:
    static QString value(const QString& name);
    static bool contains(const QString& name);
    static void setValue(const QString& name, const QString& value);
    static void remove(const QString& name);
    // Back to the machine's start values (tests).
    static void reset();
    // What a started program receives: the host environment with the hosted
    // values overlaid (PATH entries mapped to host paths and appended; any
    // other value that is an absolute Windows path is handed over as its host
    // path, since the programs that really run are host programs).
    static QProcessEnvironment processEnvironment();
};
