// The process after the client library was unloaded: a signal then takes its
// default action and a normal exit ends with code 0, instead of jumping into
// the client's code that is gone.

#include "IbppClientLibrary.h"
#include "VdDatabaseTestCase.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"

#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <csignal>

namespace {

const QString kPath = QStringLiteral("C:\\Data\\Unload.fdb");

// The child: "<server> <rounds> <ending>". Each round opens a connection to
// kPath, reads from it, closes it and unloads the client library; then the
// process raises the signal named by <ending> or returns 0 ("exit").
int runChild(const QStringList& arguments)
{
    QTextStream err(stderr);
    const QString server = arguments.value(0);
    const int rounds = arguments.value(1).toInt();
    for (int round = 0; round < rounds; ++round) {
        try {
            VdSqlDatabase database(server, kPath, QStringLiteral("SYSDBA"), VdTestDatabase::password(),
                                   QStringLiteral("UTF8"));
            database.openWaiting();
            VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
            VdSqlStatement statement(database, transaction);
            statement.executeWaiting(QStringLiteral("select 1 from rdb$database"));
            if (!statement.fetchRow()) {
                err << "no row\n";
                return 2;
            }
            transaction.commitWaiting();
        } catch (const VdSqlException& e) {
            err << e.detailedMessage() << '\n';
            return 2;
        }
        if (!IBPP::ClientLibrary::instance().unload()) {
            err << "not unloaded\n";
            return 3;
        }
    }
    const QString ending = arguments.value(2);
    err.flush();
    if (ending == QLatin1String("SIGTERM"))
        std::raise(SIGTERM);
    else if (ending == QLatin1String("SIGINT"))
        std::raise(SIGINT);
    else
        return 0;
    err << "the signal did not end the process\n";
    return 4;
}

} // namespace

class TestClientUnload : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    void endsAfterUnload_data()
    {
        QTest::addColumn<bool>("overServer");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("signal"); // 0: a normal exit with code 0

        QTest::newRow("server, SIGTERM") << true << 1 << QStringLiteral("SIGTERM") << int(SIGTERM);
        QTest::newRow("server, SIGINT") << true << 1 << QStringLiteral("SIGINT") << int(SIGINT);
        QTest::newRow("server, exit") << true << 1 << QStringLiteral("exit") << 0;
        QTest::newRow("server, loaded again, SIGTERM") << true << 2 << QStringLiteral("SIGTERM") << int(SIGTERM);
        QTest::newRow("embedded, SIGTERM") << false << 1 << QStringLiteral("SIGTERM") << int(SIGTERM);
        QTest::newRow("embedded, exit") << false << 1 << QStringLiteral("exit") << 0;
    }
    void endsAfterUnload()
    {
        QFETCH(bool, overServer);
        QFETCH(int, rounds);
        QFETCH(QString, ending);
        QFETCH(int, signal);
        QString server;
        if (overServer) {
            VD_REQUIRE_TEST_SERVER(testServer);
            server = testServer;
        }
        QVERIFY2(VdTestDatabase::create(server, kPath), qPrintable(VdTestDatabase::lastError()));
        // The child uses the database alone.
        QVERIFY(IBPP::ClientLibrary::instance().unload());

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), server, QString::number(rounds), ending});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAllStandardError();
        if (signal == 0) {
            QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
            QCOMPARE(child.exitCode(), 0);
        } else {
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, output.constData());
            QVERIFY2(child.exitCode() == signal,
                     qPrintable(QStringLiteral("ended by signal %1\n").arg(child.exitCode()) + QString::fromUtf8(output)));
        }
    }
};

VD_TEST_MAIN_WITH_CHILD(TestClientUnload, runChild)
#include "tst_clientunload.moc"
