// The checks of a chosen installation on a hosted machine with a real
// installation record, real programs with a version resource and real
// databases on the test server: the outcome of a whole run for an update
// (passed, a file in use, other users, a wrong program version, a changed
// installation, an unreadable configuration, a foreign database server),
// the upgrade's branch, and the single checks of versions, disk space and
// the database version.

#include "IbppClientLibrary.h"
#include "VdApplication.h"
#include "VdCheckSelection.h"
#include "VdChooseInstallation.h"
#include "VdEnvironment.h"
#include "VdWaitingAnimation.h"
#include "VdWizardTexts.h"
#include "VdCryptographicHash.h"
#include "VdDialogService.h"
#include "VdFileFunctions.h"
#include "VdInstallLog.h"
#include "VdSamplePe.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSystemHelpers.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestPreChecks.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinRegistry.h"
#include "WinServices.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <list>
#include <memory>

namespace {

// make() writes the installation record under this key. Its last part has to match the keyName of
// the record that make() selects, and instanceIsTheEntrysKeys() gets the entry of instance 2 by
// appending "-2" to it.
const QString kEntry = QStringLiteral(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kDatabase = QStringLiteral("C:\\Suite\\Database");
// Both database paths lie under kDatabase, the folder recorded in the uninstall entry. The
// configuration has to name a database there: the "database moved" row points Documents to
// D:\Elsewhere and is answered with "modified".
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kFiles = QStringLiteral("C:\\Suite\\Database\\Data\\Files.fdb");
// The order counts. make() pairs these names by index with its list of registry value names, index
// 2 is the service created with automatic start, and the list of stopped services is compared with
// this one element by element.
const QStringList kServices{QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                            QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")};
const QString kUtf8 = QStringLiteral("UTF8");

using VdTestPreChecks::Outcome;


// An installation of the suite on a fresh machine, checked by one checker.
struct Fixture
{
    // Declared first and therefore destroyed last: members go in reverse order, so the log, the
    // settings and the database connections end while the machine they belong to still exists.
    VdTestSystemRoot root;
    QString server;
    std::unique_ptr<VdSettings> settings;
    VdInstallLog log{QStringLiteral("6.4")};
    // A list, because emplace_back() builds each connection in place and leaves the open ones
    // where they are. A vector would need a movable type and would relocate the open connections
    // when it grows.
    std::list<VdSqlDatabase> others;

    bool make(VdSetupType type, const VdSamplePe::Version& version = {6, 4, 0, 3})
    {
        // The same server goes into the configuration, creates both databases and takes the extra
        // connections of attachOthers(). If the configuration named a different one, the run would
        // end with the refusal of a foreign server.
        server = VdTestDatabase::server();
        WinRegistry::setValue(kEntry, QStringLiteral("DisplayName"), WinRegValue::string(QStringLiteral("ValdorinOffice")));
        WinRegistry::setValue(kEntry, QStringLiteral("DisplayVersion"), WinRegValue::string(QStringLiteral("6.4")));
        WinRegistry::setValue(kEntry, QStringLiteral("InstallLocation"), WinRegValue::string(kProgram));
        WinRegistry::setValue(kEntry, QStringLiteral("AppDataPath"), WinRegValue::string(QStringLiteral("C:\\Suite\\AppData")));
        WinRegistry::setValue(kEntry, QStringLiteral("DatabasePath"), WinRegValue::string(kDatabase));
        WinRegistry::setValue(kEntry, QStringLiteral("FirebirdPath"), WinRegValue::string(QStringLiteral("C:\\Suite\\Firebird")));
        // Instance 0 belongs to a key without a number at its end. A suffix that contradicts the
        // key is a critical refusal, as the "suffix of instance 0" row shows for the key
        // ValdorinOffice-2.
        WinRegistry::setValue(kEntry, QStringLiteral("Suffix"), WinRegValue::string(QStringLiteral("0")));
        // Parallel to kServices: keys[i] is the value name under which kServices[i] is recorded,
        // so MobileAgentName at index 2 belongs to ValdorinMobileAgent. Reordering one list
        // without the other would record the wrong services.
        const QStringList keys{QStringLiteral("FindServerName"), QStringLiteral("MailAgentName"),
                               QStringLiteral("MobileAgentName"), QStringLiteral("TextControlServerName")};
        if (!WinFileSystem::createDirectory(kProgram))
            return false;
        for (int i = 0; i < 4; ++i) {
            WinRegistry::setValue(kEntry + QStringLiteral("\\Services"), keys[i], WinRegValue::string(kServices[i]));
            const QString image = kProgram + QLatin1Char('\\') + kServices[i] + ".exe";
            if (!WinFileSystem::writeFileAtomic(image, VdSamplePe::image(version)))
                return false;
            // One service starts automatically and the others manually, so that a test can tell
            // whether the recorded start type really belongs to the service asked for. They are
            // started here because a run that stops them, or leaves them alone, could not be told
            // apart otherwise.
            if (WinServices::create(kServices[i], kServices[i], kProgram + QLatin1Char('\\') + kServices[i] + ".exe",
                                    QString(), {}, i == 2 ? WinServices::Automatic : WinServices::Manual)
                    != 0
                || WinServices::start(kServices[i]) != 0)
                return false;
        }
        // The main program needs a real version resource, since the version check reads it.
        // VdCore.dll is plain text: it serves as the file that the "in use" row locks against
        // writing.
        if (!WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\ValdorinOffice.exe"), VdSamplePe::image(version))
            || !WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\VdCore.dll"), "library")
            || !writeConfiguration(server))
            return false;
        if (!VdTestDatabase::create(server, kMain, kUtf8) || !VdTestDatabase::create(server, kFiles, kUtf8))
            return false;

        // Made last, so the pointer stays null until the whole machine stands. run() passes it on
        // as it is and may therefore be called only after make() has returned true.
        settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), type, true);
        settings->setDatabasePassword(VdTestDatabase::password());
        // Holds just what a selection on the page would need here: the names and the program
        // folder. The database path and the service names that updatePassesAndStopsTheServices()
        // expects afterwards are not set here, so they have to come from the run.
        VdInstallationRecord record;
        record.displayName = QStringLiteral("ValdorinOffice");
        record.keyName = QStringLiteral("ValdorinOffice");
        record.installLocation = kProgram;
        settings->setCurrentInstallation(record);
        settings->setProgramPath(kProgram);
        return true;
    }

    // Writes both database paths with the server in front. The host "otherhost/3051" gives
    // Documents=otherhost/3051:C:\Suite\Database\Data\Data1.fdb, while an empty host leaves the
    // bare path. Because arg() gets the three values in one call, a percent sign in one of them is
    // not taken for a placeholder.
    bool writeConfiguration(const QString& host)
    {
        const QString prefix = host.isEmpty() ? QString() : host + QLatin1Char(':');
        return WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Workstation.ini"),
                                              QStringLiteral("[Directories]\r\nDocuments=%1%2\r\nFiles=%1%3\r\n")
                                                  .arg(prefix, kMain, kFiles)
                                                  .toLatin1());
    }

    // Opens further connections to the main database and keeps them until the fixture is
    // destroyed; repeated calls add up. The number decides the outcome: one connection still lets
    // the update pass, two give the question about connected users.
    void attachOthers(int count)
    {
        for (int i = 0; i < count; ++i) {
            others.emplace_back(server, kMain, QStringLiteral("SYSDBA"), VdTestDatabase::password(), kUtf8);
            others.back().openWaiting();
        }
    }

    Outcome run(bool firstCheckDone = false) { return VdTestPreChecks::run(settings.get(), &log, firstCheckDone); }

    // Cleaning up here covers failed tests too, because a failed QVERIFY returns from the test
    // function at once. The connections are closed before the services are stopped, and the
    // members, with the machine's root as the last, go after both.
    ~Fixture()
    {
        others.clear();
        stopRunningServices();
    }
};

// The button pair of the questions that let the user try again, as an int like the "buttons"
// column it is compared with. Rows with the signal "modified" expect 0 there, since that result
// comes without buttons.
const int kRetryAbort = QMessageBox::Retry | QMessageBox::Abort;

} // namespace

// Expands to several statements that declare variables and may return from the test, so it belongs
// at the top level of a test function and fits there once. The variadic part is needed for calls
// such as VdSamplePe::Version{6, 3, 0, 27}: the preprocessor splits the braces at their commas,
// and __VA_ARGS__ joins the pieces again.
#define REQUIRE_FIXTURE(f, ...)                                                                 \
    VD_REQUIRE_TEST_SERVER(testServer);                                                         \
    Fixture f;                                                                                  \
    QVERIFY2(f.make(__VA_ARGS__), qPrintable(VdTestDatabase::lastError()));

// Qt Test runs each private slot as a test and repeats it for every row that the slot with the
// same name and the ending _data provides. Tests of a whole run use the Fixture and need the test
// server; those of a single version or of disk space build a bare machine and call the checker
// directly.
class TestCheckSelection : public QObject
{
    Q_OBJECT

private slots:
    // Options and dialogs are process-wide, so what one test sets would reach the next. An
    // /IGNOREFIRSTCHECK left over from the upgrade or the disk space test, for example, would
    // switch off the space check elsewhere. In scripted mode the dialogs are recorded and no user
    // is needed to close them.
    void init()
    {
        VdApplication::instance()->setOptions({});
        VdDialogService::instance().clear();
        VdDialogService::instance().setScripted(true);
    }

    void updatePassesAndStopsTheServices()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate);
        f.attachOthers(1);   // the suite's own data of the session still counts as free
        // What the check of another installation, refused before, left.
        f.log.addFileLink(QStringLiteral("C:\\Users\\Public\\Desktop\\Other.lnk"));
        f.log.addRegistryEntry(QStringLiteral("HKEY_CLASSES_ROOT\\.other"));
        f.log.setDemoserverInstalled(true);
        // A path on D: that this machine's record doesn't contain. If the run kept old settings in
        // the log, a later uninstallation could read the database of an installation that was
        // never updated, hence the check below that the value is empty.
        f.log.setSetting(QStringLiteral("Data1Database"), QStringLiteral("D:\\Other\\Data1.fdb"));
        const Outcome o = f.run();
        QCOMPARE(o.signal, QStringLiteral("passed"));
        QVERIFY(f.log.fileLinks().isEmpty());
        QVERIFY(f.log.registryEntries().isEmpty());
        QVERIFY(f.log.setting(QStringLiteral("Data1Database")).isEmpty());
        // The flag was set in the log but is asked of the settings: the mark left by the refused
        // installation must not be carried over into those of the installation now checked.
        QVERIFY(!f.settings->isDemoServerInstalled());
        QCOMPARE(f.log.setupType(), int(VdSetupUpdate));
        QVERIFY(!o.aborted);
        for (const QString& name : kServices)
            QVERIFY2(!WinServices::isRunning(name), qPrintable(name));
        // Noted, so that a run that does not finish starts them again.
        QCOMPARE(f.settings->stoppedServices(), kServices);
        // Automatic and Manual are the types make() gave to indexes 2 and 3. They have to be read
        // from the services and kept in the settings, so that the two can be told apart after the
        // run.
        QCOMPARE(f.settings->mobileAgentStartType(), int(WinServices::Automatic));
        QCOMPARE(f.settings->textControlServerStartType(), int(WinServices::Manual));
        QCOMPARE(f.settings->programPath(), kProgram);
        QCOMPARE(f.settings->databasePath(), kDatabase);
        QCOMPARE(f.settings->findServerName(), kServices[0]);
        QCOMPARE(f.settings->databasePassword(), VdTestDatabase::password());
    }

    // Through the page: the check runs on the pool under the waiting window,
    // and the wizard is sent on once it passed.
    void pageRunsTheCheckAndMovesOn()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate);
        VdWizardTexts texts;
        VdChooseInstallation page(true, f.settings.get(), &texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy moveOn(&page, &VdBasePage::triggerNextPage);
        page.enterPage();
        QCOMPARE(page.model()->count(), 1);
        // The first Next doesn't leave the page: validatePage() starts the check and returns
        // false. When the check has passed, the page emits triggerNextPage, and the next
        // validatePage() returns true without a new check.
        QVERIFY(!page.validatePage());
        QVERIFY(page.waitingWindow()->isVisible());
        // wait() runs the event loop, which the result from the pool thread needs in order to
        // reach the page. The minute is an upper limit for real services and databases; the call
        // returns as soon as the signal arrives.
        QVERIFY(moveOn.wait(60000));
        QVERIFY(!page.waitingWindow()->isVisible());
        QVERIFY(page.validatePage());
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QCOMPARE(VdEnvironment::environment(16).toString(), kProgram + QStringLiteral("\\Workstation.ini"));
    }

    void updateRefusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        // Tells at which stage a row is refused. A changed record or configuration and a foreign
        // server are found while the services still run, whereas a locked file, connected users
        // and a wrong password come to light after the services were stopped.
        QTest::addColumn<bool>("servicesStopped");
        QTest::newRow("file in use") << "in use" << "question"
                                     << "The file 'C:\\Suite\\Program\\VdCore.dll' could not be opened for writing!"
                                     << kRetryAbort << true;
        QTest::newRow("other users") << "users" << "question" << "There are user(s) connected to the database."
                                     << kRetryAbort << true;
        QTest::newRow("configuration without database") << "no database" << "modified"
                                                        << "The selected installation was manually changed" << 0
                                                        << false;
        QTest::newRow("database on another server") << "foreign host" << "critical"
                                                    << "The databases of the selected installation are on the server "
                                                       "'otherhost'."
                                                    << int(QMessageBox::Ok) << false;
        QTest::newRow("recorded service missing") << "service missing" << "modified"
                                                  << "The selected installation was manually changed" << 0 << false;
        QTest::newRow("database moved") << "database moved" << "modified"
                                        << "The selected installation was manually changed" << 0 << false;
        // The expected text breaks off at the quote because the path of the database follows, and
        // the test compares just the beginning of the message.
        QTest::newRow("wrong password") << "password" << "question" << "Failed to connected to database '"
                                        << kRetryAbort << true;
    }

    // Takes a sound installation, applies the one change named by the row and compares the outcome
    // of the run. None of these refusals may abort the wizard, unlike a wrong program version: the
    // user can put the cause right or choose again.
    void updateRefusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, signal);
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(bool, servicesStopped);
        REQUIRE_FIXTURE(f, VdSetupUpdate);
        if (change == "in use")
            WinFileSystem::setInUse(kProgram + QStringLiteral("\\VdCore.dll"), true);
        else if (change == "users")
            f.attachOthers(2);
        else if (change == "no database")
            QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Workstation.ini"), "[Directories]\r\n"));
        else if (change == "foreign host")
            QVERIFY(f.writeConfiguration(QStringLiteral("otherhost/3051")));
        else if (change == "service missing")
        {
            // Stopped before it is removed, since Windows merely marks a service for deletion as
            // long as it runs. The record still names it afterwards, and that mismatch is what the
            // row is about.
            QCOMPARE(WinServices::stop(kServices[1]), 0);
            QCOMPARE(WinServices::remove(kServices[1]), 0);
        }
        else if (change == "database moved")
            QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Workstation.ini"),
                                                   "[Directories]\r\nDocuments=D:\\Elsewhere\\Data1.fdb\r\n"));
        else if (change == "password")
            f.settings->setDatabasePassword(QStringLiteral("wrong-secret-4711"));
        const Outcome o = f.run();
        QCOMPARE(o.signal, signal);
        QVERIFY2(o.text.startsWith(text), qPrintable(o.text));
        QCOMPARE(o.buttons, buttons);
        QVERIFY(!o.aborted);
        // A message may quote the error of the database, but no password. The second check is
        // waived for a real password of fewer than four characters, because such a short string
        // could turn up in a path or a message by chance.
        QVERIFY(!o.text.contains(QStringLiteral("wrong-secret-4711")));
        QVERIFY(!o.text.contains(VdTestDatabase::password()) || VdTestDatabase::password().size() < 4);
        // The first service stands for the others. It is a good one to ask because the "service
        // missing" row removes index 1, and a removed service would not be running for a different
        // reason.
        QCOMPARE(!WinServices::isRunning(kServices[0]), servicesStopped);
        if (change == "password")
            QCOMPARE(f.settings->databasePassword(), QStringLiteral("wrong-secret-4711"));
    }

    // The chosen entry is the key ValdorinOffice-2: its instance is 2
    // whatever the record's suffix says; a suffix of another instance is
    // refused before anything is stopped.
    void instanceIsTheEntrysKeys_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("signal");
        QTest::newRow("suffix of the key") << "2" << "passed";
        QTest::newRow("no suffix") << "" << "passed";
        QTest::newRow("suffix of instance 0") << "0" << "critical";
    }

    void instanceIsTheEntrysKeys()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, signal);
        REQUIRE_FIXTURE(f, VdSetupUpdate);
        const QString moved = kEntry + QStringLiteral("-2");
        // Copies the values of the entry and those of its Services subkey separately, because the
        // names listed for a key are those of its own values. Without the second round the new
        // entry would have no recorded services.
        for (const QString& key : {QString(), QStringLiteral("\\Services")})
            for (const QString& name : WinRegistry::valueNames(kEntry + key))
                QVERIFY(WinRegistry::setValue(moved + key, name, *WinRegistry::value(kEntry + key, name)));
        // Has to follow the copy, which brings the suffix "0" along and would otherwise overwrite
        // the one of the row. For "no suffix" the value exists but is empty.
        QVERIFY(WinRegistry::setValue(moved, QStringLiteral("Suffix"), WinRegValue::string(suffix)));
        // With the old entry gone, ValdorinOffice-2 is the one place where the record can be
        // found, so a run that still read the key without a number could not pass.
        QVERIFY(WinRegistry::removeKey(kEntry));
        VdInstallationRecord record = f.settings->currentInstallation();
        record.displayName = record.keyName = QStringLiteral("ValdorinOffice-2");
        f.settings->setCurrentInstallation(record);

        const Outcome o = f.run();
        QCOMPARE(o.signal, signal);
        if (signal == QLatin1String("critical")) {
            QVERIFY2(o.text.startsWith(QStringLiteral("The uninstall entry 'ValdorinOffice-2' is the one of instance 2, "
                                                      "but its value \"Suffix\" records the instance '0'.")),
                     qPrintable(o.text));
            QVERIFY(WinServices::isRunning(kServices[0]));
            // The instance is compared only for a run that passed. The refused row ends with its
            // message and the proof that the service still runs.
            return;
        }
        // Holds for the empty suffix as well, so the 2 comes from the end of the key name. The
        // display suffix "-2" and the last character of the Firebird instance name follow from the
        // same number.
        QCOMPARE(f.settings->instance(), 2);
        QCOMPARE(f.settings->instanceDisplaySuffix(), QStringLiteral("-2"));
        QVERIFY2(f.settings->firebirdInstanceName().endsWith(QLatin1Char('2')), qPrintable(f.settings->firebirdInstanceName()));
    }

    void wrongProgramVersionAbortsTheWizard_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("previous version") << "6.3.0.27" << "The installed version is different from the update version.";
        QTest::newRow("next major") << "7.0.0.1" << "The installed version is different from the update version.";
        QTest::newRow("newer build") << "6.4.0.17" << "The installed version is newer than this update.";
    }

    void wrongProgramVersionAbortsTheWizard()
    {
        QFETCH(QString, version);
        QFETCH(QString, text);
        VdSamplePe::Version v{};
        QVERIFY(VdSamplePe::parseVersion(version, v));
        REQUIRE_FIXTURE(f, VdSetupUpdate, v);
        const Outcome o = f.run();
        QCOMPARE(o.signal, QStringLiteral("critical"));
        QVERIFY2(o.text.startsWith(text), qPrintable(o.text));
        // Here the refusal ends the wizard, since no retry can change the installed version. It
        // comes early enough that the services have not been touched, which the next line
        // confirms.
        QVERIFY(o.aborted);
        QVERIFY(WinServices::isRunning(kServices[0]));
    }

    // Through the page: the abort that follows the refusal arrives while the
    // message box is open (a real box runs an event loop); the wizard is
    // aborted only after the user closed the box, so the finish page does
    // not come up behind it.
    void refusedVersionAbortsAfterTheMessageIsClosed()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate, VdSamplePe::Version{6, 3, 0, 27});
        VdWizardTexts texts;
        VdChooseInstallation page(true, f.settings.get(), &texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy aborted(&page, &VdBasePage::abortInstallation);
        // Minus one means that the handler did not run. The comparison with 0 further down thus
        // proves two things: a box was shown, and no abort had arrived by the time it was open.
        int abortsWhileOpen = -1;
        // Imitates the event loop of a real box. Waiting for the pool lets the check finish
        // completely, and processing the events then delivers whatever it has queued for the page,
        // so an abort that was passed on too early would be counted here.
        VdDialogService::instance().setShownHandler([&](const VdDialogService::Shown&) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            abortsWhileOpen = int(aborted.count());
        });
        page.enterPage();
        QVERIFY(!page.validatePage());
        // The count is polled while events are processed, because the abort is expected only after
        // the handler has returned and the box is closed.
        QTRY_COMPARE_WITH_TIMEOUT(aborted.count(), 1, 60000);
        QCOMPARE(abortsWhileOpen, 0);
        QCOMPARE(VdDialogService::instance().shown().size(), 1);
        QCOMPARE(VdDialogService::instance().shown().first().kind, VdDialogService::Kind::Critical);
    }

    void prereleaseBuildIsRefused()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate);
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\QtSql4.dll"), "prerelease build"));
        VdCryptographicHash hash(2);
        QVERIFY(hash.hashFileSync(kProgram + QStringLiteral("\\QtSql4.dll"), 4096));
        // The digest of the file just written is handed to the run through the environment, so any
        // content can play the prerelease library and the test needs no real one.
        qputenv("VD_PRERELEASE_DIGEST", hash.resultAsHex().toLatin1());
        const Outcome o = f.run();
        // Removed before the first comparison: a failed QCOMPARE returns from the function, and a
        // variable still set would then reach the tests that follow.
        qunsetenv("VD_PRERELEASE_DIGEST");
        QCOMPARE(o.signal, QStringLiteral("critical"));
        QVERIFY(o.text.contains(QStringLiteral("prerelease installation")));
        QVERIFY(o.text.contains(QStringLiteral("<a href=\"%1\">").arg(VdCheckSelection::prereleaseUpdateUrl())));
    }

    void emptyServiceNamesAreSkipped()
    {
        REQUIRE_FIXTURE(f, VdSetupUpdate);
        WinRegistry::setValue(kEntry + QStringLiteral("\\Services"), QStringLiteral("MobileAgentName"),
                              WinRegValue::string(QString()));
        const Outcome o = f.run();
        QCOMPARE(o.signal, QStringLiteral("passed"));
        // The service was created with automatic start, so the 3, the Windows number for a manual
        // start, can't have been read from it. With an empty name the run has nothing to look up,
        // and the service itself keeps running.
        QCOMPARE(f.settings->mobileAgentStartType(), 3);
        QVERIFY(WinServices::isRunning(kServices[2]));
    }

    // Without the converter in the build the upgrade stops at its first
    // check and says why, before any service is stopped.
    void upgradeStopsAtTheConversionCheck()
    {
        REQUIRE_FIXTURE(f, VdSetupUpgrade, VdSamplePe::Version{6, 3, 0, 27});
        // The columns are ordered build, minor, major, so the values 27, 3, 6 mean 6.3.27, the
        // lowest version that databaseVersion() shows as accepted. The upgrade is therefore not
        // refused because of its database.
        QVERIFY(VdTestDatabase::run(f.server, kMain, kUtf8,
                                    QStringLiteral("create table db_version (verbuild int, verminor int, vermajor int);"
                                                   "insert into db_version values (27, 3, 6);")));
        QVERIFY(WinFileSystem::writeFileAtomic(
            kProgram + QStringLiteral("\\InstallLog.xml"),
            QStringLiteral("<log version=\"1\"><settings>"
                           "<setting name=\"ProgramPath\" value=\"%1\"/>"
                           "<setting name=\"DabasePath\" value=\"%2\"/>"
                           "<setting name=\"FindServerName\" value=\"ValdorinFindServer\"/>"
                           "</settings></log>")
                .arg(kProgram, kDatabase)
                .toUtf8()));
        // With this option checkDiskSpaceForConversion() returns 1 however little space there is,
        // so the free space of the machine that runs the test can't decide the outcome.
        VdApplication::instance()->setOptions({QStringLiteral("/IGNOREFIRSTCHECK")});
        const Outcome o = f.run();
        QCOMPARE(o.signal, QStringLiteral("critical"));
        QVERIFY2(o.text.contains(QStringLiteral("not available")), qPrintable(o.text));
        QVERIFY(!o.aborted);
        QVERIFY(WinServices::isRunning(kServices[0]));
    }

    void updateVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("upgrade");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        QTest::newRow("update 6.4.0.16") << "6.4.0.16" << false << true << "";
        QTest::newRow("update 6.4.0.17") << "6.4.0.17" << false << false << "The installed version is newer than this update.\nInstalled Version: 6.4.0.17";
        QTest::newRow("update 6.3") << "6.3.0.27" << false << false << "The installed version is different from the update version.\nInstalled Version: 6.3";
        QTest::newRow("upgrade 6.3") << "6.3.0.27" << true << true << "";
        QTest::newRow("upgrade 6.0") << "6.0.0.1" << true << true << "";
        QTest::newRow("upgrade 6.4 already") << "6.4.0.3" << true << false << "The installed version 6.4 is already the version of this upgrade.";
        QTest::newRow("upgrade 7.0 refused") << "7.0.0.0" << true << false << "The installed version is newer than this upgrade.\nInstalled Version: 7.0";
        QTest::newRow("upgrade 6.5 refused") << "6.5.0.0" << true << false << "The installed version is newer than this upgrade.";
        QTest::newRow("upgrade 5.9 refused") << "5.9.0.0" << true << false << "The installed version 5.9 can not be upgraded with this setup.";
        QTest::newRow("no version") << "" << false << false << "Failed to get Version Information.";
    }

    void updateVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, upgrade);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        VdTestSystemRoot root;
        // The type stays VdSetupUpdate for the upgrade rows too: which rule applies is decided by
        // the second argument of checkUpdateVersion(), not by the settings.
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupUpdate, false);
        VdInstallLog log(QStringLiteral("6.4"));
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        VdSamplePe::Version v{};
        // An empty version can't be parsed, and the program then becomes a plain text file without
        // a version resource. That is how the "no version" row gets to its message about missing
        // version information.
        const QByteArray program = VdSamplePe::parseVersion(version, v) ? VdSamplePe::image(v) : QByteArray("text");
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\ValdorinOffice.exe"), program));
        VdCheckSelection checker(&settings, &log);
        QCOMPARE(checker.checkUpdateVersion(kProgram, upgrade), accepted);
        QVERIFY2(text.isEmpty() ? checker.message().isEmpty() : checker.message().startsWith(text),
                 qPrintable(checker.message()));
    }

    void uninstallerVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        // An uninstaller is more lenient than an update: of the versions tried here, it accepts
        // 6.3 besides its own 6.4, and refuses the newer 6.5 and the other major version 5.2 with
        // different messages.
        QTest::newRow("6.4") << "6.4.0.3" << true << "";
        QTest::newRow("6.3") << "6.3.0.1" << true << "";
        QTest::newRow("6.5") << "6.5.0.0" << false << "The installed version is newer than this uninstaller.\nInstalled Version: 6.5";
        QTest::newRow("5.2") << "5.2.0.0" << false << "The installed version is different from the uninstall.exe version.";
    }

    void uninstallerVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        VdTestSystemRoot root;
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupUninstall, false);
        VdInstallLog log(QStringLiteral("6.4"));
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        VdSamplePe::Version v{};
        QVERIFY(VdSamplePe::parseVersion(version, v));
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\ValdorinOffice.exe"), VdSamplePe::image(v)));
        VdCheckSelection checker(&settings, &log);
        QCOMPARE(checker.checkUninstallerVersion(kProgram), accepted);
        QVERIFY2(text.isEmpty() ? checker.message().isEmpty() : checker.message().startsWith(text),
                 qPrintable(checker.message()));
    }

    void databaseVersion_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        const QString table = QStringLiteral("create table db_version (verbuild int, verminor int, vermajor int);");
        QTest::newRow("6.3.27") << table + "insert into db_version values (27, 3, 6);" << true << "";
        // The row 6.2.30 has the higher build and 6.3.28 the higher version. A check that went by
        // the build alone would judge the database by 6.2.30.
        QTest::newRow("newest row counts")
            << table + "insert into db_version values (30, 2, 6); insert into db_version values (28, 3, 6);" << true << "";
        QTest::newRow("6.3.26") << table + "insert into db_version values (26, 3, 6);" << false
                                << "The upgrade can not be performed! Before you start the upgrade to Version 6.4";
        QTest::newRow("6.4.1") << table + "insert into db_version values (1, 4, 6);" << false
                               << "The upgrade can not be performed! Before you start the upgrade to Version 6.4";
        QTest::newRow("empty table") << table << false << "The database 'C:\\Suite\\Database\\Data\\Data1.fdb' holds no version";
        // The text is empty because the message comes from the failed query and its wording is
        // left open. The test still demands that there is a message, since a refusal without a
        // reason would leave the user helpless.
        QTest::newRow("no table") << "create table other (id int);" << false << "";
    }

    void databaseVersion()
    {
        QFETCH(QString, script);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        VD_REQUIRE_TEST_SERVER(server);
        VdTestSystemRoot root;
        QVERIFY2(VdTestDatabase::create(server, kMain, QStringLiteral("WIN1252")), qPrintable(VdTestDatabase::lastError()));
        QVERIFY2(VdTestDatabase::run(server, kMain, QStringLiteral("WIN1252"), script), qPrintable(VdTestDatabase::lastError()));
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupUpgrade, false);
        settings.setProgramPath(kProgram);
        VdInstallLog log(QStringLiteral("6.4"));
        VdCheckSelection checker(&settings, &log);
        // Creating and filling the database has loaded the client library. Without this check, the
        // later one that it is unloaded could succeed merely because it had never been loaded.
        QVERIFY(IBPP::ClientLibrary::instance().isLoaded());
        // As in a run whose backup page was not made yet: no database layer
        // has registered its unloader.
        VdClientLibraryPath::setClientLibraryUnloader({});
        QCOMPARE(checker.checkDatabaseVersion(server, kMain, VdTestDatabase::password()), accepted);
        // Whichever way the check ended, the next database call loads the
        // client afresh.
        QVERIFY(!IBPP::ClientLibrary::instance().isLoaded());
        if (accepted)
            QVERIFY2(checker.message().isEmpty(), qPrintable(checker.message()));
        else
            QVERIFY2(!checker.message().isEmpty() && checker.message().startsWith(text), qPrintable(checker.message()));
        // Nothing of the check stays attached.
        QCOMPARE(VdTestDatabase::values(server, kMain, kUtf8,
                                        QStringLiteral("select count(*) from mon$attachments where mon$attachment_id "
                                                       "<> current_connection and mon$remote_protocol is not null")),
                 QStringList{QStringLiteral("0")});
    }

    void diskSpaceForConversion_data()
    {
        QTest::addColumn<qint64>("databaseFree");   // in units of S, the size of both databases, plus an offset
        QTest::addColumn<qint64>("databaseOffset");
        QTest::addColumn<bool>("temporary");
        QTest::addColumn<qint64>("temporaryFree");
        QTest::addColumn<qint64>("temporaryOffset");
        QTest::addColumn<int>("result");
        // With S = 4000 bytes, 3 * 4000 + 0 = 12000 free bytes are refused and 12001 are enough.
        // With a temporary folder each drive needs more than 2 * 4000 = 8000. The result is 1 for
        // enough space, 0 for too little, and 2 if the temporary drive suffices but the database
        // drive doesn't.
        QTest::newRow("exactly three times is too little") << 3LL << 0LL << false << 0LL << 0LL << 0;
        QTest::newRow("more than three times") << 3LL << 1LL << false << 0LL << 0LL << 1;
        QTest::newRow("temporary drive too small") << 2LL << 1LL << true << 2LL << 0LL << 0;
        QTest::newRow("database drive too small in spite of it") << 2LL << 0LL << true << 2LL << 1LL << 2;
        QTest::newRow("both large enough") << 2LL << 1LL << true << 2LL << 1LL << 1;
    }

    void diskSpaceForConversion()
    {
        QFETCH(qint64, databaseFree);
        QFETCH(qint64, databaseOffset);
        QFETCH(bool, temporary);
        QFETCH(qint64, temporaryFree);
        QFETCH(qint64, temporaryOffset);
        QFETCH(int, result);
        VdTestSystemRoot root;
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Database\\Data")));
        QVERIFY(WinFileSystem::writeFileAtomic(kMain, QByteArray(3000, 'm')));
        QVERIFY(WinFileSystem::writeFileAtomic(kFiles, QByteArray(1000, 'f')));
        // The sum of the two files written above, 3000 and 1000 bytes. Changing one of them
        // without this number would shift every limit in the rows.
        const qint64 size = 4000;
        QTemporaryDir other;
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/dosdevices")));
        // Gives the test machine a second drive F: by linking a folder into its dosdevices
        // directory, which has to exist first. The free space of both drives is set below and
        // doesn't depend on the real disk.
        QVERIFY(QFile::link(other.path(), root.path() + QStringLiteral("/dosdevices/f:")));
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("C\\Free"),
                                          QString::number(databaseFree * size + databaseOffset)));
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("F\\Free"),
                                          QString::number(temporaryFree * size + temporaryOffset)));
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupUpgrade, false);
        if (temporary)
            settings.setTemporaryPath(QStringLiteral("F:\\Temp"));
        VdInstallLog log(QStringLiteral("6.4"));
        VdCheckSelection checker(&settings, &log);
        QCOMPARE(checker.checkDiskSpaceForConversion(kMain, kFiles), result);
        QCOMPARE(checker.message().isEmpty(), result == 1);

        // Same checker, same drives: the option alone turns the refused rows into 1. It is set
        // after the real comparison, which it would otherwise make meaningless.
        VdApplication::instance()->setOptions({QStringLiteral("/IGNOREFIRSTCHECK")});
        QCOMPARE(checker.checkDiskSpaceForConversion(kMain, kFiles), 1);
    }
};

VD_TEST_MAIN(TestCheckSelection)
#include "tst_checkselection.moc"
