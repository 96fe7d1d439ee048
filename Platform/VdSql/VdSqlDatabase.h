#pragma once
// A connection of the suite's SQL library to one Firebird database.
//
//   server     "host" or "host/port"; empty for the embedded engine, which
//              opens the file directly. "localhost" and this machine's name
//              mean the server on this machine.
//   database   the database file as a Windows path of the hosted machine
//              (mapped to the host when the file is on this machine), or an
//              alias of the server.
//   user, password, characterSet (of the connection: "UTF8", "WIN1252",
//   "ISO8859_1", "NONE", ...), role (may be empty).
//   defaultCharacterSet  default character set of a database this object
//              creates (empty: the connection's).
//   processName  the name other attachments see for this one (empty: the
//              program's file name).
//   createIfMissing  openWaiting creates a database file that does not exist
//              yet (only for a file on this machine).
//
// Every failure throws VdSqlException; its texts never hold the password.
// The password is kept for the connection and never logged.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class VdSqlException;

namespace IBPP {
class IDatabase;
class Exception;
using Database = std::shared_ptr<IDatabase>;
} // namespace IBPP

class VdSqlDatabase : public QObject
{
    Q_OBJECT
public:
    VdSqlDatabase(const QString& server, const QString& database, const QString& user, const QString& password,
                  const QString& characterSet, const QString& role = QString(),
                  const QString& defaultCharacterSet = QString(), const QString& processName = QString(),
                  bool createIfMissing = false, QObject* parent = nullptr);
    ~VdSqlDatabase() override;

    // Connects (returns when the connection is up).
    void openWaiting();
    // Creates the database file and stays connected; pageSize 0 is
    // Firebird's default.
    void createWaiting(int pageSize = 0);
    // Rolls back what is still open and disconnects. Never throws: a failure
    // is logged and the connection counts as closed.
    void closeWaiting();
    bool isOpen() const;

    // User names of all attachments of the database, this one included.
    QStringList attachedUsers();
    int pageSize();

    QString server() const { return m_server; }
    QString database() const { return m_database; }
    QString user() const { return m_user; }
    QString characterSet() const { return m_characterSet; }
    QString role() const { return m_role; }

    // The client-layer connection, for transactions and statements.
    IBPP::Database client() const { return m_client; }
    // The library's exception for a client-layer failure on this connection.
    VdSqlException exception(const IBPP::Exception& error) const;

    // Tells the connected parties about a database error.
    void reportError(const QString& text) { emit error(text); }

signals:
    void error(const QString& text);

private:
    QString m_server;
    QString m_database;
    QString m_user;
    QString m_password;
    QString m_characterSet;
    QString m_role;
    QString m_defaultCharacterSet;
    bool m_createIfMissing;
    IBPP::Database m_client;
};
