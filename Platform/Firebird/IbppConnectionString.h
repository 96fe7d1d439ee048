#pragma once
// What the client library is given for a server "host[/port]" and a database
// path. The program works with Windows paths of the hosted machine: for the
// embedded engine (no host) and for a server on this machine ("localhost",
// "127.0.0.1" or the machine's computer name) the path is mapped to its host
// path here; a path on another host is passed as it stands. A name that is
// not an absolute Windows path (an alias) is passed unchanged.

#include <QString>

namespace IBPP {

class ConnectionString
{
public:
    // True for an empty server: the embedded engine.
    static bool isEmbedded(const QString& server);
    // True for a server on this machine.
    static bool isLoopback(const QString& server);

    // "127.0.0.1/3051:/root/drive_c/Data/Data1.fdb", or the host path alone
    // for the embedded engine. Throws IBPP::Exception for a Windows path that
    // the hosted machine cannot map.
    static QString database(const QString& server, const QString& path);
    // The file of a database as the server sees it (the part after the colon
    // of database()).
    static QString file(const QString& server, const QString& path);
    // "127.0.0.1/3051:service_mgr", or "service_mgr" for the embedded engine.
    static QString serviceManager(const QString& server);
    // Splits "host[/port]:path" into server and path; a string without a
    // host ("C:\\Data\\Data1.fdb", an alias) gives an empty server.
    static void split(const QString& connection, QString& server, QString& path);

private:
    static QString host(const QString& server);
};

} // namespace IBPP
