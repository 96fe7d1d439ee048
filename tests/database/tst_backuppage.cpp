// The backup and restore page of an update and an upgrade, on real databases
// of the test server: when it takes part, the captions, the overwrite
// question, the services, other users in the database, the forced-writes
// preparation of an upgrade and the failures of the operation.

#include "IbppService.h"
#include "VdApplication.h"
#include "VdBackup.h"
#include "VdBackupHelper.h"
#include "VdBackupWorker.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "VdUpdaterBackupPage.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinServices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kFiles = QStringLiteral("C:\\Suite\\Database\\Data\\Files.fdb");
// The backup names the page is expected to choose by itself: the folder and base name of the
// database with the extension fbk.
const QString kMainBackup = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fbk");
const QString kFilesBackup = QStringLiteral("C:\\Suite\\Database\\Data\\Files.fbk");
const QString kUtf8 = QStringLiteral("UTF8");
// The services the page has to stop before it works on the databases.
const QStringList kServices{QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                            QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")};

// One run of the page over a fresh machine.
struct Fixture
{
    // Members are destroyed in reverse order, so the root, declared first, outlives everything
    // that uses its paths.
    VdTestSystemRoot root;
    QString server;
    VdWizardTexts texts;
    std::unique_ptr<VdSettings> settings;
    VdInstallLog log{QStringLiteral("6.4")};
    // The page is given raw pointers to settings, texts and log, so it must not outlive them. That
    // is why it is declared after them.
    std::unique_ptr<VdUpdaterBackupPage> page;
    std::unique_ptr<QSignalSpy> next;
    std::unique_ptr<QSignalSpy> rename;
    std::unique_ptr<QSignalSpy> aborted;

    // Prepares the machine in the order the page needs it: settings and services, the ini file,
    // the two databases, then the page with its spies. It returns false at the first step that
    // fails, and page may then still be null. The tests call it through REQUIRE_FIXTURE.
    bool make(VdSetupType type, VdBackupMode mode, bool withServices = true)
    {
        server = VdTestDatabase::server();
        settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), type, false);
        settings->setProgramPath(kProgram);
        settings->setDatabasePassword(VdTestDatabase::password());
        // Without them the suite's services cannot be stopped.
        if (withServices && !installSuiteServices(*settings, kProgram))
            return false;
        // Each entry has the form server:path. %1 occurs twice and takes the server in both lines,
        // while %2 and %3 take the two database files.
        const QByteArray ini = QStringLiteral("[Directories]\r\nDocuments=%1:%2\r\nFiles=%1:%3\r\n")
                                   .arg(server, kMain, kFiles).toLatin1();
        if (!WinFileSystem::createDirectory(kProgram)
            || !WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Workstation.ini"), ini))
            return false;
        VdApplication::instance()->setEnvironmentValue(16, kProgram + QStringLiteral("\\Workstation.ini"));
        // Only the main database gets a table. Its single customer is the mark by which the
        // restore tests see whether the old contents came back.
        if (!VdTestDatabase::create(server, kMain) || !VdTestDatabase::create(server, kFiles)
            || !VdTestDatabase::run(server, kMain, kUtf8,
                                    QStringLiteral("create table customer(id int, name varchar(80));\n"
                                                   "insert into customer values (1, 'Muster GmbH');\n")))
            return false;
        page = std::make_unique<VdUpdaterBackupPage>(settings.get(), &texts, &log, nullptr, mode);
        // The spies are attached before enterPage() is called, so they record what the page emits
        // from that moment on. What its constructor emits is not recorded.
        next = std::make_unique<QSignalSpy>(page.get(), &VdBasePage::changeNextButton);
        rename = std::make_unique<QSignalSpy>(page.get(), &VdBasePage::triggerRenameNextButton);
        aborted = std::make_unique<QSignalSpy>(page.get(), &VdBasePage::abortInstallation);
        return true;
    }

    ~Fixture()
    {
        // The page goes first, while its settings, texts and log still exist. The services are
        // stopped while the root is still there.
        page.reset();
        stopRunningServices();
    }

    // The last signal counts. The result is also false if the page has not emitted the signal at
    // all.
    bool nextEnabled() const { return !next->isEmpty() && next->last().first().toBool(); }
    // Gives the last caption asked for as a number, or -1 if the page has not asked for one, which
    // a test can check as well.
    int caption() const { return rename->isEmpty() ? -1 : rename->last().first().value<NextButtonTyp>(); }
    QString customer() const
    {
        // Reads the database itself, not the state of the page. One row gives just the name,
        // several would be joined by commas, and an empty table gives an empty string.
        return VdTestDatabase::values(server, kMain, kUtf8, QStringLiteral("select name from customer")).join(u',');
    }

    // Presses Next until the operation has ended; true when the page lets
    // the wizard go on.
    bool runOperation()
    {
        // The first call returns true only if there is nothing to run, as with the skip box
        // checked. Otherwise it starts the operation and returns false, which keeps the wizard on
        // the page.
        if (page->validatePage())
            return true;
        // qWaitFor keeps the event loop running, so signals and timers are still handled during
        // the wait. It gives up after 60 seconds.
        if (!QTest::qWaitFor([this] { return !page->isRunning(); }, 60000))
            return false;
        // The state is tested first, because validatePage() on a page whose operation failed would
        // start it again. After a success the second call lets the wizard go on.
        return page->isFinishedOrSkipped() && page->validatePage();
    }
};

// Picks the recorded dialogs of one kind and keeps their order. The record starts empty for each
// test, since init() clears it.
QList<VdDialogService::Shown> shown(VdDialogService::Kind kind)
{
    QList<VdDialogService::Shown> result;
    for (const auto& s : VdDialogService::instance().shown())
        if (s.kind == kind)
            result << s;
    return result;
}

// Room of a page in the 700 pixels wide wizard beside its agenda.
const int kPageRoom = 500;

// The German texts while it lives.
struct German
{
    QTranslator translator;
    bool load()
    {
        // The translator is installed only if its file was loaded, and a false result stops the
        // test before it compares untranslated texts.
        return translator.load(QStringLiteral(":/translations/vdi_de.qm"))
            && QCoreApplication::installTranslator(&translator);
    }
    // This also runs when a failed check leaves the test early, so the tests after it see the
    // English texts again.
    ~German() { QCoreApplication::removeTranslator(&translator); }
};

} // namespace

// The macro is not wrapped in a block because f has to stay visible in the test. QVERIFY2 returns
// from the enclosing function, so the macro belongs directly in a test slot. The ## drops the
// comma if the optional argument for the services is left out.
#define REQUIRE_FIXTURE(f, type, mode, ...)                                                     \
    VD_REQUIRE_TEST_SERVER(testServer);                                                         \
    Fixture f;                                                                                  \
    QVERIFY2(f.make(type, mode, ##__VA_ARGS__), qPrintable(VdTestDatabase::lastError()));

class TestBackupPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so counts of dialogs start
    // at zero.
    void init() { VdDialogService::instance().clear(); }

    void isPageRequired_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hasError");
        QTest::addColumn<bool>("required");
        // Six combinations, each without and with an earlier error, make 12 rows. The modes are
        // given as numbers, 0 for the backup and 1 for the restore.
        for (bool error : {false, true}) {
            const QByteArray e = error ? " after an error" : "";
            QTest::newRow("upgrade backup" + e) << int(VdSetupUpgrade) << 0 << error << true;
            QTest::newRow("upgrade restore" + e) << int(VdSetupUpgrade) << 1 << error << true;
            QTest::newRow("update backup" + e) << int(VdSetupUpdate) << 0 << error << true;
            // The only case that depends on the error: the expected value is the error flag
            // itself. An update needs its databases brought back only if a step failed, while an
            // upgrade restores in either case.
            QTest::newRow("update restore" + e) << int(VdSetupUpdate) << 1 << error << error;
            QTest::newRow("install backup" + e) << int(VdSetupInstall) << 0 << error << false;
            QTest::newRow("uninstall restore" + e) << int(VdSetupUninstall) << 1 << error << false;
        }
    }

    void isPageRequired()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(bool, hasError);
        QFETCH(bool, required);
        // No databases and no server are needed here, because the page is constructed but not
        // entered.
        VdTestSystemRoot root;
        VdWizardTexts texts;
        VdInstallLog log(QStringLiteral("6.4"));
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupType(type), false);
        // The error is recorded in the settings, the object through which the page learns of
        // earlier steps.
        if (hasError)
            settings.error(QStringLiteral("an earlier step failed"), VdErrorCritical, nullptr, true);
        VdUpdaterBackupPage page(&settings, &texts, &log, nullptr, VdBackupMode(mode));
        QCOMPARE(page.isPageRequired(false), required);
    }

    // An update backs up both databases, and the restore page brings them back.
    void backupAndRestoreOfAnUpdate()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup);
        f.page->enterPage();
        QVERIFY(f.page->skipBox()->isVisibleTo(f.page.get()));
        QCOMPARE(f.caption(), int(NextButtonBackup));
        QVERIFY(f.nextEnabled());
        // Entering the page is enough to stop the services. The backup has not started yet.
        for (const QString& name : kServices)
            QVERIFY(!WinServices::isRunning(name));

        QVERIFY(f.runOperation());
        // The caption moves from Backup to Install once the operation has ended, since Next now
        // leads on.
        QCOMPARE(f.caption(), int(NextButtonInstall));
        // The test has not set these names. The page put them into the settings, where the restore
        // page finds them below.
        QCOMPARE(f.settings->mainDatabaseBackupFile(), kMainBackup);
        QCOMPARE(f.settings->filesDatabaseBackupFile(), kFilesBackup);
        QVERIFY(WinFileSystem::isFile(kMainBackup) && WinFileSystem::isFile(kFilesBackup));
        const auto info = shown(VdDialogService::Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.first().text, QStringLiteral("The database backup finished."));

        // The row is changed after the backup, so the old name can return only through a real
        // restore.
        QVERIFY(VdTestDatabase::run(f.server, kMain, kUtf8, QStringLiteral("update customer set name = 'changed';")));
        VdUpdaterBackupPage restore(f.settings.get(), &f.texts, &f.log, nullptr, VdBackupModeRestore);
        // The spies of the fixture watch the backup page, so the second page needs one of its own.
        QSignalSpy rename(&restore, &VdBasePage::triggerRenameNextButton);
        restore.enterPage();
        QCOMPARE(rename.last().first().value<NextButtonTyp>(), NextButtonRestore);
        QCOMPARE(restore.backupWidget()->source(VdDatabaseTypeMain), kMainBackup);
        // The question is asked inside validatePage(), so the answer has to be queued before the
        // call.
        VdDialogService::instance().pushAnswer(QStringLiteral("0"));   // "Yes, override Databases"
        // False means that the operation has started and the wizard has to wait, not that it
        // failed.
        QVERIFY(!restore.validatePage());
        QVERIFY(QTest::qWaitFor([&] { return !restore.isRunning(); }, 60000));
        QVERIFY(restore.isFinishedOrSkipped());
        QCOMPARE(f.customer(), QStringLiteral("Muster GmbH"));
        QCOMPARE(f.settings->mainDatabaseFile(), kMain);
        const auto command = shown(VdDialogService::Kind::Command);
        // One question covers both databases, and its text has to name each of them.
        QCOMPARE(command.size(), 1);
        QVERIFY(command.first().text.contains(kMain) && command.first().text.contains(kFiles));
    }

    void overwriteQuestionNamesTheExistingFile()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup);
        // A name that rich text would otherwise take as markup.
        const QString odd = QStringLiteral("C:\\Suite\\Database\\Data\\<b>Data1.fbk");
        QVERIFY(WinFileSystem::writeFileAtomic(odd, "earlier"));
        f.page->enterPage();
        // Only the destination of the main database is moved to the existing file. The other keeps
        // its default, which does not exist yet, so the question must not name it.
        f.page->backupWidget()->setDestination(odd, VdDatabaseTypeMain);
        VdDialogService::instance().pushAnswer(QStringLiteral("1"));   // Cancel
        QVERIFY(!f.page->validatePage());
        QVERIFY(!f.page->isRunning());
        const auto command = shown(VdDialogService::Kind::Command);
        QCOMPARE(command.size(), 1);
        // The angle brackets have to arrive escaped, or the dialog would show a bold "Data1.fbk"
        // and hide part of the name.
        QVERIFY2(command.first().text.contains(QStringLiteral("&lt;b&gt;Data1.fbk")), qPrintable(command.first().text));
        QVERIFY(!command.first().text.contains(kFilesBackup));
        // Cancel has to stop the backup of both databases, not only of the one in question.
        QVERIFY(!WinFileSystem::exists(kFilesBackup));
    }

    void servicesThatDoNotStopKeepNextDisabled()
    {
        // The last argument leaves the services uninstalled, so stopping them has to fail.
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup, false);
        f.page->enterPage();
        const auto critical = shown(VdDialogService::Kind::Critical);
        QCOMPARE(critical.size(), 1);
        QCOMPARE(critical.first().text, QStringLiteral("Failed to stop services! Please manually stop the services."));
        QVERIFY(!f.nextEnabled());
        // -1 shows that the page gave up before it asked for any caption.
        QCOMPARE(f.caption(), -1);
    }

    void otherUsersThenRetryProceeds()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup);
        // The connections are held by pointers so that the handler below can close one of them in
        // the middle of enterPage().
        auto other = std::make_unique<VdSqlDatabase>(f.server, kMain, QStringLiteral("SYSDBA"),
                                                     VdTestDatabase::password(), kUtf8);
        auto another = std::make_unique<VdSqlDatabase>(f.server, kMain, QStringLiteral("SYSDBA"),
                                                       VdTestDatabase::password(), kUtf8);
        other->openWaiting();
        another->openWaiting();
        // The user closes one application before pressing Retry.
        VdDialogService::instance().setShownHandler([&](const VdDialogService::Shown& s) {
            // Runs while the message is being shown, before Retry takes effect, so the repeated
            // check finds one connection fewer.
            if (s.kind == VdDialogService::Kind::Critical)
                another.reset();
        });
        VdDialogService::instance().pushAnswer(QMessageBox::Retry);
        f.page->enterPage();
        const auto critical = shown(VdDialogService::Kind::Critical);
        // Exactly one message: the second check passes although one other connection is still
        // open. The page objects to two such connections but not to one.
        QCOMPARE(critical.size(), 1);
        QVERIFY(critical.first().text.startsWith(QLatin1String("There are user(s) connected")));
        QCOMPARE(f.aborted->size(), 0);
        QCOMPARE(f.caption(), int(NextButtonBackup));
        other.reset();
    }

    void otherUsersThenAbort()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup);
        VdSqlDatabase other(f.server, kMain, QStringLiteral("SYSDBA"), VdTestDatabase::password(), kUtf8);
        VdSqlDatabase another(f.server, kMain, QStringLiteral("SYSDBA"), VdTestDatabase::password(), kUtf8);
        other.openWaiting();
        another.openWaiting();
        VdDialogService::instance().pushAnswer(QMessageBox::Abort);
        f.page->enterPage();
        // Abort has to end the whole installation, and the request must be emitted once, not for
        // each connection.
        QCOMPARE(f.aborted->size(), 1);
        other.closeWaiting();
        another.closeWaiting();
    }

    void upgradeBackupTurnsForcedWritesOn()
    {
        REQUIRE_FIXTURE(f, VdSetupUpgrade, VdBackupModeBackup);
        // Joins both settings into one text, so "0,500" means forced writes off and 500 page
        // buffers.
        const QString select = QStringLiteral("select mon$forced_writes || ',' || mon$page_buffers from mon$database");
        {
            // Sets the opposite of what the page should leave behind. The block ends the service
            // connection before the page starts its work.
            IBPP::Service service = IBPP::ServiceFactory(f.server, QStringLiteral("SYSDBA"), VdTestDatabase::password());
            service->Connect();
            for (const QString& db : {kMain, kFiles}) {
                service->SetSyncWrite(db, false);
                service->SetPageBuffers(db, 500);
            }
            service->Disconnect();
            // Confirms the starting state. Without it the test could pass on a database that had
            // the expected values from the beginning.
            QCOMPARE(VdTestDatabase::values(f.server, kMain, kUtf8, select), QStringList{QStringLiteral("0,500")});
        }
        f.page->enterPage();
        // An upgrade depends on its backup, so the box for skipping it is not offered.
        QVERIFY(!f.page->skipBox()->isVisibleTo(f.page.get()));
        QVERIFY(f.runOperation());
        QCOMPARE(shown(VdDialogService::Kind::Warning).size(), 0);
        // Both databases have to be prepared, with forced writes on and 20,000 page buffers.
        for (const QString& db : {kMain, kFiles})
            QCOMPARE(VdTestDatabase::values(f.server, db, kUtf8, select), QStringList{QStringLiteral("1,20000")});
    }

    void upgradeRestoreAsksNothingAndNeedsItsBackups()
    {
        REQUIRE_FIXTURE(f, VdSetupUpgrade, VdBackupModeRestore);
        // The backup page would normally have stored these names. They are set before enterPage()
        // so that the page has them when it is entered.
        f.settings->setMainDatabaseBackupFile(kMainBackup);
        f.settings->setFilesDatabaseBackupFile(kFilesBackup);
        f.page->enterPage();
        QVERIFY(!f.page->skipBox()->isVisibleTo(f.page.get()));
        // The files are given by the earlier backup, so the user cannot choose others here.
        QVERIFY(f.page->backupWidget()->isReadOnly());
        QCOMPARE(f.caption(), int(NextButtonConvert));
        // No backup files: nothing starts, the user is told which is missing.
        QVERIFY(!f.page->validatePage());
        QVERIFY(!f.page->isRunning());
        const auto warning = shown(VdDialogService::Kind::Warning);
        QCOMPARE(warning.size(), 1);
        QVERIFY2(warning.first().text.contains(kMainBackup), qPrintable(warning.first().text));
        // The missing file is noticed before any question about overwriting is asked.
        QCOMPARE(shown(VdDialogService::Kind::Command).size(), 0);
        // Next stays enabled, so the user can put the file in place and try again.
        QVERIFY(f.nextEnabled());
    }

    // With its backups there, the upgrade's restore replaces both databases
    // without a question.
    void upgradeRestoreReplacesWithoutAsking()
    {
        REQUIRE_FIXTURE(f, VdSetupUpgrade, VdBackupModeRestore);
        {
            VdBackupWorker backup(VdBackupModeBackup, f.server, false);
            backup.setDataDbInformation(kMain, kMainBackup);
            backup.setFilesDbInformation(kFiles, kFilesBackup);
            backup.setLoginData(QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("NONE"));
            QSignalSpy finished(&backup, &VdBackupWorker::finished);
            backup.execute();
            QCOMPARE(finished.size(), 1);
        }
        QVERIFY(VdTestDatabase::run(f.server, kMain, kUtf8, QStringLiteral("update customer set name = 'changed';")));
        f.settings->setMainDatabaseBackupFile(kMainBackup);
        f.settings->setFilesDatabaseBackupFile(kFilesBackup);
        QSignalSpy back(f.page.get(), &VdBasePage::changeBackButton);
        f.page->enterPage();
        QCOMPARE(f.caption(), int(NextButtonConvert));
        QVERIFY(f.runOperation());
        QCOMPARE(f.caption(), int(NextButtonNext));
        QCOMPARE(shown(VdDialogService::Kind::Command).size(), 0);
        QCOMPARE(f.customer(), QStringLiteral("Muster GmbH"));
        QCOMPARE(f.settings->filesDatabaseFile(), kFiles);
        // Neither the upgrade before it nor the restore can be undone by
        // going back.
        QVERIFY(!back.isEmpty());
        for (const auto& arguments : std::as_const(back))
            QVERIFY(!arguments.first().toBool());

        // Entered again from the page after it: the result, Next enabled,
        // nothing restored again.
        QVERIFY(VdTestDatabase::run(f.server, kMain, kUtf8, QStringLiteral("update customer set name = 'later';")));
        const int dialogs = VdDialogService::instance().shown().size();
        f.page->enterPage();
        QVERIFY(f.nextEnabled());
        QCOMPARE(f.caption(), int(NextButtonNext));
        QVERIFY(!back.last().first().toBool());
        QVERIFY(f.page->validatePage());
        QVERIFY(!f.page->isRunning());
        QCOMPARE(f.customer(), QStringLiteral("later"));
        QCOMPARE(VdDialogService::instance().shown().size(), dialogs);
    }

    void failedOperationIsCriticalAndNextTriesAgain()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup);
        f.page->enterPage();
        // The two handlers are called directly, without a running operation: one with a result
        // other than success, the other with an error text. Each has to show its own message.
        f.page->operationFinished(3);
        f.page->operationCanceled(QStringLiteral("disk <full>"));
        const auto critical = shown(VdDialogService::Kind::Critical);
        QCOMPARE(critical.size(), 2);
        QVERIFY(critical[0].text.contains(QLatin1String("result 3")));
        // The error text comes from outside and is shown as rich text, so its brackets have to be
        // escaped.
        QVERIFY(critical[1].text.contains(QLatin1String("disk &lt;full&gt;")));
        // After a failure the page still counts as unfinished and keeps the caption Backup, so
        // pressing Next starts a new attempt.
        QVERIFY(!f.page->isFinishedOrSkipped());
        QVERIFY(f.nextEnabled());
        QCOMPARE(f.caption(), int(NextButtonBackup));
    }

    void abortWhileRunning()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup);
        f.page->enterPage();
        QVERIFY(!f.page->validatePage());
        QVERIFY(f.page->isRunning());
        f.page->abortPage();
        // The page counts as stopped at once, although the operation in its widget may still be
        // winding down. The next line waits for that.
        QVERIFY(!f.page->isRunning());
        QVERIFY(QTest::qWaitFor([&] { return !f.page->backupWidget()->isRunning(); }, 60000));
        // Gives signals that are still queued time to arrive. A late one could open a dialog,
        // which the next check would find.
        QTest::qWait(100);
        QCOMPARE(VdDialogService::instance().shown().size(), 0);
        // An aborted backup must not leave partial files that could later be taken for complete
        // ones.
        QVERIFY(!WinFileSystem::exists(kMainBackup));
        QVERIFY(!WinFileSystem::exists(kFilesBackup));
    }

    void layout_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("nextCaption");
        for (bool german : {false, true}) {
            const QByteArray language = german ? "German " : "English ";
            QTest::newRow(language + "backup") << german << int(VdBackupModeBackup) << QStringLiteral("Back&up");
            QTest::newRow(language + "restore") << german << int(VdBackupModeRestore) << QStringLiteral("&Restore");
            QTest::newRow(language + "convert") << german << int(VdBackupModeRestore) << QStringLiteral("Con&vert");
        }
    }

    // The whole page fits in the wizard, the long text of the check box
    // included; in German every visible control has a mnemonic of its own.
    void layout()
    {
        QFETCH(bool, german);
        QFETCH(int, mode);
        QFETCH(QString, nextCaption);
        German de;
        if (german)
            QVERIFY(de.load());
        VdWizardTexts texts;
        VdInstallLog log{QStringLiteral("6.4")};
        VdUpdaterBackupPage page(nullptr, &texts, &log, nullptr, VdBackupMode(mode));
        auto* backup = new VdBackup(&page, true, true);
        backup->setMode(VdBackupMode(mode));
        page.layout()->addWidget(backup);
        QVERIFY2(page.minimumSizeHint().width() <= kPageRoom,
                 qPrintable(QString::number(page.minimumSizeHint().width())));
        // At the wizard's width a database path of a standard installation,
        // the machine's second one, shows whole, its drive included.
        page.resize(kPageRoom, 420);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QString path = QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice_1\\Database\\Data\\Data1.fbk");
        for (QLineEdit* edit : backup->findChildren<QLineEdit*>()) {
            if (edit->parentWidget() == backup)
                continue;   // the server
            QVERIFY2(edit->fontMetrics().horizontalAdvance(path) + 8 <= edit->width(),
                     qPrintable(QStringLiteral("%1 for %2").arg(edit->width()).arg(edit->fontMetrics().horizontalAdvance(path))));
        }
        if (!german)
            return;

        QStringList captions{QCoreApplication::translate("VdInstaller", "&Back"),
                             QCoreApplication::translate("VdInstaller", "&Cancel"),
                             QCoreApplication::translate("VdInstaller", qPrintable(nextCaption))};
        for (auto* label : page.findChildren<QLabel*>())
            if (label->isVisibleTo(&page))
                captions << label->text();
        for (auto* button : page.findChildren<QAbstractButton*>())
            if (button->isVisibleTo(&page))
                captions << button->text();
        QHash<QKeySequence, QString> used;
        for (const QString& caption : std::as_const(captions)) {
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (key.isEmpty())
                continue;
            QVERIFY2(!used.contains(key), qPrintable(used.value(key) + QStringLiteral(" / ") + caption));
            used.insert(key, caption);
        }
    }

    void skipBox()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdBackupModeBackup);
        // Remembers the stored name, so that the test can show that skipping does not change it.
        const QString before = f.settings->mainDatabaseBackupFile();
        f.page->enterPage();
        f.page->skipBox()->setChecked(true);
        QCOMPARE(f.caption(), int(NextButtonInstall));
        // With the box checked there is nothing to run, so the first call already lets the wizard
        // go on.
        QVERIFY(f.page->validatePage());
        QCOMPARE(f.settings->mainDatabaseBackupFile(), before);
        QVERIFY(!WinFileSystem::exists(kMainBackup));
        // Clearing the box has to undo the skip completely: the caption returns to Backup and the
        // page is unfinished again.
        f.page->skipBox()->setChecked(false);
        QCOMPARE(f.caption(), int(NextButtonBackup));
        QVERIFY(!f.page->isFinishedOrSkipped());
    }
};

VD_TEST_MAIN(TestBackupPage)
#include "tst_backuppage.moc"
