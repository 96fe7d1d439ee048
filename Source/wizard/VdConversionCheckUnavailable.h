#pragma once
// The conversion check of a build without the UTF-8 converter: every
// database is "not available", and the log says why.

#include "VdIConversionCheck.h"

class VdConversionCheckUnavailable : public VdIConversionCheck
{
public:
    void setServer(const QString& host) override;
    void setPassword(const QString& password) override;
    Outcome checkDatabase(const QString& path, Estimate& estimate, QString& error) override;
};
