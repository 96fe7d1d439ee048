#pragma once
// A transaction on one connection. Started by Start, ended by Commit or
// Rollback; a transaction still running when it is released (or when its
// connection closes) is rolled back.

#include "IbppDatabase.h"

namespace IBPP {

enum TAM { amWrite, amRead };
enum TIL { ilConcurrency, ilReadDirty, ilReadCommitted, ilConsistency };
enum TLR { lrWait, lrNoWait };
enum TFF { tfNone = 0, tfIgnoreLimbo = 1, tfAutoCommit = 2, tfNoAutoUndo = 4 };

class ITransaction;
using Transaction = std::shared_ptr<ITransaction>;

class ITransaction : public DatabaseChild
{
public:
    ITransaction(Database database, TAM access, TIL isolation, TLR lockResolution, int flags);
    ~ITransaction() override;
    ITransaction(const ITransaction&) = delete;
    ITransaction& operator=(const ITransaction&) = delete;

    void Start();
    void Commit();
    void CommitRetain();
    void Rollback();
    bool Started() const { return m_handle != 0; }

    Database database() const { return m_database; }
    isc_tr_handle* handle() { return &m_handle; }

    void databaseClosing() override;

private:
    [[noreturn]] void fail(const QString& action, const ISC_STATUS* status) const;

    Database m_database;
    TAM m_access;
    TIL m_isolation;
    TLR m_lockResolution;
    int m_flags;
    isc_tr_handle m_handle = 0;
};

Transaction TransactionFactory(Database database, TAM access = amWrite, TIL isolation = ilConcurrency,
                               TLR lockResolution = lrWait, int flags = tfNone);

} // namespace IBPP
