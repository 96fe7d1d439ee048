#include "VdProjectDataRefresh.h"

#include "VdDatabaseLogging.h"
#include "VdPlugInFunctions.h"
#include "VdPlugInImporter.h"

#include "IbppException.h"

#include <QObject>
#include <QStringList>

#include <stdexcept>

namespace {

// The refresh through zp.dll of the program folder and the import of the
// CAD document filter plug-in.
class ProjectLibraries : public VdProjectDataRefresh
{
public:
    void refreshProjectData(VdProgMeter* meter, const QString& programFolder, const QString& connection,
                            const QString& configurationFile, const QString& password, int setupType,
                            bool demo) override
    {
        const QStringList failures = projectDataRefreshFailures(
            RefreshProjectData(meter, programFolder, connection, configurationFile, password, setupType, demo));
        if (!failures.isEmpty())
            throw std::runtime_error(QObject::tr("The project data of %1 was not refreshed completely:\n%2")
                                         .arg(connection, failures.join(u'\n'))
                                         .toStdString());
    }
    void upgradeDatabaseFilters(VdProgMeter* meter, const QString& programFolder, const QString& host,
                                const QString& path, const QString& password) override
    {
        IBPP::Database database;
        try {
            database = openDatabase(host, path, password);
        } catch (const IBPP::Exception& e) {
            qCWarning(lcVdDatabase) << "opening" << host + u':' + path << "failed:" << e.what();
        }
        if (!database)
            throw VdDatabaseOpenError(QStringLiteral("Failed to open database! Database: '%1:%2'").arg(host, path));
        VdDatabaseCloser closer(database);
        try {
            resetCadDocFilter(database);
            VdPlugInImporter importer(database, true);
            importer.setProgMeter(meter);
            // The filters were emptied above: a failed import must not pass
            // for an upgraded set.
            if (importer.execute(programFolder + QStringLiteral("\\Import\\Plug-ins\\Common\\CadDocFilter.pli"))
                != VdPlugInImporter::Imported)
                throw std::runtime_error(importer.lastError().toStdString());
        } catch (const IBPP::Exception& e) {
            throw std::runtime_error(e.what());
        }
    }
};

std::unique_ptr<VdProjectDataRefresh>& current()
{
    static std::unique_ptr<VdProjectDataRefresh> refresh = std::make_unique<ProjectLibraries>();
    return refresh;
}

} // namespace

VdProjectDataRefresh& VdProjectDataRefresh::instance()
{
    return *current();
}

void VdProjectDataRefresh::setInstance(std::unique_ptr<VdProjectDataRefresh> refresh)
{
    // The previous object is destroyed here, so a reference taken from instance() earlier is no
    // longer valid. Null brings back the default, which is why instance() can dereference without
    // a check.
    current() = refresh ? std::move(refresh) : std::make_unique<ProjectLibraries>();
}
