/*
 * Runs the SQL statements of one plug-in file against the database and notes the plug-in in
 * sys_plugin. execute() parses the whole file first, so a damaged one is refused before the
 * database is touched. It then calls ensureRegistry() and works through the statements in a second
 * transaction, which also takes the registry row. Failures go to m_error, the log and the meter
 * alike.
 */
#include "VdPlugInImporter.h"

#include "IbppException.h"
#include "IbppStatement.h"
#include "IbppTransaction.h"
#include "VdBaseLogging.h"
#include "VdCodePage.h"
#include "VdPlugInFile.h"
#include "VdProgMeter.h"
#include "WinPath.h"

#include <QDateTime>

VdPlugInImporter::VdPlugInImporter(IBPP::Database database, bool allOrNothing)
    : m_database(std::move(database)), m_allOrNothing(allOrNothing)
{
}

void VdPlugInImporter::report(const QString& text)
{
    if (m_meter)
        m_meter->setText(VdCodePage::toAnsi(text).constData());
}

void VdPlugInImporter::ensureRegistry()
{
    IBPP::Transaction transaction = IBPP::TransactionFactory(m_database);
    transaction->Start();
    IBPP::Statement query = IBPP::StatementFactory(m_database, transaction);
    // Firebird stores unquoted names in upper case, hence 'SYS_PLUGIN' here for the table created
    // as sys_plugin.
    query->Execute(QStringLiteral("SELECT COUNT(*) FROM rdb$relations WHERE rdb$relation_name = 'SYS_PLUGIN'"));
    const bool exists = query->Fetch() && query->Get(1).toInt() > 0;
    query->Close();
    if (!exists)
        query->Execute(QStringLiteral("CREATE TABLE sys_plugin (plugin_id VARCHAR(40) NOT NULL PRIMARY KEY, "
                                      "plugin_name VARCHAR(200), plugin_version INTEGER, imported TIMESTAMP)"));
    // Committed in a transaction of its own, because Firebird makes a new table usable only after
    // the commit; execute() prepares its statement on it later.
    transaction->Commit();
}

int VdPlugInImporter::execute(const QString& file)
{
    m_error.clear();
    VdPlugInFile plugIn;
    if (!plugIn.read(file)) {
        m_error = tr("The plug-in %1 is damaged: %2").arg(WinPath::fileName(file), plugIn.error());
        qCWarning(lcVdBase) << m_error;
        report(m_error);
        return Damaged;
    }
    const QStringList statements = plugIn.statements();
    if (m_meter)
        m_meter->setMaximum(int(statements.size()));
    report(tr("Importing %1 (version %2)").arg(plugIn.name()).arg(plugIn.version()));

    IBPP::Transaction transaction;
    try {
        ensureRegistry();
        transaction = IBPP::TransactionFactory(m_database);
        transaction->Start();
        IBPP::Statement statement = IBPP::StatementFactory(m_database, transaction);
        for (const QString& sql : statements) {
            statement->Execute(sql);
            // CommitRetain() makes the statement permanent but keeps the transaction open, so the
            // same statement object goes on working.
            if (!m_allOrNothing)
                transaction->CommitRetain();
            if (m_meter)
                m_meter->step();
        }
        // MATCHING keeps one row per plugin_id: importing version 3 and later version 4 leaves a
        // single row with 4.
        statement->Prepare(QStringLiteral("UPDATE OR INSERT INTO sys_plugin (plugin_id, plugin_name, plugin_version, "
                                          "imported) VALUES (?, ?, ?, ?) MATCHING (plugin_id)"));
        statement->Set(1, plugIn.id());
        statement->Set(2, plugIn.name());
        statement->Set(3, plugIn.version());
        statement->Set(4, QDateTime::currentDateTime());
        statement->Execute();
        transaction->Commit();
    } catch (const IBPP::Exception& e) {
        // The transaction is still null when ensureRegistry() threw. With m_allOrNothing the
        // rollback undoes every statement of the plug-in, otherwise only what followed the last
        // CommitRetain(). An error of the rollback is swallowed, so that the first one is
        // reported.
        if (transaction && transaction->Started()) {
            try {
                transaction->Rollback();
            } catch (const IBPP::Exception&) {
            }
        }
        m_error = tr("The plug-in %1 could not be imported: %2")
                      .arg(WinPath::fileName(file), QString::fromUtf8(e.what()));
        qCWarning(lcVdBase) << m_error;
        report(m_error);
        return DatabaseError;
    }
    report(tr("%1 imported").arg(plugIn.name()));
    return Imported;
}
