/*
 * Passes the parent to QTcpServer and adds no behaviour.
 */
#include "VdTcpServer.h"

VdTcpServer::VdTcpServer(QObject* parent)
    : QTcpServer(parent)
{
}
