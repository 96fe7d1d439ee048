/*
 * Stands in for the conversion check by ignoring host and password and answering each database
 * with NotAvailable.
 */
#include "VdConversionCheckUnavailable.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConversionCheck, "vd.wizard.conversioncheck")

void VdConversionCheckUnavailable::setServer(const QString& host)
{
    Q_UNUSED(host);
}

void VdConversionCheckUnavailable::setPassword(const QString& password)
{
    Q_UNUSED(password);
}

VdIConversionCheck::Outcome VdConversionCheckUnavailable::checkDatabase(const QString& path, Estimate& estimate,
                                                                        QString& error)
{
    Q_UNUSED(estimate);
    Q_UNUSED(error);
    // Neither estimate nor error is written, so a caller finds its own values in them and must go
    // by the outcome.
    qCWarning(lcConversionCheck) << "the UTF-8 converter is not part of this build; cannot check" << path;
    return Outcome::NotAvailable;
}
