#pragma once
// A connection to the service manager of a Firebird server (empty server:
// the embedded engine's), for the maintenance actions that run inside the
// server: database properties here; backup and restore are started with
// Start and their output read with NextLine.
//
// Database files are Windows paths of the hosted machine, mapped as for
// connections (IBPP::ConnectionString).

#include "IbppClientLibrary.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace IBPP {

class IService;
using Service = std::shared_ptr<IService>;

class IService
{
public:
    IService(const QString& server, const QString& user, const QString& password);
    ~IService();
    IService(const IService&) = delete;
    IService& operator=(const IService&) = delete;

    void Connect();
    void Disconnect();
    bool Connected() const { return m_handle != 0; }

    // Forced writes on (true) or off.
    void SetSyncWrite(const QString& databaseFile, bool sync);
    void SetPageBuffers(const QString& databaseFile, int buffers);

    // Starts an action: the request block begins with the action byte
    // (isc_action_svc_...). Database file names in it must already be
    // server paths (ConnectionString::file).
    void Start(const QByteArray& request);
    // The next line of the running action's output; false when it has ended.
    // An action that ends with an error throws it here.
    bool NextLine(QString& line);

    enum class Output { Line, Waiting, Ended };
    // The same, but returns Waiting when no line came within
    // `timeoutSeconds`, so that a caller can look at a cancel request.
    Output NextLine(QString& line, int timeoutSeconds);

    // Backup of a database into a backup file, and the restore of a backup
    // file into a new database (an existing file is never replaced); the
    // output is read with NextLine, with a line per step when `verbose`.
    void StartBackup(const QString& databaseFile, const QString& backupFile, bool verbose);
    void StartRestore(const QString& backupFile, const QString& databaseFile, bool verbose);

    QString ServerName() const { return m_server; }
    // The server's view of a database file.
    QString serverFile(const QString& databaseFile) const;

private:
    [[noreturn]] void fail(const QString& action, const ISC_STATUS* status) const;
    void requireConnected() const;

    QString m_server;
    QString m_user;
    QString m_password;
    isc_svc_handle m_handle = 0;
    std::optional<ClientLibrary::Lease> m_lease;
};

Service ServiceFactory(const QString& server, const QString& user, const QString& password);

} // namespace IBPP
