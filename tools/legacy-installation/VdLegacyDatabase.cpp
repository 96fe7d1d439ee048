/*
 * Fills a database with WIN1252 text that is hard to convert and reads it back as plain string
 * lists, so that two states can be compared with list equality. create builds tables, triggers,
 * views and rows from one script, and addRefusedRow adds one more row to them. dump and
 * textColumnCharacterSets pass a callback to readAll, which owns the connection, a read-only
 * transaction, the sorting and the turning of exceptions into an entry. objects goes through
 * VdDatabaseScript::values instead. Nothing is kept between calls, so each function needs just the
 * server and the path of an existing database.
 */
#include "VdLegacyDatabase.h"

#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdDatabaseScript.h"
#include "WinFirebirdServer.h"

#include <functional>

namespace VdLegacyDatabase {

namespace {

// The order matters: V_PERSONEN_KURZ selects from V_PERSONEN, and the inserts need the tables.
// "set term" changes the terminator to ^ because trigger and procedure bodies contain semicolons.
// The inserts name their IDs, so ADRESSEN_BI leaves the sequence alone, and GEAENDERT stays null
// until a row of ADRESSEN is updated; a tool that updates rows with ADRESSEN_BU active therefore
// changes what dump returns. Row 5 passes the check on ANREDE because a null is not a violation.
// "Projekt Daten" holds the Id 1 twice, so it cannot be matched by Id.
const QString kShape = QStringLiteral(R"SQL(
create sequence GEN_ADRESSEN_ID start with 100;
create domain TNAME as varchar(80);
create table ADRESSEN (
  ID integer not null primary key,
  NAME TNAME,
  KUERZEL char(10) not null,
  ANREDE varchar(20) check (ANREDE in ('Herr', 'Frau', 'Firma', 'Straße')),
  NOTIZ blob sub_type text segment size 80,
  GEAENDERT varchar(120),
  BETRAG numeric(15, 2),
  constraint UQ_ADRESSEN_KUERZEL unique (KUERZEL)
);
create index IX_ADRESSEN_NAME on ADRESSEN (NAME);
create descending index IX_ADRESSEN_NAME_ANREDE on ADRESSEN (NAME, ANREDE);
create index IX_ADRESSEN_UPPER on ADRESSEN computed by (upper(NAME));
create table LOG_TEXTE (
  SCHLUESSEL varchar(30) not null primary key,
  WERT varchar(2000),
  LANG varchar(9000)
);
create table "Projekt Daten" (
  "Id" integer not null,
  "Bezeichnung" varchar(100),
  "Langtext" blob sub_type 1,
  BILD blob sub_type 0
);
create table LOG_EMAIL (ID integer not null primary key, EXPORTTYPE char(1), BETREFF varchar(200));
create view V_PERSONEN (ID, NAME, KUERZEL) as
  select ID, NAME, KUERZEL from ADRESSEN where ANREDE <> 'Firma' and NAME <> 'Müller €';
create view V_PERSONEN_KURZ as select KUERZEL from V_PERSONEN;
set term ^ ;
create trigger ADRESSEN_BI for ADRESSEN active before insert position 0 as
begin
  if (new.ID is null) then new.ID = next value for GEN_ADRESSEN_ID;
end^
create trigger ADRESSEN_BU for ADRESSEN active before update position 0 as
declare variable PREFIX varchar(20) = 'geändert: ';
begin
  new.GEAENDERT = PREFIX || coalesce(new.NAME, '');
end^
create trigger ADRESSEN_ALT for ADRESSEN inactive before update position 5 as
begin
  new.GEAENDERT = 'nie';
end^
create procedure P_NAMEN (I_ANFANG varchar(80)) returns (O_NAME varchar(80), O_NOTIZ blob sub_type text)
as
begin
  for select NAME, NOTIZ from ADRESSEN where NAME starting with :I_ANFANG order by ID into :O_NAME, :O_NOTIZ do
    suspend;
end^
set term ; ^
insert into ADRESSEN (ID, NAME, KUERZEL, ANREDE, NOTIZ, BETRAG) values (1, 'Jürgen Größe', 'JG', 'Herr', 'Notiz mit € und ß und "Zitat"', 12.5);
insert into ADRESSEN (ID, NAME, KUERZEL, ANREDE, NOTIZ) values (2, 'O''Brien & Söhne', 'OBS', 'Firma', 'Zeile 1
Zeile 2 äöüÄÖÜ');
insert into ADRESSEN (ID, NAME, KUERZEL, ANREDE, NOTIZ) values (3, 'Müller €', 'MÜ', 'Frau', null);
insert into ADRESSEN (ID, NAME, KUERZEL, ANREDE, NOTIZ) values (4, '', 'LEER', 'Straße', '');
insert into ADRESSEN (ID, NAME, KUERZEL) values (5, null, '„“‚‘…–');
insert into LOG_TEXTE values ('Schlüssel', 'Wert « » ¿ ¡ © ® ° ± µ ¶', null);
insert into LOG_TEXTE values ('leer', null, 'ÿþýü');
insert into "Projekt Daten" values (1, 'Bezeichnung mit „Anführung“ und ß', 'Langtext €€€', null);
insert into "Projekt Daten" values (1, 'Gleiche Id, anderer Text ä', null, null);
insert into LOG_EMAIL values (1, 'E', 'Betreff Ä');
insert into LOG_EMAIL values (2, 'F', null);
)SQL");

} // namespace

// Works in two steps, an empty WIN1252 database and then the script, and stops at the first
// failure. A database whose script failed stays on disk.
bool create(const QString& server, const QString& windowsPath, int pageSize)
{
    if (!VdDatabaseScript::create(server, windowsPath, QStringLiteral("WIN1252"), pageSize))
        return false;
    // The update has to follow the inserts of kShape, since it changes the row 'Schlüssel'. Five
    // characters repeated 1600 times give 8000, which fits LANG with its 9000.
    QString script = kShape;
    // A long text blob and a value longer than the short fields, so that a
    // conversion that cut text would show.
    script += QStringLiteral("update LOG_TEXTE set LANG = '%1' where SCHLUESSEL = 'Schlüssel';\n")
                  .arg(QString(QStringLiteral("äöü€ß")).repeated(1600));
    // The connection speaks UTF8 although the database was made with WIN1252, so the engine
    // converts the literals on their way in.
    return VdDatabaseScript::run(server, windowsPath, QStringLiteral("UTF8"), script);
}

// Uses the key 3 because create has taken 1 and 2 in LOG_EMAIL. A second call on the same database
// fails on the primary key.
bool addRefusedRow(const QString& server, const QString& windowsPath)
{
    return VdDatabaseScript::run(server, windowsPath, QStringLiteral("UTF8"),
                               QStringLiteral("insert into LOG_EMAIL values (3, 'X', 'unbekannt');"));
}

namespace {

// Runs the callback inside one read-only transaction, so its queries cannot change the database
// they describe. Rows gathered before an exception are lost with the local result; the caller then
// gets the error entry alone.
QStringList readAll(const QString& server, const QString& windowsPath,
                    const std::function<void(VdSqlDatabase&, VdSqlTransaction&, QStringList&)>& read)
{
    try {
        VdSqlDatabase database(server, windowsPath, QStringLiteral("SYSDBA"), WinFirebirdServer::administratorPassword(),
                               QStringLiteral("UTF8"));
        database.openWaiting();
        QStringList result;
        {
            // The inner block ends the transaction's lifetime before the database is closed.
            VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
            read(database, transaction, result);
            transaction.commitWaiting();
        }
        database.closeWaiting();
        // Sorting here, by character code, makes the order independent of the server's collation
        // and of the order in which rows arrive.
        result.sort();
        return result;
    } catch (const VdSqlException& e) {
        return {QStringLiteral("<error: %1>").arg(e.detailedMessage())};
    }
}

// Returns the names as a finished list, so its statement is gone before dump opens one per table.
// Views are left out by RDB$VIEW_BLR, and tables starting with A0_ are skipped so that they do not
// disturb a comparison.
QStringList userTables(VdSqlDatabase& database, VdSqlTransaction& transaction)
{
    VdSqlStatement statement(database, transaction);
    statement.executeWaiting(QStringLiteral(
        "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$VIEW_BLR is null and RDB$RELATION_NAME not starting with 'A0_' order by 1"));
    QStringList tables;
    while (statement.fetchRow())
        tables << statement.value(0).asString();
    return tables;
}

} // namespace

// Gives one entry per row, with a number that is the row's place after sorting and not its key.
// The second row of LOG_EMAIL becomes "LOG_EMAIL|0001|ID=2|EXPORTTYPE=F|BETREFF=<null>". An added
// row can therefore shift the numbers of the rows sorted after it.
QStringList dump(const QString& server, const QString& windowsPath)
{
    return readAll(server, windowsPath, [](VdSqlDatabase& database, VdSqlTransaction& transaction, QStringList& out) {
        for (const QString& table : userTables(database, transaction)) {
            // The name is quoted because "Projekt Daten" has a space and mixed case.
            VdSqlStatement statement(database, transaction);
            // Rows in the order of all their values, so that a table without a
            // key still compares row by row.
            statement.executeWaiting(QStringLiteral("select * from %1").arg(VdSqlStatement::quotedIdentifier(table)));
            QStringList rows;
            while (statement.fetchRow()) {
                QStringList cells;
                for (int c = 0; c < statement.columnCount(); ++c) {
                    const VdSqlVariant value = statement.value(c);
                    // Both parts go into one arg call, which replaces them in a single pass, so a
                    // value containing "%1" is not filled in again. A null stays different from
                    // the empty text of row 4 in ADRESSEN.
                    cells << QStringLiteral("%1=%2").arg(statement.columnName(c),
                                                         value.isNull() ? QStringLiteral("<null>") : value.asString());
                }
                rows << cells.join(QLatin1Char('|'));
            }
            rows.sort();
            // Four digits keep text order equal to number order up to row 9999.
            for (int r = 0; r < rows.size(); ++r)
                out << QStringLiteral("%1|%2|%3").arg(table).arg(r, 4, 10, QLatin1Char('0')).arg(rows.at(r));
        }
    });
}

QStringList textColumnCharacterSets(const QString& server, const QString& windowsPath)
{
    // The types 14, 37 and 261 are CHAR, VARCHAR and BLOB; sub type 1 limits blobs to text, so
    // "Langtext" is listed and BILD is not. The left join keeps a column without a character set,
    // which then ends in "=" with nothing after it.
    return readAll(server, windowsPath, [](VdSqlDatabase& database, VdSqlTransaction& transaction, QStringList& out) {
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(QStringLiteral(
            "select trim(RF.RDB$RELATION_NAME) || '.' || trim(RF.RDB$FIELD_NAME) || '=' || trim(coalesce(CS.RDB$CHARACTER_SET_NAME, '')) "
            "from RDB$RELATION_FIELDS RF join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "left join RDB$CHARACTER_SETS CS on CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null "
            "and R.RDB$RELATION_NAME not starting with 'A0_' "
            "and (F.RDB$FIELD_TYPE in (14, 37) or (F.RDB$FIELD_TYPE = 261 and F.RDB$FIELD_SUB_TYPE = 1))"));
        while (statement.fetchRow())
            out << statement.value(0).asString();
    });
}

QStringList objects(const QString& server, const QString& windowsPath)
{
    // Each kind gets its own prefix: the inactive trigger appears as "T ADRESSEN_ALT 1", the
    // descending index as "I IX_ADRESSEN_NAME_ANREDE 1". Constraints are given by type and table,
    // without names, because the engine numbers unnamed ones itself. For the same reason the
    // CHECK_ triggers and RDB$ indices are left out. "union all" keeps equal lines, so a lost
    // second constraint of one type on a table still shows.
    return VdDatabaseScript::values(
        server, windowsPath, QStringLiteral("UTF8"),
        QStringLiteral("select 'V ' || trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$VIEW_BLR is not null "
                       "and coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                       "union all select 'T ' || trim(RDB$TRIGGER_NAME) || ' ' || coalesce(RDB$TRIGGER_INACTIVE, 0) "
                       "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                       "and RDB$TRIGGER_NAME not starting with 'CHECK_' "
                       "union all select 'P ' || trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES "
                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                       "union all select 'C ' || trim(RDB$CONSTRAINT_TYPE) || ' ' || trim(RDB$RELATION_NAME) "
                       "from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'CHECK') "
                       "and RDB$RELATION_NAME not starting with 'RDB$' and RDB$RELATION_NAME not starting with 'MON$' "
                       "and RDB$RELATION_NAME not starting with 'SEC$' "
                       "union all select 'I ' || trim(RDB$INDEX_NAME) || ' ' || coalesce(RDB$INDEX_TYPE, 0) "
                       "from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$INDEX_NAME not starting with 'RDB$' "
                       "union all select 'A0 ' || trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                       "where RDB$RELATION_NAME starting with 'A0_' "
                       "union all select 'A0 ' || trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES "
                       "where RDB$PROCEDURE_NAME starting with 'A0_' "
                       "order by 1"));
}

} // namespace VdLegacyDatabase
