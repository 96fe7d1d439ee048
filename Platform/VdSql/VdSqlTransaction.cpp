/*
 * Drives a client-layer transaction that is created at the first start and reused for each later
 * one. client() is the way in for statements: it starts the transaction when needed, so work after
 * a commit or rollback opens a new one. Errors are thrown as the library's exception, except in
 * the destructor, which logs them.
 */
#include "VdSqlTransaction.h"

#include "IbppException.h"
#include "IbppTransaction.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlLogging.h"

VdSqlTransaction::VdSqlTransaction(VdSqlDatabase& database, const VdSqlTransactionDebugInfo& debugInfo, int mode)
    : m_database(database), m_debugInfo(debugInfo), m_mode(mode)
{
}

VdSqlTransaction::~VdSqlTransaction()
{
    if (!isActive())
        return;
    // A reading transaction has nothing to lose; one that may have written
    // is worth a line in the log.
    if (m_mode == VdSqlTransactionReadOnly)
        qCDebug(lcVdSql).noquote() << "read-only transaction made at" << m_debugInfo.toString() << "ends";
    else
        qCWarning(lcVdSql).noquote() << "transaction made at" << m_debugInfo.toString()
                                     << "was still running and is rolled back";
    // An exception leaving a destructor would end the program, so a failed rollback goes no
    // further than the log.
    try {
        m_client->Rollback();
    } catch (const IBPP::Exception& e) {
        qCWarning(lcVdSql).noquote() << m_database.exception(e).detailedMessage();
    }
}

void VdSqlTransaction::startWaiting()
{
    try {
        if (!m_client) {
            // The defaults are those of the snapshot mode, which also apply to a mode number not
            // handled below. They are read only when the client object is created.
            IBPP::TAM access = IBPP::amWrite;
            IBPP::TIL isolation = IBPP::ilConcurrency;
            if (m_mode == VdSqlTransactionReadCommitted) {
                // Despite its name, this client-layer level is the read committed one with record
                // versions.
                isolation = IBPP::ilReadDirty;
            } else if (m_mode == VdSqlTransactionReadOnly) {
                access = IBPP::amRead;
                isolation = IBPP::ilReadDirty;
            }
            m_client = IBPP::TransactionFactory(m_database.client(), access, isolation, IBPP::lrWait);
        }
        m_client->Start();
    } catch (const IBPP::Exception& e) {
        // The place where the transaction was made is known only here; the exception does not
        // carry it.
        qCWarning(lcVdSql).noquote() << "transaction made at" << m_debugInfo.toString() << "did not start";
        throw m_database.exception(e);
    }
}

void VdSqlTransaction::commitWaiting()
{
    if (!isActive())
        return;
    try {
        m_client->Commit();
    } catch (const IBPP::Exception& e) {
        qCWarning(lcVdSql).noquote() << "commit of the transaction made at" << m_debugInfo.toString() << "failed";
        throw m_database.exception(e);
    }
}

void VdSqlTransaction::commitRetainingWaiting()
{
    // An idle transaction is started first, so that one is running after a successful call in
    // either case.
    if (!isActive())
        startWaiting();
    try {
        m_client->CommitRetain();
    } catch (const IBPP::Exception& e) {
        throw m_database.exception(e);
    }
}

void VdSqlTransaction::rollbackWaiting()
{
    if (!isActive())
        return;
    try {
        m_client->Rollback();
    } catch (const IBPP::Exception& e) {
        throw m_database.exception(e);
    }
}

bool VdSqlTransaction::isActive() const
{
    // Before the first start there is no client object, which counts as not active.
    return m_client && m_client->Started();
}

IBPP::Transaction VdSqlTransaction::client()
{
    if (!isActive())
        startWaiting();
    return m_client;
}
