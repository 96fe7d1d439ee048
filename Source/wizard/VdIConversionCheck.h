#pragma once
// The first check of the UTF-8 conversion that an upgrade runs before it
// asks whether to go on: whether a database can be converted and what the
// conversion will cost. The converter registers a factory; without one the
// check reports that it is not available.

#include <QString>

#include <functional>
#include <memory>

class VdIConversionCheck
{
public:
    struct Estimate
    {
        qint64 valuesToConvert = 0;
        double minutes = 0;
    };
    enum class Outcome { Passed, PageSizeFailed, Failed, NotAvailable };

    virtual ~VdIConversionCheck() = default;

    // The host of the databases checked next ("localhost" for this machine).
    virtual void setServer(const QString& host) = 0;
    // SYSDBA's password on that server (the setup's database password).
    virtual void setPassword(const QString& password) = 0;
    // Checks one database. Passed adds its share to `estimate`; Failed sets
    // `error` to the reason.
    virtual Outcome checkDatabase(const QString& path, Estimate& estimate, QString& error) = 0;

    using Factory = std::function<std::unique_ptr<VdIConversionCheck>(const QString& firebirdPath)>;
    static void setFactory(Factory factory);
    // The check for the Firebird server of the given folder.
    static std::unique_ptr<VdIConversionCheck> create(const QString& firebirdPath);
};
