#pragma once
// Values put between double quotes in a command line the setup writes (a
// registry command, a shortcut's target and arguments, a service's image
// path, an uninstall string). Windows paths and names cannot hold '"', and
// one inside a value would end the quoting and let the rest of the value
// add arguments of its own, so such a value is refused, never quoted.

#include <QString>

class VdCommandLine
{
public:
    // Whether the value can stand between double quotes.
    static bool canQuote(const QString& value);
    // '"' + value + '"'; callers check canQuote() first.
    static QString quoted(const QString& value);
};
