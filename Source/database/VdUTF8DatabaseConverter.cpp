#include "VdUTF8DatabaseConverter.h"

#include "VdCodePage.h"
#include "VdDatabaseCheckCopy.h"
#include "VdDatabaseHelpers.h"
#include "VdDatabaseLogging.h"
#include "VdFirstCheckException.h"
#include "VdPageSizeCheckException.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlScript.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdSystemHelpers.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinSystem.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

namespace {

constexpr int kRequiredPageSize = 16384;
// The rows of the sample that the check times (see the script "Timecheck").
constexpr int kSampleRows = 20000;
// What a conversion takes besides its rows and values: the scripts, and
// each view, procedure and trigger set aside and restored.
constexpr double kFixedSeconds = 0.3;
constexpr double kSecondsPerObject = 0.01;
constexpr int kCsidlDesktop = 16;
// The scripts recreate views, procedures and triggers from their sources
// with EXECUTE STATEMENT, whose text the server reads in the connection's
// character set: only UTF8 keeps the texts in those sources as they are.
const QString kCharacterSet = QStringLiteral("UTF8");

// The text of an exception of the conversion's own, or of another origin
// (in the local 8-bit encoding).
QString messageOf(const std::exception& e)
{
    // what() of the conversion's own exception is UTF-8, so reading it as local 8-bit text would
    // garble it: on a Windows-1252 system "ü" would become "Ã¼". Its QString is taken instead.
    if (const auto* own = dynamic_cast<const VdUTF8ConversionException*>(&e))
        return own->text();
    return VdCodePage::fromAnsi(QByteArray(e.what()));
}

} // namespace

VdUTF8DatabaseConverter::VdUTF8DatabaseConverter(const QString& firebirdPath, QObject* parent)
    : QObject(parent), m_firebirdPath(firebirdPath), m_password(VdSettings::defaultDatabasePassword())
{
    // Needed for checkFinished to cross threads: a queued connection can only copy argument types
    // that are registered.
    qRegisterMetaType<VdConditionReviewResult>();
    if (!m_firebirdPath.isEmpty())
        m_clientLibraryPath = std::make_unique<VdClientLibraryPath>(QStringLiteral("%1\\bin").arg(m_firebirdPath));
}

VdUTF8DatabaseConverter::~VdUTF8DatabaseConverter()
{
    // The library goes before PATH is put back, so that the next database call loads it anew by
    // the restored PATH.
    UnloadClientLibrary();
    // PATH as it was before the converter (the guard unloads once more).
    m_clientLibraryPath.reset();
}

void VdUTF8DatabaseConverter::setServer(const QString& server)
{
    m_server = server;
}

void VdUTF8DatabaseConverter::addDatabase(const QString& database)
{
    // Keeps the order of adding, which is the order of processing. Only an exactly equal text
    // counts as a duplicate.
    if (!m_databases.contains(database))
        m_databases << database;
}

void VdUTF8DatabaseConverter::setMode(int mode)
{
    m_mode = mode;
}

void VdUTF8DatabaseConverter::setPassword(const QString& password)
{
    m_password = password;
}

int VdUTF8DatabaseConverter::databaseKind(const QString& database)
{
    // Only the end of the path counts, in any case: "D:\Db\DATA1.FDB" gives 1, "D:\Db\files.fdb"
    // gives 2, "D:\Db\Archive.fdb" gives 3.
    if (database.endsWith(QLatin1String("Data1.fdb"), Qt::CaseInsensitive))
        return 1;
    if (database.endsWith(QLatin1String("Files.fdb"), Qt::CaseInsensitive))
        return 2;
    return 3;
}

QString VdUTF8DatabaseConverter::errorLogFileName()
{
    return QStringLiteral("ValdorinOffice-Error.log");
}

void VdUTF8DatabaseConverter::execute()
{
    if (m_databases.isEmpty() || m_server.isEmpty()) {
        emit failed(tr("The database or server information is not set."));
        return;
    }
    if (m_mode == CheckMode) {
        // A refused database does not stop the others. Each result goes out through the signals,
        // so convertFinished here means that all were looked at, not that all passed.
        for (const QString& database : std::as_const(m_databases))
            checkDatabase(database);
        emit convertFinished();
        return;
    }
    for (const QString& database : std::as_const(m_databases)) {
        // The first failure ends the run without convertFinished; convertDatabase has already
        // emitted failed, and databases later in the list stay untouched.
        if (!convertDatabase(database))
            return;
    }
    emit convertFinished();
}

VdConditionReviewResult VdUTF8DatabaseConverter::checkDatabase(const QString& database)
{
    VdConditionReviewResult result;
    emit info(tr("Check prerequisites for the upgrade of the database %1").arg(database));
    // Even a reading attachment writes a database's header: the check works
    // on a copy of the file when the server runs on this machine, so that
    // the database stays as it was, byte for byte.
    VdDatabaseCheckCopy copy(m_server, database);
    VdSqlDatabase connection(m_server, copy.path(), QStringLiteral("SYSDBA"), m_password, kCharacterSet);
    QString failure;
    bool pageSizeFailure = false;
    try {
        copy.create();
        connection.openWaiting();
        const int kind = databaseKind(database);
        checkPageSize(connection, database);
        executeSqlScript(connection, kind, QStringLiteral("CleanUpgradeChanges"));
        try {
            executeSqlScript(connection, kind, QStringLiteral("TextFields"));
            executeSqlScript(connection, kind, QStringLiteral("Timecheck"));
            executeFirstCheck(connection, database);
            executeTimeCalculation(connection, result);
        } catch (...) {
            // A check that fails leaves nothing of its own behind.
            try {
                executeSqlScript(connection, kind, QStringLiteral("CleanUpgradeChanges"));
            } catch (const std::exception& e) {
                qCWarning(lcVdDatabase) << "Removing the check's objects failed:" << e.what();
            }
            throw;
        }
        executeSqlScript(connection, kind, QStringLiteral("CleanUpgradeChanges"));
        connection.closeWaiting();
        copy.remove();
        UnloadClientLibrary();
        emit checkFinished(result);
        return result;
    } catch (const VdPageSizeCheckException& e) {
        pageSizeFailure = true;
        failure = QStringLiteral("%1 %2\n\n%3").arg(tr("Database:"), database, e.text());
    } catch (const VdFirstCheckException& e) {
        failure = e.text();
    } catch (const VdSqlException& e) {
        failure = QStringLiteral("%1 %2\n\nErrormessage: %3").arg(tr("Database:"), database, e.detailedMessage());
    } catch (const std::exception& e) {
        failure = QStringLiteral("%1 %2\n\n%3 %4").arg(tr("Database:"), database, tr("Error:"), messageOf(e));
    }
    connection.closeWaiting();
    copy.remove();
    UnloadClientLibrary();
    qCWarning(lcVdDatabase).noquote() << "Check of" << database << "failed:" << failure;
    VdConditionReviewResult failedResult;
    failedResult.error = failure;
    failedResult.database = database;
    if (pageSizeFailure)
        emit pageSizeCheckFailed(failure);
    else
        emit failed(failure);
    return failedResult;
}

bool VdUTF8DatabaseConverter::convertDatabase(const QString& database)
{
    emit info(tr("Convert '%1' to UTF-8...").arg(database));
    VdSqlDatabase connection(m_server, database, QStringLiteral("SYSDBA"), m_password, kCharacterSet);
    QString failure;
    try {
        connection.openWaiting();
        const int kind = databaseKind(database);
        // Unlike the check, no cleanup runs first or after a failure: it would remove the progress
        // from which a repeated conversion goes on. CleanUpgradeChanges comes only when every
        // other step has succeeded.
        executeSqlScript(connection, kind, QStringLiteral("TextFields"));
        executeSqlScript(connection, kind, QStringLiteral("PrepareConvert"));
        executeCustomScript(connection);
        executeSqlScript(connection, kind, QStringLiteral("LastStepConvert"));
        executeSqlScript(connection, kind, QStringLiteral("CleanUpgradeChanges"));
        connection.closeWaiting();
        UnloadClientLibrary();
        return true;
    } catch (const VdSqlException& e) {
        failure = QStringLiteral("%1 %2\n\nErrormessage: %3").arg(tr("Database:"), database, e.detailedMessage());
    } catch (const std::exception& e) {
        failure = QStringLiteral("%1 %2\n\nErrormessage: %3").arg(tr("Database:"), database, messageOf(e));
    }
    // Reached by both handlers. The connection is closed before the library it uses is unloaded,
    // as on the successful way.
    connection.closeWaiting();
    UnloadClientLibrary();
    qCWarning(lcVdDatabase).noquote() << "Conversion of" << database << "failed:" << failure;
    emit failed(failure);
    return false;
}

void VdUTF8DatabaseConverter::checkPageSize(VdSqlDatabase& database, const QString& shownName)
{
    emit info(tr("Check pagesize of %1").arg(shownName));
    const int pageSize = database.pageSize();
    if (pageSize < kRequiredPageSize)
        throw VdPageSizeCheckException(
            tr("PageSize condition error\nDatabase PageSize %L1 is to small, are needed %L2.")
                .arg(pageSize)
                .arg(kRequiredPageSize));
}

void VdUTF8DatabaseConverter::executeSqlScript(VdSqlDatabase& database, int kind, const QString& name)
{
    emit info(tr("Execute sql script '%1'...").arg(name));
    // The scripts read the database's own structure; a documents database
    // has a script of its own only where it needs a different one.
    QString scriptName = name;
    // For a documents database "Timecheck" becomes "Timecheck_FILES" if that resource exists,
    // otherwise the common script runs. Kinds 1 and 3 take the common one without looking.
    if (kind == 2 && QFile::exists(QStringLiteral(":/DbUpgrade25/%1_FILES").arg(name)))
        scriptName += QStringLiteral("_FILES");
    QFile file(QStringLiteral(":/DbUpgrade25/%1").arg(scriptName));
    if (!file.open(QIODevice::ReadOnly))
        throw VdUTF8ConversionException(tr("Failed to load the sql script file %1!").arg(scriptName));
    VdSqlScript script(database);
    script.parse(file);
    script.executeWaiting();
}

void VdUTF8DatabaseConverter::executeFirstCheck(VdSqlDatabase& database, const QString& shownName)
{
    emit info(tr("Execute first check..."));
    VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
    QString report = QStringLiteral("---------------------------- START ----------------------------------\n");
    report += QStringLiteral("Database: %1\n").arg(shownName);
    report += QStringLiteral("Executed: %2\n").arg(QDateTime::currentDateTime().toString(Qt::TextDate));

    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(QStringLiteral(
        "Select O_TXT, O_ID, O_TN, O_FN, O_FIELDSOURCE, O_COUNTS, O_LENGTH, O_CHECK from A0_First_Check"));
    const int columns = statement.columnCount();
    for (int c = 0; c < columns; ++c)
        report += QStringLiteral("%1 | ").arg(statement.columnName(c), -32);
    report += QLatin1Char('\n');
    report += QStringLiteral("%1\n").arg(QString(35 * columns, QLatin1Char('-')));
    bool anyRow = false;
    while (statement.fetchRow()) {
        anyRow = true;
        for (int c = 0; c < columns; ++c)
            report += QStringLiteral("%1 | ").arg(statement.value(c).asString(), -32);
        report += QLatin1Char('\n');
    }
    report += QStringLiteral("-------------------------- ENDE -------------------------------------\n");

    const QString desktop = WinSystem::specialFolder(kCsidlDesktop);
    if (anyRow) {
        WinFileSystem::createDirectory(desktop);
        QFile file(WinPath::toHost(WinPath::join(desktop, errorLogFileName())));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw VdUTF8ConversionException(QStringLiteral("Failed to create a log file on desktop!"));
        const QByteArray bytes = VdCodePage::toAnsi(report);
        if (file.write(bytes) != bytes.size() || !file.flush())
            throw VdUTF8ConversionException(QStringLiteral("Failed to create a log file on desktop!"));
        file.close();
    }
    transaction.commitWaiting();
    if (anyRow)
        throw VdFirstCheckException(
            tr("The upgrade can not be performed! Before you start the upgrade to Version 6.4 again, please send us "
               "the file '%1' we created on the desktop (%2).")
                .arg(errorLogFileName(), desktop));
}

void VdUTF8DatabaseConverter::executeTimeCalculation(VdSqlDatabase& database, VdConditionReviewResult& result)
{
    emit info(tr("Execute time calculation..."));
    // What this server takes for each kind of the conversion's work, timed
    // on the sample: text blobs copied into UTF8, rows written anew with
    // their text in UTF8 (the old versions of the copy collected), and an
    // index over the text built again.
    const double valueSeconds = timeStatements(database, {QStringLiteral("update A0_TIMECHECK set BLOB_U8 = BLOB_WIN")});
    const double rowSeconds = timeStatements(
        database, {QStringLiteral("drop index A0_TIMECHECK_TXT"),
                   QStringLiteral("alter domain A0_TC_TEXT type varchar(200) character set UTF8"),
                   QStringLiteral("update A0_TIMECHECK set TXT_WIN = TXT_WIN")});
    const double indexSeconds =
        timeStatements(database, {QStringLiteral("create index A0_TIMECHECK_TXT on A0_TIMECHECK (TXT_WIN)")});

    VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(
        QStringLiteral("select O_ROWS, O_INDEX_ROWS, O_VALUES, O_SUMME_U, O_OBJECTS from A0_CHECK_TIME"));
    if (statement.fetchRow()) {
        const double rows = statement.value(0).asDouble();
        const double indexRows = statement.value(1).asDouble();
        const double values = statement.value(2).asDouble();
        const double seconds = kFixedSeconds + statement.value(4).asDouble() * kSecondsPerObject
                               + (rows * rowSeconds + indexRows * indexSeconds + values * valueSeconds) / kSampleRows;
        result.estimatedSeconds = seconds;
        result.estimatedMinutes = qint32(seconds / 60.0);
        result.convertCount = qint32(statement.value(3).asInt());
        result.hasData = true;
        qCInfo(lcVdDatabase).noquote() << "Estimate for" << database.database() << ":" << rows << "rows,"
                                       << indexRows << "index entries," << values << "values, per"
                                       << kSampleRows << "of each" << rowSeconds << indexSeconds << valueSeconds
                                       << "s:" << seconds << "s";
    }
    transaction.commitWaiting();
}

double VdUTF8DatabaseConverter::timeStatements(VdSqlDatabase& database, const QStringList& statements)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& text : statements) {
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(text);
        transaction.commitWaiting();
    }
    return qMax(double(timer.nsecsElapsed()) / 1e9, 0.001);
}

void VdUTF8DatabaseConverter::executeCustomScript(VdSqlDatabase& database)
{
    emit info(tr("Execute sql script '%1'...").arg(QStringLiteral("Custom")));
    const QString text = getDatabaseCustomScript(database);
    // An empty text is a failure and not "nothing to do": going on would run LastStepConvert on a
    // database whose texts were not converted.
    if (text.isEmpty())
        throw VdUTF8ConversionException(tr("Failed to get the custom sql script for database %1!").arg(database.database()));
    VdSqlScript script(database);
    script.parse(text);
    script.executeWaiting();
}

QString VdUTF8DatabaseConverter::getDatabaseCustomScript(VdSqlDatabase& database)
{
    VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(QStringLiteral("Select * from A0_GENERATE_UPDATE_BLOCKS"));
    QString text;
    // The rows are pieces of one script, joined as fetched with nothing in between, so line ends
    // and terminators have to come from the rows themselves.
    while (statement.fetchRow())
        text += statement.value(0).asString();
    transaction.commitWaiting();
    return text;
}
