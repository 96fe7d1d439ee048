// The upgrade page over what the previous version left on a hosted machine,
// with the settings and the installation log as the pre-checks leave them:
// the previous version's databases (WIN1252) on the test server, its
// Workstation.ini, its Firebird folder with the instance registered, the
// suite's services, a recorded shortcut and registry key.
//
// The round trip converts and backs up the databases with every value kept,
// and only then removes the old instance (with its own service installer)
// and folder, installs and starts the new server, puts the ini files on its
// port and registers the installation. Each failure before the backup is
// done (Setup.dat, Workstation.ini, conversion, backup) is one critical box
// and leaves the old installation in place. The port rewrite of the
// workstation ini files is checked case by case.

#include "VdBackupWorker.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdLegacyDatabase.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestDatabase.h"
#include "VdTestIni.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "VdTestWizard.h"
#include "VdUTF8DatabaseConverter.h"
#include "VdUpgradeInstallPage.h"
#include "VdUpgradeSafetyNet.h"
#include "VdWizardTexts.h"
#include "SetupDatBuilder.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// These strings are initialised from top to bottom within this file, so a path has to stand below
// the one it is built from. kMain placed above kDatabase would read a string that is not
// constructed yet.
const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kAppData = QStringLiteral("C:\\Suite\\AppData");
const QString kDatabase = QStringLiteral("C:\\Suite\\Database");
const QString kMain = kDatabase + QStringLiteral("\\Data\\Data1.fdb");
const QString kFiles = kDatabase + QStringLiteral("\\Data\\Files.fdb");
const QString kOldFirebird = QStringLiteral("C:\\Program Files\\Firebird\\Firebird_2_5");
const QString kInstance = QStringLiteral("ValdorinOffice");
const QString kShortcut = QStringLiteral("C:\\Users\\Public\\Desktop\\ValdorinOffice 6.3.lnk");
const QString kOldKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Valdorin\\Office 6.3");
const QString kEntry = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
const QString kWorkstationIni = kProgram + QStringLiteral("\\Workstation.ini");
const QString kWorkstationDemoIni = kProgram + QStringLiteral("\\WorkstationDemo.ini");

// Creates the parent folder first, so callers can name a file in a folder that does not exist yet.
// The data is not written when the folder cannot be made, and false then covers both failures.
bool write(const QString& file, const QByteArray& data)
{
    return WinFileSystem::createDirectory(WinPath::parent(file)) && WinFileSystem::writeFileAtomic(file, data);
}

// An empty argument leaves its line out altogether instead of writing a key without a value. The
// failure rows "documents" and "files" rely on this to get a Workstation.ini that lacks one entry.
// The paths go through toLatin1(), so they have to stay within Latin-1.
QByteArray directories(const QString& documents, const QString& files)
{
    QByteArray text = "[Directories]\r\n";
    if (!documents.isEmpty())
        text += "Documents=" + documents.toLatin1() + "\r\n";
    if (!files.isEmpty())
        text += "Files=" + files.toLatin1() + "\r\n";
    return text;
}

// An ini entry needs a host in front of the path even when no test server runs. The result can be
// a bare host or host/port, which is why upgradesInPlace() cuts it at the slash before it adds the
// new port.
QString serverOrLocal()
{
    const QString server = VdTestDatabase::server();
    return server.isEmpty() ? QStringLiteral("localhost") : server;
}

// Restores a backup file into a database of its own, for a look at what the
// backup holds.
bool restoreForCheck(const QString& backup, const QString& database)
{
    // The spy has to exist before execute() and is read directly after it, without an event loop.
    // So only a finished signal sent before execute() returns counts, and a restore that ends
    // without the signal gives false.
    VdBackupWorker worker(VdBackupModeRestore, VdTestDatabase::server(), false);
    worker.setDataDbInformation(database, backup);
    worker.setLoginData(QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("NONE"));
    QSignalSpy finished(&worker, &VdBackupWorker::finished);
    worker.execute();
    return finished.count() == 1;
}

// Every text column of the database in the character set.
void verifyCharacterSet(const QString& server, const QString& database, const QString& set)
{
    // Each entry ends in an equals sign and the name of the set, and the sign is part of the
    // comparison so that the whole name has to match. The check for an empty list keeps a database
    // without readable columns from passing, as the loop would then compare nothing. A failed
    // check leaves only this helper: the caller goes on, with the test marked as failed.
    const QStringList sets = VdLegacyDatabase::textColumnCharacterSets(server, database);
    QVERIFY(!sets.isEmpty());
    for (const QString& column : sets)
        QVERIFY2(column.endsWith(QLatin1Char('=') + set), qPrintable(database + QLatin1Char(' ') + column));
}

// Nothing of the safety net is left: no work copy, no state.
void verifyNoUpgradeState()
{
    // The safety net keeps its traces in two places, a folder next to the databases and a registry
    // value. Both have to be gone, because a value left behind would make the next start look for
    // an interrupted upgrade.
    QVERIFY(!WinFileSystem::exists(kDatabase + QStringLiteral("\\Data\\Upgrade")));
    QVERIFY(!WinRegistry::value(VdUpgradeSafetyNet::stateKey(), VdUpgradeSafetyNet::stateValueName()));
}

// The safety backups are made from the untouched databases before the conversion starts. They are
// different files from the _utf8.fbk backups, which hold the converted copies.
const QString kMainSafetyBackup = kDatabase + QStringLiteral("\\Data\\Data1_win1252.fbk");
const QString kFilesSafetyBackup = kDatabase + QStringLiteral("\\Data\\Files_win1252.fbk");

// The settings as the pre-checks of the upgrade leave them.
std::unique_ptr<VdSettings> upgradeSettings()
{
    // Shared by makePage() and the killed child, so that both processes run the upgrade with the
    // same values. The Firebird path is still the old folder here; after a finished upgrade
    // upgradesInPlace() expects the page to have changed it to the new one.
    auto settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                  VdSetupUpgrade, false);
        settings->setServer(true);
        settings->readComputerName();
        settings->initSpecialFolders();
        settings->setProgramPath(kProgram);
        settings->setAppDataPath(kAppData);
        settings->setDatabasePath(kDatabase);
        settings->setFirebirdPath(kOldFirebird);
        settings->setFirebirdInstanceName(kInstance, 0, false);
        settings->setCompany(QStringLiteral("Muster GmbH"));
        settings->setFindServerName(QStringLiteral("ValdorinFindServer"));
        settings->setMailAgentName(QStringLiteral("ValdorinMailAgent"));
        settings->setMobileAgentName(QStringLiteral("ValdorinMobileAgent"));
        settings->setTextControlServerName(QStringLiteral("ValdorinTextControlServer"));
        settings->setDatabasePassword(VdTestDatabase::password());
        settings->setValidationState(VdValidationValid);
    return settings;
}

// The points at which the child's upgrade kills itself, by the progress
// line that the page's worker reports there.
bool isKillPoint(const QString& point, const QString& line)
{
    // The texts are compared with the worker's progress lines, so a changed wording there means
    // that the child is no longer killed. A point that matches none of the cases gives false for
    // every line, and the upgrade then runs to its end. The backup case needs both parts: a line
    // that names Files_utf8.fbk but does not end in "written." comes too early.
    if (point == QLatin1String("conversion"))
        return line.startsWith(QLatin1String("Execute sql script 'Custom'"));
    if (point == QLatin1String("verification"))
        return line.startsWith(QLatin1String("Compare the table"));
    if (point == QLatin1String("converted backup"))
        return line.contains(QLatin1String("Files_utf8.fbk")) && line.endsWith(QLatin1String("written."));
    return false;
}

// The child: the upgrade page over the machine its parent set up (the
// same VD_SYSTEM_ROOT), killed as a crash or the task manager would end
// it when it reaches the point given.
int runKilledUpgrade(const QStringList& arguments)
{
    // Without an argument the point is empty, no line matches it and the child ends with the
    // return value 3.
    const QString point = arguments.value(0);
    // The child is a process of its own and does not run initTestCase(), so the tools and the
    // program folder have to be set here again. The files and the registry come from the root that
    // it shares with its parent.
    WinStandardTools::registerAll();
    VdProgramStart::setProgramFolder(QStringLiteral("C:\\Media"));
    std::unique_ptr<VdSettings> settings = upgradeSettings();
    VdInstallLog log(QStringLiteral("6.3"));
    log.setSetupType(VdSetupUpgrade);
    VdWizardTexts texts;
    SetupDatBuilder::fillExtractorTexts(texts);
    VdUpgradeInstallPage page(true, settings.get(), &texts, &log, QString(), QString(), nullptr);
    // The connection has no receiver object, so the lambda runs directly inside the emitting call
    // and the kill falls exactly at that line. SIGKILL cannot be caught: no destructor or error
    // path of the upgrade runs, and what is on the disk and in the registry stays as it is.
    QObject::connect(&page, &VdUpgradeInstallPage::workerLine, [point](const QString& line) {
        if (isKillPoint(point, line))
            ::raise(SIGKILL);
    });
    page.enterPage();
    // Events are handled in slices of up to 50 ms until the page ends or 240 seconds are over. The
    // parent waits 300 seconds, so a child that hangs still reports its stage before the parent
    // gives up.
    QElapsedTimer timer;
    timer.start();
    while (page.stage() != VdUpgradeInstallPage::Stage::Done && page.stage() != VdUpgradeInstallPage::Stage::Failed
           && timer.elapsed() < 240000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Reached only when the kill did not happen. The parent then sees a normal exit instead of a
    // crash, fails, and shows this line from the standard error output as its message.
    qWarning() << "the upgrade was not killed at" << point << "and ended in stage" << int(page.stage());
    return 3;
}

// Adds the comparison as 0 or 1 for each box shown. Boxes of another kind do not count, so a
// warning next to the critical box leaves the result at 1.
int criticalCount()
{
    int count = 0;
    for (const auto& shown : VdDialogService::instance().shown())
        count += shown.kind == VdDialogService::Kind::Critical;
    return count;
}

} // namespace

// Each row starts on an empty system root from init(). A test sets up the previous version, calls
// makePage() for the settings, the log and the page, changes the settings if its case needs it,
// and then lets runPage() drive the page to Done or Failed. The checks read the root, the test
// server and the boxes recorded by the dialog service. The tests that need databases are skipped
// when no server runs.
class TestUpgradePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    // The page gets plain pointers to the settings, the texts and the log. Members are destroyed
    // in reverse order, so these have to stay declared above m_page to outlive it.
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    VdWizardTexts m_texts;
    std::unique_ptr<VdUpgradeInstallPage> m_page;
    VdTestWizard::Payload m_payload;

    // What the previous version left: its program folder with the two
    // workstation ini files, a user folder, the Firebird folder with its
    // instance, the suite's services running, a shortcut and a registry key.
    bool installPreviousVersion(const QByteArray& workstationIni)
    {
        // The loop starts the services registered so far. The Firebird instance is registered only
        // at the end of this method, so the loop does not reach it.
        VdSettings installed(QStringLiteral("ValdorinOffice"), QStringLiteral("6.3"), VdSetupInstall, false);
        if (!installSuiteServices(installed, kProgram))
            return false;
        for (const QString& name : WinServices::names())
            WinServices::start(name);
        const QString demo = serverOrLocal() + QStringLiteral(":") + kDatabase;
        // A null array means no Workstation.ini at all, while an ini without entries would still
        // be written with its section line. The checks are chained, so the first write that fails
        // ends the setup and the caller gets false.
        const bool files = write(kProgram + QStringLiteral("\\ValdorinOffice.exe"), "office 6.3")
                           && (workstationIni.isNull() || write(kWorkstationIni, workstationIni))
                           && write(kWorkstationDemoIni, directories(demo + QStringLiteral("\\Demo\\Data1.fdb"),
                                                                     demo + QStringLiteral("\\Demo\\Files.fdb")))
                           && write(kAppData + QStringLiteral("\\UserData\\anna\\Personal.ini"), "[Me]\r\n")
                           && write(kOldFirebird + QStringLiteral("\\bin\\instsvc.exe"), "MZ")
                           && write(kOldFirebird + QStringLiteral("\\bin\\fbserver.exe"), "MZ")
                           && write(kOldFirebird + QStringLiteral("\\bin\\fbguard.exe"), "MZ")
                           && write(kShortcut, "link")
                           && WinRegistry::setValue(kOldKey, QStringLiteral("Version"), WinRegValue::string(QStringLiteral("6.3")));
        // instsvc.exe has to be in place before it is run, hence the registration after the files.
        // This call is recorded like those of the page and is the first entry in the list that
        // upgradesInPlace() compares.
        return files
               && WinProcess::execute(kOldFirebird + QStringLiteral("\\bin\\instsvc.exe"),
                                      {QStringLiteral("install"), QStringLiteral("-g"), QStringLiteral("-name"), kInstance})
                      == 0;
    }

    // An empty path is handed on as empty, not as a host followed by nothing, so that
    // directories() leaves the entry out. With the defaults and no test server, Documents becomes
    // localhost:C:\Suite\Database\Data\Data1.fdb.
    static QByteArray serverIni(const QString& main = kMain, const QString& files = kFiles)
    {
        const QString server = serverOrLocal();
        return directories(main.isEmpty() ? QString() : server + QLatin1Char(':') + main,
                           files.isEmpty() ? QString() : server + QLatin1Char(':') + files);
    }

    // The settings and the log as the pre-checks of the upgrade leave them.
    void makePage()
    {
        // The page is built last because it takes pointers to the other objects. New settings
        // replace the old ones here, so a value for a single case, such as a port or a temporary
        // path, has to be set after this call.
        m_settings = upgradeSettings();
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.3"));
        m_log->setSetupType(VdSetupUpgrade);
        // The upgrade knows what to remove from the log. The success test expects this shortcut
        // and key to be gone, the failure tests expect them still to be there.
        m_log->addFileLink(kShortcut);
        m_log->addRegistryEntry(kOldKey);
        SetupDatBuilder::fillExtractorTexts(m_texts);
        m_page = std::make_unique<VdUpgradeInstallPage>(true, m_settings.get(), &m_texts, m_log.get(), QString(),
                                                        QString(), nullptr);
    }

    bool packMedia()
    {
        return m_payload.pack(QStringLiteral("C:\\Media"), 0, false,
                              {QStringLiteral("Program"), QStringLiteral("UpgradeAppData"), QStringLiteral("UpgradeDatabase")});
    }

    // What the databases of 6.3 hold before the upgrade.
    struct Before
    {
        QStringList main;
        QStringList files;
        // Taken from the main database only; the files database is compared by its values alone.
        QStringList objects;
    };

    // Both databases of 6.3 on the test server, the rest of the previous
    // version and the medium.
    void setUpPreviousVersion(const QString& server, Before& before)
    {
        // A failed check returns from this helper but not from the test. Callers therefore ask
        // currentTestFailed() afterwards, or they would go on with half a machine. The dumps are
        // taken before a page exists, so they show the state that an upgrade must keep.
        QVERIFY2(VdLegacyDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
        QVERIFY2(VdLegacyDatabase::create(server, kFiles), qPrintable(VdTestDatabase::lastError()));
        before.main = VdLegacyDatabase::dump(server, kMain);
        before.files = VdLegacyDatabase::dump(server, kFiles);
        before.objects = VdLegacyDatabase::objects(server, kMain);
        QVERIFY(installPreviousVersion(serverIni()));
        QVERIFY(packMedia());
    }

    // Waits for Failed as well as Done, so that a failed upgrade ends the wait at once and is
    // reported by the caller's check of the stage instead of after the full 240 seconds.
    void runPage()
    {
        m_page->enterPage();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->stage() == VdUpgradeInstallPage::Stage::Done
                                     || m_page->stage() == VdUpgradeInstallPage::Stage::Failed,
                                 240000);
    }

    // Nothing of the previous installation has gone.
    static void verifyOldInstallationKept()
    {
        QVERIFY(WinFileSystem::isFile(kOldFirebird + QStringLiteral("\\bin\\instsvc.exe")));
        QVERIFY(WinServices::isInstalled(QStringLiteral("FirebirdGuardian") + kInstance));
        // The image path holds the program in quotes, possibly with arguments after it. Section 1
        // between the quote characters is the program alone: from "X\fbguard.exe" and its
        // arguments it takes X\fbguard.exe. This matters because the new instance has the same
        // service name, and only the path tells which of the two is registered.
        QCOMPARE(WinServices::imagePath(QStringLiteral("FirebirdGuardian") + kInstance).section(QLatin1Char('"'), 1, 1),
                 kOldFirebird + QStringLiteral("\\bin\\fbguard.exe"));
        for (const QString& name : {QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                                    QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")})
            QVERIFY2(WinServices::isInstalled(name), qPrintable(name));
        QVERIFY(WinFileSystem::isFile(kShortcut));
        QVERIFY(WinRegistry::keyExists(kOldKey));
        // The fixture does not write the uninstall entry, so its presence would mean that the
        // registration of the new version had already run.
        QVERIFY(!WinRegistry::keyExists(kEntry));
        QVERIFY(!instsvcCalls(true).join(QLatin1Char('\n')).contains(QLatin1String("remove")));
    }

private Q_SLOTS:
    void initTestCase() { WinStandardTools::registerAll(); }

    void init()
    {
        // A new root for each row, and an empty list of boxes: the tests count boxes exactly, so
        // one left over from the row before would fail them.
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY(m_root->isValid());
        VdDialogService::instance().clear();
    }

    void cleanup()
    {
        // The page goes first because it points to the settings and the log. The services are
        // stopped while the root they belong to still exists, and the root goes last. The program
        // folder and the environment are shared by the whole process and would otherwise carry
        // over into the next test.
        m_page.reset();
        stopRunningServices();
        m_settings.reset();
        m_log.reset();
        VdProgramStart::setProgramFolder(QString());
        WinEnvironment::reset();
        m_root.reset();
    }

    void upgradesInPlace()
    {
        VD_REQUIRE_TEST_SERVER(server);
        if (!QDir(QStringLiteral(VD_TEST_BINARY_DIR "/payload/UpgradeDatabase")).exists())
            QSKIP("the sample payload is built with Firebird's tools");
        Before before;
        setUpPreviousVersion(server, before);
        // The checks in setUpPreviousVersion() only leave that helper, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
        makePage();
        // Created before the run, as a spy does not see signals sent earlier.
        QSignalSpy next(m_settings.get(), &VdSettings::sNextPage);

        runPage();

        // Comes before the check of the stage, so that a failed upgrade shows the text of its
        // first box. value(0) also works on the empty list of a good run.
        QVERIFY2(VdDialogService::instance().shown().isEmpty(),
                 qPrintable(VdDialogService::instance().shown().value(0).text));
        QCOMPARE(m_page->stage(), VdUpgradeInstallPage::Stage::Done);
        QCOMPARE(next.count(), 1);
        QVERIFY(!m_page->workersHeld());

        // The databases of 6.3 are as they were; the backups of their
        // converted copies, which the restore page puts in their place,
        // are UTF-8 with every value and object as before.
        for (const QString& database : {kMain, kFiles})
            verifyCharacterSet(server, database, QStringLiteral("WIN1252"));
        QCOMPARE(VdLegacyDatabase::dump(server, kMain), before.main);
        QCOMPARE(VdLegacyDatabase::dump(server, kFiles), before.files);
        QCOMPARE(m_settings->mainDatabaseBackupFile(), kDatabase + QStringLiteral("\\Data\\Data1_utf8.fbk"));
        QCOMPARE(m_settings->filesDatabaseBackupFile(), kDatabase + QStringLiteral("\\Data\\Files_utf8.fbk"));
        // The backups are restored outside the suite's folders, so the copies for the check do not
        // mix with the files that the upgrade is judged by.
        const QString mainRestored = QStringLiteral("C:\\Check\\Data1.fdb");
        const QString filesRestored = QStringLiteral("C:\\Check\\Files.fdb");
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Check")));
        QVERIFY(restoreForCheck(m_settings->mainDatabaseBackupFile(), mainRestored));
        QVERIFY(restoreForCheck(m_settings->filesDatabaseBackupFile(), filesRestored));
        verifyCharacterSet(server, mainRestored, QStringLiteral("UTF8"));
        verifyCharacterSet(server, filesRestored, QStringLiteral("UTF8"));
        // The dumps are compared as text, so a value counts as kept when it reads the same,
        // although its bytes differ between WIN1252 and UTF-8.
        QCOMPARE(VdLegacyDatabase::dump(server, mainRestored), before.main);
        QCOMPARE(VdLegacyDatabase::dump(server, filesRestored), before.files);
        QCOMPARE(VdLegacyDatabase::objects(server, mainRestored), before.objects);
        // The backups of the untouched databases stay; the work copies and
        // the upgrade's state are gone.
        QVERIFY(WinFileSystem::fileSize(kMainSafetyBackup) > 0);
        QVERIFY(WinFileSystem::fileSize(kFilesSafetyBackup) > 0);
        verifyNoUpgradeState();

        // The old instance went with its own tool, its folder after it; the
        // new one of the same name runs from the program folder.
        const QString newFirebird = kProgram + QStringLiteral("\\Firebird");
        // The whole list is compared, so the order counts too. Old and new instance share one
        // name: the old one has to be stopped and removed before the new one can be registered.
        // The first entry is the fixture's own call, and the two tools differ in their switches,
        // -name for the old and -n for the new.
        QCOMPARE(instsvcCalls(true), (QStringList{kOldFirebird + QStringLiteral("|install -g -name ") + kInstance,
                                              kOldFirebird + QStringLiteral("|stop -name ") + kInstance,
                                              kOldFirebird + QStringLiteral("|remove -name ") + kInstance,
                                              newFirebird + QStringLiteral("|i -g -n ") + kInstance,
                                              newFirebird + QStringLiteral("|start -n ") + kInstance}));
        QVERIFY(!WinFileSystem::exists(kOldFirebird));
        QCOMPARE(m_settings->firebirdPath(), newFirebird);
        QCOMPARE(WinServices::imagePath(QStringLiteral("FirebirdGuardian") + kInstance).section(QLatin1Char('"'), 1, 1),
                 newFirebird + QStringLiteral("\\bin\\fbguard.exe"));
        // The port is read back after the run because the test does not prescribe one. The later
        // checks of the ini files use the same value.
        const int port = m_settings->firebirdServicePort();
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdServer") + kInstance));
        QVERIFY(VdTestNetwork::answers(port));
        QVERIFY(WinEnvironment::value(QStringLiteral("PATH")).startsWith(newFirebird, Qt::CaseInsensitive));

        // Both workstation ini files on the new port, with the new entries.
        const QString host = serverOrLocal().section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + QString::number(port);
        // Only the host of the test server is kept and the new port put behind it. With a server
        // localhost/3060 and a new port 3055 the entry becomes
        // localhost/3055:C:\Suite\Database\Data\Data1.fdb.
        QCOMPARE(VdTestIni::value(kWorkstationIni, QStringLiteral("Directories"), QStringLiteral("Documents")),
                 host + QLatin1Char(':') + kMain);
        QCOMPARE(VdTestIni::value(kWorkstationIni, QStringLiteral("Directories"), QStringLiteral("Files")),
                 host + QLatin1Char(':') + kFiles);
        QCOMPARE(VdTestIni::value(kWorkstationDemoIni, QStringLiteral("Directories"), QStringLiteral("Files")),
                 host + QLatin1Char(':') + kDatabase + QStringLiteral("\\Demo\\Files.fdb"));
        for (const QString& ini : {kWorkstationIni, kWorkstationDemoIni}) {
            QVERIFY(VdTestIni::value(ini, QStringLiteral("MobileAgent"), QStringLiteral("ServerPort")).toInt() > 0);
            QCOMPARE(VdTestIni::value(ini, QStringLiteral("MobileAgent"), QStringLiteral("ServerIP")), QStringLiteral("localhost"));
            QVERIFY(VdTestIni::value(ini, QStringLiteral("TextControlServer"), QStringLiteral("ClientServerPort")).toInt() > 0);
            QVERIFY(VdTestIni::value(ini, QStringLiteral("TextControlServer"), QStringLiteral("WorkerServerPort")).toInt() > 0);
        }
        // Both files are on the same machine, and each has to get a mobile agent port of its own.
        QVERIFY(VdTestIni::value(kWorkstationIni, QStringLiteral("MobileAgent"), QStringLiteral("ServerPort"))
                != VdTestIni::value(kWorkstationDemoIni, QStringLiteral("MobileAgent"), QStringLiteral("ServerPort")));

        // The old shortcut and key are gone; the services, the new files,
        // the users' profiles and the uninstall entry are those of 6.4.
        QVERIFY(!WinFileSystem::exists(kShortcut));
        QVERIFY(!WinRegistry::keyExists(kOldKey));
        QVERIFY(WinServices::isInstalled(QStringLiteral("ValdorinFindServer")));
        QVERIFY(WinFileSystem::isFile(kProgram + QStringLiteral("\\Valdorin.Core.dll")));
        // The fixture wrote only Personal.ini for this user. User.ini shows that the upgrade also
        // reached a profile that was already there, and Personal.ini that it did not replace the
        // folder.
        QVERIFY(WinFileSystem::isFile(kAppData + QStringLiteral("\\UserData\\anna\\User.ini")));
        QVERIFY(WinFileSystem::isFile(kAppData + QStringLiteral("\\UserData\\anna\\Personal.ini")));
        QCOMPARE(WinRegistry::value(kEntry, QStringLiteral("DisplayVersion"))->data.toString(), QStringLiteral("6.4"));

        // Entered again from the restore page: the upgrade is done and shows
        // so, Next goes on, Back stays off and the window can be closed.
        QSignalSpy nextEnabled(m_page.get(), &VdBasePage::changeNextButton);
        QSignalSpy back(m_page.get(), &VdBasePage::changeBackButton);
        QSignalSpy closeMenu(m_page.get(), &VdBaseProcessPage::triggeredEnabledCloseMenue);
        // The spies above were made after the first run and so hold only what this second entry
        // sends. The older spy on the settings has to stay at one signal: entering the finished
        // page again must not move on by itself.
        m_page->enterPage();
        QCOMPARE(m_page->stage(), VdUpgradeInstallPage::Stage::Done);
        QVERIFY(!nextEnabled.isEmpty() && nextEnabled.last().first().toBool());
        QVERIFY(!back.isEmpty() && !back.last().first().toBool());
        QVERIFY(!closeMenu.isEmpty() && !closeMenu.last().first().toBool());
        QCOMPARE(next.count(), 1);
    }

    // Every failure until the converted databases are backed up: one
    // critical box, and the previous installation is left as it was.
    void stopsBeforeTheOldInstallationChanges_data()
    {
        // An empty message is contained in every text, so those rows check only that there is
        // exactly one critical box and not what it says.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("Setup.dat missing") << "media" << "";
        QTest::newRow("no Workstation.ini") << "ini" << "Could not load the configuration file C:\\Suite\\Program\\Workstation.ini.";
        QTest::newRow("no documents database") << "documents" << "Could not load the configuration file C:\\Suite\\Program\\Workstation.ini.";
        QTest::newRow("no files database") << "files" << "Could not load the configuration file C:\\Suite\\Program\\Workstation.ini.";
        // This row adds an index on a varchar(1100). Its keys take up to 1100 bytes in WIN1252 but
        // up to 4400 in UTF-8, at four bytes for a character.
        QTest::newRow("conversion fails") << "conversion" << "Please contact our service team to solve the problem.";
        QTest::newRow("no main database") << "no main database" << "C:\\Suite\\Database\\Data\\Data1.fdb";
        QTest::newRow("backup fails") << "backup" << "";
    }

    void stopsBeforeTheOldInstallationChanges()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        // The other rows are expected to fail before a database is needed, so they also run on a
        // machine without a test server.
        const bool databases = failure == QLatin1String("conversion") || failure == QLatin1String("backup")
                               || failure == QLatin1String("no main database");
        const QString server = VdTestDatabase::server();
        if (databases && server.isEmpty())
            QSKIP("no Firebird test server runs (scripts/firebird-server.sh start)");
        if (databases) {
            if (failure != QLatin1String("no main database"))
                QVERIFY2(VdLegacyDatabase::create(server, kMain), qPrintable(VdTestDatabase::lastError()));
            QVERIFY2(VdLegacyDatabase::create(server, kFiles), qPrintable(VdTestDatabase::lastError()));
        }
        // An index whose keys fit in WIN1252 but not in UTF-8: the last step
        // of the conversion cannot make it again.
        if (failure == QLatin1String("conversion"))
            QVERIFY2(VdTestDatabase::run(server, kMain, QStringLiteral("WIN1252"),
                                         QStringLiteral("create table LANGTEXT (ID integer not null primary key, "
                                                        "TEXT varchar(1100));\ncreate index LANGTEXT_TEXT on "
                                                        "LANGTEXT (TEXT);\ninsert into LANGTEXT values (1, 'Gr\u00fc\u00dfe');")),
                     qPrintable(VdTestDatabase::lastError()));
        // Taken after the extra table of the conversion row, so that table has to survive as well.
        // In the row without a main database the dump is made all the same and has to come out
        // equal afterwards.
        const QStringList mainBefore = databases ? VdLegacyDatabase::dump(server, kMain) : QStringList();
        const QStringList filesBefore = databases ? VdLegacyDatabase::dump(server, kFiles) : QStringList();
        QByteArray ini = serverIni();
        // A null array, not an empty ini text: installPreviousVersion() then writes no file at
        // all.
        if (failure == QLatin1String("ini"))
            ini = QByteArray();
        else if (failure == QLatin1String("documents"))
            ini = serverIni(QString(), kFiles);
        else if (failure == QLatin1String("files"))
            ini = serverIni(kMain, QString());
        QVERIFY(installPreviousVersion(ini));
        if (failure == QLatin1String("media"))
            QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Media")));
        else
            QVERIFY(packMedia());
        // Set here for every row, because the row without Setup.dat skips packMedia() and has just
        // an empty folder as its medium.
        VdProgramStart::setProgramFolder(QStringLiteral("C:\\Media"));
        makePage();
        if (failure == QLatin1String("backup"))
            m_settings->setTemporaryPath(QStringLiteral("C:\\No such folder"));

        runPage();

        QCOMPARE(m_page->stage(), VdUpgradeInstallPage::Stage::Failed);
        QCOMPARE(criticalCount(), 1);
        QVERIFY(VdDialogService::instance().shown().constLast().text.contains(message));
        QVERIFY(m_settings->hasError());
        QVERIFY(!m_page->workersHeld());
        verifyOldInstallationKept();
        if (databases) {
            // The databases are as they were, in WIN1252; the critical
            // message names the backups that were made.
            QCOMPARE(VdLegacyDatabase::dump(server, kMain), mainBefore);
            QCOMPARE(VdLegacyDatabase::dump(server, kFiles), filesBefore);
            // Without a main database there are no columns to list, and verifyCharacterSet() fails
            // on an empty list.
            if (failure != QLatin1String("no main database"))
                verifyCharacterSet(server, kMain, QStringLiteral("WIN1252"));
            verifyCharacterSet(server, kFiles, QStringLiteral("WIN1252"));
            // The two sides are compared as true or false, which checks both directions: a backup
            // that exists has to be named, and one that does not exist must not be.
            const QString shown = VdDialogService::instance().shown().constLast().text;
            for (const QString& backup : {kMainSafetyBackup, kFilesSafetyBackup})
                QCOMPARE(shown.contains(backup), WinFileSystem::isFile(backup));
            // Only the conversion row gets past the safety backups. The other two rows already
            // stop at the main database, one because it is missing and one because the temporary
            // folder does not exist.
            QCOMPARE(WinFileSystem::isFile(kMainSafetyBackup), failure == QLatin1String("conversion"));
        }
        // The services the upgrade stopped run again.
        for (const QString& name : {QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent")})
            QVERIFY2(WinServices::isRunning(name), qPrintable(name));
        verifyNoUpgradeState();
        // The backup of a converted database must not exist in any of these rows, as each of them
        // fails before that step is done.
        QVERIFY(!WinFileSystem::exists(kDatabase + QStringLiteral("\\Data\\Files_utf8.fbk")));
    }

    void killedUpgradeIsPutBackAtTheNextStart_data()
    {
        // The point is handed to the child and has to match a name in isKillPoint() letter for
        // letter. The phase is the part of the warning that tells the user how far the upgrade had
        // come.
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("phase");
        QTest::newRow("during the field conversion") << "conversion" << "while the databases were converted to UTF-8";
        QTest::newRow("during the verification")
            << "verification" << "while the converted databases were compared with the original ones";
        QTest::newRow("after the backup of the converted databases")
            << "converted backup" << "after the databases had been converted";
    }

    // The setup is killed half way; the next start finds the upgrade's
    // state, removes the work copies and starts the services again: the
    // installation of 6.3 works with its databases as they were.
    void killedUpgradeIsPutBackAtTheNextStart()
    {
        QFETCH(QString, point);
        QFETCH(QString, phase);
        VD_REQUIRE_TEST_SERVER(server);
        if (!QDir(QStringLiteral(VD_TEST_BINARY_DIR "/payload/UpgradeDatabase")).exists())
            QSKIP("the sample payload is built with Firebird's tools");
        Before before;
        setUpPreviousVersion(server, before);
        if (QTest::currentTestFailed())
            return;

        // The upgrade runs in a second process because the kill would otherwise end the test
        // itself. The child is this same program, and it inherits the environment and with it the
        // system root.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), point});
        QVERIFY(child.waitForFinished(300000));
        const QByteArray output = child.readAllStandardError();
        // Both values are checked, so a child that crashed for another reason does not pass as
        // killed. Its error output becomes the message.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL, output.constData());
        // Makes sure that there is something to recover: the state is still stored and the service
        // is stopped. Without this the checks below could pass although the recovery did nothing.
        QVERIFY(WinRegistry::value(VdUpgradeSafetyNet::stateKey(), VdUpgradeSafetyNet::stateValueName()));
        QVERIFY(!WinServices::isRunning(QStringLiteral("ValdorinFindServer")));

        // The next start of the setup.
        VdSettings next(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        // The settings of this start are those of a plain installation and are given none of the
        // suite's paths here. What was interrupted has to come from the state that the killed
        // process left.
        QVERIFY(VdUpgradeSafetyNet::recoverInterrupted(&next, nullptr));

        // The boxes are recorded per process, so this list holds the recovery's warning and
        // nothing that the child may have shown.
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Warning);
        QVERIFY2(shown.first().text.contains(phase), qPrintable(shown.first().text));
        // Both safety backups are named at every kill point, even during the conversion, because
        // they are finished before it starts.
        QVERIFY2(shown.first().text.contains(kMainSafetyBackup) && shown.first().text.contains(kFilesSafetyBackup),
                 qPrintable(shown.first().text));
        QCOMPARE(VdLegacyDatabase::dump(server, kMain), before.main);
        QCOMPARE(VdLegacyDatabase::dump(server, kFiles), before.files);
        QCOMPARE(VdLegacyDatabase::objects(server, kMain), before.objects);
        verifyCharacterSet(server, kMain, QStringLiteral("WIN1252"));
        verifyCharacterSet(server, kFiles, QStringLiteral("WIN1252"));
        for (const QString& name : {QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent")})
            QVERIFY2(WinServices::isRunning(name), qPrintable(name));
        // Holds for the last kill point too: the old instance is removed only after the converted
        // databases have been backed up.
        verifyOldInstallationKept();
        verifyNoUpgradeState();
        QVERIFY(WinFileSystem::fileSize(kMainSafetyBackup) > 0);
        // Found once: the start after that finds nothing.
        QVERIFY(!VdUpgradeSafetyNet::recoverInterrupted(&next, nullptr));
    }

    void unifyDatabasePorts_data()
    {
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("files");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("documentsAfter");
        QTest::addColumn<QString>("filesAfter");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("result");
        // The test sets the new port to 3051. Entries on 3050 and 3052 both move to it, and
        // because they differed from each other the user is told. Entries that agree, as in the
        // next row, are changed without a box.
        QTest::newRow("different ports")
            << "srv/3050:D:\\Db\\Data\\Data1.fdb" << "srv/3052:D:\\Db\\Data\\Files.fdb" << false
            << "srv/3051:D:\\Db\\Data\\Data1.fdb" << "srv/3051:D:\\Db\\Data\\Files.fdb"
            << "Your databases in 'C:\\Suite\\Program\\Workstation.ini' uses different ports and firebird servers. "
               "This wizard sets both to the same port '3051' for the new firebird server!"
            << true;
        QTest::newRow("hosts without a port")
            << "srv:D:\\Db\\Data\\Data1.fdb" << "srv:D:\\Db\\Data\\Files.fdb" << false
            << "srv/3051:D:\\Db\\Data\\Data1.fdb" << "srv/3051:D:\\Db\\Data\\Files.fdb" << "" << true;
        // The file is marked as in use on purpose. A write would fail and bring up a box, so the
        // result true without a warning shows that nothing was written.
        QTest::newRow("already on the port: not written")
            << "srv/3051:D:\\Db\\Data\\Data1.fdb" << "srv/3051:D:\\Db\\Data\\Files.fdb" << true
            << "srv/3051:D:\\Db\\Data\\Data1.fdb" << "srv/3051:D:\\Db\\Data\\Files.fdb" << "" << true;
        // Here the port does change, so the locked file has to be written and cannot be. The old
        // entries stay, and this is the one row with the result false.
        QTest::newRow("file in use")
            << "srv/3050:D:\\Db\\Data\\Data1.fdb" << "srv/3050:D:\\Db\\Data\\Files.fdb" << true
            << "srv/3050:D:\\Db\\Data\\Data1.fdb" << "srv/3050:D:\\Db\\Data\\Files.fdb"
            << "By updating your config file 'C:\\Suite\\Program\\Workstation.ini' occurred an error! Please change "
               "the database ports manually to '3051'."
            << false;
        // With no documents path the test writes no file. The missing file brings up a warning but
        // still counts as true, unlike a file that cannot be written. The <missing> text is what
        // the test's ini reader gives for an entry it does not find.
        QTest::newRow("no file") << "" << "" << false << "<missing>" << "<missing>"
                                 << "'C:\\Suite\\Program\\Workstation.ini' can't be opened by this wizard! Please "
                                    "change the database ports manually to '3051'."
                                 << true;
    }

    void unifyDatabasePorts()
    {
        QFETCH(QString, documents);
        QFETCH(QString, files);
        QFETCH(bool, inUse);
        QFETCH(QString, documentsAfter);
        QFETCH(QString, filesAfter);
        QFETCH(QString, warning);
        QFETCH(bool, result);
        if (!documents.isEmpty())
            QVERIFY(write(kWorkstationIni, directories(documents, files)));
        // Set after the fixture's own write, so that the lock only meets the page, and released
        // again before the entries are read back.
        WinFileSystem::setInUse(kWorkstationIni, inUse);
        makePage();
        // Has to follow makePage(), which creates the settings anew. The page is not entered in
        // this test: the method is called directly and needs neither a medium nor a server.
        m_settings->setFirebirdServicePort(3051);

        QCOMPARE(m_page->unifyDatabasePorts(kWorkstationIni), result);

        WinFileSystem::setInUse(kWorkstationIni, false);
        QCOMPARE(VdTestIni::value(kWorkstationIni, QStringLiteral("Directories"), QStringLiteral("Documents")), documentsAfter);
        QCOMPARE(VdTestIni::value(kWorkstationIni, QStringLiteral("Directories"), QStringLiteral("Files")), filesAfter);
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) {
            QCOMPARE(shown.first().kind, VdDialogService::Kind::Warning);
            // The box may go on after the expected text, so only its beginning is compared, and
            // the full text is shown on a failure.
            QVERIFY2(shown.first().text.startsWith(warning), qPrintable(shown.first().text));
        }
    }
};

// Supplies a main function for both uses of the program: the tests, or runKilledUpgrade() with the
// remaining arguments when it is started with --child.
VD_TEST_MAIN_WITH_CHILD(TestUpgradePage, runKilledUpgrade)
#include "tst_upgradepage.moc"
