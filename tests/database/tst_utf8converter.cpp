// The conversion of a previous-version database (WIN1252) to UTF-8 on the
// test server: the check, the refusals, the conversion with every value and
// every object back, and a second run.

#include "VdDatabaseTestCase.h"
#include "VdLegacyDatabase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdUTF8DatabaseConverter.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinSystem.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Drives VdUTF8DatabaseConverter directly, first where no database is involved (PATH, database
// kind, adding results, missing settings), then against legacy databases on the test server. The
// server tests take a snapshot, set up a converter, attach signal spies, run the check or the
// conversion and compare with the snapshot. The spies must be attached before the call, because
// failure and completion are reported by signals during it. A check has to leave objects and
// values as they were; a conversion has to bring both back with the text columns in UTF8.
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kFiles = QStringLiteral("C:\\Suite\\Database\\Data\\Files.fdb");

QString errorLog()
{
    // The file name comes from the converter, so the tests follow it if the name changes.
    return WinPath::join(WinSystem::specialFolder(16), VdUTF8DatabaseConverter::errorLogFileName());
}

QByteArray readErrorLog()
{
    QByteArray data;
    WinFileSystem::readFile(errorLog(), data);
    return data;
}

// Sets the connection only. Mode and database list stay with the caller, because checkDatabase()
// takes its path as an argument while execute() works on what addDatabase() was given.
void prepare(VdUTF8DatabaseConverter& converter, const QString& server)
{
    converter.setServer(server);
    converter.setPassword(VdTestDatabase::password());
}

// Sorting by RDB$FIELD_POSITION makes the list itself the column order. The trim drops the blank
// padding of the system table's names, and the table has to be given as stored, in upper case like
// ADRESSEN, since the comparison is case-sensitive.
QStringList fieldOrder(const QString& server, const QString& path, const QString& table)
{
    return VdTestDatabase::values(server, path, QStringLiteral("UTF8"),
                                  QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                                 "where RDB$RELATION_NAME = '%1' order by RDB$FIELD_POSITION")
                                      .arg(table));
}

} // namespace

class TestUTF8DatabaseConverter : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    // The Firebird folder's "bin" is PATH while the converter lives; then
    // PATH is what it was before, or absent again.
    void pathIsGivenBack_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("a PATH before") << "C:\\Windows";
        QTest::newRow("no PATH before") << "";
    }

    void pathIsGivenBack()
    {
        QFETCH(QString, before);
        const QString path = QStringLiteral("PATH");
        // An empty cell stands for an absent variable, so PATH is removed here instead of being
        // set to an empty text.
        if (before.isEmpty())
            WinEnvironment::remove(path);
        else
            WinEnvironment::setValue(path, before);
        {
            // The inner block ends the converter's life, so its destructor has run before PATH is
            // compared below.
            VdUTF8DatabaseConverter converter(QStringLiteral("C:\\Firebird_2_5"));
            QCOMPARE(WinEnvironment::value(path), QStringLiteral("C:\\Firebird_2_5\\bin"));
        }
        // An absent PATH also reads as an empty value, so the value alone would not show whether
        // the variable is really gone. For the second row contains() must be false.
        QCOMPARE(WinEnvironment::contains(path), !before.isEmpty());
        QCOMPARE(WinEnvironment::value(path), before);
        {
            // Without a Firebird folder, as the other tests construct it, the converter must also
            // leave PATH as it found it.
            VdUTF8DatabaseConverter converter(QString{});
        }
        QCOMPARE(WinEnvironment::value(path), before);
    }

    // The rows tie the kind to the file name, regardless of case: Data1.fdb gives 1, FILES.FDB
    // gives 2, and a name that is neither, such as Demo.fdb, gives 3.
    void databaseKind_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("main") << "C:\\Data\\Data1.fdb" << 1;
        QTest::newRow("documents, other case") << "C:\\Data\\FILES.FDB" << 2;
        QTest::newRow("other") << "C:\\Data\\Demo.fdb" << 3;
    }

    void databaseKind()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(VdUTF8DatabaseConverter::databaseKind(path), kind);
    }

    void resultsAddUp()
    {
        VdConditionReviewResult a;
        a.convertCount = 10;
        a.estimatedMinutes = 3;
        VdConditionReviewResult b;
        b.convertCount = 5;
        b.estimatedMinutes = 4;
        // Only the right-hand side has data, so the flag has to be carried over into the sum,
        // while counts and minutes are added: 10 + 5 = 15 and 3 + 4 = 7.
        b.hasData = true;
        a += b;
        QCOMPARE(a.convertCount, 15);
        QCOMPARE(a.estimatedMinutes, 7);
        QVERIFY(a.hasData);
    }

    void executeWithoutServerFails_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("database");
        QTest::newRow("no server") << "" << kMain;
        QTest::newRow("no database") << "localhost" << "";
    }

    void executeWithoutServerFails()
    {
        QFETCH(QString, server);
        QFETCH(QString, database);
        VdUTF8DatabaseConverter converter(QString{});
        converter.setServer(server);
        // For the "no database" row nothing is added at all, so the converter's list stays empty
        // instead of holding an empty path.
        if (!database.isEmpty())
            converter.addDatabase(database);
        QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
        QSignalSpy finished(&converter, &VdUTF8DatabaseConverter::convertFinished);
        converter.execute();
        // Either missing setting ends the run with the same single message, and a run that failed
        // must not announce a finished conversion as well.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("The database or server information is not set."));
        QCOMPARE(finished.count(), 0);
    }

    void smallPageSizeIsRefusedUntouched()
    {
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdLegacyDatabase::create(server, kMain, 8192), qPrintable(VdTestDatabase::lastError()));
        const QStringList before = VdLegacyDatabase::objects(server, kMain);
        VdUTF8DatabaseConverter converter(QString{});
        prepare(converter, server);
        QSignalSpy pageSize(&converter, &VdUTF8DatabaseConverter::pageSizeCheckFailed);
        QSignalSpy checked(&converter, &VdUTF8DatabaseConverter::checkFinished);
        const VdConditionReviewResult result = converter.checkDatabase(kMain);
        // This refusal has a signal of its own, and checkFinished must stay silent. The result
        // still names the database, but hasData is false, so its counts are not to be used.
        QCOMPARE(pageSize.count(), 1);
        QVERIFY(pageSize.at(0).at(0).toString().contains(QStringLiteral("PageSize condition error")));
        QVERIFY(pageSize.at(0).at(0).toString().contains(kMain));
        QCOMPARE(checked.count(), 0);
        QVERIFY(!result.hasData);
        QCOMPARE(result.database, kMain);
        // The refusal must not leave any helper objects of the check in the database.
        QCOMPARE(VdLegacyDatabase::objects(server, kMain), before);
    }

    void checkCountsAndLeavesNothing()
    {
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdLegacyDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
        // Two snapshots, because they catch different traces: the object list shows something left
        // behind or dropped, the dump shows a changed value.
        const QStringList before = VdLegacyDatabase::objects(server, kMain);
        const QStringList data = VdLegacyDatabase::dump(server, kMain);
        VdUTF8DatabaseConverter converter(QString{});
        prepare(converter, server);
        QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
        QSignalSpy checked(&converter, &VdUTF8DatabaseConverter::checkFinished);
        const VdConditionReviewResult result = converter.checkDatabase(kMain);
        // QVERIFY2 may evaluate its message even when the condition holds, so at(0) is read only
        // if the spy has an entry.
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(checked.count(), 1);
        QVERIFY(result.hasData);
        // Non-empty text values of the fixture (CHAR, VARCHAR and text blobs).
        QCOMPARE(result.convertCount, 25);
        // The estimate has no fixed value to compare with, and 0 minutes is a valid answer for a
        // small database.
        QVERIFY(result.estimatedMinutes >= 0);
        QCOMPARE(VdLegacyDatabase::objects(server, kMain), before);
        QCOMPARE(VdLegacyDatabase::dump(server, kMain), data);
        // The log belongs to a refused check, so a check that passes must not create it.
        QVERIFY(!WinFileSystem::exists(errorLog()));
    }

    void refusedCheckWritesReportAndTouchesNothing()
    {
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdLegacyDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
        QVERIFY2(VdLegacyDatabase::addRefusedRow(server, kMain), qPrintable(VdTestDatabase::lastError()));
        const QStringList before = VdLegacyDatabase::objects(server, kMain);
        const QStringList data = VdLegacyDatabase::dump(server, kMain);
        // Two runs, each with a new converter, show that the report is appended and not
        // overwritten: one START and one ENDE marker after the first run, two of each after the
        // second.
        for (int run = 1; run <= 2; ++run) {
            VdUTF8DatabaseConverter converter(QString{});
            prepare(converter, server);
            QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
            const VdConditionReviewResult result = converter.checkDatabase(kMain);
            QCOMPARE(failed.count(), 1);
            QVERIFY(failed.at(0).at(0).toString().startsWith(QStringLiteral("The upgrade can not be performed!")));
            QVERIFY(!result.hasData);
            const QByteArray log = readErrorLog();
            QCOMPARE(log.count("---------------------------- START"), run);
            QCOMPARE(log.count("-------------------------- ENDE"), run);
            QVERIFY(log.contains("LOG_EMAIL"));
            // prepare() handed the password to the converter, and the log stays on disk, so the
            // password must not turn up in it.
            QVERIFY(!log.contains(VdTestDatabase::password().toUtf8()));
        }
        // Compared after both runs, so neither refusal may have left an object or changed a value.
        QCOMPARE(VdLegacyDatabase::objects(server, kMain), before);
        QCOMPARE(VdLegacyDatabase::dump(server, kMain), data);
    }

    void conversionKeepsEveryValueAndObject_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("main database") << kMain;
        QTest::newRow("documents database") << kFiles;
    }

    void conversionKeepsEveryValueAndObject()
    {
        QFETCH(QString, path);
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdLegacyDatabase::create(server, path), qPrintable(VdTestDatabase::lastError()));
        const QStringList data = VdLegacyDatabase::dump(server, path);
        const QStringList before = VdLegacyDatabase::objects(server, path);
        // The column order gets its own snapshot, since a column that is created anew would
        // otherwise move to the end of its table.
        const QStringList order = fieldOrder(server, path, QStringLiteral("ADRESSEN"));
        // Guards the premise of the test: without a WIN1252 column at the start, the UTF8 check
        // after the run would prove nothing.
        QVERIFY(!VdLegacyDatabase::textColumnCharacterSets(server, path).filter(QStringLiteral("=WIN1252")).isEmpty());

        // The first run converts, the second meets a database that is already in UTF8 and must
        // still finish without a failure. Both are compared with the snapshots from before the
        // first run, so text encoded twice would show up in the dump.
        for (int run = 1; run <= 2; ++run) {
            VdUTF8DatabaseConverter converter(QString{});
            prepare(converter, server);
            // execute() takes neither a mode nor a path, so both have to be set before it is
            // called.
            converter.setMode(VdUTF8DatabaseConverter::ConvertMode);
            converter.addDatabase(path);
            QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
            QSignalSpy finished(&converter, &VdUTF8DatabaseConverter::convertFinished);
            converter.execute();
            QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
            QCOMPARE(finished.count(), 1);

            QCOMPARE(VdLegacyDatabase::dump(server, path), data);
            QCOMPARE(VdLegacyDatabase::objects(server, path), before);
            QCOMPARE(fieldOrder(server, path, QStringLiteral("ADRESSEN")), order);
            for (const QString& column : VdLegacyDatabase::textColumnCharacterSets(server, path))
                QVERIFY2(column.endsWith(QStringLiteral("=UTF8")), qPrintable(column));
        }

        // The triggers fire, the procedure and the views answer, the
        // constraints hold.
        QVERIFY2(VdTestDatabase::run(server, path, QStringLiteral("UTF8"),
                                     QStringLiteral("update ADRESSEN set NAME = 'Ärger €' where ID = 1;"
                                                    "insert into ADRESSEN (NAME, KUERZEL) values ('Neu ß', 'NEU');")),
                 qPrintable(VdTestDatabase::lastError()));
        // The update above wrote only NAME, so this text has to come from the trigger. It also
        // shows that the umlaut in the trigger's own text and the euro sign in the new value came
        // through.
        QCOMPARE(VdTestDatabase::values(server, path, QStringLiteral("UTF8"),
                                        QStringLiteral("select GEAENDERT from ADRESSEN where ID = 1")),
                 QStringList{QStringLiteral("geändert: Ärger €")});
        // The insert above gave no ID, so a value that is not null must have been filled in by the
        // database.
        QCOMPARE(VdTestDatabase::values(server, path, QStringLiteral("UTF8"),
                                        QStringLiteral("select count(*) from ADRESSEN where KUERZEL = 'NEU' and ID is not null")),
                 QStringList{QStringLiteral("1")});
        // Passes a non-ASCII argument into the procedure and expects the name that the update has
        // just written.
        QCOMPARE(VdTestDatabase::values(server, path, QStringLiteral("UTF8"),
                                        QStringLiteral("select O_NAME from P_NAMEN('Ä')")),
                 QStringList{QStringLiteral("Ärger €")});
        // The row NEU inserted above must not appear here; the view has to answer with exactly
        // these two.
        QCOMPARE(VdTestDatabase::values(server, path, QStringLiteral("UTF8"),
                                        QStringLiteral("select KUERZEL from V_PERSONEN_KURZ order by 1")),
                 (QStringList{QStringLiteral("JG"), QStringLiteral("LEER")}));
        // From here on each insert has to be refused. This one repeats the KUERZEL 'JG', which the
        // fixture already uses.
        QVERIFY(!VdTestDatabase::run(server, path, QStringLiteral("UTF8"),
                                     QStringLiteral("insert into ADRESSEN (NAME, KUERZEL) values ('x', 'JG');")));
        // 'Y' is a new KUERZEL, so the refusal has to come from the ANREDE 'Hund' and not from a
        // duplicate as before.
        QVERIFY(!VdTestDatabase::run(server, path, QStringLiteral("UTF8"),
                                     QStringLiteral("insert into ADRESSEN (NAME, KUERZEL, ANREDE) values ('x', 'Y', 'Hund');")));
        QVERIFY(!VdTestDatabase::run(server, path, QStringLiteral("UTF8"),
                                     QStringLiteral("insert into LOG_TEXTE (SCHLUESSEL) values ('Schlüssel');")));
    }
};

VD_TEST_MAIN(TestUTF8DatabaseConverter)
#include "tst_utf8converter.moc"
