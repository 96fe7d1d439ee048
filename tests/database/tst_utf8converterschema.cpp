// Schemas a previous-version database may hold, on the test server: what
// UTF8 cannot hold is refused by the first check with the database left
// byte for byte as it was, and what it can is converted with its meaning.

#include "VdDatabaseTestCase.h"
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

const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");

QByteArray fileDigest(const QString& path)
{
    QByteArray data;
    if (!WinFileSystem::readFile(path, data))
        return QByteArray();
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QByteArray readErrorLog()
{
    QByteArray data;
    WinFileSystem::readFile(WinPath::join(WinSystem::specialFolder(16), VdUTF8DatabaseConverter::errorLogFileName()),
                            data);
    return data;
}

// A WIN1252 database of the previous version's page size with the schema;
// the script runs in a NONE connection, so that ascii_char() puts single
// bytes into the text as they stand.
bool createDatabase(const QString& server, const QString& schema)
{
    return VdTestDatabase::create(server, kMain, QStringLiteral("WIN1252"), 16384)
           && VdTestDatabase::run(server, kMain, QStringLiteral("NONE"), schema);
}

} // namespace

class TestUTF8ConverterSchema : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    void firstCheck_data()
    {
        QTest::addColumn<QString>("schema");
        // Empty: the check passes; else each text is in the report.
        QTest::addColumn<QStringList>("report");

        QTest::newRow("index key over the limit in UTF8")
            << "create table KEYS_ (ID integer not null primary key, CODE varchar(1100));"
               "create index IX_KEYS_CODE on KEYS_ (CODE);"
            << QStringList{"Index key longer", "KEYS_", "CODE", "IX_KEYS_CODE"};
        QTest::newRow("index key of two fields over the limit")
            << "create table KEYS_ (ID integer not null primary key, A varchar(600), B varchar(500));"
               "create index IX_KEYS_AB on KEYS_ (A, B);"
            << QStringList{"Index key longer", "KEYS_", "IX_KEYS_AB", "(A, B)"};
        QTest::newRow("unique key with a Unicode collation over the limit")
            << "create table KEYS_ (ID integer not null primary key, CODE varchar(700) unique collate PXW_INTL);"
            << QStringList{"Index key longer", "KEYS_", "CODE"};
        QTest::newRow("index key just within the limit")
            << "create table KEYS_ (ID integer not null primary key, CODE varchar(1021));"
               "create index IX_KEYS_CODE on KEYS_ (CODE);"
            << QStringList{};
        QTest::newRow("record over 64 KB in UTF8")
            << "create table WIDE (ID integer not null primary key, A varchar(4000), B varchar(4000),"
               " C varchar(4000), D varchar(4000), E varchar(4000));"
            << QStringList{"Record longer than 64 KB", "WIDE"};
        QTest::newRow("record within 64 KB in UTF8")
            << "create table WIDE (ID integer not null primary key, A varchar(4000), B varchar(4000),"
               " C varchar(4000), D varchar(4000));"
            << QStringList{};
        QTest::newRow("byte 0x81 in a VARCHAR")
            << "create table BYTES (ID integer not null primary key, TXT varchar(20));"
               "insert into BYTES values (6, 'fine ' || ascii_char(128) || ascii_char(255));"
               "insert into BYTES values (7, 'a' || ascii_char(129) || 'b');"
            << QStringList{"Byte that WIN1252 does not define", "BYTES", "TXT", "ID=7"};
        QTest::newRow("byte 0x9D in a text blob")
            << "create table BYTES (ID integer not null primary key, TXT blob sub_type text);"
               "insert into BYTES values (8, 'a' || ascii_char(157));"
            << QStringList{"Byte that WIN1252 does not define", "BYTES", "TXT", "ID=8"};
        QTest::newRow("bytes 0x8D, 0x8F, 0x90 in a CHAR of NONE, key of two fields")
            << "create table BYTES (K1 integer not null, K2 varchar(5) not null, TXT char(5) character set NONE,"
               " primary key (K1, K2));"
               "insert into BYTES values (1, 'x', ascii_char(141));"
               "insert into BYTES values (2, 'y', ascii_char(143));"
               "insert into BYTES values (3, 'z', ascii_char(144));"
               "insert into BYTES values (4, 'w', 'fine');"
            << QStringList{"BYTES", "TXT", "K1=1, K2=x", "K1=2, K2=y", "K1=3, K2=z"};
        QTest::newRow("collation of the user's own")
            << "create collation WIN_NOCASE for WIN1252 from PXW_INTL;"
               "create table COLL (ID integer not null primary key, TXT varchar(20) collate WIN_NOCASE);"
            << QStringList{"Collation without a UTF8 counterpart", "COLL", "TXT", "WIN_NOCASE"};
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
        QVERIFY(!before.isEmpty());

        VdUTF8DatabaseConverter converter(QString{});
        converter.setServer(server);
        converter.setPassword(VdTestDatabase::password());
        QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
        const VdConditionReviewResult result = converter.checkDatabase(kMain);
        if (report.isEmpty()) {
            QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
            QVERIFY(result.hasData);
        } else {
            QCOMPARE(failed.count(), 1);
            QVERIFY(failed.at(0).at(0).toString().startsWith(QStringLiteral("The upgrade can not be performed!")));
            const QString log = QString::fromLatin1(readErrorLog());
            for (const QString& text : std::as_const(report))
                QVERIFY2(log.contains(text), qPrintable(QStringLiteral("%1 not in:\n%2").arg(text, log)));
        }
        QCOMPARE(fileDigest(kMain), before);
        QVERIFY(!WinFileSystem::exists(kMain + QStringLiteral(".upgrade-check")));
    }
};

VD_TEST_MAIN(TestUTF8ConverterSchema)
#include "tst_utf8converterschema.moc"
