// The database helpers: the root folder of a database file, the attachments
// of a real database on the test server, the Retry/Abort wait for other
// users, and the unloading of the client library.

#include "IbppClientLibrary.h"
#include "VdDatabaseHelpers.h"
#include "VdDatabaseTestCase.h"
#include "VdDialogService.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"

#include <QMessageBox>
#include <QtTest>

#include <list>

namespace {

// The backslash path names the file as Windows does. The same path serves for creating the
// database, for the extra connections and for the counting, so all three must keep using this
// constant to meet in one database.
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");

// Further attachments of the database, as other users of the suite.
struct OtherUsers
{
    // A list builds each connection in place and never moves it when another is added. Destroying
    // the struct destroys the connections with it, which retryAfterTheOthersLeftPasses uses to let
    // the users leave in the middle of a wait.
    std::list<VdSqlDatabase> connections;

    bool attach(const QString& server, int count)
    {
        for (int i = 0; i < count; ++i) {
            connections.emplace_back(server, kMain, QStringLiteral("SYSDBA"), VdTestDatabase::password(),
                                     QStringLiteral("UTF8"));
            connections.back().openWaiting();
        }
        return true;
    }
};

} // namespace

class TestDatabaseHelpers : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row added here.
    void databaseRootFromFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::newRow("data folder") << "D:\\Suite\\Data\\Data1.fdb" << "D:\\Suite";
        QTest::newRow("demo folder, upper-case suffix") << "D:\\Suite\\Demo\\Data1.FDB" << "D:\\Suite";
        QTest::newRow("forward slashes") << "D:/Suite/Data/Files.fdb" << "D:/Suite";
        QTest::newRow("mixed separators") << "D:\\Suite/demo/Files.fdb" << "D:\\Suite";
        // A last folder named Data or Demo, in upper or lower case, is dropped to reach the root.
        // With a different name the folder itself is the root, so D:\MyData stays whole although
        // it ends in Data.
        QTest::newRow("other folder") << "D:\\Other\\Data1.fdb" << "D:\\Other";
        QTest::newRow("folder only ending in Data") << "D:\\MyData\\Data1.fdb" << "D:\\MyData";
        QTest::newRow("not a database") << "D:\\x.gdb" << "";
        QTest::newRow("no folder") << "Data1.fdb" << "";
        // A drive letter without a separator after it names no folder, so the result is empty as
        // for a bare file name.
        QTest::newRow("drive root only") << "D:Data1.fdb" << "";
        QTest::newRow("empty") << "" << "";
    }

    void databaseRootFromFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, root);
        // The leading colons are needed: inside the class the plain name finds this slot and not
        // the free function under test.
        QCOMPARE(::databaseRootFromFile(path), root);
    }

    void countsEveryAttachment_data()
    {
        QTest::addColumn<int>("others");
        QTest::newRow("alone") << 0;
        QTest::newRow("one more") << 1;
        QTest::newRow("three more") << 3;
    }

    void countsEveryAttachment()
    {
        QFETCH(int, others);
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdTestDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
        OtherUsers users;
        users.attach(server, others);
        // The count includes the attachment that does the counting: no others give 1, three others
        // give 4.
        QCOMPARE(countConnectedUsers(server, kMain, VdTestDatabase::password()), others + 1);
    }

    void unreachableDatabaseThrows()
    {
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY_THROWS_EXCEPTION(VdSqlException,
                                 countConnectedUsers(server, QStringLiteral("C:\\Missing\\Data1.fdb"),
                                                     VdTestDatabase::password()));
        // The failed attach must give its client handle back even though it ends in an exception.
        QCOMPARE(IBPP::ClientLibrary::instance().liveHandles(), 0);
    }

    // The setup's own attachment and one more pass; a third one asks.
    void waitsForOtherUsers_data()
    {
        QTest::addColumn<int>("others");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("result");
        // One other user plus the counting attachment makes two, which passes without a question,
        // so no answer is scripted.
        QTest::newRow("one other passes") << 1 << QList<int>{} << 0 << true;
        QTest::newRow("two others, abort") << 2 << QList<int>{QMessageBox::Abort} << 1 << false;
        // The two others stay attached through the Retry, so the second count is again three and
        // asks again. That takes two answers and gives two questions.
        QTest::newRow("two others, retry then abort")
            << 2 << QList<int>{QMessageBox::Retry, QMessageBox::Abort} << 2 << false;
    }

    void waitsForOtherUsers()
    {
        QFETCH(int, others);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(bool, result);
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdTestDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
        OtherUsers users;
        users.attach(server, others);
        VdDialogService& dialogs = VdDialogService::instance();
        // The dialog service is one shared instance, so dialogs recorded by an earlier test would
        // be counted among the questions below.
        dialogs.clear();
        dialogs.setScripted(true);
        for (int answer : answers)
            dialogs.pushAnswer(answer);
        QCOMPARE(checkDatabaseUsersWithRetry(nullptr, server, kMain, VdTestDatabase::password()), result);
        QCOMPARE(dialogs.shown().size(), questions);
        for (const VdDialogService::Shown& s : dialogs.shown())
            QVERIFY(s.text.startsWith(QStringLiteral("There are user(s) connected")));
        dialogs.clear();
        dialogs.setScripted(false);
    }

    void retryAfterTheOthersLeftPasses()
    {
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdTestDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
        // Held by pointer so that the dialog handler can end both connections while
        // checkDatabaseUsersWithRetry is still running.
        auto users = std::make_unique<OtherUsers>();
        users->attach(server, 2);
        VdDialogService& dialogs = VdDialogService::instance();
        dialogs.clear();
        dialogs.setScripted(true);
        dialogs.pushAnswer(QMessageBox::Retry);
        // The handler runs when the question appears, before the scripted Retry leads to the next
        // count. The first count is three and asks; after the reset only the counting attachment
        // is left and the check passes.
        dialogs.setShownHandler([&users](const VdDialogService::Shown&) { users.reset(); });
        QVERIFY(checkDatabaseUsersWithRetry(nullptr, server, kMain, VdTestDatabase::password()));
        QCOMPARE(dialogs.shown().size(), 1);
        dialogs.clear();
        dialogs.setScripted(false);
    }

    void unloadingTwiceIsHarmless()
    {
        UnloadClientLibrary();
        // The second call meets a client that is already unloaded and must leave it so.
        UnloadClientLibrary();
        QVERIFY(!IBPP::ClientLibrary::instance().isLoaded());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included at
// its end.
VD_TEST_MAIN(TestDatabaseHelpers)
#include "tst_databasehelpers.moc"
