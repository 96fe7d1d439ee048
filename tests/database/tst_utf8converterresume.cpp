// A conversion that stopped half way is finished by the next run: one left
// after a number of its field blocks, and one whose server was killed, and
// the check in between keeps its state.

#include "VdDatabaseScript.h"
#include "VdDatabaseTestCase.h"
#include "VdLegacyDatabase.h"
#include "VdLegacyInstallation.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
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

// The next conversion finishes the work: every value and object as before
// the first run, every text column in UTF8.
void finishesTheConversion(const QString& server, const QStringList& data, const QStringList& objects)
{
    VdUTF8DatabaseConverter converter(QString{});
    prepare(converter, server);
    QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
    QVERIFY(converter.convertDatabase(kMain));
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
    QCOMPARE(VdLegacyDatabase::dump(server, kMain), data);
    QCOMPARE(VdLegacyDatabase::objects(server, kMain), objects);
    for (const QString& column : VdLegacyDatabase::textColumnCharacterSets(server, kMain))
        QVERIFY2(column.endsWith(QStringLiteral("=UTF8")), qPrintable(column));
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

        finishesTheConversion(server, data, before);
    }

    void serverKilledHalfWayIsFinishedBySecondRun_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("fieldsConverted");
        QTest::newRow("before the field blocks") << "Custom" << false;
        QTest::newRow("before the last step") << "LastStepConvert" << true;
    }

    // The conversion runs on a server of the test's own, whose process is
    // killed as a crash would end it when the conversion reaches a script;
    // the server is started again, the step log tells where the run stopped,
    // and the next conversion finishes the work.
    void serverKilledHalfWayIsFinishedBySecondRun()
    {
        QFETCH(QString, script);
        QFETCH(bool, fieldsConverted);
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        VdLegacyInstallation::Options options;
        options.port = VdTestNetwork::freePort();
        VdLegacyInstallation legacy(options);
        QVERIFY2(legacy.createServer(), qPrintable(legacy.lastError()));
        const QString server = legacy.server();
        QVERIFY2(VdLegacyDatabase::create(server, kMain), qPrintable(VdDatabaseScript::lastError()));
        const QStringList data = VdLegacyDatabase::dump(server, kMain);
        const QStringList before = VdLegacyDatabase::objects(server, kMain);

        {
            VdUTF8DatabaseConverter converter(QString{});
            prepare(converter, server);
            bool killed = false;
            connect(&converter, &VdUTF8DatabaseConverter::info, this, [&](const QString& text) {
                if (!killed && text.endsWith(QStringLiteral("'%1'...").arg(script)))
                    killed = legacy.killServer();
            });
            QSignalSpy failed(&converter, &VdUTF8DatabaseConverter::failed);
            QVERIFY(!converter.convertDatabase(kMain));
            QVERIFY2(killed, qPrintable(legacy.lastError()));
            QCOMPARE(failed.count(), 1);
            QVERIFY(failed.at(0).at(0).toString().contains(kMain));
            QVERIFY(!failed.at(0).at(0).toString().contains(VdTestDatabase::password()));
        }
        QVERIFY2(legacy.startServer(), qPrintable(legacy.lastError()));
        const QStringList steps = VdDatabaseScript::values(
            server, kMain, QStringLiteral("UTF8"), QStringLiteral("select COMMAND from A0_UTF8_PROCESSED_COMMANDS"));
        QVERIFY(!steps.isEmpty());
        QVERIFY2(!steps.first().startsWith(QStringLiteral("<error")), qPrintable(steps.first()));
        QCOMPARE(!steps.filter(QRegularExpression(QStringLiteral("^Update: "))).isEmpty(), fieldsConverted);
        QVERIFY(steps.filter(VdTestDatabase::password()).isEmpty());

        finishesTheConversion(server, data, before);
    }
};

VD_TEST_MAIN(TestUTF8ConverterResume)
#include "tst_utf8converterresume.moc"
