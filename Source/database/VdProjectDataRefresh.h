#pragma once
// What an upgrade does to the project data of a database beyond its update
// scripts: the refresh through the suite's project library and the import of
// the CAD document filter plug-in. The plug-in layer installs the real one
// with setInstance(); until then a stand-in does nothing and says so in the
// log.

#include <QString>

#include <memory>

class VdProgMeter;

class VdProjectDataRefresh
{
public:
    virtual ~VdProjectDataRefresh() = default;

    // Throws std::exception with the reason on failure.
    virtual void refreshProjectData(VdProgMeter* meter, const QString& programFolder, const QString& connection,
                                    const QString& configurationFile, const QString& password, int setupType,
                                    bool demo) = 0;
    virtual void upgradeDatabaseFilters(VdProgMeter* meter, const QString& programFolder, const QString& host,
                                        const QString& path, const QString& password) = 0;

    static VdProjectDataRefresh& instance();
    static void setInstance(std::unique_ptr<VdProjectDataRefresh> refresh);
};
