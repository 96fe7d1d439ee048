// The database-update page over real databases of the test server: every
// configuration file of the installation (the demo one first), the update
// scripts, the index statistics, the services around the run, and the
// failures that end it.

#include "VdApplication.h"
#include "VdDatabaseUpdatePage.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdSettings.h"
#include "VdSqlScriptUpdater.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinServices.h"

#include <QDir>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kDemo = QStringLiteral("C:\\Suite\\Database\\Demo\\Data1.fdb");
const QString kCharset = QStringLiteral("WIN1252");
// The order matters to the tests: the successful run checks the first two names for running, and
// the unreadable configuration checks the first one.
const QStringList kServices{QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                            QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")};

// One installation with its databases, scripts and services, and the page that works on it. The
// page gets plain pointers to settings, texts and log, so it is declared after them and must be
// gone before they are. The system root comes first and is therefore destroyed last.
struct Fixture
{
    VdTestSystemRoot root;
    QString server = VdTestDatabase::server();
    VdWizardTexts texts;
    std::unique_ptr<VdSettings> settings;
    VdInstallLog log{QStringLiteral("6.4")};
    std::unique_ptr<VdDatabaseUpdatePage> page;
    std::unique_ptr<QSignalSpy> next;

    // The version must have three parts separated by dots, as they are indexed below: 6.4.1
    // becomes the row (6, 4, 1). The table is created after the database itself, and a failure in
    // either step gives false.
    bool database(const QString& path, const QString& version)
    {
        const QStringList v = version.split(u'.');
        // The quoted index name keeps its space and its mixed case, so a statement that names this
        // index must quote it too. It is built while customer is still empty, which
        // currentDatabaseStillGetsItsStatistics relies on.
        return VdTestDatabase::create(server, path, kCharset)
            && VdTestDatabase::run(server, path, kCharset, QStringLiteral(
                   "create table db_version (vermajor integer not null, verminor integer not null, "
                   "verbuild integer not null, constraint pk_db_version primary key (vermajor, verminor, verbuild));\n"
                   "insert into db_version values (%1, %2, %3);\n"
                   "create table customer (id integer not null primary key, name varchar(80));\n"
                   "create index \"Mixed Case\" on customer (name);\n").arg(v[0], v[1], v[2]));
    }

    // The database is written as server:path, for example the server name followed by
    // :C:\Suite\Database\Data\Data1.fdb.
    bool config(const QString& file, const QString& db)
    {
        return WinFileSystem::writeFileAtomic(WinPath::join(kProgram, file),
                                              QStringLiteral("[Directories]\r\nDocuments=%1:%2\r\n").arg(server, db).toLatin1());
    }

    // Builds the whole installation and creates the page last, without entering it, so a test can
    // still change the database or attach a spy. A false result means a step of the setup failed.
    // The registered file is not created here unless it is one of the two configurations written
    // below.
    bool make(const QString& registered, bool withDemo, const QString& failingStep = QString())
    {
        settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                VdSetupUpdate, false);
        settings->setProgramPath(kProgram);
        settings->setDatabasePassword(VdTestDatabase::password());
        if (!installSuiteServices(*settings, kProgram))
            return false;
        const QString scripts = VdSqlScriptUpdater::scriptFolder(kProgram);
        // The folder must exist before the scripts are written. Starting from 6.4.1, the first
        // script leads to 6.4.2 and the second to 6.4.3. A failing step replaces the content of
        // the second script only, so the first still succeeds.
        if (!WinFileSystem::createDirectory(scripts)
            || !WinFileSystem::writeFileAtomic(WinPath::join(scripts, QStringLiteral("1-6.4.2.sql")),
                                               "ALTER TABLE customer ADD email VARCHAR(120);\n"
                                               "INSERT INTO customer (id, name) VALUES (1, 'Muster GmbH');\n")
            || !WinFileSystem::writeFileAtomic(WinPath::join(scripts, QStringLiteral("2-6.4.3.sql")),
                                               failingStep.isEmpty() ? QByteArray("CREATE TABLE note (id INTEGER);\n")
                                                                     : failingStep.toUtf8()))
            return false;
        if (!database(kMain, QStringLiteral("6.4.1")) || !config(QStringLiteral("Workstation.ini"), kMain))
            return false;
        if (withDemo && (!database(kDemo, QStringLiteral("6.4.1")) || !config(QStringLiteral("WorkstationDemo.ini"), kDemo)))
            return false;
        // Hands over the path of the registered configuration file. It must be set before the page
        // is entered, and the application object is shared, so every fixture sets its own value.
        VdApplication::instance()->setEnvironmentValue(16, registered);
        page = std::make_unique<VdDatabaseUpdatePage>(true, settings.get(), &texts, &log, QString(), QString(), nullptr);
        // The spy is connected before enterPage, so it sees what the run sends; signals from the
        // page's constructor are not recorded.
        next = std::make_unique<QSignalSpy>(page.get(), &VdBasePage::changeNextButton);
        return true;
    }

    // The page goes first, while the settings, texts and log it points to still exist. The
    // services are stopped next, while the system root is still there. After a failed make the
    // page is null and the reset does nothing.
    ~Fixture()
    {
        page.reset();
        stopRunningServices();
    }

    // The joined version is text and is sorted as text, which gives the highest row as long as
    // every part has one digit: 6.4.3 comes before 6.4.2, but 6.4.10 would sort below 6.4.9.
    QString version(const QString& db) const
    {
        return VdTestDatabase::values(server, db, kCharset,
                                      QStringLiteral("select vermajor || '.' || verminor || '.' || verbuild from db_version "
                                                     "order by 1 desc rows 1")).join(u',');
    }
    QString details() const { return page->detailLog()->toPlainText(); }
    // The last signal decides, as the page may switch the button several times. Without a signal
    // the button counts as disabled.
    bool nextEnabled() const { return !next->isEmpty() && next->last().first().toBool(); }
};

} // namespace

// A macro and not a function, because a failing QVERIFY2 returns from the function it stands in,
// and here that has to be the test itself. The fixture then lives to the end of the test. The
// arguments are passed on as they are, so the default for the failing step still applies.
#define REQUIRE_FIXTURE(f, ...)                                                  \
    VD_REQUIRE_TEST_SERVER(testServer);                                          \
    Fixture f;                                                                   \
    QVERIFY2(f.make(__VA_ARGS__), qPrintable(VdTestDatabase::lastError()));

class TestDatabaseUpdatePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row. The dialog service is shared, and a dialog left
    // from an earlier row would end the wait in updatesEveryConfiguration at once.
    void init() { VdDialogService::instance().clear(); }

    void updatesEveryConfiguration_data()
    {
        QTest::addColumn<QString>("registered");
        QTest::addColumn<bool>("withDemo");
        QTest::newRow("main only") << kProgram + QStringLiteral("\\Workstation.ini") << false;
        QTest::newRow("demo first") << kProgram + QStringLiteral("\\Workstation.ini") << true;
        // The registered file names the demo configuration: it is not done twice.
        QTest::newRow("demo registered") << kProgram + QStringLiteral("\\WORKSTATIONDEMO.INI") << true;
    }

    void updatesEveryConfiguration()
    {
        QFETCH(QString, registered);
        QFETCH(bool, withDemo);
        REQUIRE_FIXTURE(f, registered, withDemo);
        const QString before = QDir::currentPath();
        QSignalSpy back(f.page.get(), &VdBasePage::changeBackButton);
        f.page->enterPage();
        // The update of the databases cannot be undone by going back.
        QVERIFY(!back.isEmpty() && !back.last().first().toBool());
        QTRY_VERIFY_WITH_TIMEOUT(f.page->isFinished() || VdDialogService::instance().shown().size() > 0, 60000);
        QVERIFY2(f.page->isFinished(), qPrintable(f.details()));
        QVERIFY(f.nextEnabled());
        QCOMPARE(f.version(kMain), QStringLiteral("6.4.3"));
        if (withDemo)
            QCOMPARE(f.version(kDemo), QStringLiteral("6.4.3"));
        const QString log = f.details();
        const int demoAt = log.indexOf(QLatin1String("Updating databases for 'C:\\Suite\\Program\\WorkstationDemo.ini'"));
        const int mainAt = log.indexOf(QLatin1String("Updating databases for 'C:\\Suite\\Program\\Workstation.ini'"));
        QVERIFY2(mainAt >= 0, qPrintable(log));
        QCOMPARE(demoAt >= 0, withDemo);
        QVERIFY(demoAt < mainAt);
        QCOMPARE(log.count(QLatin1String("Updating databases for")), withDemo ? 2 : 1);
        QVERIFY(log.contains(QLatin1String("Databases update successful finished!")));
        QCOMPARE(QDir::currentPath(), before);
        for (const QString& name : kServices.mid(0, 2))
            QVERIFY2(WinServices::isRunning(name), qPrintable(name));

        // Entered again: the result, Next enabled, nothing run again.
        f.page->enterPage();
        QVERIFY(f.page->isFinished());
        QVERIFY(f.nextEnabled());
        QCOMPARE(f.details().count(QLatin1String("Updating databases for")), withDemo ? 2 : 1);
    }

    void currentDatabaseStillGetsItsStatistics()
    {
        REQUIRE_FIXTURE(f, kProgram + QStringLiteral("\\Workstation.ini"), false);
        // The added row makes 6.4.3 the highest version beside 6.4.1, so no script is due.
        // Customer 1 is also the key that the first script inserts: if that script ran after all,
        // the primary key would refuse it.
        QVERIFY(VdTestDatabase::run(f.server, kMain, kCharset,
                                    QStringLiteral("insert into db_version values (6, 4, 3);\n"
                                                   "insert into customer (id, name) values (1, 'a');\n"
                                                   "insert into customer (id, name) values (2, 'b');\n")));
        // The statistic is a fraction, so it is scaled by 1000 and read as an integer, which can
        // be compared exactly as text.
        const QString statistics = QStringLiteral(
            "select cast(rdb$statistics * 1000 as integer) from rdb$indices where rdb$index_name = 'Mixed Case'");
        // The index was built on an empty table, and Firebird does not recompute its statistic on
        // an insert. It still reads 0 with two customers present, so the later value can only come
        // from the page's run.
        QCOMPARE(VdTestDatabase::values(f.server, kMain, kCharset, statistics), QStringList{QStringLiteral("0")});
        f.page->enterPage();
        QTRY_VERIFY_WITH_TIMEOUT(f.page->isFinished(), 60000);
        const QString log = f.details();
        QVERIFY2(log.contains(QLatin1String("is up to date. (Version: 6.4.3)")), qPrintable(log));
        QVERIFY(log.contains(QLatin1String("Update statistics for index Mixed Case ...")));
        // Two distinct names: a selectivity of 1/2.
        QCOMPARE(VdTestDatabase::values(f.server, kMain, kCharset, statistics), QStringList{QStringLiteral("500")});
    }

    void failingScriptIsCritical()
    {
        REQUIRE_FIXTURE(f, kProgram + QStringLiteral("\\Workstation.ini"), false,
                        QStringLiteral("INSERT INTO missing_table VALUES (1);\n"));
        // Connected before the page is entered, so that no abort signal of the run is missed.
        QSignalSpy aborted(f.settings.get(), &VdSettings::abortInstall);
        f.page->enterPage();
        // The page never finishes in this case, so the wait is for the error in the settings.
        QTRY_VERIFY_WITH_TIMEOUT(f.settings->hasError(), 60000);
        QVERIFY(!f.page->isFinished());
        // The first script's step to 6.4.2 stays in place; only the second one fails.
        QCOMPARE(f.version(kMain), QStringLiteral("6.4.2"));
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(QLatin1String("INSERT INTO missing_table VALUES (1)")),
                 qPrintable(shown.first().text));
        QVERIFY(f.details().contains(QLatin1String("missing_table")));
        QVERIFY(aborted.size() >= 1);
    }

    // The fixture never writes Missing.ini, although the main database and its own configuration
    // are in order.
    void unreadableConfigurationIsCritical()
    {
        REQUIRE_FIXTURE(f, kProgram + QStringLiteral("\\Missing.ini"), false);
        f.page->enterPage();
        // Checked without a wait: the error has to be set by the time enterPage returns.
        QVERIFY(f.settings->hasError());
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(QLatin1String("Missing.ini")), qPrintable(shown.first().text));
        // The services are not left stopped.
        QVERIFY(WinServices::isRunning(kServices[0]));
        // The version is still the one the fixture created, so no script has run.
        QCOMPARE(f.version(kMain), QStringLiteral("6.4.1"));
    }
};

VD_TEST_MAIN(TestDatabaseUpdatePage)
#include "tst_databaseupdatepage.moc"
