/*
 * Drives one Firebird transaction through the client functions of its database, with a single
 * handle whose zero value means "not running". Start turns the options fixed at construction into
 * a parameter block and obtains the handle; Commit and Rollback give it up, while CommitRetain
 * keeps it. The object stays registered with its database from construction to destruction, so a
 * closing connection can reach databaseClosing and end the transaction first.
 */
#include "IbppTransaction.h"

#include "FirebirdLogging.h"
#include "IbppException.h"
#include "IbppParameterBuffer.h"

namespace IBPP {

Transaction TransactionFactory(Database database, TAM access, TIL isolation, TLR lockResolution, int flags)
{
    return std::make_shared<ITransaction>(std::move(database), access, isolation, lockResolution, flags);
}

ITransaction::ITransaction(Database database, TAM access, TIL isolation, TLR lockResolution, int flags)
    : m_database(std::move(database)),
      m_access(access),
      m_isolation(isolation),
      m_lockResolution(lockResolution),
      m_flags(flags)
{
    // Must come before addChild, which dereferences the pointer. A throw here also means the
    // destructor never runs, so removeChild is not reached with a null database.
    if (!m_database)
        throw Exception(QStringLiteral("A transaction needs a database."));
    m_database->addChild(this);
}

ITransaction::~ITransaction()
{
    if (Started()) {
        // An exception leaving a destructor would terminate the process, so a failed rollback is
        // only logged.
        try {
            Rollback();
        } catch (const Exception& e) {
            qCWarning(lcFirebird) << "rollback on release failed:" << e.what();
        }
    }
    m_database->removeChild(this);
}

void ITransaction::fail(const QString& action, const ISC_STATUS* status) const
{
    throw Exception(QStringLiteral("%1 on \"%2\" failed.").arg(action, m_database->DatabaseName()), status,
                    m_database->api());
}

void ITransaction::Start()
{
    if (Started())
        return;
    if (!m_database->Connected())
        throw Exception(QStringLiteral("A transaction cannot start: the database \"%1\" is not connected.")
                            .arg(m_database->DatabaseName()));
    ParameterBuffer tpb(isc_tpb_version3);
    tpb.add(m_access == amRead ? isc_tpb_read : isc_tpb_write);
    // Firebird has no dirty reads: ilReadDirty reads the latest committed version of a row even
    // while a newer uncommitted one exists, whereas ilReadCommitted treats that uncommitted
    // version as a conflict, waiting or failing by the lock resolution.
    switch (m_isolation) {
    case ilConsistency:
        tpb.add(isc_tpb_consistency);
        break;
    case ilReadDirty:
        tpb.add(isc_tpb_read_committed).add(isc_tpb_rec_version);
        break;
    case ilReadCommitted:
        tpb.add(isc_tpb_read_committed).add(isc_tpb_no_rec_version);
        break;
    case ilConcurrency:
        tpb.add(isc_tpb_concurrency);
        break;
    }
    tpb.add(m_lockResolution == lrNoWait ? isc_tpb_nowait : isc_tpb_wait);
    // The flags are bits and combine: 5 (tfIgnoreLimbo + tfNoAutoUndo) adds the first and third
    // option and skips autocommit.
    if (m_flags & tfIgnoreLimbo)
        tpb.add(isc_tpb_ignore_limbo);
    if (m_flags & tfAutoCommit)
        tpb.add(isc_tpb_autocommit);
    if (m_flags & tfNoAutoUndo)
        tpb.add(isc_tpb_no_auto_undo);

    // One entry of the transaction's database list, as isc_start_multiple
    // reads it.
    struct
    {
        isc_db_handle* database;
        int length;
        const char* block;
    } teb{m_database->handle(), tpb.size(), tpb.constData()};
    ISC_STATUS_ARRAY status;
    if (m_database->api().startMultiple(status, &m_handle, 1, &teb)) {
        // Keeps Started() false after a failed start, so neither the destructor nor Rollback acts
        // on it.
        m_handle = 0;
        fail(QStringLiteral("Starting a transaction"), status);
    }
}

void ITransaction::Commit()
{
    if (!Started())
        throw Exception(QStringLiteral("Commit of a transaction that was not started."));
    ISC_STATUS_ARRAY status;
    // On failure fail throws before the handle is cleared here, which leaves a still valid handle
    // for the caller or the destructor to roll back.
    if (m_database->api().commitTransaction(status, &m_handle))
        fail(QStringLiteral("Commit"), status);
    m_handle = 0;
}

void ITransaction::CommitRetain()
{
    if (!Started())
        throw Exception(QStringLiteral("Commit of a transaction that was not started."));
    ISC_STATUS_ARRAY status;
    if (m_database->api().commitRetaining(status, &m_handle))
        fail(QStringLiteral("Commit"), status);
}

void ITransaction::Rollback()
{
    // Unlike Commit, this is silent when nothing runs, so databaseClosing can call it without
    // checking.
    if (!Started())
        return;
    ISC_STATUS_ARRAY status;
    const bool failed = m_database->api().rollbackTransaction(status, &m_handle) != 0;
    // A rollback that fails leaves nothing to commit or roll back later.
    m_handle = 0;
    if (failed)
        fail(QStringLiteral("Rollback"), status);
}

void ITransaction::databaseClosing()
{
    try {
        Rollback();
    } catch (const Exception& e) {
        qCWarning(lcFirebird) << "rollback before disconnect failed:" << e.what();
    }
}

} // namespace IBPP
