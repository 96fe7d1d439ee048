#pragma once
// What an upgrade does to the project data of a database beyond its update
// scripts: the refresh through the suite's project library and the import of
// the CAD document filter plug-in. Tests may install another with
// setInstance().

#include <QString>

#include <memory>
#include <stdexcept>

class VdProgMeter;

// upgradeDatabaseFilters could not open the database.
class VdDatabaseOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit VdDatabaseOpenError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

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
