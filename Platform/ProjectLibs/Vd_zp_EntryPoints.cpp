// zp.dll: the project tables of a database. InitializePaths records the
// configuration file and program folder; the Refresh functions bring the
// project tables of the database named by a connection string to the rows
// this release defines (re-running is harmless) and return 0, or 1 when the
// database could not be reached or changed; ImportProjectTablesEx2 records
// the project tables plug-in of a start project in its folder.

#include "VdProgMeter.h"
#include "VdProjectLibSupport.h"

#include "IbppException.h"
#include "IbppTransaction.h"
#include "VdCodePage.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>

#include <functional>

Q_LOGGING_CATEGORY(lcZp, "vd.projectlibs.zp")

namespace {

struct Symbol
{
    const char* key;
    const char* caption;
};

// The document symbols of a project, in the order the project tree shows them.
constexpr Symbol kSymbols[] = {
    {"PRJ", "Project"}, {"OFF", "Offer"},        {"ORD", "Order confirmation"},
    {"DEL", "Delivery note"}, {"INV", "Invoice"}, {"CRN", "Credit note"},
};

// Runs the work inside one transaction on a fresh connection and maps the outcome to the entry
// points' result. When connecting, the work or the commit throws an IBPP exception, unwinding
// destroys the transaction before the database, because it was declared later; its destructor
// rolls back whatever was not committed. So the rows of one call are stored together or not at
// all. The last argument but one only names the task in the log.
int inTransaction(const char* connection, const char* user, const char* password, const char* what,
                  const std::function<void(const IBPP::Database&, const IBPP::Transaction&)>& work)
{
    try {
        IBPP::Database database = VdProjectLib::connect(connection, user, password);
        IBPP::Transaction transaction = IBPP::TransactionFactory(database);
        transaction->Start();
        work(database, transaction);
        transaction->Commit();
        database->Disconnect();
        return 0;
    } catch (const IBPP::Exception& e) {
        qCWarning(lcZp) << what << "failed:" << e.what();
        return 1;
    }
}

} // namespace

VD_PROJECT_EXPORT void InitializePaths(const char* configurationFile, const char* programFolder)
{
    VdProjectLib::attachMachine();
    VdProjectLib::initializePaths(configurationFile, programFolder);
}

// Writes the fixed symbols in one transaction and reports progress after each. The meter may be
// null, in which case the rows are written without progress.
VD_PROJECT_EXPORT int RefreshSymbolTable(const char* connection, const char* user, const char* password,
                                         VdProgMeter* meter)
{
    VdProjectLib::attachMachine();
    return inTransaction(connection, user, password, "refreshing the symbol table",
                         [meter](const IBPP::Database& database, const IBPP::Transaction& transaction) {
        // The maximum equals the number of rows, so with the six symbols above the meter steps
        // from 1 to 6.
        const int count = int(std::size(kSymbols));
        if (meter)
            meter->setMaximum(count);
        int done = 0;
        for (const Symbol& symbol : kSymbols) {
            // The key decides between the two actions: an existing row gets its caption
            // overwritten, a missing one is inserted. That is why a second run adds no duplicates,
            // but a caption changed in the database is set back.
            VdProjectLib::execute(database, transaction,
                                  QStringLiteral("UPDATE OR INSERT INTO prj_symbol (symbol_key, caption) "
                                                 "VALUES (?, ?) MATCHING (symbol_key)"),
                                  {QString::fromLatin1(symbol.key), QString::fromLatin1(symbol.caption)});
            if (meter)
                meter->setTextAndValue(VdCodePage::toAnsi(QStringLiteral("Symbol %1").arg(QLatin1String(symbol.key)))
                                           .constData(),
                                       ++done);
        }
    });
}

VD_PROJECT_EXPORT int RefreshBusinessYear(const char* connection, const char* user, const char* password)
{
    VdProjectLib::attachMachine();
    return inTransaction(connection, user, password, "refreshing the business year",
                         [](const IBPP::Database& database, const IBPP::Transaction& transaction) {
        // The business year is the calendar year of the local date: in 2025 the row is 2025 with
        // 2025-01-01 to 2025-12-31. Rows of other years are left alone.
        const int year = QDate::currentDate().year();
        VdProjectLib::execute(database, transaction,
                              QStringLiteral("UPDATE OR INSERT INTO prj_business_year (year_id, first_day, last_day) "
                                             "VALUES (?, ?, ?) MATCHING (year_id)"),
                              {year, QDate(year, 1, 1), QDate(year, 12, 31)});
    });
}

VD_PROJECT_EXPORT int RefreshProjectPaths(const char* connection, const char* user, const char* password)
{
    VdProjectLib::attachMachine();
    const VdProjectLib::Paths& paths = VdProjectLib::paths();
    // Read before the connection is opened. Without a configuration file, or without the key, this
    // is empty and the Projects row below becomes null.
    const QString appData =
        VdProjectLib::iniValue(paths.configurationFile, QStringLiteral("Directories"), QStringLiteral("AppData"));
    // With AppData=C:\Data the third row is "C:\Data\Projects". The check for an empty value keeps
    // a bare "\Projects" from being stored.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("ProgramFolder"), paths.programFolder},
        {QStringLiteral("Configuration"), paths.configurationFile},
        {QStringLiteral("Projects"), appData.isEmpty() ? QString() : appData + QStringLiteral("\\Projects")},
    };
    // Capturing the rows by reference is fine because inTransaction calls the work before it
    // returns.
    return inTransaction(connection, user, password, "refreshing the project paths",
                         [&rows](const IBPP::Database& database, const IBPP::Transaction& transaction) {
        // An empty path is passed as an invalid QVariant and so stored as NULL, which also clears
        // a value left by an earlier run.
        for (const auto& row : rows)
            VdProjectLib::execute(database, transaction,
                                  QStringLiteral("UPDATE OR INSERT INTO prj_path (path_key, path_value) "
                                                 "VALUES (?, ?) MATCHING (path_key)"),
                                  {row.first, row.second.isEmpty() ? QVariant() : QVariant(row.second)});
    });
}

// Opens no database; it only writes Tables.ini into the folder. The unnamed last argument is
// ignored, and problems are only logged, since nothing is returned.
VD_PROJECT_EXPORT void ImportProjectTablesEx2(const char* startProjectFolder, const char* importPlugIn, int)
{
    VdProjectLib::attachMachine();
    const QString folder = VdProjectLib::text(startProjectFolder);
    const QString plugIn = VdProjectLib::text(importPlugIn);
    // The folder must already exist; it is not created here.
    if (!WinFileSystem::isDirectory(folder)) {
        qCWarning(lcZp) << "no start project in" << folder;
        return;
    }
    // Both values go into one arg call, which substitutes them in a single pass, so a "%2" inside
    // the plug-in name stays as it is. The time is local, in ISO form.
    const QByteArray tables = VdCodePage::toAnsi(QStringLiteral("[Tables]\r\nPlugIn=%1\r\nImported=%2\r\n")
                                                     .arg(plugIn, QDateTime::currentDateTime().toString(Qt::ISODate)));
    if (!WinFileSystem::writeFileAtomic(WinPath::join(folder, QStringLiteral("Tables.ini")), tables))
        qCWarning(lcZp) << "cannot write the project tables of" << folder << WinFileSystem::lastError();
}
