/*
 * Checks that VdTcpServer refuses a port held by another server and takes it once that server
 * closes, whichever address the other one was bound to.
 */
#include <QtTest>

#include "VdTcpServer.h"

class TestTcpServer : public QObject
{
    Q_OBJECT
private slots:
    void listensExactlyWhenThePortIsFree_data();
    void listensExactlyWhenThePortIsFree();
};

void TestTcpServer::listensExactlyWhenThePortIsFree_data()
{
    QTest::addColumn<QHostAddress>("occupiedOn");
    QTest::newRow("held on loopback") << QHostAddress(QHostAddress::LocalHost);
    QTest::newRow("held on any IPv4 address") << QHostAddress(QHostAddress::AnyIPv4);
    QTest::newRow("held on any address") << QHostAddress(QHostAddress::Any);
}

void TestTcpServer::listensExactlyWhenThePortIsFree()
{
    QFETCH(QHostAddress, occupiedOn);

    QTcpServer other;
    // Port 0 lets the system pick a free port, which is read back afterwards; a fixed number could
    // already be in use on the machine.
    QVERIFY(other.listen(occupiedOn, 0));
    const quint16 port = other.serverPort();

    VdTcpServer probe;
    QVERIFY(!probe.listen(QHostAddress::Any, port));
    QVERIFY(!probe.listen(QHostAddress::LocalHost, port));

    other.close();
    QVERIFY(probe.listen(QHostAddress::Any, port));
    QCOMPARE(probe.serverPort(), port);
    probe.close();
    QVERIFY(probe.listen(QHostAddress::Any, port));   // free again after close
}

QTEST_GUILESS_MAIN(TestTcpServer)
#include "tst_tcpserver.moc"
