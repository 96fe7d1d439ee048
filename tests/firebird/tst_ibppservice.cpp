// The service manager of the client layer: database properties set through
// the test server and through the embedded engine, and a refused login.

#include "IbppClientLibrary.h"
#include "IbppException.h"
#include "IbppService.h"
#include "VdSqlDatabase.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdDatabaseTestCase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"

#include <QTest>

#include <memory>

namespace {

// Reads the two settings back through a connection of its own, so the test sees what the database
// holds and not what the service object remembers. The row stays empty when nothing is fetched.
QList<VdSqlVariant> properties(const QString& server, const QString& path)
{
    VdSqlDatabase database(server, path, QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("UTF8"));
    database.openWaiting();
    VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(QStringLiteral("select MON$PAGE_BUFFERS, MON$FORCED_WRITES from MON$DATABASE"));
    QList<VdSqlVariant> row;
    statement.fetchRow(row);
    return row;
}

} // namespace

class TestIbppService : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:

    void setsProperties_data()
    {
        // The embedded row needs no server, so it still runs where the other one is skipped.
        QTest::addColumn<bool>("overServer");
        QTest::newRow("embedded") << false;
        QTest::newRow("test server") << true;
    }
    void setsProperties()
    {
        QFETCH(bool, overServer);
        QString server;
        if (overServer) {
            VD_REQUIRE_TEST_SERVER(testServer);
            // The macro declares its variable inside this block, so the value is copied out. For
            // the embedded engine the server stays empty.
            server = testServer;
        }
        const QString path = QStringLiteral("C:\\Data\\Service.fdb");
        QVERIFY2(VdTestDatabase::create(server, path), qPrintable(VdTestDatabase::lastError()));

        IBPP::Service service = IBPP::ServiceFactory(server, QStringLiteral("SYSDBA"), VdTestDatabase::password());
        service->Connect();
        QVERIFY(service->Connected());
        service->SetPageBuffers(path, 777);
        service->SetSyncWrite(path, false);
        // The service is detached before the settings are read back over a separate connection.
        service->Disconnect();
        QList<VdSqlVariant> row = properties(server, path);
        QCOMPARE(row.value(0).asInt(), 777);
        QCOMPARE(row.value(1).asInt(), 0);

        // The same object connects a second time. Switching forced writes on again after 0 was
        // read shows that the call works in both directions.
        service->Connect();
        service->SetSyncWrite(path, true);
        service.reset(); // releasing disconnects
        row = properties(server, path);
        QCOMPARE(row.value(1).asInt(), 1);
    }

    void wrongPasswordIsRefused()
    {
        // Needs the server, because the embedded engine does not check passwords.
        VD_REQUIRE_TEST_SERVER(server);
        const QString password = QStringLiteral("Wrong-Service-Secret");
        IBPP::Service service = IBPP::ServiceFactory(server, QStringLiteral("SYSDBA"), password);
        try {
            service->Connect();
            QFAIL("the service manager took a wrong password");
        } catch (const IBPP::Exception& e) {
            // The message may end up in logs or dialogues, so it must not repeat the password.
            QVERIFY(!QString::fromUtf8(e.what()).contains(password));
            QVERIFY2(e.ErrorMessage().contains(QStringLiteral("password"), Qt::CaseInsensitive), e.what());
        }
        // A refused login must not leave the object believing it is connected.
        QVERIFY(!service->Connected());
    }
};

VD_TEST_MAIN(TestIbppService)
#include "tst_ibppservice.moc"
