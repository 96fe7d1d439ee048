/*
 * One process-wide factory makes the checks; create does not return null, since a missing factory
 * or a null result leads to the unavailable check.
 */
#include "VdIConversionCheck.h"

#include "VdConversionCheckUnavailable.h"

namespace {

VdIConversionCheck::Factory& factory()
{
    // Built on first use, so registering works even during static initialisation.
    static VdIConversionCheck::Factory instance;
    return instance;
}

} // namespace

void VdIConversionCheck::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<VdIConversionCheck> VdIConversionCheck::create(const QString& firebirdPath)
{
    if (factory()) {
        if (std::unique_ptr<VdIConversionCheck> check = factory()(firebirdPath))
            return check;
    }
    return std::make_unique<VdConversionCheckUnavailable>();
}
