// SQL scripts: splitting with "SET TERM" blocks, comments, quoted texts and
// "commit work"; running them with commits after structure changes; the
// failing statement named in the exception.

#include "IbppClientLibrary.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlScript.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdDatabaseTestCase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"

#include <QBuffer>
#include <QTest>

#include <memory>

using Statements = QList<VdSqlScriptStatement>;
// Lets a whole list of statements be one column of the test table that split_data() fills and
// split() reads.
Q_DECLARE_METATYPE(Statements)

namespace {

const QString kUser = QStringLiteral("SYSDBA");

// Builds an expected entry. The text is without its terminator, and the line, counted from 1, is
// the one on which the statement itself begins, after any comments and blank lines.
VdSqlScriptStatement sql(const QString& text, int line)
{
    return VdSqlScriptStatement{text, line, VdSqlScriptStatement::Sql};
}

// The text stays as written, so "commit work" and "COMMIT" differ in text but share the same kind.
VdSqlScriptStatement commit(const QString& text, int line)
{
    return VdSqlScriptStatement{text, line, VdSqlScriptStatement::Commit};
}

// Reads in a transaction of its own and therefore sees only what the script has committed. Without
// a row it returns -1, which no count(*) can give.
int count(VdSqlDatabase& database, const QString& query)
{
    VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(query);
    return statement.fetchRow() ? statement.value(0).asInt() : -1;
}

} // namespace

// split() is tested as a plain function on texts, without a database. The tests that run a script
// go through parse(), statements() and executeWaiting() instead, and then look at the tables from
// a separate transaction, so that work left uncommitted would show as missing rows.
class TestSqlScript : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:

    void split_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Statements>("expected");

        QTest::newRow("plain") << QStringLiteral("create table A (X integer);\n\ninsert into A values (1);")
                               << Statements{sql(QStringLiteral("create table A (X integer)"), 1),
                                             sql(QStringLiteral("insert into A values (1)"), 3)};
        QTest::newRow("last without terminator")
            << QStringLiteral("select 1 from rdb$database;\nselect 2 from rdb$database\n")
            << Statements{sql(QStringLiteral("select 1 from rdb$database"), 1),
                          sql(QStringLiteral("select 2 from rdb$database"), 2)};
        QTest::newRow("comments")
            << QStringLiteral("-- heading; not a statement\n/* a block;\n comment */\ninsert into A values (1); -- tail;\n"
                              "insert /* inner; */ into A values (2);")
            << Statements{sql(QStringLiteral("insert into A values (1)"), 4),
                          sql(QStringLiteral("insert /* inner; */ into A values (2)"), 5)};
        // A terminator inside single or double quotes does not end the statement. The doubled
        // quote in 'it''s; fine' must not be taken for the end of the text, or the semicolon after
        // it would split the insert.
        QTest::newRow("quoted terminators")
            << QStringLiteral("insert into A values ('a;b', 'it''s; fine');\ninsert into \"B;C\" values (1);")
            << Statements{sql(QStringLiteral("insert into A values ('a;b', 'it''s; fine')"), 1),
                          sql(QStringLiteral("insert into \"B;C\" values (1)"), 2)};
        QTest::newRow("set term block")
            << QStringLiteral("SET TERM ^ ;\n"
                              "create procedure P as\nbegin\n  insert into A values (1);\nend^\n"
                              "SET TERM ; ^\n"
                              "commit work;\nCOMMIT;\nset   term  !! ;\nselect 1 from rdb$database!!\n")
            << Statements{sql(QStringLiteral("create procedure P as\nbegin\n  insert into A values (1);\nend"), 2),
                          commit(QStringLiteral("commit work"), 7), commit(QStringLiteral("COMMIT"), 8),
                          sql(QStringLiteral("select 1 from rdb$database"), 10)};
        QTest::newRow("empty statements") << QStringLiteral(" ;;\n ; -- nothing\n") << Statements{};
        QTest::newRow("rollback") << QStringLiteral("rollback work;")
                                  << Statements{VdSqlScriptStatement{QStringLiteral("rollback work"), 1,
                                                                     VdSqlScriptStatement::Rollback}};
    }
    void split()
    {
        QFETCH(QString, script);
        QFETCH(Statements, expected);
        const Statements actual = VdSqlScript::split(script);
        // The sizes come first: QCOMPARE leaves the function when they differ, so the loop does
        // not reach past the end of the shorter list.
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < actual.size(); ++i) {
            QCOMPARE(actual.at(i).text, expected.at(i).text);
            QCOMPARE(actual.at(i).line, expected.at(i).line);
            QCOMPARE(actual.at(i).kind, expected.at(i).kind);
        }
    }

    // In the first row a complete statement stands before the open comment. It does not save the
    // script: split() throws for the whole text and hands out no partial list.
    void unterminatedTextThrows_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("comment") << QStringLiteral("select 1 from rdb$database;\n/* never closed");
        // The open quote swallows the bracket and the semicolon, so neither ends the statement.
        QTest::newRow("string") << QStringLiteral("insert into A values ('never closed);");
    }
    void unterminatedTextThrows()
    {
        QFETCH(QString, script);
        QVERIFY_THROWS_EXCEPTION(VdSqlException, VdSqlScript::split(script));
    }

    void runsInOrderAndCommitsStructure()
    {
        const QString path = QStringLiteral("C:\\Data\\Script.fdb");
        QVERIFY2(VdTestDatabase::create(QString(), path, QStringLiteral("WIN1252")),
                 qPrintable(VdTestDatabase::lastError()));
        VdSqlDatabase database(QString(), path, kUser, QString(), QStringLiteral("WIN1252"));
        database.openWaiting();

        // The table is used right after it is made; the trigger body holds
        // the terminator; text with umlauts and "€" comes in as written.
        QBuffer file;
        // The bytes are UTF-8 although the connection uses WIN1252, so the text passes through two
        // character sets before it reaches the table.
        file.setData(QStringLiteral("create table ITEMS (ID integer, NAME varchar(40), STAMP integer);\n"
                                    "SET TERM ^ ;\n"
                                    "create trigger ITEMS_BI for ITEMS before insert as\n"
                                    "begin\n  new.STAMP = 7;\nend^\n"
                                    "SET TERM ; ^\n"
                                    "insert into ITEMS (ID, NAME) values (1, 'Größe 5 €');\n"
                                    "commit work;\n"
                                    "insert into ITEMS (ID, NAME) values (2, 'zwei');\n")
                         .toUtf8());
        VdSqlScript script(database);
        // The buffer is handed over unopened; parse() has to open it itself.
        QVERIFY(script.parse(file));
        // Table, trigger, insert, commit and insert make five; the two "SET TERM" lines are not
        // among them.
        QCOMPARE(script.statements().size(), 5);
        // The script ends with an insert and no commit after it. The count of 2 below holds only
        // if executeWaiting() commits what is left at the end.
        script.executeWaiting();

        // The script never writes STAMP; the 7 comes from the trigger. Both rows having it shows
        // that the trigger was in force before the first insert ran.
        QCOMPARE(count(database, QStringLiteral("select count(*) from ITEMS where STAMP = 7")), 2);
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(QStringLiteral("select NAME from ITEMS where ID = 1"));
        QVERIFY(statement.fetchRow());
        QCOMPARE(statement.value(0).asString(), QStringLiteral("Größe 5 €"));
    }

    void failingStatementIsReported()
    {
        const QString path = QStringLiteral("C:\\Data\\Failing.fdb");
        QVERIFY2(VdTestDatabase::create(QString(), path), qPrintable(VdTestDatabase::lastError()));
        VdSqlDatabase database(QString(), path, kUser, QString(), QStringLiteral("UTF8"));
        database.openWaiting();

        VdSqlScript script(database);
        script.parse(QStringLiteral("create table KEPT (ID integer);\n"
                                    "insert into KEPT values (1);\n"
                                    "commit work;\n"
                                    "insert into KEPT values (2);\n"
                                    "\n"
                                    "insert into MISSING_TABLE values (3);\n"
                                    "insert into KEPT values (4);\n"));
        try {
            script.executeWaiting();
            // QFAIL only records the failure and returns; it throws nothing, so the handler below
            // does not catch it.
            QFAIL("the script ran through");
        } catch (const VdSqlException& e) {
            const QString text = e.detailedMessage();
            QVERIFY2(text.contains(QStringLiteral("line 6")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("insert into MISSING_TABLE values (3)")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("MISSING_TABLE")), qPrintable(text));
        }
        // What was committed stays; the rest of the transaction and the
        // statements after the failure did not happen.
        QCOMPARE(count(database, QStringLiteral("select count(*) from KEPT")), 1);
    }

    // A device that cannot be opened is answered with false and an empty list, not with an
    // exception. The database is neither created nor opened, since parsing needs no connection.
    void unreadableDeviceIsRefused()
    {
        const QString path = QStringLiteral("C:\\Data\\Unread.fdb");
        VdSqlDatabase database(QString(), path, kUser, QString(), QStringLiteral("UTF8"));
        QFile missing(root().host(QStringLiteral("C:\\")) + QStringLiteral("/missing.sql"));
        VdSqlScript script(database);
        QVERIFY(!script.parse(missing));
        QVERIFY(script.statements().isEmpty());
    }
};

VD_TEST_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
