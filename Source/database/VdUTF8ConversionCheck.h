#pragma once
// The pre-checks' conversion check done by the UTF-8 converter: the first
// check and the time estimate of each database, added up.

#include "VdIConversionCheck.h"
#include "VdUTF8DatabaseConverter.h"

class VdUTF8ConversionCheck : public VdIConversionCheck
{
public:
    explicit VdUTF8ConversionCheck(const QString& firebirdPath);

    void setServer(const QString& host) override;
    void setPassword(const QString& password) override;
    Outcome checkDatabase(const QString& path, Estimate& estimate, QString& error) override;

    // Makes this the check that VdIConversionCheck::create returns.
    static void install();

private:
    VdUTF8DatabaseConverter m_converter;
};
