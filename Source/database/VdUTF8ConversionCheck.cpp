#include "VdUTF8ConversionCheck.h"

VdUTF8ConversionCheck::VdUTF8ConversionCheck(const QString& firebirdPath) : m_converter(firebirdPath) {}

void VdUTF8ConversionCheck::setServer(const QString& host)
{
    m_converter.setServer(host);
}

void VdUTF8ConversionCheck::setPassword(const QString& password)
{
    m_converter.setPassword(password);
}

VdIConversionCheck::Outcome VdUTF8ConversionCheck::checkDatabase(const QString& path, Estimate& estimate,
                                                                 QString& error)
{
    bool pageSize = false;
    const QMetaObject::Connection connection = QObject::connect(
        &m_converter, &VdUTF8DatabaseConverter::pageSizeCheckFailed, [&pageSize] { pageSize = true; });
    const VdConditionReviewResult result = m_converter.checkDatabase(path);
    QObject::disconnect(connection);
    if (!result.error.isEmpty()) {
        error = result.error;
        return pageSize ? Outcome::PageSizeFailed : Outcome::Failed;
    }
    estimate.valuesToConvert += result.convertCount;
    estimate.minutes += result.estimatedSeconds / 60.0;
    return Outcome::Passed;
}

void VdUTF8ConversionCheck::install()
{
    VdIConversionCheck::setFactory(
        [](const QString& firebirdPath) { return std::make_unique<VdUTF8ConversionCheck>(firebirdPath); });
}
