// Backup and restore of an installation's databases through Firebird's
// service manager, on real databases: of the embedded engine and, when the
// test server runs, over the server.

#include "IbppException.h"
#include "IbppService.h"
#include "VdBackup.h"
#include "VdBackupHelper.h"
#include "VdBackupWorker.h"
#include "VdPathException.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Both databases share one folder and both backups another, so one listing of either folder shows
// all that a run left there, temporary files included.
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kFiles = QStringLiteral("C:\\Suite\\Database\\Data\\Files.fdb");
const QString kMainBackup = QStringLiteral("C:\\Backup\\Data1.fbk");
const QString kFilesBackup = QStringLiteral("C:\\Backup\\Files.fbk");
const QString kUtf8 = QStringLiteral("UTF8");

// Since id is the primary key, the query gives at most one name and the join only turns the list
// into a string.
QString customerName(const QString& server, const QString& db)
{
    return VdTestDatabase::values(server, db, kUtf8, QStringLiteral("select name from customer where id = 1"))
        .join(u',');
}

} // namespace

// Most tests build real databases, run a worker or the widget on them, and then judge by two
// things: the customer name read back from the main database and the exact list of files in a
// folder. The name tells whether a restore took effect, the list whether files were added, lost or
// left over. The VdTestSystemRoot has to be made before the first file, because the C: paths are
// used inside it.
class TestBackup : public QObject
{
    Q_OBJECT

private:
    // The main database with `rows` customers and the files database.
    static void makeDatabases(const QString& server, int rows = 10)
    {
        // The backup folder must exist before a run; the widget refuses a destination whose folder
        // is missing.
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(kMainBackup)));
        QVERIFY2(VdTestDatabase::create(server, kMain) && VdTestDatabase::create(server, kFiles),
                 qPrintable(VdTestDatabase::lastError()));
        // Row 1 carries the name the tests look for, and the loop fills ids 2 up to `rows`: with
        // the default of 10 it adds nine rows. Each filler name is 70 times x plus the id, so id
        // 20000 gives 75 characters and still fits varchar(80). The terminator is switched to ^
        // because the block itself contains semicolons.
        QVERIFY2(VdTestDatabase::run(server, kMain, kUtf8, QStringLiteral(
            "create table customer(id int not null primary key, name varchar(80));\n"
            "insert into customer values (1, 'Muster GmbH');\n"
            "set term ^;\n"
            "execute block as declare i int = 2; begin while (i <= %1) do begin "
            "insert into customer values (:i, lpad('', 70, 'x') || :i); i = i + 1; end end^\n"
            "set term ;^\n").arg(rows)), qPrintable(VdTestDatabase::lastError()));
        // The single value 7 is what the round trip test expects back from the files database.
        QVERIFY2(VdTestDatabase::run(server, kFiles, kUtf8,
                                     QStringLiteral("create table document(id int);\ninsert into document values (7);\n")),
                 qPrintable(VdTestDatabase::lastError()));
    }

    // Makes the live database differ from its backup. Afterwards 'Muster GmbH' means that a
    // restore replaced the database, and 'changed' that it was left alone.
    static void changeCustomer(const QString& server)
    {
        QVERIFY2(VdTestDatabase::run(server, kMain, kUtf8,
                                     QStringLiteral("update customer set name = 'changed' where id = 1;")),
                 qPrintable(VdTestDatabase::lastError()));
        // Read back at once, so that a later 'changed' is known to come from this update.
        QCOMPARE(customerName(server, kMain), QStringLiteral("changed"));
    }

    // An empty name selects the embedded engine, so `server` is cleared first and filled only for
    // the kind "server".
    static void useServer(const QString& kind, QString& server)
    {
        server.clear();
        if (kind == QLatin1String("server")) {
            server = VdTestDatabase::server();
            if (server.isEmpty())
                QSKIP("no Firebird test server runs (scripts/firebird-server.sh start)");
        }
    }

    // The column holds the kind and not the server's name, which useServer asks for when the row
    // runs.
    static void addServerRows()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("embedded") << "embedded";
        QTest::newRow("server") << "server";
    }

    // The database path goes first and the backup path second in both modes; the mode alone gives
    // the direction. The widget differs: there source and destination are swapped for a restore.
    static std::unique_ptr<VdBackupWorker> worker(VdBackupMode mode, const QString& server, bool both = true)
    {
        auto w = std::make_unique<VdBackupWorker>(mode, server, true);
        w->setDataDbInformation(kMain, kMainBackup);
        if (both)
            w->setFilesDbInformation(kFiles, kFilesBackup);
        w->setLoginData(QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("NONE"));
        return w;
    }

    // Runs the worker on this thread; returns the failure text (empty: success).
    static QString run(VdBackupWorker& worker)
    {
        // Both spies have to be connected before execute, because the signals come while it runs.
        QSignalSpy finished(&worker, &VdBackupWorker::finished);
        QSignalSpy failed(&worker, &VdBackupWorker::failed);
        worker.execute();
        // A run must end in one signal, either finished or failed. None at all, two of a kind or
        // one of each would add up to 0 or 2 and is reported as a failure of its own.
        if (finished.size() + failed.size() != 1)
            return QStringLiteral("not exactly one result signal");
        // The first argument of finished is a result code, and 0 means success.
        if (!finished.isEmpty() && finished.first().first().toInt() != 0)
            return QStringLiteral("finished with a result other than 0");
        return failed.isEmpty() ? QString() : failed.first().first().toString();
    }

    // Takes the path of a file and lists the folder around it. Callers compare the whole list, in
    // order, so one leftover temporary file is enough to fail a test.
    static QStringList folder(const QString& path)
    {
        return WinFileSystem::entries(WinPath::parent(path));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The dialog service is one
    // shared instance, so messages kept from one test would otherwise show up in the next.
    void init() { VdDialogService::instance().clear(); }

    void makeBackupFileName_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "D:\\Db\\Data\\Data1.fdb" << "" << "D:\\Db\\Data\\Data1.fbk";
        QTest::newRow("suffix") << "D:\\Db\\Data\\Data1.fdb" << "utf8" << "D:\\Db\\Data\\Data1_utf8.fbk";
        // The only dot belongs to the folder. Cutting at the last dot of the whole path would give
        // D:\Db.fbk, so the extension may be looked for only behind the last backslash.
        QTest::newRow("dot in folder") << "D:\\Db.1\\Files" << "" << "D:\\Db.1\\Files.fbk";
        QTest::newRow("empty") << "" << "" << "";
        // A path that ends in a backslash has no file name to build on, and the result is empty
        // instead of a bare ".fbk" in that folder.
        QTest::newRow("folder only") << "D:\\Db\\" << "" << "";
    }

    void makeBackupFileName()
    {
        QFETCH(QString, database);
        QFETCH(QString, suffix);
        QFETCH(QString, expected);
        QCOMPARE(VdBackupHelper::makeBackupFileName(database, suffix), expected);
    }

    void backupThenRestoreBringsTheRowBack_data() { addServerRows(); }

    // Back up, change the customer, restore: only a restore that really replaced the main database
    // brings the old name back. The same steps run on the embedded engine and over the server.
    void backupThenRestoreBringsTheRowBack()
    {
        QFETCH(QString, kind);
        QString server;
        useServer(kind, server);
        VdTestSystemRoot root;
        makeDatabases(server);

        auto backup = worker(VdBackupModeBackup, server);
        // Attached before the run, since the log lines are emitted during execute.
        QSignalSpy lines(backup.get(), &VdBackupWorker::logMessage);
        QCOMPARE(run(*backup), QString());
        QCOMPARE(folder(kMainBackup), (QStringList{QStringLiteral("Data1.fbk"), QStringLiteral("Files.fbk")}));
        // Only a lower bound is checked, because the number of steps reported depends on the
        // engine.
        QVERIFY2(lines.size() > 10, "the engine's steps are reported");

        changeCustomer(server);
        auto restore = worker(VdBackupModeRestore, server);
        QCOMPARE(run(*restore), QString());
        QCOMPARE(customerName(server, kMain), QStringLiteral("Muster GmbH"));
        QCOMPARE(VdTestDatabase::values(server, kFiles, kUtf8, QStringLiteral("select id from document")),
                 QStringList{QStringLiteral("7")});
        // Exactly the two databases remain, so neither a temporary file of the restore nor a copy
        // of the replaced database stays behind.
        QCOMPARE(folder(kMain), (QStringList{QStringLiteral("Data1.fdb"), QStringLiteral("Files.fdb")}));
        // The restored database is in normal use again.
        QCOMPARE(VdTestDatabase::values(server, kMain, kUtf8, QStringLiteral("select mon$shutdown_mode from mon$database")),
                 QStringList{QStringLiteral("0")});
    }

    void damagedBackupLeavesTheDatabase_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("kind");
        // The engine asks for the next volume of a backup cut short on its
        // terminal; the server has none, while the embedded engine of a test
        // run from a terminal would wait there.
        QTest::newRow("cut short") << "cut" << "server";
        QTest::newRow("not a backup") << "garbage" << "embedded";
    }

    void damagedBackupLeavesTheDatabase()
    {
        QFETCH(QString, damage);
        QFETCH(QString, kind);
        QString server;
        useServer(kind, server);
        VdTestSystemRoot root;
        // With 20000 rows the customer table makes up the bulk of the backup, so the half kept by
        // the "cut" row starts like a proper backup and breaks off later.
        makeDatabases(server, 20000);
        // The temporary worker lives until this statement ends, so it is gone before the backup
        // file is read and overwritten below.
        QCOMPARE(run(*worker(VdBackupModeBackup, server)), QString());
        changeCustomer(server);

        QByteArray data;
        QVERIFY(WinFileSystem::readFile(kMainBackup, data));
        // Only the main backup is damaged: "cut" keeps its first half, "garbage" replaces it with
        // 4096 times x. The files backup stays good, which is what makes the both-or-neither check
        // at the end meaningful.
        data = damage == QLatin1String("cut") ? data.left(data.size() / 2) : QByteArray(4096, 'x');
        QVERIFY(WinFileSystem::writeFileAtomic(kMainBackup, data));

        const QString error = run(*worker(VdBackupModeRestore, server));
        // The wording comes from the engine and differs between the two kinds of damage, so the
        // test asks only for some text.
        QVERIFY(!error.isEmpty());
        QCOMPARE(customerName(server, kMain), QStringLiteral("changed"));
        // The files database was restored to its new file but not put in
        // place either: both or neither.
        QCOMPARE(folder(kMain), (QStringList{QStringLiteral("Data1.fdb"), QStringLiteral("Files.fdb")}));
    }

    void cancelLeavesNoBackup_data() { addServerRows(); }

    void cancelLeavesNoBackup()
    {
        QFETCH(QString, kind);
        QString server;
        useServer(kind, server);
        VdTestSystemRoot root;
        makeDatabases(server, 20000);
        // A backup of an earlier run stays as it was.
        QVERIFY(WinFileSystem::writeFileAtomic(kFilesBackup, "earlier backup"));

        // Every log line calls cancel, the first one while the backup is still running. The direct
        // connection makes the call from inside the emit; a queued one would wait for an event
        // loop, which run() does not turn. If more lines follow, cancel is simply called again.
        auto backup = worker(VdBackupModeBackup, server);
        connect(backup.get(), &VdBackupWorker::logMessage, backup.get(), &VdBackupWorker::cancel,
                Qt::DirectConnection);
        QCOMPARE(run(*backup), QStringLiteral("The backup was cancelled."));
        // Files.fbk was there before the run. Data1.fbk must not appear, and no temporary file may
        // stay.
        QCOMPARE(folder(kMainBackup), QStringList{QStringLiteral("Files.fbk")});
        QByteArray data;
        QVERIFY(WinFileSystem::readFile(kFilesBackup, data));
        QCOMPARE(data, QByteArray("earlier backup"));
    }

    // The main database can be backed up, the files database is gone. The new main backup must
    // then not replace the earlier one, so finished files may be put in place only after both
    // backups have succeeded.
    void failedSecondBackupKeepsTheFirst()
    {
        VdTestSystemRoot root;
        makeDatabases(QString());
        QVERIFY(WinFileSystem::writeFileAtomic(kMainBackup, "earlier backup"));
        QVERIFY(WinFileSystem::removeFile(kFiles));

        const QString error = run(*worker(VdBackupModeBackup, QString()));
        // The message has to name the database that failed, since a run covers two of them.
        QVERIFY2(error.contains(kFiles), qPrintable(error));
        QByteArray data;
        QVERIFY(WinFileSystem::readFile(kMainBackup, data));
        QCOMPARE(data, QByteArray("earlier backup"));
        // The list also shows that no Files.fbk and no temporary file of the main backup was left.
        QCOMPARE(folder(kMainBackup), QStringList{QStringLiteral("Data1.fbk")});
    }

    void databaseProperties_data() { addServerRows(); }

    // Sets forced writes and page buffers through the service manager and reads them back over a
    // database connection, so the check does not rely on what the service itself reports.
    void databaseProperties()
    {
        QFETCH(QString, kind);
        QString server;
        useServer(kind, server);
        VdTestSystemRoot root;
        makeDatabases(server);
        // Joins both properties into one string, forced writes first: off with 3000 buffers reads
        // "0,3000".
        const QString select = QStringLiteral("select mon$forced_writes || ',' || mon$page_buffers from mon$database");
        try {
            IBPP::Service service = IBPP::ServiceFactory(server, QStringLiteral("SYSDBA"), VdTestDatabase::password());
            service->Connect();
            service->SetSyncWrite(kMain, false);
            service->SetPageBuffers(kMain, 3000);
            service->Disconnect();
            QCOMPARE(VdTestDatabase::values(server, kMain, kUtf8, select), QStringList{QStringLiteral("0,3000")});
            // The second round sets the opposite flag and another buffer count. A setter without
            // effect would fail in at least one round, whatever the values were at the start.
            service->Connect();
            service->SetSyncWrite(kMain, true);
            service->SetPageBuffers(kMain, 20000);
            service->Disconnect();
        } catch (const IBPP::Exception& e) {
            QFAIL(e.what());
        }
        QCOMPARE(VdTestDatabase::values(server, kMain, kUtf8, select), QStringList{QStringLiteral("1,20000")});
    }

    // The mode is cast to VdBackupMode: the rows with 0 back up, the last one with 1 restores.
    // Empty strings leave a source or destination unset.
    void widgetRefusesUnusablePaths_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("paths");     // source 0, destination 0, source 1, destination 1
        QTest::addColumn<QString>("message");       // part of the exception's text
        QTest::newRow("nothing given") << 0 << QStringList{"", "", "", ""} << "Please enter the databases";
        QTest::newRow("destination missing") << 0 << QStringList{kMain, "", "", ""} << "the source and the destination";
        QTest::newRow("relative path") << 0 << QStringList{kMain, "Data1.fbk", "", ""} << "not a complete path";
        QTest::newRow("database missing")
            << 0 << QStringList{QStringLiteral("C:\\Nowhere\\Data1.fdb"), kMainBackup, "", ""} << "does not exist";
        QTest::newRow("backup folder missing")
            << 0 << QStringList{kMain, QStringLiteral("C:\\Nowhere\\Data1.fbk"), "", ""} << "C:\\Nowhere";
        QTest::newRow("backup over the database") << 0 << QStringList{kMain, kMain, "", ""} << "over itself";
        // Each pair is acceptable by itself; only comparing the destinations of both databases
        // finds the clash.
        QTest::newRow("both into one file")
            << 0 << QStringList{kMain, kMainBackup, kFiles, kMainBackup} << "same file";
        // The test never writes kMainBackup, so this source is missing although its folder exists.
        QTest::newRow("restore without backup file") << 1 << QStringList{kMainBackup, kMain, "", ""} << "does not exist";
    }

    void widgetRefusesUnusablePaths()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, paths);
        QFETCH(QString, message);
        VdTestSystemRoot root;
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(kMainBackup)));
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(kMain)));
        // The refusals come from looking at the paths, so files that merely exist are enough and
        // no engine is needed.
        QVERIFY(WinFileSystem::writeFileAtomic(kMain, "database"));
        QVERIFY(WinFileSystem::writeFileAtomic(kFiles, "database"));

        VdBackup widget(nullptr, true, true);
        // Type 0 takes paths[0] and paths[1], type 1 takes paths[2] and paths[3], as listed in the
        // column's comment.
        for (int type = 0; type < 2; ++type) {
            widget.setSource(paths[2 * type], VdDatabaseType(type));
            widget.setDestination(paths[2 * type + 1], VdDatabaseType(type));
        }
        QSignalSpy finished(&widget, &VdBackup::operationFinished);
        QSignalSpy cancelled(&widget, &VdBackup::operationCancelled);
        try {
            // A refusal arrives as an exception and not as a false result; reaching the next line
            // means the paths were taken.
            widget.start(VdBackupMode(mode));
            QFAIL("the paths were accepted");
        } catch (const VdPathException& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QVERIFY(!widget.isRunning());
        // Gives a signal that was queued by mistake time to arrive before the spies are counted.
        QTest::qWait(50);
        QCOMPARE(finished.size() + cancelled.size(), 0);
    }

    // Runs a backup to its end and then a cancelled restore on the same widget. The two spies stay
    // connected throughout, so their counts add up over both operations.
    void widgetReportsOncePerOperation()
    {
        VdTestSystemRoot root;
        makeDatabases(QString());
        VdBackup widget(nullptr, true, true);
        widget.setMode(VdBackupModeBackup);
        widget.setSource(kMain, VdDatabaseTypeMain);
        widget.setDestination(kMainBackup, VdDatabaseTypeMain);
        widget.setSource(kFiles, VdDatabaseTypeFiles);
        widget.setDestination(kFilesBackup, VdDatabaseTypeFiles);
        widget.setLoginData(QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("NONE"));
        QSignalSpy finished(&widget, &VdBackup::operationFinished);
        QSignalSpy cancelled(&widget, &VdBackup::operationCancelled);

        QVERIFY(widget.start(VdBackupModeBackup));
        QVERIFY(widget.isRunning());
        QVERIFY(widget.sourceEdit(VdDatabaseTypeMain)->isReadOnly());
        // A second start during a run is turned down with false. It must not cause a signal of its
        // own either, which the counts below would show.
        QVERIFY(!widget.start(VdBackupModeBackup));
        // Waits with the event loop turning until either signal has come. Using the sum ends the
        // wait on a cancellation too, and the extra 100 ms afterwards would let a surplus signal
        // show.
        QTRY_COMPARE(finished.size() + cancelled.size(), 1);
        QTest::qWait(100);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(widget.progressText().contains(QLatin1String("gbak:")));
        QVERIFY(!widget.sourceEdit(VdDatabaseTypeMain)->isReadOnly());
        QCOMPARE(folder(kMainBackup), (QStringList{QStringLiteral("Data1.fbk"), QStringLiteral("Files.fbk")}));

        // Cancelled by the user: one operationCancelled and nothing else.
        changeCustomer(QString());
        // For the restore the backups become the sources and the databases the destinations.
        widget.setMode(VdBackupModeRestore);
        widget.setSource(kMainBackup, VdDatabaseTypeMain);
        widget.setDestination(kMain, VdDatabaseTypeMain);
        widget.setSource(kFilesBackup, VdDatabaseTypeFiles);
        widget.setDestination(kFiles, VdDatabaseTypeFiles);
        QVERIFY(widget.start(VdBackupModeRestore));
        QVERIFY(widget.cancelButton()->isEnabled());
        widget.cancelButton()->click();
        // One finished from the backup and one cancelled from the restore make 2.
        QTRY_COMPARE(finished.size() + cancelled.size(), 2);
        QTest::qWait(100);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first().first().toString(), QStringLiteral("The restore was cancelled."));
        QCOMPARE(customerName(QString(), kMain), QStringLiteral("changed"));
        QCOMPARE(folder(kMain), (QStringList{QStringLiteral("Data1.fdb"), QStringLiteral("Files.fdb")}));
    }

    // A widget that goes while its operation runs ends it and waits for it.
    void widgetDeletedWhileRunning()
    {
        VdTestSystemRoot root;
        // The many rows keep the backup busy long enough for the widget to be destroyed in the
        // middle of it.
        makeDatabases(QString(), 20000);
        {
            // The inner block ends the widget's life before the checks. Its destructor waits for
            // the operation, so the files can be examined right away.
            VdBackup widget(nullptr, false, false);
            widget.setSource(kMain, VdDatabaseTypeMain);
            widget.setDestination(kMainBackup, VdDatabaseTypeMain);
            QVERIFY(widget.start(VdBackupModeBackup));
        }
        QVERIFY(!WinFileSystem::exists(kMainBackup));
        QVERIFY(!WinFileSystem::exists(VdBackupWorker::temporaryFileName(kMainBackup)));
    }
};

// The Q_OBJECT class is defined in a source file, so moc's output has to be included here, after
// the class.
VD_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
