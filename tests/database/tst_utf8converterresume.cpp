// A conversion that stopped half way (as when the server went away) is
// finished by the next run, and the check in between keeps its state.

#include "VdDatabaseTestCase.h"
#include "VdLegacyDatabase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdUTF8DatabaseConverter.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");

void prepare(VdUTF8DatabaseConverter& converter, const QString& server)
{
    converter.setServer(server);
    converter.setPassword(VdTestDatabase::password());
}

// The first part of a conversion: the preparation and the first `blocks`
// of the field blocks, as a run that stopped there leaves the database.
bool runPartOfConversion(const QString& server, const QString& path, int blocks)
{
    QString script;
    for (const QString& name : {QStringLiteral("TextFields"), QStringLiteral("PrepareConvert")}) {
        QFile file(QStringLiteral(":/DbUpgrade25/%1").arg(name));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        script += QString::fromUtf8(file.readAll());
    }
    if (!VdTestDatabase::run(server, path, QStringLiteral("UTF8"), script))
        return false;
    QStringList parts =
        VdTestDatabase::values(server, path, QStringLiteral("UTF8"), QStringLiteral("select * from A0_GENERATE_UPDATE_BLOCKS"));
    // values() trims: each block ends with its commit.
    parts = parts.mid(0, blocks);
    return parts.isEmpty() || VdTestDatabase::run(server, path, QStringLiteral("UTF8"), parts.join(QLatin1Char('\n')));
}

} // namespace

class TestUTF8ConverterResume : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    void interruptedConversionIsFinishedBySecondRun_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::newRow("set aside, nothing converted") << 0;
        QTest::newRow("some fields converted") << 4;
        QTest::newRow("every field converted, nothing restored") << 1000;
    }

    // The first run stops after a number of the field blocks (as when the
    // server went away); the check before the next run keeps what the
    // conversion set aside, and the next conversion finishes the work.
    void interruptedConversionIsFinishedBySecondRun()
    {
        QFETCH(int, blocks);
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdLegacyDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
        const QStringList data = VdLegacyDatabase::dump(server, kMain);
        const QStringList before = VdLegacyDatabase::objects(server, kMain);
        QVERIFY2(runPartOfConversion(server, kMain, blocks), qPrintable(VdTestDatabase::lastError()));
        QVERIFY(VdLegacyDatabase::objects(server, kMain).contains(QStringLiteral("A0 A0_UTF8_PROCESSED_COMMANDS")));

        {
            VdUTF8DatabaseConverter converter(QString{});
            prepare(converter, server);
            converter.checkDatabase(kMain);
        }
        QVERIFY(VdLegacyDatabase::objects(server, kMain).contains(QStringLiteral("A0 A0_SAVED_OBJECTS")));

        VdUTF8DatabaseConverter converter(QString{});
        prepare(converter, server);
        QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
        QVERIFY(converter.convertDatabase(kMain));
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(VdLegacyDatabase::dump(server, kMain), data);
        QCOMPARE(VdLegacyDatabase::objects(server, kMain), before);
        for (const QString& column : VdLegacyDatabase::textColumnCharacterSets(server, kMain))
            QVERIFY2(column.endsWith(QStringLiteral("=UTF8")), qPrintable(column));
    }
};

VD_TEST_MAIN(TestUTF8ConverterResume)
#include "tst_utf8converterresume.moc"
