#pragma once
// Persists an installation log into a store.

#include <QString>

class VdInstallLog;

class VdIInstallLogWriter
{
public:
    virtual bool write(const QString& target, VdInstallLog* log) = 0;

protected:
    // Writers live on the stack of their caller; never deleted through here.
    ~VdIInstallLogWriter() = default;
};
