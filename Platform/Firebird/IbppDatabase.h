#pragma once
// A connection to one Firebird database: server "host[/port]" (empty for the
// embedded engine), database path (a Windows path of the hosted machine or an
// alias), user, password, role and character set. Created by
// DatabaseFactory and shared (IBPP::Database); transactions and statements
// made on it keep it alive.
//
// Calls on one connection, its transactions and its statements belong to one
// thread at a time. Every failure throws IBPP::Exception.

#include "IbppClientLibrary.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace IBPP {

class IDatabase;
using Database = std::shared_ptr<IDatabase>;

// Something living on a connection that must let go of its handle before
// the connection goes (transactions, statements).
class DatabaseChild
{
public:
    virtual ~DatabaseChild() = default;
    virtual void databaseClosing() = 0;
};

class IDatabase
{
public:
    IDatabase(const QString& server, const QString& database, const QString& user,
              const QString& password, const QString& role, const QString& charSet,
              const QString& processName);
    ~IDatabase();
    IDatabase(const IDatabase&) = delete;
    IDatabase& operator=(const IDatabase&) = delete;

    void Connect();
    // Creates the database file (failing when it exists) and stays connected.
    // pageSize 0 and an empty default character set take Firebird's defaults.
    void Create(int pageSize = 0, const QString& defaultCharSet = QString(), int dialect = 3);
    // Disconnects and deletes the database file.
    void Drop();
    // Rolls back open transactions, frees statements and detaches.
    void Disconnect();
    bool Connected() const { return m_handle != 0; }

    // The user names of all attachments of the database, this one included.
    QStringList Users();
    int PageSize();

    QString ServerName() const { return m_server; }
    QString DatabaseName() const { return m_database; }
    QString Username() const { return m_user; }
    QString RoleName() const { return m_role; }
    QString CharSet() const { return m_charSet; }
    // Character set id of the connection (IBPP::CharacterSet).
    int charSetId() const { return m_charSetId; }

    // For transactions and statements of this connection.
    isc_db_handle* handle() { return &m_handle; }
    const ClientApi& api() const;
    void addChild(DatabaseChild* child) { m_children.insert(child); }
    void removeChild(DatabaseChild* child) { m_children.remove(child); }

private:
    void open(bool create, int pageSize, const QString& defaultCharSet, int dialect);
    QByteArray parameterBlock(bool create, int pageSize, const QString& defaultCharSet, int dialect) const;
    QByteArray info(char item);
    [[noreturn]] void fail(const QString& action, const ISC_STATUS* status) const;

    QString m_server;
    QString m_database;
    QString m_user;
    QString m_password;
    QString m_role;
    QString m_charSet;
    QString m_processName;
    int m_charSetId = 0;
    isc_db_handle m_handle = 0;
    std::optional<ClientLibrary::Lease> m_lease;
    QSet<DatabaseChild*> m_children;
};

Database DatabaseFactory(const QString& server, const QString& database, const QString& user,
                         const QString& password, const QString& role = QString(),
                         const QString& charSet = QString(), const QString& processName = QString());

} // namespace IBPP
