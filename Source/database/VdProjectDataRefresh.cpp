#include "VdProjectDataRefresh.h"

#include "VdDatabaseLogging.h"

namespace {

class NotBuilt : public VdProjectDataRefresh
{
public:
    void refreshProjectData(VdProgMeter*, const QString&, const QString& connection, const QString&,
                            const QString&, int, bool) override
    {
        qCInfo(lcVdDatabase) << "the project data refresh of" << connection << "is not part of this build";
    }
    void upgradeDatabaseFilters(VdProgMeter*, const QString&, const QString& host, const QString& path,
                                const QString&) override
    {
        qCInfo(lcVdDatabase) << "the import of the CAD document filters into" << host + u':' + path
                             << "is not part of this build";
    }
};

std::unique_ptr<VdProjectDataRefresh>& current()
{
    static std::unique_ptr<VdProjectDataRefresh> refresh = std::make_unique<NotBuilt>();
    return refresh;
}

} // namespace

VdProjectDataRefresh& VdProjectDataRefresh::instance()
{
    return *current();
}

void VdProjectDataRefresh::setInstance(std::unique_ptr<VdProjectDataRefresh> refresh)
{
    current() = refresh ? std::move(refresh) : std::make_unique<NotBuilt>();
}
