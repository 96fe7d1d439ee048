#include "VdFirebirdConfig.h"

#include "WinFileSystem.h"
#include "WinPath.h"

#include <QByteArray>
#include <QList>

namespace {

// The value of "key = value" when the line sets `key` (compared without case).
bool portOfLine(const QByteArray& line, const QByteArray& key, int& port)
{
    const int equals = line.indexOf('=');
    if (equals < 0 || line.left(equals).trimmed().toLower() != key.toLower())
        return false;
    QByteArray value = line.mid(equals + 1);
    const int comment = value.indexOf('#');
    if (comment >= 0)
        value.truncate(comment);
    bool ok = false;
    const int parsed = value.trimmed().toInt(&ok);
    if (!ok || parsed < 1 || parsed > 65535)
        return false;
    port = parsed;
    return true;
}

}

bool readFirebirdPorts(const QString& folder, int& servicePort, int& auxPort)
{
    if (folder.isEmpty())
        return false;
    QByteArray text;
    if (!WinFileSystem::readFile(WinPath::join(folder, QStringLiteral("firebird.conf")), text))
        return false;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        int port = 0;
        if (portOfLine(line, QByteArrayLiteral("RemoteServicePort"), port))
            servicePort = port;
        else if (portOfLine(line, QByteArrayLiteral("RemoteAuxPort"), port))
            auxPort = port;
    }
    return true;
}
