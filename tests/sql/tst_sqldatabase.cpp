// Connections of the SQL library: embedded and over the test server, wrong
// logins, the attached users and the unloading of the client library.

#include "IbppClientLibrary.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdDatabaseTestCase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinEnvironment.h"
#include "WinSystem.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// Logins compare by this exact spelling in attachedUsers(), where the server's list must give the
// name back in upper case.
const QString kUser = QStringLiteral("SYSDBA");

// Shows that an open connection can really carry a statement. In Firebird rdb$database holds
// exactly one row, so 'ok' comes back once; without a row the result is an empty string, which
// fails the caller's comparison.
QString selectOne(VdSqlDatabase& database)
{
    VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(QStringLiteral("select 'ok' from rdb$database"));
    // The text is taken out before the commit, because the commit ends the cursor the row belongs
    // to.
    const QString result = statement.fetchRow() ? statement.value(0).asString() : QString();
    transaction.commitWaiting();
    return result;
}

} // namespace

class TestSqlDatabase : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:

    // There is no row with byComputerName alone: the computer name replaces the host part of a
    // server text, so it needs overServer as well.
    void connects_data()
    {
        QTest::addColumn<bool>("overServer");
        QTest::addColumn<bool>("byComputerName");
        QTest::newRow("embedded") << false << false;
        QTest::newRow("test server") << true << false;
        QTest::newRow("test server by computer name") << true << true;
    }
    void connects()
    {
        QFETCH(bool, overServer);
        QFETCH(bool, byComputerName);
        QString server;
        if (overServer) {
            // The macro declares testServer inside this block, so its value is copied to the
            // variable that outlives the block.
            VD_REQUIRE_TEST_SERVER(testServer);
            server = testServer;
        }
        if (byComputerName) {
            // This machine's name means the server on this machine.
            WinSystem::setComputerName(QStringLiteral("VDSERVER01"));
            // What follows the host is kept from the slash on: "somehost/3050" would become
            // "vdserver01/3050". The name is in lower case here but was set in upper case, so the
            // match must disregard case.
            server = QStringLiteral("vdserver01") + server.mid(server.indexOf(QLatin1Char('/')));
        }
        const QString path = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
        QVERIFY2(VdTestDatabase::create(server, path, QStringLiteral("UTF8")), qPrintable(VdTestDatabase::lastError()));
        // Looks at the file directly through this machine's path. In the server rows this also
        // means that the server works on the same files as the test.
        QVERIFY(QFileInfo(root().host(path)).isFile());

        // The path is found without regard to case, as on Windows.
        VdSqlDatabase database(server, QStringLiteral("c:\\suite\\DATABASE\\data\\data1.FDB"), kUser,
                               VdTestDatabase::password(), QStringLiteral("UTF8"));
        database.openWaiting();
        QVERIFY(database.isOpen());
        QCOMPARE(selectOne(database), QStringLiteral("ok"));
        database.closeWaiting();
        QVERIFY(!database.isOpen());
        database.closeWaiting(); // a second close is harmless
    }

    // The folder is made by hand and the file is not, so the file found after the first opening
    // can only come from openWaiting().
    void createIfMissing()
    {
        const QString path = QStringLiteral("C:\\New\\Created.fdb");
        QVERIFY(QDir().mkpath(root().host(QStringLiteral("C:\\New"))));
        // The other connections of this class stop at the character set at the latest; the closing
        // true is what asks for a missing file to be created. Compare the "missing file" row of
        // failuresThrow(), where the same opening without it throws.
        VdSqlDatabase database(QString(), path, kUser, QString(), QStringLiteral("WIN1252"), QString(),
                               QString(), QString(), true);
        database.openWaiting();
        QVERIFY(QFileInfo(root().host(path)).isFile());
        database.closeWaiting();
        // The second time it is opened, not created again.
        database.openWaiting();
        QCOMPARE(selectOne(database), QStringLiteral("ok"));
    }

    // The column "expected" holds a piece of the detailed message, looked for without regard to
    // case. A full message would tie the test to the wording of the client library.
    void failuresThrow_data()
    {
        QTest::addColumn<bool>("overServer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << false << QStringLiteral("C:\\Nowhere\\Missing.fdb")
                                      << VdTestDatabase::password() << QStringLiteral("Missing.fdb");
        QTest::newRow("unmappable drive") << false << QStringLiteral("Q:\\Data\\Data1.fdb")
                                          << VdTestDatabase::password() << QStringLiteral("Q:\\Data\\Data1.fdb");
        // This row needs the server, since an embedded Firebird connection does not check the
        // password; the embedded tests here simply pass an empty one.
        QTest::newRow("wrong password") << true << QStringLiteral("C:\\Data\\Data1.fdb")
                                        << QStringLiteral("NotThePassword-4711") << QStringLiteral("password");
    }
    void failuresThrow()
    {
        QFETCH(bool, overServer);
        QFETCH(QString, path);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        QString server;
        if (overServer) {
            VD_REQUIRE_TEST_SERVER(testServer);
            server = testServer;
            // The database is created with the proper login first, so that the wrong password is
            // the one thing left that can fail.
            QVERIFY2(VdTestDatabase::create(server, path), qPrintable(VdTestDatabase::lastError()));
        }
        VdSqlDatabase database(server, path, kUser, password, QStringLiteral("UTF8"));
        try {
            database.openWaiting();
            QFAIL("the connection came up");
        } catch (const VdSqlException& e) {
            const QString text = e.detailedMessage();
            QVERIFY2(text.contains(expected, Qt::CaseInsensitive), qPrintable(text));
            // The password must not leak into the message. This check also backs the one before
            // it: "NotThePassword-4711" itself contains "password", so a leaked password alone
            // would satisfy the expected text. An empty password would fail here, as it counts as
            // contained in any text.
            QVERIFY2(!text.contains(password), qPrintable(text));
            QVERIFY(!QString::fromUtf8(e.what()).contains(password));
        }
        QVERIFY(!database.isOpen());
    }

    // The list has one entry for each connection, not for each user name: two connections of the
    // same user give the name twice. The first comparison also requires that the connection used
    // for creating the database is gone by then.
    void attachedUsers()
    {
        VD_REQUIRE_TEST_SERVER(server);
        const QString path = QStringLiteral("C:\\Data\\Users.fdb");
        QVERIFY2(VdTestDatabase::create(server, path), qPrintable(VdTestDatabase::lastError()));

        VdSqlDatabase first(server, path, kUser, VdTestDatabase::password(), QStringLiteral("UTF8"));
        first.openWaiting();
        QCOMPARE(first.attachedUsers(), QStringList{kUser});
        {
            VdSqlDatabase second(server, path, kUser, VdTestDatabase::password(), QStringLiteral("UTF8"));
            second.openWaiting();
            QCOMPARE(first.attachedUsers().size(), 2);
            QCOMPARE(second.attachedUsers(), (QStringList{kUser, kUser}));
        }
        // The second connection was never closed by hand; leaving the block destroyed it, and that
        // alone must detach it from the server.
        QCOMPARE(first.attachedUsers().size(), 1);
    }

    // Unloading is refused as long as handles of the client library are alive, and works again
    // once they are gone. The first unload() succeeds only if create() has left no connection
    // behind.
    void unloadWaitsForLiveHandles()
    {
        IBPP::ClientLibrary& library = IBPP::ClientLibrary::instance();
        const QString path = QStringLiteral("C:\\Data\\Unload.fdb");
        QVERIFY2(VdTestDatabase::create(QString(), path), qPrintable(VdTestDatabase::lastError()));
        QVERIFY(library.unload());
        QVERIFY(!library.isLoaded());
        QVERIFY(library.unload()); // nothing loaded: harmless

        {
            VdSqlDatabase database(QString(), path, kUser, QString(), QStringLiteral("UTF8"));
            database.openWaiting();
            QVERIFY(library.isLoaded());
            QVERIFY(library.liveHandles() > 0);
            // Has to stand before the call that warns. Qt Test also fails the test if the
            // announced message does not come, so the warning itself is checked here.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not unloaded")));
            QVERIFY(!library.unload());
            // The connection still works: nothing was taken from under it.
            QCOMPARE(selectOne(database), QStringLiteral("ok"));
        }
        // The block's end destroyed the open connection, and with it the last handle; the
        // transaction and statement of selectOne() were gone before.
        QCOMPARE(library.liveHandles(), 0);
        QVERIFY(library.unload());
        QVERIFY(!library.isLoaded());

        // The next call loads the library again.
        VdSqlDatabase again(QString(), path, kUser, QString(), QStringLiteral("UTF8"));
        again.openWaiting();
        QVERIFY(library.isLoaded());
        QCOMPARE(selectOne(again), QStringLiteral("ok"));
    }

    void clientFollowsHostedPath()
    {
        // A client library in a folder of the hosted PATH is chosen over the
        // system's; this machine's client stands in for a server's "bin".
        IBPP::ClientLibrary& library = IBPP::ClientLibrary::instance();
        // The place is chosen when the library is loaded, so one left over from an earlier test
        // has to go before PATH is set.
        QVERIFY(library.unload());
        const QString system = QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
        if (!QFileInfo::exists(system))
            QSKIP("the client library is not in Debian's place");
        const QString bin = QStringLiteral("C:\\Firebird\\bin");
        QVERIFY(QDir().mkpath(root().host(bin)));
        QVERIFY(QFile::link(system, root().host(bin) + QStringLiteral("/libfbclient.so.2")));
        WinEnvironment::setValue(QStringLiteral("PATH"), bin);

        const QString path = QStringLiteral("C:\\Data\\Path.fdb");
        QVERIFY2(VdTestDatabase::create(QString(), path), qPrintable(VdTestDatabase::lastError()));
        // create() loaded the library as a side effect, and the path reported is that of the link,
        // not of the file it points to.
        QCOMPARE(library.loadedFrom(), root().host(bin) + QStringLiteral("/libfbclient.so.2"));
        // Unloaded before PATH is taken away; otherwise the second create() would go on using the
        // library already loaded and the search would not be repeated.
        QVERIFY(library.unload());
        WinEnvironment::remove(QStringLiteral("PATH"));
        QVERIFY2(VdTestDatabase::create(QString(), QStringLiteral("C:\\Data\\Path2.fdb")),
                 qPrintable(VdTestDatabase::lastError()));
        // Without a match in PATH the bare file name is reported, which leaves the search to the
        // system's loader.
        QCOMPARE(library.loadedFrom(), QStringLiteral("libfbclient.so.2"));
    }
};

VD_TEST_MAIN(TestSqlDatabase)
#include "tst_sqldatabase.moc"
