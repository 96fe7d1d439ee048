// Statements of the SQL library: every kind of value through a parameter
// into a column and back, in WIN1252 and UTF8 databases; rows by number and
// by name; procedures; wrong use.

#include "IbppClientLibrary.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(VdSqlVariant::Type)

namespace {

// Firebird's administrator account, which may create and replace tables, procedures and indexes
// without any grants.
const QString kUser = QStringLiteral("SYSDBA");

// The running number makes every line different, so a lost, repeated or swapped blob segment
// changes the text. The 12000 lines come to 156890 characters: as many bytes in WIN1252, but
// 192890 in UTF-8, where Ä takes two bytes and € three. A segment limit can therefore fall inside
// a character.
QString longText()
{
    QString text;
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("Äpfel € %1\n").arg(i);
    return text; // far beyond one VARCHAR and one blob segment
}

// 300 rounds of 256 values give 76800 bytes, more than the 65535 one blob segment can hold. Every
// byte value occurs, also zero, which would cut the data short if it were handled as a C string.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int round = 0; round < 300; ++round)
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
    return bytes;
}

} // namespace

// Tests values, rows, names and errors of VdSqlStatement against real databases, one per character
// set, created once for the whole class. Each test opens its own connection and recreates the
// tables it needs, so the tests depend on initTestCase() but not on each other or on their order.
// Connections, transactions and statements are locals of the test functions, which lets
// cleanupTestCase() expect that no client handle is left at the end.
class TestSqlStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes first, because path() gives Windows paths, which lead to a host folder only
        // through the current system root.
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY(m_root->isValid());
        for (const QString& charSet : {QStringLiteral("WIN1252"), QStringLiteral("UTF8")})
            QVERIFY2(VdTestDatabase::create(QString(), path(charSet), charSet), qPrintable(VdTestDatabase::lastError()));
    }
    void cleanupTestCase()
    {
        // The machine goes first, which also stops its services. By then every test's connection
        // has gone out of scope, so a count other than 0 means that some handle was not released.
        m_root.reset();
        QCOMPARE(IBPP::ClientLibrary::instance().liveHandles(), 0);
    }

    // Each row names the character sets of database and connection, the column type, the value
    // written and the value expected back. The two differ where the column changes the value: "äb"
    // in a char(5) returns with three blanks, the string "17" returns from an integer column as a
    // number, and 5 returns from a varchar as "5".
    void roundTrip_data()
    {
        QTest::addColumn<QString>("charSet");
        QTest::addColumn<QString>("connectionCharSet");
        QTest::addColumn<QString>("type");
        QTest::addColumn<VdSqlVariant>("input");
        QTest::addColumn<VdSqlVariant>("expected");

        // The euro sign and the dash lie between 0x80 and 0x9F in Windows-1252, where Latin-1 has
        // only control characters. A conversion that took one for the other would pass the umlauts
        // but lose these two.
        const QString umlauts = QStringLiteral("Grüße aus Köln für 5 € – «ÄÖÜ»");
        // Some values are chosen for their precision. 9007199254740993 is 2^53 + 1, the first
        // whole number a double cannot hold, so a detour through double would return a neighbour.
        // numeric(-123456789, 4) stands for -12345.6789, and the double 12.5 in a numeric(9,2)
        // must return as 1250 with scale 2.
        for (const QString& charSet : {QStringLiteral("WIN1252"), QStringLiteral("UTF8")}) {
            // Returns a pointer, because the deduced return type of a lambda drops a reference and
            // QTestData cannot be copied. The name gets the character set in front, as in "UTF8
            // integer", which keeps the rows of both passes apart.
            const auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(charSet + QStringLiteral(" ") + QLatin1String(name)));
            };
            *row("integer") << charSet << charSet << "integer" << VdSqlVariant(42) << VdSqlVariant(42);
            *row("integer null") << charSet << charSet << "integer" << VdSqlVariant() << VdSqlVariant();
            *row("smallint") << charSet << charSet << "smallint" << VdSqlVariant(-7) << VdSqlVariant(-7);
            *row("bigint") << charSet << charSet << "bigint" << VdSqlVariant(qint64(9007199254740993LL))
                           << VdSqlVariant(qint64(9007199254740993LL));
            *row("double") << charSet << charSet << "double precision" << VdSqlVariant(3.25) << VdSqlVariant(3.25);
            *row("numeric exact") << charSet << charSet << "numeric(18,4)" << VdSqlVariant::numeric(-123456789, 4)
                                  << VdSqlVariant::numeric(-123456789, 4);
            *row("numeric from double") << charSet << charSet << "numeric(9,2)" << VdSqlVariant(12.5)
                                        << VdSqlVariant::numeric(1250, 2);
            *row("numeric null") << charSet << charSet << "numeric(15,2)" << VdSqlVariant() << VdSqlVariant();
            *row("varchar umlauts") << charSet << charSet << "varchar(60)" << VdSqlVariant(umlauts) << VdSqlVariant(umlauts);
            *row("varchar empty") << charSet << charSet << "varchar(10)" << VdSqlVariant(QStringLiteral(""))
                                  << VdSqlVariant(QStringLiteral(""));
            *row("varchar null") << charSet << charSet << "varchar(10)" << VdSqlVariant() << VdSqlVariant();
            *row("char padded") << charSet << charSet << "char(5)" << VdSqlVariant(QStringLiteral("äb"))
                                << VdSqlVariant(QStringLiteral("äb   "));
            *row("date") << charSet << charSet << "date" << VdSqlVariant(QDate(2024, 2, 29)) << VdSqlVariant(QDate(2024, 2, 29));
            *row("time") << charSet << charSet << "time" << VdSqlVariant(QTime(13, 45, 30, 120))
                         << VdSqlVariant(QTime(13, 45, 30, 120));
            *row("timestamp") << charSet << charSet << "timestamp"
                              << VdSqlVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 5)))
                              << VdSqlVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 5)));
            *row("timestamp null") << charSet << charSet << "timestamp" << VdSqlVariant() << VdSqlVariant();
            *row("text blob short") << charSet << charSet << "blob sub_type text" << VdSqlVariant(umlauts)
                                    << VdSqlVariant(umlauts);
            *row("text blob long") << charSet << charSet << "blob sub_type text" << VdSqlVariant(longText())
                                   << VdSqlVariant(longText());
            *row("text blob empty") << charSet << charSet << "blob sub_type text" << VdSqlVariant(QStringLiteral(""))
                                    << VdSqlVariant(QStringLiteral(""));
            *row("text blob null") << charSet << charSet << "blob sub_type text" << VdSqlVariant() << VdSqlVariant();
            *row("binary blob") << charSet << charSet << "blob sub_type binary" << VdSqlVariant(allBytes())
                                << VdSqlVariant(allBytes());
            *row("boolean") << charSet << charSet << "boolean" << VdSqlVariant(true) << VdSqlVariant(true);
            *row("string into integer") << charSet << charSet << "integer" << VdSqlVariant(QStringLiteral("17"))
                                        << VdSqlVariant(17);
            *row("integer into varchar") << charSet << charSet << "varchar(10)" << VdSqlVariant(5)
                                         << VdSqlVariant(QStringLiteral("5"));
        }
        // A connection converts between its character set and the field's.
        const QString utf8 = QStringLiteral("UTF8");
        const QString win1252 = QStringLiteral("WIN1252");
        QTest::newRow("UTF8 database, WIN1252 connection, varchar")
            << utf8 << win1252 << "varchar(60)" << VdSqlVariant(umlauts) << VdSqlVariant(umlauts);
        // The same text has 192890 bytes in the database and 156890 on the connection, so lengths
        // counted on one side do not fit the other.
        QTest::newRow("UTF8 database, WIN1252 connection, text blob")
            << utf8 << win1252 << "blob sub_type text" << VdSqlVariant(longText()) << VdSqlVariant(longText());
        QTest::newRow("WIN1252 database, UTF8 connection, text blob")
            << win1252 << utf8 << "blob sub_type text" << VdSqlVariant(longText()) << VdSqlVariant(longText());
        // With NONE as its character set the server hands over the stored bytes unconverted. The
        // text comes back right only if the client side goes by the character set of the column.
        QTest::newRow("WIN1252 database, NONE connection, varchar")
            << win1252 << QStringLiteral("NONE") << "varchar(60)" << VdSqlVariant(umlauts) << VdSqlVariant(umlauts);
        QTest::newRow("WIN1252 database, NONE connection, text blob")
            << win1252 << QStringLiteral("NONE") << "blob sub_type text" << VdSqlVariant(umlauts)
            << VdSqlVariant(umlauts);
        // These characters have no place in WIN1252, so the row exists for UTF8 only;
        // win1252RefusesWhatItCannotHold() covers the other case.
        QTest::newRow("UTF8 beyond Windows-1252") << utf8 << utf8 << "varchar(20)"
                                                  << VdSqlVariant(QStringLiteral("✓ Ωmega 漢字"))
                                                  << VdSqlVariant(QStringLiteral("✓ Ωmega 漢字"));
        // CHAR(n) holds n characters, also those beyond the Basic
        // Multilingual Plane (two UTF-16 units each).
        QTest::newRow("UTF8 char beyond the BMP") << utf8 << utf8 << "char(3)"
                                                  << VdSqlVariant(QStringLiteral("a😀b")) << VdSqlVariant(QStringLiteral("a😀b"));
        // Two characters are stored, so char(4) adds two blanks. Counted in UTF-16 units the text
        // would already have length 4 and get no blank.
        QTest::newRow("UTF8 char beyond the BMP, padded") << utf8 << utf8 << "char(4)"
                                                          << VdSqlVariant(QStringLiteral("😀😀")) << VdSqlVariant(QStringLiteral("😀😀  "));
    }
    // Writes the value through one connection and reads it through another, in three transactions:
    // create the table, insert, select. The inner blocks end each statement and transaction before
    // the next one begins on the same connection.
    void roundTrip()
    {
        QFETCH(QString, charSet);
        QFETCH(QString, connectionCharSet);
        QFETCH(QString, type);
        QFETCH(VdSqlVariant, input);
        QFETCH(VdSqlVariant, expected);

        VdSqlDatabase database(QString(), path(charSet), kUser, QString(), connectionCharSet);
        database.openWaiting();
        {
            VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
            VdSqlStatement statement(database, transaction);
            // Recreate replaces the table the previous row left behind, which had another column
            // type. The type is part of the SQL text because a parameter can stand only for a
            // value.
            statement.executeWaiting(QStringLiteral("recreate table VALUES_T (ID integer, V %1)").arg(type));
            // Firebird makes a new table usable for other statements only once the transaction
            // that created it is committed.
            transaction.commitWaiting();
        }
        {
            VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
            VdSqlStatement statement(database, transaction);
            statement.prepareWaiting(QStringLiteral("insert into VALUES_T (ID, V) values (?, ?)"));
            QCOMPARE(statement.parameterCount(), 2);
            // Parameters count from 0 here, so this is the ID and the next one the value under
            // test.
            statement.setParameter(0, 1);
            statement.setParameter(1, input);
            statement.executeWaiting();
            transaction.commitWaiting();
        }
        // A new connection, so the value really came from the database.
        VdSqlDatabase reader(QString(), path(charSet), kUser, QString(), connectionCharSet);
        // The writing connection is closed before the reading one opens, so nothing it still holds
        // can take part in the result.
        database.closeWaiting();
        reader.openWaiting();
        VdSqlTransaction transaction(reader, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
        VdSqlStatement statement(reader, transaction);
        statement.prepareWaiting(QStringLiteral("select ID, V as THE_VALUE from VALUES_T where ID = ?"));
        statement.setParameter(0, 1);
        statement.executeWaiting();
        QList<VdSqlVariant> row;
        QVERIFY(statement.fetchRow(row));
        QCOMPARE(row.size(), 2);
        // The type is compared first, because the texts alone would not tell the number 5 from the
        // string "5".
        QCOMPARE(row.at(1).type(), expected.type());
        // QCOMPARE prints both values when they differ. Long texts and bytes are compared by
        // QVERIFY instead, which keeps them out of the test output.
        if (expected.type() == VdSqlVariant::String && expected.asString().size() > 100)
            QVERIFY(row.at(1).asString() == expected.asString());
        else if (expected.type() == VdSqlVariant::Bytes)
            QVERIFY(row.at(1).asByteArray() == expected.asByteArray());
        else
            QCOMPARE(row.at(1).asString(), expected.asString());
        // The comparisons above serve a readable failure message; this one covers the variant as a
        // whole.
        QCOMPARE(row.at(1), expected);
        // The select names the column THE_VALUE, so this also shows that the lookup by name
        // ignores case.
        QCOMPARE(statement.value(QStringLiteral("the_value")), expected);
        QCOMPARE(statement.value(QStringLiteral("ID")).asInt(), 1);
        // Past the last row fetchRow() must return false and also empty the list, so that a caller
        // cannot mistake the previous row for a new one.
        QVERIFY(!statement.fetchRow(row));
        QVERIFY(row.isEmpty());
    }

    void win1252RefusesWhatItCannotHold()
    {
        VdSqlDatabase database(QString(), path(QStringLiteral("WIN1252")), kUser, QString(), QStringLiteral("WIN1252"));
        database.openWaiting();
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(QStringLiteral("recreate table REFUSED_T (V varchar(20))"));
        transaction.commitWaiting();
        // The same statement and transaction objects go on after the commit without being set up
        // again. Other tests here rely on this too.
        statement.prepareWaiting(QStringLiteral("insert into REFUSED_T (V) values (?)"));
        // Setting the value has to succeed, since only the execution stands inside the exception
        // check. The refusal is expected when the value is sent, not when it is stored.
        statement.setParameter(0, QStringLiteral("✓ 漢字"));
        QVERIFY_THROWS_EXCEPTION(VdSqlException, statement.executeWaiting());
    }

    void procedureOutputAndParameterText()
    {
        // A value with quotes and a terminator goes in as data, never as SQL.
        VdSqlDatabase database(QString(), path(QStringLiteral("UTF8")), kUser, QString(), QStringLiteral("UTF8"));
        database.openWaiting();
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(QStringLiteral("recreate table SETTINGS_T (NAME varchar(60), VAL varchar(60))"));
        // The procedure inserts first and counts afterwards, so its first call on the fresh table
        // returns 1. The returned value makes the later execute procedure deliver a row that can
        // be fetched like that of a select.
        statement.executeWaiting(QStringLiteral(
            "create or alter procedure WRITE_SETTING (I_NAME varchar(60), I_VAL varchar(60)) returns (O_COUNT integer) "
            "as begin insert into SETTINGS_T values (:I_NAME, :I_VAL); "
            "select count(*) from SETTINGS_T into :O_COUNT; suspend; end"));
        transaction.commitWaiting();

        // Pasted between quotes in the SQL text, the quote after x would end the literal and the
        // rest would be read as a statement. As a parameter it must come back unchanged from the
        // select below, which also needs the table to be still there.
        const QString hostile = QStringLiteral("x'); drop table SETTINGS_T; --");
        statement.prepareWaiting(QStringLiteral("execute procedure WRITE_SETTING(?, ?)"));
        statement.setParameter(0, QStringLiteral("system.installer.medium"));
        statement.setParameter(1, hostile);
        statement.executeWaiting();
        QVERIFY(statement.fetchRow());
        QCOMPARE(statement.value(QStringLiteral("O_COUNT")).asInt(), 1);
        // A procedure run by execute procedure gives exactly one row, so the second fetch must
        // report the end.
        QVERIFY(!statement.fetchRow());

        statement.executeWaiting(QStringLiteral("select VAL from SETTINGS_T"));
        QVERIFY(statement.fetchRow());
        QCOMPARE(statement.value(0).asString(), hostile);
        // Firebird stores unquoted names in capitals, and columnName() reports them that way,
        // while columnIndex() also finds the lower-case form. An unknown name gives -1 and no
        // exception.
        QCOMPARE(statement.columnName(0), QStringLiteral("VAL"));
        QCOMPARE(statement.columnIndex(QStringLiteral("val")), 0);
        QCOMPARE(statement.columnIndex(QStringLiteral("missing")), -1);
        transaction.commitWaiting();
    }

    void quotedIdentifierStaysAName()
    {
        // A name read from somewhere (an index list, a file) can only ever
        // name an object, whatever it holds.
        VdSqlDatabase database(QString(), path(QStringLiteral("UTF8")), kUser, QString(), QStringLiteral("UTF8"));
        database.openWaiting();
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
        VdSqlStatement statement(database, transaction);
        // Written in capitals because the name is used twice: unquoted in the DDL, where Firebird
        // folds it to capitals, and as a value compared with rdb$relation_name, where case counts.
        const QString table = QStringLiteral("NAMES_T");
        const QString index = QStringLiteral("IX \"odd\"; drop table NAMES_T");
        statement.executeWaiting(QStringLiteral("recreate table %1 (V integer)").arg(table));
        transaction.commitWaiting();
        // Inside a quoted identifier each quote is doubled, so the name goes in as "IX ""odd"";
        // drop table NAMES_T". Both texts are passed to one arg() call, which does not search the
        // inserted name for further place markers.
        statement.executeWaiting(QStringLiteral("create index %1 on %2 (V)")
                                     .arg(VdSqlStatement::quotedIdentifier(index), table));
        transaction.commitWaiting();
        // A second kind of statement with the same name: it succeeds only if the quoted form leads
        // to the index just created.
        statement.executeWaiting(QStringLiteral("SET STATISTICS INDEX %1").arg(VdSqlStatement::quotedIdentifier(index)));
        transaction.commitWaiting();
        // The system tables pad names with blanks, so the name is trimmed before it is compared.
        // The table has a single index, and the first row is therefore the one wanted.
        statement.prepareWaiting(QStringLiteral("select trim(rdb$index_name) from rdb$indices where rdb$relation_name = ?"));
        statement.setParameter(0, table);
        statement.executeWaiting();
        QVERIFY(statement.fetchRow());
        QCOMPARE(statement.value(0).asString(), index);
        transaction.commitWaiting();
    }

    // Parameters are set by an index from 0, but the messages count from 1: index 2 is reported as
    // parameter 3 and index -1 as parameter 0. The last row sets index 0 properly and leaves index
    // 1 without a value, hence "Parameter 2".
    void wrongUseThrows_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<bool>("leaveUnset");
        QTest::addColumn<QString>("expected");
        QTest::newRow("parameter beyond the last") << 2 << false << QStringLiteral("no parameter 3");
        QTest::newRow("negative parameter") << -1 << false << QStringLiteral("no parameter 0");
        QTest::newRow("parameter without value") << 0 << true << QStringLiteral("Parameter 2 has no value");
    }
    void wrongUseThrows()
    {
        QFETCH(int, parameter);
        QFETCH(bool, leaveUnset);
        QFETCH(QString, expected);
        VdSqlDatabase database(QString(), path(QStringLiteral("UTF8")), kUser, QString(), QStringLiteral("UTF8"));
        database.openWaiting();
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
        VdSqlStatement statement(database, transaction);
        statement.prepareWaiting(QStringLiteral("select 1 from rdb$database where 1 = ? and 2 = ?"));
        try {
            // With a wrong index this call must throw by itself. Only the row with leaveUnset gets
            // past it, and there the missing value has to be noticed on execution.
            statement.setParameter(parameter, 1);
            if (leaveUnset)
                statement.executeWaiting();
            QFAIL("no exception");
        } catch (const VdSqlException& e) {
            QVERIFY2(e.detailedMessage().contains(expected), qPrintable(e.detailedMessage()));
            // The message must also quote the statement, so that a log entry shows which SQL was
            // used wrongly.
            QVERIFY2(e.detailedMessage().contains(QStringLiteral("1 = ? and 2 = ?")), qPrintable(e.detailedMessage()));
        }
    }

    void failingStatementNamesItself()
    {
        VdSqlDatabase database(QString(), path(QStringLiteral("UTF8")), kUser, QString(), QStringLiteral("UTF8"));
        database.openWaiting();
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO);
        VdSqlStatement statement(database, transaction);
        try {
            statement.executeWaiting(QStringLiteral("select NO_SUCH_COLUMN from rdb$database"));
            QFAIL("no exception");
        } catch (const VdSqlException& e) {
            QVERIFY2(e.detailedMessage().contains(QStringLiteral("NO_SUCH_COLUMN")), qPrintable(e.detailedMessage()));
            // -206 is the SQL code Firebird reports for an unknown column. It has to reach the
            // caller as a number, not just inside the message text.
            QCOMPARE(e.sqlCode(), -206);
        }
    }

private:
    // Used for creating the databases and for every connection, so both agree on the file: "UTF8"
    // gives C:\Data\Values_UTF8.fdb on the hosted machine.
    QString path(const QString& charSet) const { return QStringLiteral("C:\\Data\\Values_%1.fdb").arg(charSet); }

    // Held by pointer so that the machine starts in initTestCase() and can end in
    // cleanupTestCase() before the handles are counted, not only when the test object is
    // destroyed.
    std::unique_ptr<VdTestSystemRoot> m_root;
};

VD_TEST_MAIN(TestSqlStatement)
#include "tst_sqlstatement.moc"
