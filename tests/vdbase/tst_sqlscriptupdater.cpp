// The update scripts of the program folder brought to a real database: the
// steps above its version run in order, a current database is left alone,
// and the first failing statement stops the run with its text while the
// version stays at the last step that ran to its end.

#include "VdSqlDatabase.h"
#include "VdSqlScriptUpdater.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kDatabase = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");

using Scripts = QList<QPair<QString, QString>>;   // file name, text

// Fills db_version with 6.3.27 and the given version, so the updater finds two rows and has to
// work with the higher one. For "6.4.1" the table holds 6.3.27 and 6.4.1. The primary key covers
// all three parts, so passing "6.3.27" would make the second insert fail.
bool makeDatabase(const QString& version)
{
    // The version needs three parts separated by dots, because v[0] to v[2] are read without a
    // check.
    const QStringList v = version.split(u'.');
    return VdTestDatabase::create(QString(), kDatabase, QStringLiteral("WIN1252"))
        && VdTestDatabase::run(QString(), kDatabase, QStringLiteral("WIN1252"), QStringLiteral(
               "create table db_version (vermajor integer not null, verminor integer not null, "
               "verbuild integer not null, installed timestamp default current_timestamp not null, "
               "constraint pk_db_version primary key (vermajor, verminor, verbuild));\n"
               "insert into db_version (vermajor, verminor, verbuild) values (6, 3, 27);\n"
               "insert into db_version (vermajor, verminor, verbuild) values (%1, %2, %3);\n"
               "create table customer (id integer not null primary key, name varchar(80));\n"
               "insert into customer values (1, 'Muster GmbH');\n").arg(v[0], v[1], v[2]));
}

// Void, because QVERIFY leaves the function with a bare return. An empty list still creates the
// folder, just with no file in it.
void writeScripts(const Scripts& scripts)
{
    const QString folder = VdSqlScriptUpdater::scriptFolder(kProgram);
    QVERIFY(WinFileSystem::createDirectory(folder));
    for (const auto& s : scripts)
        QVERIFY(WinFileSystem::writeFileAtomic(WinPath::join(folder, s.first), s.second.toUtf8()));
}

// Joins the values with commas, so a query for a single value gives that value bare and can be
// compared directly.
QString query(const QString& sql)
{
    return VdTestDatabase::values(QString(), kDatabase, QStringLiteral("WIN1252"), sql).join(u',');
}

QString databaseVersion()
{
    // The parts are integer columns and sort as numbers, so 6.4.10 would rank above 6.4.9, which a
    // sort of the joined text would reverse.
    return query(QStringLiteral("select vermajor || '.' || verminor || '.' || verbuild from db_version "
                                "order by vermajor desc, verminor desc, verbuild desc rows 1"));
}

// Counts as two statements, since the leading comment line is not one. The address set here is
// what update() reads back to see that the step really ran.
const QString kStep2 = QStringLiteral(
    "-- e-mail addresses\nALTER TABLE customer ADD email VARCHAR(120);\n"
    "UPDATE customer SET email = 'info@example.com' WHERE id = 1;\n");
// Also two statements, the table and the trigger. The trigger body has semicolons of its own, so
// SET TERM moves the terminator to ^ for it and back again; those two lines are directives and are
// not counted.
const QString kStep3 = QStringLiteral(
    "CREATE TABLE customer_note (id INTEGER NOT NULL PRIMARY KEY, note VARCHAR(200));\n"
    "SET TERM ^ ;\nCREATE TRIGGER customer_note_bi FOR customer_note BEFORE INSERT AS\n"
    "BEGIN\n  IF (NEW.note IS NULL) THEN NEW.note = '';\nEND^\nSET TERM ; ^\n");

} // namespace

class TestSqlScriptUpdater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void update_data()
    {
        QTest::addColumn<QString>("startVersion");
        QTest::addColumn<Scripts>("scripts");
        QTest::addColumn<QString>("outcome");      // current, finished, error
        QTest::addColumn<int>("statements");       // executed (currentExecuting)
        QTest::addColumn<QString>("endVersion");
        QTest::addColumn<QString>("error");        // part of the error text

        // A file name carries the order number before the dash and the version the step leads to
        // after it. From 6.4.1 both steps run, 2 + 2 = 4 statements; from 6.4.2 only the second
        // does.
        const Scripts two{{QStringLiteral("0001-6.4.2.sql"), kStep2}, {QStringLiteral("0002-6.4.3.sql"), kStep3}};
        QTest::newRow("two steps") << "6.4.1" << two << "finished" << 4 << "6.4.3" << QString();
        QTest::newRow("second step only") << "6.4.2" << two << "finished" << 2 << "6.4.3" << QString();
        QTest::newRow("already current") << "6.4.3" << two << "current" << 0 << "6.4.3" << QString();
        QTest::newRow("newer than the scripts") << "7.0.0" << two << "current" << 0 << "7.0.0" << QString();
        QTest::newRow("no script folder") << "6.4.1" << Scripts() << "current" << 0 << "6.4.1" << QString();
        // The failing statement is announced too: two from the first step, the CREATE TABLE and
        // the INSERT that fails make 4. The first step was complete, hence the end version 6.4.2.
        QTest::newRow("failing second step")
            << "6.4.1"
            << Scripts{{QStringLiteral("0001-6.4.2.sql"), kStep2},
                       {QStringLiteral("0002-6.4.3.sql"),
                        QStringLiteral("CREATE TABLE t1 (id INTEGER);\nINSERT INTO missing_table VALUES (1);\n")}}
            << "error" << 4 << "6.4.2" << "INSERT INTO missing_table VALUES (1)";
        // Sorted as text, "10-" would come before "9-" and the versions would fall from 6.4.3 to
        // 6.4.2. Compared as numbers, 9 runs first and the versions rise.
        QTest::newRow("numbers order the steps")
            << "6.4.1"
            << Scripts{{QStringLiteral("10-6.4.3.sql"), kStep3}, {QStringLiteral("9-6.4.2.sql"), kStep2}}
            << "finished" << 4 << "6.4.3" << QString();
        QTest::newRow("misnamed script")
            << "6.4.1" << Scripts{{QStringLiteral("update.sql"), kStep2}} << "error" << 0 << "6.4.1"
            << "update.sql";
        // Taken by number the versions go 6.4.3, then 6.4.2. This is refused while parsing, so not
        // even the valid first step is executed.
        QTest::newRow("version falls")
            << "6.4.1"
            << Scripts{{QStringLiteral("1-6.4.3.sql"), kStep3}, {QStringLiteral("2-6.4.2.sql"), kStep2}}
            << "error" << 0 << "6.4.1" << "2-6.4.2.sql";
        // The comment never closes and takes in the SELECT behind it. The error has to name the
        // file, as there is no statement to quote.
        QTest::newRow("unterminated comment")
            << "6.4.1" << Scripts{{QStringLiteral("1-6.4.2.sql"), QStringLiteral("/* open\nSELECT 1 FROM rdb$database;")}}
            << "error" << 0 << "6.4.1" << "1-6.4.2.sql";
    }

    void update()
    {
        QFETCH(QString, startVersion);
        QFETCH(Scripts, scripts);
        QFETCH(QString, outcome);
        QFETCH(int, statements);
        QFETCH(QString, endVersion);
        QFETCH(QString, error);

        VdTestSystemRoot root;
        QVERIFY2(makeDatabase(startVersion), qPrintable(VdTestDatabase::lastError()));
        writeScripts(scripts);
        QVERIFY(WinFileSystem::createDirectory(kProgram));

        VdSqlDatabase database(QString(), kDatabase, QStringLiteral("SYSDBA"), VdTestDatabase::password(),
                               QStringLiteral("WIN1252"));
        VdSqlScriptUpdater updater(kProgram, database);
        // The spies are connected before startParsing(), so no signal of the run can be missed.
        QSignalSpy current(&updater, &VdSqlScriptUpdater::databaseIsCurrent);
        QSignalSpy parsed(&updater, &VdSqlScriptUpdater::parseFinished);
        QSignalSpy failed(&updater, &VdSqlScriptUpdater::scriptFileError);
        QSignalSpy executing(&updater, &VdSqlScriptUpdater::currentExecuting);
        QSignalSpy files(&updater, &VdSqlScriptUpdater::currentFileExecuted);
        QSignalSpy finished(&updater, &VdSqlScriptUpdater::executeFinished);

        // The signals come from the event loop, never from inside the call.
        QVERIFY(updater.startParsing());
        QCOMPARE(current.size() + parsed.size() + failed.size(), 0);
        // Spins the event loop until one of the three possible results of parsing has arrived; a
        // sum of 1 also means that no two of them came together.
        QTRY_COMPARE(current.size() + parsed.size() + failed.size(), 1);
        // Rows that are current or fail while parsing skip this block, and their statement count
        // stays 0.
        if (parsed.size() == 1) {
            // The only error row that parses is the failing second step, and its scripts hold four
            // statements. A new row that fails while executing needs the same number, or this line
            // has to change.
            QCOMPARE(updater.updateStatementCount(), outcome == QLatin1String("error") ? 4 : statements);
            database.openWaiting();
            QVERIFY(updater.startExecuting());
            QCOMPARE(executing.size(), 0);
            QTRY_COMPARE(finished.size() + failed.size(), 1);
            database.closeWaiting();
        }

        QCOMPARE(current.size(), outcome == QLatin1String("current") ? 1 : 0);
        if (!current.isEmpty())
            QCOMPARE(current.first().first().toString(), endVersion);
        QCOMPARE(finished.size(), outcome == QLatin1String("finished") ? 1 : 0);
        QCOMPARE(failed.size(), outcome == QLatin1String("error") ? 1 : 0);
        if (!failed.isEmpty()) {
            const QString text = failed.first().first().toString();
            QVERIFY2(text.contains(error), qPrintable(text));
        }
        QCOMPARE(executing.size(), statements);
        QCOMPARE(databaseVersion(), endVersion);
        if (outcome == QLatin1String("finished")) {
            // Each step in the table holds two statements, so 4 executed statements mean two files
            // and 2 mean one.
            QCOMPARE(files.size(), statements == 4 ? 2 : 1);
            // The email column exists only if the first step ran here. A database that starts at
            // 6.4.2 is built by makeDatabase() without it, and the query would fail.
            if (statements == 4)
                QCOMPARE(query(QStringLiteral("select email from customer where id = 1")),
                         QStringLiteral("info@example.com"));
            // Firebird stores unquoted identifiers in upper case, so the trigger created as
            // customer_note_bi is looked up in capitals.
            QCOMPARE(query(QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = 'CUSTOMER_NOTE_BI'")),
                     QStringLiteral("1"));
        }
    }

    // The two steps shipped in the sample payload lead its database from
    // 6.4.1 to 6.4.3.
    void payloadScripts()
    {
        VdTestSystemRoot root;
        const QString payload = QStringLiteral(VD_TEST_BINARY_DIR "/payload");
        // QFile::copy() does not create missing folders, so the target folder has to exist first.
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(kDatabase)));
        QVERIFY(QFile::copy(payload + QStringLiteral("/Database/Data/Data1.fdb"), WinPath::toHost(kDatabase)));
        // QFile::copy() takes over the permissions of the source; a copy of a read-only payload
        // file could not be updated.
        QFile::setPermissions(WinPath::toHost(kDatabase), QFile::ReadOwner | QFile::WriteOwner);
        const QString program = WinPath::toWindows(payload + QStringLiteral("/Program"));
        QCOMPARE(databaseVersion(), QStringLiteral("6.4.1"));

        VdSqlDatabase database(QString(), kDatabase, QStringLiteral("SYSDBA"), VdTestDatabase::password(),
                               QStringLiteral("WIN1252"));
        VdSqlScriptUpdater updater(program, database);
        QSignalSpy parsed(&updater, &VdSqlScriptUpdater::parseFinished);
        QSignalSpy failed(&updater, &VdSqlScriptUpdater::scriptFileError);
        QSignalSpy finished(&updater, &VdSqlScriptUpdater::executeFinished);
        updater.startParsing();
        QTRY_COMPARE(parsed.size() + failed.size(), 1);
        // The message may be evaluated even when the check passes, so first() must not be reached
        // on an empty list.
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().first().toString()));
        QCOMPARE(updater.targetVersion(), QStringLiteral("6.4.3"));
        // No openWaiting() goes before this call, unlike in update(); the outcome expected is the
        // same.
        updater.startExecuting();
        QTRY_COMPARE(finished.size() + failed.size(), 1);
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().first().toString()));
        database.closeWaiting();
        QCOMPARE(databaseVersion(), QStringLiteral("6.4.3"));
    }
};

VD_TEST_MAIN(TestSqlScriptUpdater)
#include "tst_sqlscriptupdater.moc"
