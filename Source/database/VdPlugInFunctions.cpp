/*
 * Works on the suite's databases through IBPP and through entry points of project.dll and zp.dll
 * resolved at run time. importPlugIns() uses one connection for all its files and gathers the
 * failures for a single warning. ImportProjectTables() and RefreshProjectData() load the
 * libraries, call InitializePaths before any import or refresh and return a number.
 * projectTablesImportFailure() and projectDataRefreshFailures() turn these numbers into texts, so
 * a code changed on one side has to be changed on the other.
 */
#include "VdPlugInFunctions.h"

#include "IbppClientLibrary.h"
#include "IbppConnectionString.h"
#include "IbppException.h"
#include "VdDatabaseLogging.h"
#include "VdCodePage.h"
#include "VdEnvironment.h"
#include "VdLoginBuffers.h"
#include "VdMessageBox.h"
#include "VdPlugInImporter.h"
#include "VdProgMeter.h"
#include "WinLibrary.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

#include <memory>
#include <stdexcept>

namespace {

const QString kUser = QStringLiteral("SYSDBA");

using InitializePathsFn = void (*)(const char*, const char*);
using ProjectReConstructExFn = void (*)(const char*, const char*);
using ImportProjectTablesEx2Fn = void (*)(const char*, const char*, int);
using RefreshSymbolTableFn = int (*)(const char*, const char*, const char*, VdProgMeter*);
using RefreshFn = int (*)(const char*, const char*, const char*);

// The cast is unchecked: Fn has to match the signature the library exports. Callers test the
// pointer before calling it, since a library may lack an entry point.
template <typename Fn>
Fn entryPoint(WinLibrary& library, const char* name)
{
    return reinterpret_cast<Fn>(library.resolve(name));
}

// A project library of the program folder, loaded by its full path (the
// current folder is left alone). It reaches the databases through this
// process's Firebird client.
std::unique_ptr<WinLibrary> loadProjectLibrary(const QString& programFolder, const QString& name)
{
    auto library = std::make_unique<WinLibrary>(WinPath::join(programFolder, name));
    // The pointer returned is never null, even when loading failed, so callers have to ask
    // isLoaded().
    if (library->isLoaded())
        IBPP::ClientLibrary::instance().shareWith(*library);
    return library;
}

QByteArray ansi(const QString& text)
{
    // Arguments of the project libraries: 8-bit text of the ANSI code page.
    return VdCodePage::toAnsi(text);
}

} // namespace

IBPP::Database openDatabase(const QString& host, const QString& path, const QString& password)
{
    QString server = host;
    QString file = path;
    // Without a host the path may carry the server itself, as in srv:C:\data\v.fdb;
    // importPlugIns() relies on this. With a host given, the path is used as it stands.
    if (server.isEmpty())
        IBPP::ConnectionString::split(path, server, file);
    IBPP::Database database = IBPP::DatabaseFactory(server, file, kUser, password, QString(),
                                                    QStringLiteral("WIN1252"));
    database->Connect();   // an IBPP::Exception releases the database on the way out
    if (!database->Connected())
        return IBPP::Database();
    return database;
}

// An empty or closed handle is accepted, and an IBPP error is logged instead of thrown, so that
// tidying up does not hide the result of the work before it.
void closeDatabase(IBPP::Database database)
{
    if (database && database->Connected()) {
        try {
            database->Disconnect();
        } catch (const IBPP::Exception& e) {
            qCWarning(lcVdDatabase) << "closing" << database->DatabaseName() << "failed:" << e.what();
        }
    }
}

IBPP::Statement createStatement(IBPP::Database database, IBPP::Transaction transaction)
{
    return IBPP::StatementFactory(std::move(database), std::move(transaction));
}

// The last slash decides, and a colon counts only when there is no slash: srv:/data/v.fdb and
// srv:v.fdb both give v.fdb. A path with neither comes back whole.
QString fileNameOfPath(const QString& path)
{
    qsizetype at = path.lastIndexOf(u'/');
    if (at < 0)
        at = path.lastIndexOf(u':');
    return at < 0 ? path : path.mid(at + 1);
}

// False means only that no connection came up. Plug-ins that fail are shown in a warning and the
// result is still true; an empty list gives true without connecting.
bool importPlugIns(const QStringList& files, VdProgMeter* meter, QLabel* label, const QString& database,
                   const QString& password, const QString& programFolder)
{
    if (files.isEmpty())
        return true;
    // A connection that cannot be made is the same failure whether the
    // client reports it or the connection just does not come up.
    IBPP::Database db;
    try {
        db = openDatabase(QString(), database, password);
    } catch (const IBPP::Exception& e) {
        qCWarning(lcVdDatabase) << "connecting to" << database << "failed:" << e.what();
    }
    if (!db) {
        VdCritical(nullptr, QObject::tr("Failed to connect to Database."));
        return false;
    }
    // Declared before the importer, so it is destroyed after it and the importer never outlives
    // the closer.
    VdDatabaseCloser closer(db);
    VdEnvironment::setEnvironment(programFolder, 4);
    VdEnvironment::setEnvironment(programFolder + QStringLiteral("\\Workstation.ini"), 16);
    VdPlugInImporter importer(db, true);
    importer.setProgMeter(meter);
    // A plug-in that cannot be imported does not stop the others or the
    // run, but the user learns of it: the run is not reported as complete
    // without it.
    QStringList failed;
    for (const QString& file : files) {
        if (label) {
            // The whole path, shortened in the middle when the line has no
            // room for it: the label never widens the page.
            const QString prefix = QObject::tr("Import Plug-in:") + u' ';
            const QFontMetrics metrics = label->fontMetrics();
            // With a label 300 pixels wide and a prefix of 100, the path gets 200. A prefix wider
            // than the label gives a negative room, which is raised to 0 below.
            const int room = label->contentsRect().width() - metrics.horizontalAdvance(prefix);
            label->setText(prefix + metrics.elidedText(file, Qt::ElideMiddle, qMax(room, 0)));
        }
        if (importer.execute(file) != VdPlugInImporter::Imported)
            failed << importer.lastError();
        // Lets the page repaint between two plug-ins. Other pending events are handled here as
        // well, so slots can run in the middle of the loop.
        QCoreApplication::processEvents();
    }
    if (!failed.isEmpty())
        warnOfFailures(nullptr, QObject::tr("Not every plug-in could be imported:"), failed);
    return true;
}

void warnOfFailures(QWidget* parent, const QString& heading, const QStringList& failures)
{
    QStringList items;
    // The box shows rich text, so a "<" in a message would be read as a tag. The heading is not
    // escaped and must be fit for rich text already.
    for (const QString& failure : failures)
        items << VdDialogService::escaped(failure);
    VdRichMessageBox(VdDialogService::Kind::Warning, parent, QString(),
                     heading + QStringLiteral("<ul><li>") + items.join(QStringLiteral("</li><li>"))
                         + QStringLiteral("</li></ul>"));
}

QStringList projectDataRefreshFailures(int result)
{
    if (result == 0)
        return {};
    if (result == -1)
        return {QObject::tr("The project library zp.dll could not be loaded.")};
    if (result == -2)
        return {QObject::tr("The project library zp.dll has no entry point InitializePaths.")};
    if (result < 0)
        return {QObject::tr("The project library zp.dll reported the error %1.").arg(result)};
    // The result is the symbol table's result + 10 x the business year's +
    // 100 x the project paths'.
    QStringList failures;
    // Example: 110 has the last digit 0, the middle digit 1 and 1 hundred, so the business year
    // and the project paths failed. The digits can be told apart only while the first two results
    // lie between 0 and 9.
    if (result % 10 != 0)
        failures << QObject::tr("The symbol table could not be refreshed.");
    if (result / 10 % 10 != 0)
        failures << QObject::tr("The business year could not be refreshed.");
    if (result / 100 != 0)
        failures << QObject::tr("The project paths could not be refreshed.");
    return failures;
}

QString projectTablesImportFailure(int result)
{
    switch (result) {
    case 0: return QString();
    case -1: return QObject::tr("The project libraries project.dll and zp.dll could not be loaded.");
    case -2: return QObject::tr("The project libraries have no entry point InitializePaths.");
    case -3: return QObject::tr("The project libraries cannot import a start project.");
    default: return QObject::tr("The project libraries reported the error %1.").arg(result);
    }
}

// Needs a handle that is not empty. A connection made here stays open, and an IBPP error is shown
// to the user and then passed on as std::runtime_error, so callers need not know IBPP.
void resetCadDocFilter(IBPP::Database database)
{
    try {
        if (!database->Connected())
            database->Connect();
        IBPP::Transaction transaction = IBPP::TransactionFactory(database);
        transaction->Start();
        IBPP::Statement statement = createStatement(database, transaction);
        statement->Execute(QStringLiteral("DELETE FROM cad_doc_filter"));
        // The first number drawn in steps of one is then 1 again. Both statements share one
        // transaction.
        statement->Execute(QStringLiteral("SET GENERATOR cad_doc_filter_gen TO 0"));
        transaction->Commit();
    } catch (const IBPP::Exception& e) {
        VdCriticalTitled(nullptr, QObject::tr("Upgrade CAD document filter"), QString::fromUtf8(e.what()));
        throw std::runtime_error(e.what());
    }
}

int ImportProjectTables(const QString& programFolder, const QString& configurationFile,
                        const QString& startProjectFolder, const QString& importFile, const QString& importPlugIn)
{
    const auto project = loadProjectLibrary(programFolder, QStringLiteral("project.dll"));
    const auto zp = loadProjectLibrary(programFolder, QStringLiteral("zp.dll"));
    if (!project->isLoaded() || !zp->isLoaded())
        return -1;
    const auto zpInit = entryPoint<InitializePathsFn>(*zp, "InitializePaths");
    const auto importTables = entryPoint<ImportProjectTablesEx2Fn>(*zp, "ImportProjectTablesEx2");
    const auto projectInit = entryPoint<InitializePathsFn>(*project, "InitializePaths");
    const auto reconstruct = entryPoint<ProjectReConstructExFn>(*project, "ProjectReConstructEx");
    // Tested before either library is called, so -2 leaves both untouched.
    if (!zpInit || !projectInit)
        return -2;
    const QByteArray configuration = ansi(configurationFile);
    const QByteArray folder = ansi(programFolder);
    zpInit(configuration.constData(), folder.constData());
    projectInit(configuration.constData(), folder.constData());
    QCoreApplication::processEvents();
    // Tested only after both libraries were initialised: -3 means that they know the paths but
    // nothing was imported.
    if (!reconstruct || !importTables)
        return -3;
    const QByteArray startProject = ansi(startProjectFolder);
    // The temporary byte arrays live until the call has returned, so their pointers are valid
    // during it. The start project's folder is used by both calls and therefore has a name.
    reconstruct(ansi(importFile).constData(), startProject.constData());
    importTables(startProject.constData(), ansi(importPlugIn).constData(), 0);
    return 0;
}

int RefreshProjectData(VdProgMeter* meter, const QString& programFolder, const QString& connection,
                       const QString& configurationFile, const QString& password, int setupType, bool demo)
{
    const auto zp = loadProjectLibrary(programFolder, QStringLiteral("zp.dll"));
    if (!zp->isLoaded())
        return -1;
    const auto init = entryPoint<InitializePathsFn>(*zp, "InitializePaths");
    const auto symbols = entryPoint<RefreshSymbolTableFn>(*zp, "RefreshSymbolTable");
    const auto businessYear = entryPoint<RefreshFn>(*zp, "RefreshBusinessYear");
    const auto projectPaths = entryPoint<RefreshFn>(*zp, "RefreshProjectPaths");
    // Declared after the library and so destroyed before it: the destructor calls into zp.dll to
    // take the login back, which needs the library still loaded. This also holds for the early
    // return with -2.
    VdLoginBuffers login(kUser, password);
    login.handOver(*zp);
    if (!init)
        return -2;
    init(ansi(configurationFile).constData(), ansi(programFolder).constData());
    QCoreApplication::processEvents();
    const QByteArray target = ansi(connection);
    int first = 0, second = 0, third = 0;
    // An entry point the library lacks is passed over and its part of the result stays 0.
    if (symbols) {
        first = symbols(target.constData(), login.user(), login.password(), meter);
        QCoreApplication::processEvents();
    }
    if (businessYear) {
        second = businessYear(target.constData(), login.user(), login.password());
        QCoreApplication::processEvents();
    }
    // Left out only for setup type 3 without the demo; type 3 with the demo and every other type
    // refresh the paths.
    if (!(setupType == 3 && !demo) && projectPaths)
        third = projectPaths(target.constData(), login.user(), login.password());
    // Results of 1, 0 and 2 give 201, which projectDataRefreshFailures() takes apart again.
    const int result = first + 10 * second + 100 * third;
    if (result != 0)
        qCWarning(lcVdDatabase) << "the project data refresh of" << connection << "ended with" << result;
    return result;
}
