#pragma once
// Reading an ini file of the suite (ANSI text, Windows-1252). Made by
// VdIniFileCreate() (VdIniFileFunctions.h).

#include <QString>

class VdIIniFile
{
public:
    virtual ~VdIIniFile() = default;

    // Reads the file (a Windows path); non-zero on success.
    virtual int open(const QString& path) = 0;
    virtual void close() = 0;

    // The value of `key` in `section`, or `defaultValue` when either is
    // missing, copied into `buffer` as ANSI text with a terminating zero and
    // cut to `size` - 1 bytes. Returns the number of bytes copied without the
    // zero (0 for an empty value, a missing key with an empty default, or an
    // ini file that is not open).
    virtual int GetString(const QString& section, const QString& key, const QString& defaultValue,
                          char* buffer, int size) const = 0;
    // The same as a string.
    virtual QString GetString(const QString& section, const QString& key,
                              const QString& defaultValue = QString()) const = 0;
};
