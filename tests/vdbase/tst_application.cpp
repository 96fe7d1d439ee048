/*
 * Checks how command line arguments become options, how environment values are shared between
 * VdApplication and VdEnvironment, which Windows versions are accepted, and how database cleanups
 * run on disconnect. The tests work on state that outlives a single test: the application
 * instance, the dialog service and the list of cleanups. options() therefore empties the options
 * when it is done, and operatingSystemCheck() clears the recorded dialogs before it counts them.
 */
#include <QtTest>

#include "VdApplication.h"
#include "VdDialogService.h"
#include "VdEnvironment.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinSystem.h"

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void environmentValuesAreShared();
    void operatingSystemCheck_data();
    void operatingSystemCheck();
    void disconnectRunsCleanupsOnce();
};

using Options = QMap<QString, QString>;

void TestApplication::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Options>("expected");

    QTest::newRow("none") << QStringList{} << Options{};
    // Keys are stored in capitals, and an option without a value is present with an empty one.
    QTest::newRow("uninstall flag") << QStringList{"-u"} << Options{{"U", ""}};
    QTest::newRow("guid with value") << QStringList{"-u", "/GUID=x"} << Options{{"U", ""}, {"GUID", "x"}};
    QTest::newRow("key without value") << QStringList{"/guid"} << Options{{"GUID", ""}};
    QTest::newRow("empty value") << QStringList{"/GUID="} << Options{{"GUID", ""}};
    // The argument is split at the first equals sign, so the rest belongs to the value.
    QTest::newRow("value keeps later equals signs") << QStringList{"/KEY=a=b"} << Options{{"KEY", "a=b"}};
    QTest::newRow("value keeps its case") << QStringList{"/DemoServer=Yes"} << Options{{"DEMOSERVER", "Yes"}};
    QTest::newRow("dash form with value") << QStringList{"-CD=D:\\Setup"} << Options{{"CD", "D:\\Setup"}};
    // An option needs a leading sign and a key; "/=x" has a value but no key and is dropped.
    QTest::newRow("plain words and bare signs are no options")
        << QStringList{"Setup", "/", "-", "/=x"} << Options{};
}

void TestApplication::options()
{
    QFETCH(QStringList, arguments);
    // The alias is needed because the comma in QMap<QString, QString> would split the macro's
    // argument.
    QFETCH(Options, expected);

    QCOMPARE(VdApplication::parseOptions(arguments), expected);

    VdApplication* app = VdApplication::instance();
    QVERIFY(app);
    app->setOptions(arguments);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Keys are found without regard to case.
        for (const QString& key : {it.key(), it.key().toLower()}) {
            QCOMPARE(app->given(key), 1);
            // A text that no row expects, so an empty value shows that value() really wrote it.
            QString value = QStringLiteral("unchanged");
            QVERIFY(app->value(key, value));
            QCOMPARE(value, it.value());
            QCOMPARE(app->value(key), it.value());
        }
    }
    QString value = QStringLiteral("unchanged");
    QCOMPARE(app->given("IGNOREREBOOTCHECK"), 0);
    // For a missing key the variable keeps its text, so callers can preset a default.
    QVERIFY(!app->value("IGNOREREBOOTCHECK", value));
    QCOMPARE(value, QStringLiteral("unchanged"));
    // The instance is shared, so the options must not reach the tests that follow.
    app->setOptions({});
}

void TestApplication::environmentValuesAreShared()
{
    VdApplication* app = VdApplication::instance();
    // Index 16 is written through VdEnvironment and read through the application, index 17 the
    // other way round. The two setters take value and index in opposite order.
    VdEnvironment::setEnvironment(QStringLiteral("C:\\Suite\\ValdorinOffice.ini"), 16);
    QCOMPARE(app->environmentValue(16).toString(), QStringLiteral("C:\\Suite\\ValdorinOffice.ini"));
    app->setEnvironmentValue(17, QStringLiteral("SYSDBA"));
    QCOMPARE(VdEnvironment::environment(17).toString(), QStringLiteral("SYSDBA"));
    QVERIFY(!app->environmentValue(99).isValid());
    QCOMPARE(app->appType(), int(VdAppTypeSetup));
}

void TestApplication::operatingSystemCheck_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("supported");
    // Versions are written without the dot: Vista is 6.0, so 60, and Windows 7 is 6.1, so 61, the
    // lowest accepted here.
    QTest::newRow("Vista") << 60 << false;
    QTest::newRow("Windows 7") << 61 << true;
    QTest::newRow("Windows 10") << 100 << true;
}

void TestApplication::operatingSystemCheck()
{
    QFETCH(int, version);
    QFETCH(bool, supported);

    VdTestSystemRoot root;
    WinSystem::setOsVersion(version);
    // Leaves just this row's dialogs to be counted: none if supported, otherwise one.
    VdDialogService::instance().clear();

    QCOMPARE(CheckOperationSystemCompatibility(nullptr), supported);
    const auto shown = VdDialogService::instance().shown();
    QCOMPARE(shown.size(), supported ? 0 : 1);
    if (!supported) {
        QCOMPARE(shown.at(0).kind, VdDialogService::Kind::Critical);
        QVERIFY(shown.at(0).text.contains("Windows 7"));
    }
}

void TestApplication::disconnectRunsCleanupsOnce()
{
    QStringList released;
    AddDatabaseDataCleanup([&] { released << "connection"; });
    // Registered between the others, so it throws before "connection" has had its turn.
    AddDatabaseDataCleanup([&] { throw std::runtime_error("already closed"); });
    AddDatabaseDataCleanup([&] { released << "transaction"; });

    DisconnectDatabaseData();
    // Newest first; a failing cleanup does not stop the others.
    QCOMPARE(released, (QStringList{"transaction", "connection"}));
    // The cleanups were used up by the first call, so the count stays at two.
    DisconnectDatabaseData();
    QCOMPARE(released.size(), 2);
}

VD_TEST_MAIN(TestApplication)
#include "tst_application.moc"
