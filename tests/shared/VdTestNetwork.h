#pragma once
// Ports for tests that start servers: a free one from the host's ephemeral
// range (so parallel runs never meet on the suite's default ports), whether
// something answers on one, and whether Debian's Firebird server is there.

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace VdTestNetwork {

inline int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

inline bool answers(int port, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost))
{
    QTcpSocket socket;
    socket.connectToHost(address, quint16(port));
    const bool connected = socket.waitForConnected(1000);
    socket.abort();
    return connected;
}

inline bool firebirdServerAvailable()
{
    return QFileInfo(QStringLiteral("/usr/sbin/firebird")).isExecutable()
           && QFileInfo(QStringLiteral("/usr/bin/isql-fb")).isExecutable();
}

}
