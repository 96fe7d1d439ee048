/*
 * Builds the strings that tell the client which server and file to open, and takes such strings
 * apart. database joins the results of host and file, while serviceManager needs host alone. The
 * embedded test comes first in both, because an empty server gets no "host:" prefix.
 */
#include "IbppConnectionString.h"

#include "IbppException.h"
#include "WinPath.h"
#include "WinSystem.h"

namespace IBPP {

bool ConnectionString::isEmbedded(const QString& server)
{
    return server.trimmed().isEmpty();
}

bool ConnectionString::isLoopback(const QString& server)
{
    // Drops the port before comparing: "localhost/3051" is tested as "localhost".
    const QString name = server.trimmed().section(QLatin1Char('/'), 0, 0);
    return name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || name == QLatin1String("127.0.0.1")
           || name.compare(WinSystem::computerName(), Qt::CaseInsensitive) == 0;
}

QString ConnectionString::host(const QString& server)
{
    // The server of this machine listens on the loopback address.
    const QString trimmed = server.trimmed();
    if (!isLoopback(trimmed))
        return trimmed;
    const int slash = trimmed.indexOf(QLatin1Char('/'));
    return QStringLiteral("127.0.0.1") + (slash >= 0 ? trimmed.mid(slash) : QString());
}

QString ConnectionString::file(const QString& server, const QString& path)
{
    if (!(isEmbedded(server) || isLoopback(server)) || !WinPath::isAbsolute(path))
        return path;
    const QString mapped = WinPath::toHost(path);
    // An empty result means the path could not be mapped; failing here keeps an empty file name
    // from reaching the client.
    if (mapped.isEmpty())
        throw Exception(QStringLiteral("The database path \"%1\" does not exist on this machine.").arg(path));
    return mapped;
}

QString ConnectionString::database(const QString& server, const QString& path)
{
    const QString target = file(server, path);
    if (isEmbedded(server))
        return target;
    return host(server) + QLatin1Char(':') + target;
}

QString ConnectionString::serviceManager(const QString& server)
{
    if (isEmbedded(server))
        return QStringLiteral("service_mgr");
    return host(server) + QStringLiteral(":service_mgr");
}

} // namespace IBPP

void IBPP::ConnectionString::split(const QString& connection, QString& server, QString& path)
{
    // A drive letter's colon is at index 1; a host has at least two characters.
    const qsizetype colon = connection.indexOf(u':');
    // Only the first colon counts: "srv:C:\Data\a.fdb" gives "srv" and "C:\Data\a.fdb". A missing
    // colon (-1), a drive letter (1) or a backslash before the colon makes the whole string the
    // path.
    if (colon >= 2 && !connection.left(colon).contains(u'\\')) {
        server = connection.left(colon);
        path = connection.mid(colon + 1);
    } else {
        server.clear();
        path = connection;
    }
}
