#pragma once
// A transaction of the suite's SQL library. It starts with the first
// statement run in it (or startWaiting) and ends with commitWaiting or
// rollbackWaiting; one still running when the object goes is rolled back.
//
// Modes:
//   0  read and write, snapshot (concurrency), waits on locks
//   1  read and write, read committed (record versions), waits on locks
//   2  read only, read committed (record versions)

#include "VdSqlTransactionDebugInfo.h"

#include <memory>

class VdSqlDatabase;

namespace IBPP {
class ITransaction;
using Transaction = std::shared_ptr<ITransaction>;
} // namespace IBPP

enum VdSqlTransactionMode {
    VdSqlTransactionSnapshot = 0,
    VdSqlTransactionReadCommitted = 1,
    VdSqlTransactionReadOnly = 2
};

class VdSqlTransaction
{
public:
    explicit VdSqlTransaction(VdSqlDatabase& database,
                              const VdSqlTransactionDebugInfo& debugInfo = VdSqlTransactionDebugInfo(),
                              int mode = VdSqlTransactionSnapshot);
    ~VdSqlTransaction();
    VdSqlTransaction(const VdSqlTransaction&) = delete;
    VdSqlTransaction& operator=(const VdSqlTransaction&) = delete;

    void startWaiting();
    // Commits a running transaction; nothing to do when it was not started.
    void commitWaiting();
    // Commits and keeps the transaction running.
    void commitRetainingWaiting();
    void rollbackWaiting();
    bool isActive() const;

    VdSqlDatabase& database() const { return m_database; }
    // The started client-layer transaction (started here when needed).
    IBPP::Transaction client();

private:
    VdSqlDatabase& m_database;
    VdSqlTransactionDebugInfo m_debugInfo;
    int m_mode;
    IBPP::Transaction m_client;
};
