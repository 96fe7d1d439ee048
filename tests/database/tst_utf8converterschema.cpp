// Schemas a previous-version database may hold, on the test server: what
// UTF8 cannot hold is refused by the first check with the database left
// byte for byte as it was, and what it can is converted with its meaning.

#include "VdDatabaseTestCase.h"
#include "VdLegacyDatabase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdUTF8DatabaseConverter.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinSystem.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds small WIN1252 databases at kMain from schema scripts and runs the converter on them.
// firstCheck() calls just the check and compares a digest of the file from before and after, along
// with the failure signal and the error log. conversion() runs check and conversion twice,
// compares the dumped values and column character sets, and then lets runChecks() exercise the
// converted schema with SQL. Both are driven by data rows that carry the schema script and what is
// expected of it, so a new case usually needs a new row and no new code.
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");

// An empty result means that the file could not be read; a real SHA-256 digest has 32 bytes, so
// the two cannot be confused.
QByteArray fileDigest(const QString& path)
{
    QByteArray data;
    if (!WinFileSystem::readFile(path, data))
        return QByteArray();
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// A failed read is not reported here: the expected texts are then not found in the log, and
// firstCheck() fails on that.
QByteArray readErrorLog()
{
    QByteArray data;
    WinFileSystem::readFile(WinPath::join(WinSystem::specialFolder(16), VdUTF8DatabaseConverter::errorLogFileName()),
                            data);
    return data;
}

// A WIN1252 database of the previous version's page size with the schema;
// the script runs in a NONE connection, so that ascii_char() puts single
// bytes into the text as they stand, and what follows a line "-- utf8" in a
// UTF8 one (comments, whose text the server keeps in UNICODE_FSS).
bool createDatabase(const QString& server, const QString& schema)
{
    // Without the marker the whole schema is the first part. Just the first two parts are run, so
    // a schema may hold the marker line once at most, with a line break on both sides.
    const QStringList parts = schema.split(QStringLiteral("\n-- utf8\n"));
    // The steps are chained with &&, so the first failure ends the work and the caller can print
    // lastError() for it. The page size also sets the limit of an index key, a quarter of a page:
    // 16384 / 4 = 4096 bytes, less a little overhead.
    return VdTestDatabase::create(server, kMain, QStringLiteral("WIN1252"), 16384)
           && VdTestDatabase::run(server, kMain, QStringLiteral("NONE"), parts.first())
           && (parts.size() < 2 || VdTestDatabase::run(server, kMain, QStringLiteral("UTF8"), parts.at(1)));
}

// Runs the checks after a conversion, in a UTF8 connection, each one of
//   "select ... => a|b"  the first column of the rows is a, b
//   "ok: statements"     run without an error
//   "fails: statements"  fail
void runChecks(const QString& server, const QStringList& checks)
{
    // The checks run in list order on the same database, and later ones build on the changes of
    // earlier ones, so their order is part of the test. A failing QVERIFY2 leaves just this
    // function, not the calling test; that does no harm as long as the call is the caller's last
    // step.
    const QString utf8 = QStringLiteral("UTF8");
    for (const QString& check : checks) {
        if (check.startsWith(QLatin1String("ok: "))) {
            QVERIFY2(VdTestDatabase::run(server, kMain, utf8, check.mid(4)),
                     qPrintable(check + QStringLiteral("\n") + VdTestDatabase::lastError()));
        } else if (check.startsWith(QLatin1String("fails: "))) {
            QVERIFY2(!VdTestDatabase::run(server, kMain, utf8, check.mid(7)), qPrintable(check));
        } else {
            // Splits at the first arrow, so the query itself must not contain " => ". For "select
            // ID from T where PTBR = 'abc' => 1" the left part is the query and the text 4
            // characters further on, "1", is the expectation. A check with no arrow gives -1 and
            // is rejected, as is one with no query before it.
            const int arrow = check.indexOf(QLatin1String(" => "));
            QVERIFY2(arrow > 0, qPrintable(check));
            const QString expected = check.mid(arrow + 4);
            const QStringList rows = VdTestDatabase::values(server, kMain, utf8, check.left(arrow));
            // Rows are joined in the order the server returns them, so a query that yields several
            // needs an order by to be stable.
            QCOMPARE(rows.join(QLatin1Char('|')), expected);
        }
    }
}

// A statement that makes a table of many text fields.
QString manyFields(const QString& table, int count, const QString& type)
{
    // The key comes first and is not counted: a count of 130 gives 131 columns, ID and F1 to F130.
    QStringList fields{QStringLiteral("ID integer not null primary key")};
    for (int i = 1; i <= count; ++i)
        fields << QStringLiteral("F%1 %2").arg(i).arg(type);
    // The two-argument arg() fills both places in one pass, so a % sign in the field list would
    // not be taken for a placeholder.
    return QStringLiteral("create table %1 (%2);").arg(table, fields.join(QStringLiteral(", ")));
}

} // namespace

// Every data row creates its own database at kMain, so no case depends on what another one left
// there.
class TestUTF8ConverterSchema : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    void firstCheck_data()
    {
        QTest::addColumn<QString>("schema");
        // Empty: the check passes; else each text is in the report.
        QTest::addColumn<QStringList>("report");

        // WIN1252 needs one byte for a character and UTF8 up to four: 1100 characters grow from
        // 1100 to 4400 bytes, over the 4096 of a quarter page.
        QTest::newRow("index key over the limit in UTF8")
            << "create table KEYS_ (ID integer not null primary key, CODE varchar(1100));"
               "create index IX_KEYS_CODE on KEYS_ (CODE);"
            << QStringList{"Index key longer", "KEYS_", "CODE", "IX_KEYS_CODE"};
        // Each field would fit alone, with 2400 and 2000 bytes; their sum of 4400 does not. The
        // check has to add up the fields of an index.
        QTest::newRow("index key of two fields over the limit")
            << "create table KEYS_ (ID integer not null primary key, A varchar(600), B varchar(500));"
               "create index IX_KEYS_AB on KEYS_ (A, B);"
            << QStringList{"Index key longer", "KEYS_", "IX_KEYS_AB", "(A, B)"};
        // At four bytes a character this key would take 2800 bytes and fit. It is refused because
        // a Unicode collation builds longer sort keys, which the check must take into account. The
        // index here is the one the server makes for the unique constraint.
        QTest::newRow("unique key with a Unicode collation over the limit")
            << "create table KEYS_ (ID integer not null primary key, CODE varchar(700) unique collate PXW_INTL);"
            << QStringList{"Index key longer", "KEYS_", "CODE"};
        // The counterpart of the cases above: 1021 * 4 = 4084 bytes still fit, so a check that is
        // too strict fails here.
        QTest::newRow("index key just within the limit")
            << "create table KEYS_ (ID integer not null primary key, CODE varchar(1021));"
               "create index IX_KEYS_CODE on KEYS_ (CODE);"
            << QStringList{};
        // Five fields of 4000 characters need 5 * 4000 * 4 = 80000 bytes in UTF8, over 65536,
        // though they take about 20000 in WIN1252.
        QTest::newRow("record over 64 KB in UTF8")
            << "create table WIDE (ID integer not null primary key, A varchar(4000), B varchar(4000),"
               " C varchar(4000), D varchar(4000), E varchar(4000));"
            << QStringList{"Record longer than 64 KB", "WIDE"};
        // With four fields it is 64000 bytes, which leaves room for the key, the length words and
        // the null flags.
        QTest::newRow("record within 64 KB in UTF8")
            << "create table WIDE (ID integer not null primary key, A varchar(4000), B varchar(4000),"
               " C varchar(4000), D varchar(4000));"
            << QStringList{};
        // Byte 129 is 0x81. The row with ID 6 holds 128 and 255, which WIN1252 does define, so
        // that high bytes as such are not the reason for the refusal; the report must name the row
        // with ID 7.
        QTest::newRow("byte 0x81 in a VARCHAR")
            << "create table BYTES (ID integer not null primary key, TXT varchar(20));"
               "insert into BYTES values (6, 'fine ' || ascii_char(128) || ascii_char(255));"
               "insert into BYTES values (7, 'a' || ascii_char(129) || 'b');"
            << QStringList{"Byte that WIN1252 does not define", "BYTES", "TXT", "ID=7"};
        // Byte 157 is 0x9D. A blob is stored apart from its record, so its content has to be
        // searched as well as that of the VARCHAR and CHAR fields.
        QTest::newRow("byte 0x9D in a text blob")
            << "create table BYTES (ID integer not null primary key, TXT blob sub_type text);"
               "insert into BYTES values (8, 'a' || ascii_char(157));"
            << QStringList{"Byte that WIN1252 does not define", "BYTES", "TXT", "ID=8"};
        // The codes 141, 143 and 144 are 0x8D, 0x8F and 0x90; with the two cases above, all five
        // bytes that WIN1252 leaves undefined are covered. A field in NONE takes any byte, so the
        // server itself never objected to them. A key of several fields is reported with each
        // field's name and value, such as "K1=1, K2=x".
        QTest::newRow("bytes 0x8D, 0x8F, 0x90 in a CHAR of NONE, key of two fields")
            << "create table BYTES (K1 integer not null, K2 varchar(5) not null, TXT char(5) character set NONE,"
               " primary key (K1, K2));"
               "insert into BYTES values (1, 'x', ascii_char(141));"
               "insert into BYTES values (2, 'y', ascii_char(143));"
               "insert into BYTES values (3, 'z', ascii_char(144));"
               "insert into BYTES values (4, 'w', 'fine');"
            << QStringList{"BYTES", "TXT", "K1=1, K2=x", "K1=2, K2=y", "K1=3, K2=z"};
        // PXW_INTL itself can be converted, as the collation case of conversion_data() shows; a
        // collation the user derived from it is refused.
        QTest::newRow("collation of the user's own")
            << "create collation WIN_NOCASE for WIN1252 from PXW_INTL;"
               "create table COLL (ID integer not null primary key, TXT varchar(20) collate WIN_NOCASE);"
            << QStringList{"Collation without a UTF8 counterpart", "COLL", "TXT", "WIN_NOCASE"};
        // The table is empty: the kind of the field alone is enough for the refusal, and the
        // report names that kind. The same goes for the temporary table below.
        QTest::newRow("text array")
            << "create table ARR (ID integer not null primary key, TAGS varchar(10) [1:3]);"
            << QStringList{"Text field the conversion cannot change", "ARR", "TAGS", "ARRAY"};
        QTest::newRow("text field of a temporary table")
            << "create global temporary table TMP (ID integer not null primary key, TXT varchar(20))"
               " on commit preserve rows;"
            << QStringList{"Text field the conversion cannot change", "TMP", "TXT", "TEMPORARY TABLE"};
    }

    // The check refuses with a report by table, field and row key, or
    // passes; either way the database file has not changed.
    void firstCheck()
    {
        QFETCH(QString, schema);
        QFETCH(QStringList, report);
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(createDatabase(server, schema), qPrintable(VdTestDatabase::lastError()));
        const QByteArray before = fileDigest(kMain);
        // Without this, two failed reads would give two empty digests, and the comparison at the
        // end would pass without having compared anything.
        QVERIFY(!before.isEmpty());

        // QString{} with braces, since QString() would turn the line into a function declaration.
        VdUTF8DatabaseConverter converter(QString{});
        converter.setServer(server);
        converter.setPassword(VdTestDatabase::password());
        // Connected before the check, because the refusal is signalled while checkDatabase() runs.
        QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
        const VdConditionReviewResult result = converter.checkDatabase(kMain);
        if (report.isEmpty()) {
            QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
            QVERIFY(result.hasData);
        } else {
            // One signal for the whole refusal, however many fields or rows are at fault; the
            // details are looked up in the error log.
            QCOMPARE(failed.count(), 1);
            QVERIFY(failed.at(0).at(0).toString().startsWith(QStringLiteral("The upgrade can not be performed!")));
            // The expected texts are plain ASCII, so reading the log as Latin-1 cannot affect the
            // search, whatever other characters it holds.
            const QString log = QString::fromLatin1(readErrorLog());
            for (const QString& text : std::as_const(report))
                QVERIFY2(log.contains(text), qPrintable(QStringLiteral("%1 not in:\n%2").arg(text, log)));
        }
        // Stricter than comparing the data: a write that alters no row, such as a new transaction
        // number on the header page, would change the digest too.
        QCOMPARE(fileDigest(kMain), before);
        // Holds for a passed check as well as a refused one: no file with this suffix may stay
        // beside the database.
        QVERIFY(!WinFileSystem::exists(kMain + QStringLiteral(".upgrade-check")));
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("schema");
        // Whether every value reads back as before (a field in NONE is read
        // as raw bytes before).
        QTest::addColumn<bool>("sameValues");
        QTest::addColumn<QStringList>("checks");

        // The new values hold letters that WIN1252 lacks, so they prove that the computed fields
        // follow the converted columns. The substring counts characters: the first three of
        // "Ωmega" are "Ωme", while three bytes would end after "Ωm", since Ω takes two.
        QTest::newRow("computed field over text")
            << "create table T (ID integer not null primary key, A varchar(20), BL blob sub_type text,"
               " CC computed by (A || '!'), CB computed by (substring(BL from 1 for 3)));"
               "insert into T (ID, A, BL) values (1, 'äöü', 'blöb');"
            << true
            << QStringList{"ok: update T set A = 'Łódź', BL = 'Ωmega';",
                           "select CC from T => Łódź!", "select CB from T => Ωme"};
        // I_A and O_T take their type from T.A, and the check on RDB$PROCEDURE_PARAMETERS makes
        // sure that this link survives and is not replaced by a fixed type. WIN_PTBR ignores case
        // and accents, so 'ÁBC' equals 'abc' and gives "same" only if the parameter's collation
        // still works. The calls with two arguments need the default of I_C to be kept.
        QTest::newRow("procedure parameters and results")
            << "create table T (ID integer not null primary key, A varchar(20));"
               "insert into T values (1, 'Größe');"
               "set term ^ ;"
               "create procedure P (I_A type of column T.A, I_B varchar(10), I_C varchar(10) collate WIN_PTBR = 'x')"
               " returns (O varchar(40), O_T type of column T.A, O_SAME varchar(10))"
               " as begin O = I_A || I_B; O_T = (select A from T where ID = 1);"
               " O_SAME = iif(I_C = 'abc', 'same', 'other'); suspend; end^"
               "set term ; ^"
               "\n-- utf8\n"
               "comment on procedure P is 'Prozedur ä';"
            << true
            << QStringList{"select O from P('Ł', 'Ω') => ŁΩ", "select O_T from P('a', 'b') => Größe",
                           "select O_SAME from P('a', 'b', 'ÁBC') => same",
                           "select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) from RDB$PROCEDURE_PARAMETERS"
                           " where RDB$PARAMETER_NAME = 'I_A' => T.A",
                           "select RDB$DESCRIPTION from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'P' => Prozedur ä"};
        // The columns must still refer to the user's domains by name, and the domains must still
        // act: a row with just an ID gets "ohne" and "leer", while 'verboten' and null are
        // refused. The last check wants no domain with the A0_ prefix left behind.
        QTest::newRow("user domains with default and check, of text and of text blobs")
            << "create domain TNAME as varchar(80) default 'ohne' not null check (value <> 'verboten');"
               "create domain TNOTIZ as blob sub_type text default 'leer';"
               "create table T (ID integer not null primary key, NAME TNAME, NOTIZ TNOTIZ);"
               "insert into T (ID, NAME, NOTIZ) values (1, 'Größe', 'Notiz ö');"
               "set term ^ ;"
               "create procedure P (I TNAME) returns (O TNAME) as begin O = I; suspend; end^"
               "set term ; ^"
            << true
            << QStringList{"select trim(RDB$FIELD_SOURCE) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'T'"
                           " and RDB$FIELD_NAME in ('NAME', 'NOTIZ') order by 1 => TNAME|TNOTIZ",
                           "ok: insert into T (ID) values (2);",
                           "select NAME || '/' || NOTIZ from T where ID = 2 => ohne/leer",
                           "fails: insert into T (ID, NAME) values (3, 'verboten');",
                           "fails: insert into T (ID, NAME) values (3, null);",
                           "ok: insert into T (ID, NAME, NOTIZ) values (4, 'Łódź', 'Ω');",
                           "select O from P('Ł') => Ł",
                           "select count(*) from RDB$FIELDS where RDB$FIELD_NAME starting with 'A0_' => 0"};
        // The lookups show that comparison rules survive: 'ábc' finds 'ABC' in row 1, and 'arger'
        // finds 'Ärger' through the domain's collation. The order "ä|b" needs a linguistic
        // collation as well, since by code value b comes before ä.
        QTest::newRow("collations")
            << "create domain TCI as varchar(30) collate WIN_PTBR;"
               "create table T (ID integer not null primary key, PTBR varchar(20) collate WIN_PTBR, DOM TCI,"
               " INTL varchar(20) collate PXW_INTL);"
               "create index IX_T_PTBR on T (PTBR);"
               "insert into T values (1, 'ABC', 'Ärger', 'b');"
               "insert into T values (2, 'xyz', 'x', 'ä');"
            << true
            << QStringList{"select ID from T where PTBR = 'abc' => 1", "select ID from T where PTBR = 'ábc' => 1",
                           "select ID from T where DOM = 'arger' => 1", "select INTL from T order by INTL => ä|b",
                           "select trim(RDB$FIELD_SOURCE) from RDB$RELATION_FIELDS where RDB$FIELD_NAME = 'DOM' => TCI",
                           "ok: insert into T values (3, 'Łódź', 'Ł', 'Ł');"};
        // The trigger's '+v' proves that inserts into the view still pass through it and not
        // straight into the table. In the grant list each entry reads user, privilege letter,
        // object, field or "-" for the whole object, and grant option: "R_LESER S V - 1" is the
        // select on V with grant option. The two column updates are granted singly and must come
        // back singly.
        QTest::newRow("view with its own trigger, grants and comments")
            << "create table T (ID integer not null primary key, A varchar(20), BL blob sub_type text);"
               "create view V (ID, A) as select ID, A from T;"
               "set term ^ ;"
               "create trigger V_BI for V active before insert position 3 as"
               " begin insert into T (ID, A) values (new.ID, new.A || '+v'); end^"
               "set term ; ^"
               "\n-- utf8\n"
               "comment on table T is 'Tabelle ä';"
               "comment on column T.A is 'Feld ö';"
               "comment on column T.BL is 'Blob ü';"
               "comment on view V is 'Sicht ß';"
               "comment on column V.A is 'Sichtfeld';"
               "create role R_LESER;"
               "grant select on T to R_LESER;"
               "grant update (BL) on T to R_LESER;"
               "grant update (A) on T to R_LESER;"
               "grant select on V to R_LESER with grant option;"
               "grant select on T to view V;"
               "grant insert on T to trigger V_BI;"
               "insert into T values (1, 'Größe', 'Notiz');"
            << true
            << QStringList{"ok: insert into V (ID, A) values (5, 'Łódź');", "select A from T where ID = 5 => Łódź+v",
                           "select trim(RDB$USER) || ' ' || trim(RDB$PRIVILEGE) || ' ' || trim(RDB$RELATION_NAME) || ' '"
                           " || coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || RDB$GRANT_OPTION from RDB$USER_PRIVILEGES"
                           " where RDB$USER in ('R_LESER', 'V', 'V_BI') order by 1"
                           " => R_LESER S T - 0|R_LESER S V - 1|R_LESER U T A 0|R_LESER U T BL 0|V S T - 0|V_BI I T - 0",
                           "select RDB$DESCRIPTION from RDB$RELATIONS where RDB$RELATION_NAME in ('T', 'V')"
                           " order by RDB$RELATION_NAME => Tabelle ä|Sicht ß",
                           "select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) || ' ' || RDB$DESCRIPTION"
                           " from RDB$RELATION_FIELDS where RDB$DESCRIPTION is not null order by 1"
                           " => T.A Feld ö|T.BL Blob ü|V.A Sichtfeld"};
        // The checks tell one story. Renaming 'Müller' to 'Łukasz' in K must cascade to POS; then
        // G accepts 'Łukasz' but not 'zzz', and GN refuses 7 because K has no such ID. Deleting
        // from K comes last, as it empties POS by cascade and takes away the rows that the earlier
        // checks rely on.
        QTest::newRow("checks and foreign keys over converted fields")
            << "create table K (ID integer not null primary key, A varchar(20) not null unique, BL blob sub_type text);"
               "create table POS (ID integer not null primary key,"
               " BEST varchar(20) references K (A) on update cascade on delete cascade);"
               "create table G (ID integer, TXT varchar(20), constraint CK_G check (TXT in (select A from K)));"
               "create table GN (ID integer, constraint CK_GN check (ID in (select ID from K where A <> 'x')));"
               "insert into K values (1, 'Müller', 'b');"
               "insert into POS values (1, 'Müller');"
               "insert into G values (1, 'Müller');"
               "insert into GN values (1);"
            << true
            << QStringList{"ok: update K set A = 'Łukasz';", "select BEST from POS => Łukasz",
                           "fails: insert into G values (2, 'zzz');", "ok: insert into G values (2, 'Łukasz');",
                           "fails: insert into GN values (7);", "fails: insert into POS values (2, 'nicht da');",
                           "ok: delete from K;", "select count(*) from POS => 0"};
        // Dropping B leaves a gap in the field positions, and the view was made from the columns
        // that remained. Each value begins with its column's letter, so a view whose columns were
        // shifted or swapped by the conversion returns a visibly wrong one.
        QTest::newRow("field order with a gap and a select-star view")
            << "create table T (A integer not null primary key, B integer, C blob sub_type text, D varchar(10),"
               " E varchar(10) collate PXW_INTL, F char(3));"
               "alter table T drop B;"
               "create view V as select * from T;"
               "insert into T values (1, 'c-ä', 'd-ö', 'e-ü', 'f');"
            << true
            << QStringList{"select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'T'"
                           " order by RDB$FIELD_POSITION => A|C|D|E|F",
                           "select D from V => d-ö", "select E from V => e-ü", "select C from V => c-ä"};
        // The codes are those of WIN1252: 228 is ä, 252 is ü, 128 is € and 223 is ß. Before the
        // conversion they are read as bare bytes and afterwards as text, so the dumps cannot be
        // compared and the expected texts stand in the checks instead.
        QTest::newRow("fields in NONE holding WIN1252 bytes")
            << "create table T (ID integer not null primary key, N varchar(10) character set NONE,"
               " NB blob sub_type text character set NONE);"
               "insert into T values (1, ascii_char(228) || ascii_char(252) || ascii_char(128),"
               " 'x' || ascii_char(223));"
            << false << QStringList{"select N from T => äü€", "select NB from T => xß"};
        // Firebird counts the layouts of a table in RDB$FORMAT and allows 255 of them until the
        // next backup and restore. Changing 130 fields one by one would use up at least 130; fewer
        // than 20 on both tables shows that many fields are changed in one step.
        QTest::newRow("tables with many text fields")
            << manyFields(QStringLiteral("VIELE"), 130, QStringLiteral("varchar(20)"))
                   + manyFields(QStringLiteral("BLOBS"), 130, QStringLiteral("blob sub_type text"))
                   + "insert into VIELE (ID, F1, F130) values (1, 'ä', 'ö');"
                     "insert into BLOBS (ID, F1, F130) values (1, 'ä', 'ö');"
            << true
            << QStringList{"select F130 from VIELE => ö", "select F130 from BLOBS => ö",
                           "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in ('BLOBS', 'VIELE')"
                           " and RDB$FORMAT < 20 => 2"};
        // The emoji is one character for the server but four bytes in UTF8 and two units in a
        // QString. 'a😀b' is therefore three characters and has to fit exactly into the CHAR(3).
        QTest::newRow("CHAR beyond the Basic Multilingual Plane")
            << "create table T (ID integer not null primary key, C char(3));"
               "insert into T values (1, 'äb');"
            << true << QStringList{"ok: update T set C = 'a😀b';", "select C from T => a😀b"};
    }

    // The conversion of each schema keeps every value and what the schema
    // does; a second run changes nothing.
    void conversion()
    {
        QFETCH(QString, schema);
        QFETCH(bool, sameValues);
        QFETCH(QStringList, checks);
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(createDatabase(server, schema), qPrintable(VdTestDatabase::lastError()));
        // Taken before the first run, as the reference for the state after both.
        const QStringList before = VdLegacyDatabase::dump(server, kMain);
        // Each run gets a converter of its own, so the second learns from the database alone that
        // the work is done. It must pass the check and the conversion without a failure signal,
        // just like the first.
        for (int run = 1; run <= 2; ++run) {
            VdUTF8DatabaseConverter converter(QString{});
            converter.setServer(server);
            converter.setPassword(VdTestDatabase::password());
            QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
            QVERIFY(converter.checkDatabase(kMain).hasData);
            QVERIFY(converter.convertDatabase(kMain));
            QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        }
        // Has to come before runChecks(), whose statements change the data.
        if (sameValues)
            QCOMPARE(VdLegacyDatabase::dump(server, kMain), before);
        // Looks at every text column, so a field the conversion passed over is named here even if
        // its values still read correctly.
        for (const QString& column : VdLegacyDatabase::textColumnCharacterSets(server, kMain))
            QVERIFY2(column.endsWith(QStringLiteral("=UTF8")), qPrintable(column));
        runChecks(server, checks);
    }
};

VD_TEST_MAIN(TestUTF8ConverterSchema)
#include "tst_utf8converterschema.moc"
