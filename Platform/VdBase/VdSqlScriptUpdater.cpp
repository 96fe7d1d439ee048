/*
 * Raises a database to the version of the newest update script by running numbered SQL files in
 * order. startParsing queues parse(), which keeps in m_steps the scripts above the database's
 * version; only after parseFinished does startExecuting accept. From then on executeNext() handles
 * one statement per turn of the event loop and queues itself again, with m_step and m_statement as
 * its position and m_execution as the open transaction. Results are told by signals, and failures
 * end in fail().
 */
#include "VdSqlScriptUpdater.h"

#include "VdBaseLogging.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlScript.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QMap>
#include <QPointer>
#include <QRegularExpression>

// The transaction and the statement running in it, made and dropped together. The transaction must
// be declared first, because the statement is constructed with it and has to be destroyed before
// it.
struct VdSqlScriptUpdater::Execution
{
    explicit Execution(VdSqlDatabase& database)
        : transaction(database, VD_SQL_DEBUG_INFO, VdSqlTransactionSnapshot), statement(database, transaction)
    {
    }
    VdSqlTransaction transaction;
    VdSqlStatement statement;
};

VdSqlScriptUpdater::VdSqlScriptUpdater(const QString& programFolder, VdSqlDatabase& database, QObject* parent)
    : QObject(parent), m_programFolder(programFolder), m_database(database)
{
    // Needed so that a statement can be passed through queued signal connections.
    qRegisterMetaType<VdSqlScriptStatement>();
}

// Defined here because destroying m_execution needs the complete type Execution.
VdSqlScriptUpdater::~VdSqlScriptUpdater() = default;

QString VdSqlScriptUpdater::scriptFolder(const QString& programFolder)
{
    return WinPath::join(programFolder, QStringLiteral("DbUpdate"));
}

QString VdSqlScriptUpdater::targetVersion() const
{
    // The last step has the highest version, since readSteps accepts only rising ones.
    return m_steps.isEmpty() ? databaseVersion() : m_steps.last().version.toString();
}

int VdSqlScriptUpdater::updateStatementCount() const
{
    int count = 0;
    for (const Step& step : m_steps)
        count += step.statements.size();
    return count;
}

bool VdSqlScriptUpdater::startParsing()
{
    // Refused during a run, because clearing m_steps would take the scripts away from executeNext.
    if (m_running)
        return false;
    m_parsed = false;
    m_steps.clear();
    QMetaObject::invokeMethod(this, &VdSqlScriptUpdater::parse, Qt::QueuedConnection);
    return true;
}

bool VdSqlScriptUpdater::startExecuting()
{
    if (!m_parsed || m_running)
        return false;
    m_running = true;
    m_step = 0;
    m_statement = 0;
    // Queued, so the caller gets its result before the first signal arrives.
    QMetaObject::invokeMethod(this, &VdSqlScriptUpdater::executeNext, Qt::QueuedConnection);
    return true;
}

// Ends the run and undoes what the current script did since its last commit; scripts already
// finished stay. The signal comes last and callers return right after it, so no member is used
// once a receiver has reacted.
void VdSqlScriptUpdater::fail(const QString& text)
{
    qCWarning(lcVdBase).noquote() << "database update:" << text;
    m_running = false;
    if (m_execution) {
        try {
            m_execution->transaction.rollbackWaiting();
        } catch (const VdSqlException& e) {
            qCWarning(lcVdBase).noquote() << e.detailedMessage();
        }
        m_execution.reset();
    }
    emit scriptFileError(text);
}

bool VdSqlScriptUpdater::readSteps(QList<Step>& steps, QString& error) const
{
    // A number and a version of one to three parts: "12-3.4.sql" is script 12 for version 3.4,
    // while "12-3.4.5.6.sql" is refused.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)-(\\d+(?:\\.\\d+){0,2})\\.sql$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString folder = scriptFolder(m_programFolder);
    QMap<int, Step> byNumber;
    for (const QString& name : WinFileSystem::entries(folder, WinFileSystem::Files)) {
        if (!name.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
            continue;
        const auto match = pattern.match(name);
        bool numberOk = false;
        // toInt also fails on a number too large for an int, which is then reported as a wrong
        // name.
        const int number = match.hasMatch() ? match.captured(1).toInt(&numberOk) : 0;
        if (!numberOk) {
            error = tr("The name of the update script \"%1\" does not follow the form <number>-<version>.sql.")
                        .arg(WinPath::join(folder, name));
            return false;
        }
        // Numbers are compared as integers, so "7-2.0.sql" and "007-2.1.sql" collide.
        if (byNumber.contains(number)) {
            error = tr("The update scripts \"%1\" and \"%2\" have the same number.")
                        .arg(byNumber.value(number).file, WinPath::join(folder, name));
            return false;
        }
        Step step;
        step.number = number;
        step.version = QVersionNumber::fromString(match.captured(2));
        step.file = WinPath::join(folder, name);
        byNumber.insert(number, step);
    }
    // The map is sorted by number, which puts script 2 before script 10, unlike the order of the
    // names.
    steps = byNumber.values();
    for (int i = 1; i < steps.size(); ++i) {
        if (steps[i].version <= steps[i - 1].version) {
            error = tr("The update script \"%1\" does not lead to a higher version than \"%2\".")
                        .arg(steps[i].file, steps[i - 1].file);
            return false;
        }
    }
    return true;
}

QVersionNumber VdSqlScriptUpdater::readDatabaseVersion()
{
    VdSqlTransaction transaction(m_database, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
    VdSqlStatement statement(m_database, transaction);
    // The table can hold a row for each finished script; sorting downwards and taking one row
    // gives the highest version. Without a row the result is a null version, which parse() reports
    // as an error.
    statement.executeWaiting(QStringLiteral(
        "select vermajor, verminor, verbuild from db_version "
        "order by vermajor desc, verminor desc, verbuild desc rows 1"));
    QVersionNumber version;
    if (statement.fetchRow()) {
        version = QVersionNumber(
            {statement.value(0).asInt(), statement.value(1).asInt(), statement.value(2).asInt()});
    }
    transaction.commitWaiting();
    return version;
}

void VdSqlScriptUpdater::parse()
{
    QList<Step> steps;
    QString error;
    if (!readSteps(steps, error)) {
        fail(error);
        return;
    }
    // The connection is left as it was found, open or closed, on success and on failure.
    const bool wasOpen = m_database.isOpen();
    try {
        m_database.openWaiting();
        m_databaseVersion = readDatabaseVersion();
    } catch (const VdSqlException& e) {
        if (!wasOpen)
            m_database.closeWaiting();
        fail(tr("The version of the database \"%1\" cannot be read.\n\n%2")
                 .arg(m_database.database(), e.detailedMessage()));
        return;
    }
    if (!wasOpen)
        m_database.closeWaiting();
    if (m_databaseVersion.isNull()) {
        fail(tr("The database \"%1\" holds no version.").arg(m_database.database()));
        return;
    }

    for (Step& step : steps) {
        // Qt sorts 3.4 below 3.4.0, and the version read has three parts, so the script for 3.4 is
        // skipped when the database holds 3.4.0.
        if (step.version <= m_databaseVersion)
            continue;
        QByteArray text;
        // The scripts are read and split before anything runs, so an unreadable one is found while
        // the database is still unchanged. m_parsed is still false then, and startExecuting
        // refuses the steps gathered so far.
        if (!WinFileSystem::readFile(step.file, text)) {
            fail(tr("The update script \"%1\" cannot be read: %2").arg(step.file, WinFileSystem::lastError()));
            return;
        }
        try {
            step.statements = VdSqlScript::split(QString::fromUtf8(text));
        } catch (const VdSqlException& e) {
            fail(tr("The update script \"%1\" cannot be read.\n\n%2").arg(step.file, e.detailedMessage()));
            return;
        }
        m_steps.append(step);
    }
    if (m_steps.isEmpty()) {
        qCInfo(lcVdBase) << "database" << m_database.database() << "is current at" << databaseVersion();
        emit databaseIsCurrent(databaseVersion());
        return;
    }
    qCInfo(lcVdBase) << "database" << m_database.database() << "goes from" << databaseVersion() << "to"
                     << targetVersion() << "in" << m_steps.size() << "steps";
    // Set before the signal, so a receiver may call startExecuting directly.
    m_parsed = true;
    emit parseFinished();
}

// Writes the version in the script's own transaction, so it becomes permanent together with the
// statements still uncommitted. Missing version parts count as 0: 3.4 is stored as 3, 4, 0.
void VdSqlScriptUpdater::finishStep(const Step& step)
{
    VdSqlStatement record(m_database, m_execution->transaction);
    record.prepareWaiting(QStringLiteral(
        "update or insert into db_version (vermajor, verminor, verbuild) values (?, ?, ?) "
        "matching (vermajor, verminor, verbuild)"));
    record.setParameter(0, step.version.majorVersion());
    record.setParameter(1, step.version.minorVersion());
    record.setParameter(2, step.version.microVersion());
    record.executeWaiting();
    m_execution->transaction.commitWaiting();
}

void VdSqlScriptUpdater::executeNext()
{
    if (!m_running)
        return;
    if (m_step >= m_steps.size()) {
        // Cleared before the signal, so that a receiver already finds the run ended.
        m_running = false;
        m_execution.reset();
        emit executeFinished();
        return;
    }
    const Step& step = m_steps.at(m_step);
    // A receiver of the signals below may delete this object. `self` then becomes null, and it
    // must be tested before m_running, which is a member.
    QPointer<VdSqlScriptUpdater> self(this);
    try {
        if (!m_database.isOpen())
            m_database.openWaiting();
        if (!m_execution)
            m_execution = std::make_unique<Execution>(m_database);
        if (m_statement < step.statements.size()) {
            const VdSqlScriptStatement& entry = step.statements.at(m_statement);
            emit currentExecuting(entry);
            if (!self || !m_running)
                return;
            try {
                switch (entry.kind) {
                // COMMIT and ROLLBACK of a script act on the transaction object instead of being
                // sent as SQL.
                case VdSqlScriptStatement::Commit:
                    m_execution->transaction.commitWaiting();
                    break;
                case VdSqlScriptStatement::Rollback:
                    m_execution->transaction.rollbackWaiting();
                    break;
                case VdSqlScriptStatement::Sql:
                    m_execution->statement.executeWaiting(entry.text);
                    // Firebird lets a new table or column be used only after the commit, so an
                    // INSERT following its CREATE TABLE depends on this. Earlier uncommitted
                    // statements become permanent with it.
                    if (m_execution->statement.isDdl())
                        m_execution->transaction.commitWaiting();
                    break;
                }
            } catch (const VdSqlException& e) {
                // The SQL and the error text go into one arg call, so a "%4" inside the SQL is not
                // taken for a placeholder.
                fail(tr("The update script \"%1\" failed on line %2:\n\n%3\n\n%4")
                         .arg(step.file)
                         .arg(entry.line)
                         .arg(entry.text, e.detailedMessage()));
                return;
            }
            ++m_statement;
        } else {
            // Reached after the last statement, and at once for a script without any, whose
            // version is recorded all the same.
            finishStep(step);
            qCInfo(lcVdBase) << "database" << m_database.database() << "is now at" << step.version.toString();
            // The next script starts with a new transaction. The position moves on before the
            // signal is sent.
            m_execution.reset();
            ++m_step;
            m_statement = 0;
            emit currentFileExecuted(step.file);
            if (!self || !m_running)
                return;
        }
    } catch (const VdSqlException& e) {
        // Catches what belongs to no single statement, such as opening the database or recording
        // the version.
        fail(tr("The database \"%1\" cannot be updated with \"%2\".\n\n%3")
                 .arg(m_database.database(), step.file, e.detailedMessage()));
        return;
    }
    // Queuing instead of looping lets the window repaint and react between two statements.
    QMetaObject::invokeMethod(this, &VdSqlScriptUpdater::executeNext, Qt::QueuedConnection);
}
