#pragma once
// The suite's TCP server, used to probe ports: listen() succeeds exactly when
// no other socket listens on the port (on loopback or any address).

#include <QTcpServer>

class VdTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit VdTcpServer(QObject* parent = nullptr);
};
