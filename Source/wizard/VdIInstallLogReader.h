#pragma once
// Reads an installation log from a store (a registry entry, a log file).

#include <QString>

class VdInstallLog;

class VdIInstallLogReader
{
public:
    virtual bool read(const QString& source, VdInstallLog* log) = 0;

protected:
    // Readers live on the stack of their caller; never deleted through here.
    ~VdIInstallLogReader() = default;
};
