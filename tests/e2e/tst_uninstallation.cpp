// Install -> uninstall round trips through the wizard window on a hosted
// machine, with the dialog script: the program only (data and databases
// stay) and everything; two installations side by side, where removing one
// leaves the other running; files in use deleted at the next reboot; what
// was on the machine before survives.

#include "VdCommandWindow.h"
#include "VdDChooseType.h"
#include "VdDialogService.h"
#include "VdInstaller.h"
#include "VdPageFactory.h"
#include "VdSettings.h"
#include "VdTestDialogs.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "VdTestWizard.h"
#include "VdProgramStart.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinShares.h"
#include "WinStandardTools.h"
#include "WinSystem.h"

#include <QCommandLinkButton>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Drives the wizard window through installations and uninstallations on a hosted machine and
// compares registry, files, services, shares and ports with what should be left. Some tests
// install in full and read the result into an Installed record, which verifyRunning and
// verifyRemoved check. The others write an uninstall entry with fakeEntry and let the uninstaller
// work from that record alone, which makes odd or foreign values easy to try. Each test starts on
// a new machine made by init, and snapshots for comparison are taken before the uninstallation
// starts.
const QString kUninstallKey = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// The folders handed to the wizard. The installed program folder lies below the first of them, so
// kFirst.program names the parent that survives with a foreign file in it, while
// Installed::program names the folder that has to go.
const VdTestWizard::Locations kFirst{QStringLiteral("C:\\Valdorin\\Suite"),
                                     QStringLiteral("C:\\Users\\Public\\Documents\\Valdorin"),
                                     QStringLiteral("C:\\ValdorinData")};
// Shares the parent C:\Valdorin with kFirst, so removing one installation has to leave a parent
// folder that the other still uses.
const VdTestWizard::Locations kSecond{QStringLiteral("C:\\Valdorin\\Second"),
                                      QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinSecond"),
                                      QStringLiteral("C:\\SecondData")};

// A missing value and an empty one both come back as an empty string, so callers can't tell them
// apart.
QString entryString(const QString& key, const QString& name)
{
    const auto value = WinRegistry::value(key, name);
    return value ? value->data.toString() : QString();
}

// What one installation put on the machine, read from its uninstall entry.
struct Installed
{
    QString entry;
    QString program, appData, database;
    QString firebirdInstance;
    int firebirdPort = 0;
    QStringList services, shares, links, keys;

    // The port is passed in because it comes from the wizard's settings; everything else is read
    // from the entry. This has to run while the entry exists, since the record is used later to
    // check that all of it has gone.
    static Installed read(const QString& entry, int port)
    {
        Installed i;
        i.entry = entry;
        const QString key = kUninstallKey + QLatin1Char('\\') + entry;
        i.program = entryString(key, QStringLiteral("InstallLocation"));
        i.appData = entryString(key, QStringLiteral("AppDataPath"));
        i.database = entryString(key, QStringLiteral("DatabasePath"));
        i.firebirdInstance = entryString(key, QStringLiteral("FirebirdInstanceName"));
        i.firebirdPort = port;
        for (const char* name : {"MailAgentName", "MobileAgentName", "FindServerName", "TextControlServerName"})
            i.services << entryString(key + QStringLiteral("\\Services"), QString::fromLatin1(name));
        // The order matters: verifyRunning expects the program share at index 0 and the
        // application data share at index 1.
        i.shares << entryString(key, QStringLiteral("ProgramShare")) << entryString(key, QStringLiteral("AppDataShare"));
        i.links = WinRegistry::value(key, QStringLiteral("FileLinks"))->data.toStringList();
        i.keys = WinRegistry::value(key, QStringLiteral("RegKeys"))->data.toStringList();
        return i;
    }
    // Builds both service names from the instance name: "ValdorinOffice" gives
    // FirebirdServerValdorinOffice and FirebirdGuardianValdorinOffice. The server is first and the
    // guardian last, which verifyRunning relies on.
    QStringList firebirdServices() const
    {
        return {QStringLiteral("FirebirdServer") + firebirdInstance, QStringLiteral("FirebirdGuardian") + firebirdInstance};
    }
};

}

// The workstation choice, as it behaves with "/GUID=" given: it takes no part.
class GivenInstallationChoice : public VdBasePage
{
    Q_OBJECT
public:
    using VdBasePage::VdBasePage;
    // Keeps the page in the wizard's sequence but out of the path walked, so
    // workstationRemovesItsProgramOnly finds 30 in sequenceIds and not in historyIds.
    bool isPageRequired(bool) override { return false; }
    bool validatePage() override { return true; }
    void retranslate() override {}
};

class TestUninstallation : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    VdTestWizard::Payload m_payload;

    // A first installation through the wizard, up to the plug-in page.
    Installed install(const VdTestWizard::Locations& folders)
    {
        auto w = VdTestWizard::startWizard(VdSetupInstall);
        // An empty record stands for a wizard that did not start. Its empty paths and names then
        // make the caller's verifyRunning fail.
        if (!w)
            return {};
        VdTestWizard::clickThroughInstallation(*w, folders);
        // Only warns on a timeout, because QVERIFY returns without a value and does not fit a
        // function that returns a record. The dialog texts in the warning show what held the
        // wizard up.
        if (!QTest::qWaitFor([&w] { return w->currentPage() == w->page(VdPagePlugIn); }, 60000))
            qWarning() << "installation did not reach the plug-in page" << VdTestDialogs::shownTexts();
        VdSettings& s = w->settings();
        // The entry name is the application name plus the instance suffix: the first installation
        // has "ValdorinOffice", the second "ValdorinOffice-1". It is read before w is destroyed at
        // the end of this function.
        return Installed::read(s.applicationName() + s.instanceDisplaySuffix(), s.firebirdServicePort());
    }

    // An uninstallation through the wizard with "/GUID=<id>": Next on the
    // welcome page, then the button of the uninstall type (with Yes to the
    // question of removing everything). Returns the wizard on its last page.
    std::unique_ptr<VdInstaller> uninstall(const QString& id, VdUninstallType type)
    {
        // The flag selects removing everything; VdUninstallProgramOnly becomes false.
        return VdTestWizard::uninstall(id, type == VdUninstallAll);
    }

    // Checks that an installation is complete and usable: files, entry, services, an answering
    // database port, shares, links and keys. It is used after installing and again on the
    // installation that stays when its neighbour is removed. A failed check ends this helper and
    // marks the test as failed, but does not return from the calling test.
    static void verifyRunning(const Installed& i)
    {
        QVERIFY2(WinFileSystem::isFile(WinPath::join(i.program, QStringLiteral("ValdorinOffice.exe"))), qPrintable(i.program));
        QVERIFY(WinFileSystem::isDirectory(i.appData));
        QVERIFY(WinFileSystem::isFile(WinPath::join(i.database, QStringLiteral("Data\\Data1.fdb"))));
        QVERIFY(WinRegistry::keyExists(kUninstallKey + QLatin1Char('\\') + i.entry));
        for (const QString& service : i.services + i.firebirdServices())
            QVERIFY2(WinServices::isInstalled(service), qPrintable(service));
        // One of the two running is enough here, because the server may run under its guardian.
        // Whether the database really serves is settled by the port check that follows.
        QVERIFY(WinServices::isRunning(i.firebirdServices().first()) || WinServices::isRunning(i.firebirdServices().last()));
        QVERIFY2(VdTestNetwork::answers(i.firebirdPort), qPrintable(QString::number(i.firebirdPort)));
        QCOMPARE(WinShares::path(i.shares.at(0)), i.program);
        QCOMPARE(WinShares::path(i.shares.at(1)), i.appData);
        for (const QString& link : i.links)
            QVERIFY2(WinFileSystem::exists(link), qPrintable(link));
        for (const QString& key : i.keys)
            QVERIFY2(WinRegistry::keyExists(key), qPrintable(key));
    }

    // Checks that an installation is gone. Comparing with the type tests both directions:
    // application data and database must still be there after VdUninstallProgramOnly and must be
    // missing after VdUninstallAll. The recorded registry keys are left out; roundTrip checks them
    // itself, where no second installation remains.
    static void verifyRemoved(const Installed& i, VdUninstallType type)
    {
        QVERIFY2(!WinFileSystem::exists(i.program), qPrintable(i.program));
        QCOMPARE(WinFileSystem::isDirectory(i.appData), type == VdUninstallProgramOnly);
        QCOMPARE(WinFileSystem::isFile(WinPath::join(i.database, QStringLiteral("Data\\Data1.fdb"))),
                 type == VdUninstallProgramOnly);
        QVERIFY(!WinRegistry::keyExists(kUninstallKey + QLatin1Char('\\') + i.entry));
        for (const QString& service : i.services + i.firebirdServices())
            QVERIFY2(!WinServices::isInstalled(service), qPrintable(service));
        QVERIFY2(!VdTestNetwork::answers(i.firebirdPort), qPrintable(QString::number(i.firebirdPort)));
        for (const QString& share : i.shares)
            QVERIFY2(!WinShares::exists(share), qPrintable(share));
        for (const QString& link : i.links)
            QVERIFY2(!WinFileSystem::exists(link), qPrintable(link));
    }

    // An uninstall entry as the writer leaves it, without an installation
    // behind it; its folders get a file each.
    static void fakeEntry(const QString& name, const QString& program, const QString& appData = QString(),
                          const QString& database = QString(), const QString& serverShare = QString())
    {
        const QString key = kUninstallKey + QLatin1Char('\\') + name;
        QList<QPair<QString, WinRegValue>> values{
            {QStringLiteral("DisplayName"), WinRegValue::string(name)},
            {QStringLiteral("DisplayVersion"), WinRegValue::string(QStringLiteral("6.4"))},
            {QStringLiteral("InstallLocation"), WinRegValue::string(program)},
            {QStringLiteral("RegKeys"), WinRegValue::multiString({QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + name})},
        };
        // Without a server share the entry describes a full installation with its own data and
        // database. With one it describes a workstation, which records the share it runs from and
        // neither of those two folders.
        if (serverShare.isEmpty()) {
            values << qMakePair(QStringLiteral("AppDataPath"), WinRegValue::string(appData))
                   << qMakePair(QStringLiteral("DatabasePath"), WinRegValue::string(database));
        } else {
            values << qMakePair(QStringLiteral("ServerShare"), WinRegValue::string(serverShare));
        }
        QVERIFY(WinRegistry::setValues(key, values));
        // Only absolute local folders get a file. Relative and network paths are left alone, so a
        // test can record such a path without this helper writing to the place it might lead to.
        for (const QString& folder : {program, appData, database})
            if (WinPath::isAbsolute(folder) && !folder.startsWith(QLatin1String("\\\\")))
                QVERIFY(writeFile(WinPath::join(folder, QStringLiteral("sentinel.txt")), "x"));
    }

    static bool writeFile(const QString& path, const QByteArray& data)
    {
        // The parent folder is made first, since the write needs it. If that fails, nothing is
        // written and the caller's QVERIFY reports it.
        return WinFileSystem::createDirectory(WinPath::parent(path)) && WinFileSystem::writeFileAtomic(path, data);
    }

    static bool entryExists(const QString& name) { return WinRegistry::keyExists(kUninstallKey + QLatin1Char('\\') + name); }

    static int shownCount(VdDialogService::Kind kind)
    {
        int n = 0;
        for (const auto& shown : VdDialogService::instance().shown())
            n += shown.kind == kind ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    // Runs once for the whole class: the payload is prepared here and every test's machine is set
    // up from it.
    void initTestCase()
    {
        WinStandardTools::registerAll();
        QVERIFY(m_payload.prepare());
    }

    void init()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird server is not installed");
        // The root has to exist before prepareMachine, which fills the machine it stands for.
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY(VdTestWizard::prepareMachine(m_payload));
    }

    void cleanup()
    {
        // Ends the run while its machine still exists; only then may the root go.
        VdTestWizard::finishRun();
        m_root.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("type");
        // The type travels as an int, so the column needs no metatype of its own; roundTrip casts
        // it back.
        QTest::newRow("program only") << int(VdUninstallProgramOnly);
        QTest::newRow("everything") << int(VdUninstallAll);
    }

    void roundTrip()
    {
        QFETCH(int, type);
        const Installed first = install(kFirst);
        verifyRunning(first);
        // No dialog may appear during installation. This also gives the later count its base: the
        // single text expected after removing everything can only come from the uninstallation.
        QVERIFY(!VdTestDialogs::shownTexts().size());

        // Beside the installation: a file in the folder above the program
        // folder, and a key of another program beside the uninstall entry and
        // beside the database tool's server key.
        QVERIFY(WinFileSystem::writeFileAtomic(kFirst.program + QStringLiteral("\\keep.txt"), "mine"));
        QVERIFY(WinRegistry::setValue(kUninstallKey + QStringLiteral("\\OtherProduct"), QStringLiteral("DisplayName"),
                                      WinRegValue::string(QStringLiteral("Other"))));
        // The entry otherhost stands for a server the user added to the database tool. It sits
        // beside the key the installation made there, so removing the whole Servers key instead of
        // its own subkey would show up below.
        const QString toolServers = QStringLiteral("HKCU\\Software\\Borland\\InterBase\\IBOConsole\\Servers");
        QVERIFY(WinRegistry::createKey(toolServers + QStringLiteral("\\otherhost")));

        auto w = uninstall(first.entry, VdUninstallType(type));
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));
        QVERIFY2(!w->settings().hasError(), qPrintable(VdTestDialogs::shownTexts().join('\n')));
        // Lists the pages visited in order, which shows that the finish page was reached by
        // walking through the wizard. An aborted run shows that page too, but without an entry in
        // the history, as hostileIdsRemoveNothing checks.
        QCOMPARE(w->historyIds(), (QList<int>{1, 22, 23, 13}));
        // Removing everything asks one question; removing the program only asks none. Any warning
        // would raise the count and fail here.
        QCOMPARE(VdTestDialogs::shownTexts().size(), type == VdUninstallAll ? 1 : 0);

        verifyRemoved(first, VdUninstallType(type));
        // The CAD file types, the component and the recorded keys are gone.
        QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKCR\\RK.Document")));
        QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKCR\\CLSID\\{4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}")));
        // With no other installation left, every key recorded at installation time has to be gone.
        // The list was read before the uninstallation, as the entry that held it no longer exists.
        for (const QString& key : first.keys)
            QVERIFY2(!WinRegistry::keyExists(key), qPrintable(key));
        // What was there before stays.
        QCOMPARE(VdTestSystemRoot::fileBytes(kFirst.program + QStringLiteral("\\keep.txt")), QByteArray("mine"));
        QVERIFY(WinRegistry::keyExists(kUninstallKey + QStringLiteral("\\OtherProduct")));
        QVERIFY(WinRegistry::keyExists(toolServers + QStringLiteral("\\otherhost")));
        QVERIFY(WinFileSystem::isDirectory(QStringLiteral("C:\\Users\\Public\\Documents")));
        // Removing everything takes the folder above the database folder
        // that became empty with it.
        QCOMPARE(WinFileSystem::exists(kFirst.database), type == VdUninstallProgramOnly);
        // No file was in use, so everything was deleted at once and nothing may be left over for a
        // restart.
        QVERIFY(WinRebootMoves::pending().isEmpty());
    }

    // Both orders are tried, because instance 0 has no number in its entry name and was also the
    // one to create what the two share.
    void secondInstallationStays_data()
    {
        QTest::addColumn<bool>("removeFirst");
        QTest::newRow("remove instance 0") << true;
        QTest::newRow("remove instance 1") << false;
    }

    void secondInstallationStays()
    {
        QFETCH(bool, removeFirst);
        // The second installation runs while the first is in place, so it has to find its own
        // instance, port, service names and shares. Checking both afterwards shows that it took
        // nothing away from the first.
        const Installed first = install(kFirst);
        const Installed second = install(kSecond);
        QCOMPARE(second.entry, QStringLiteral("ValdorinOffice-1"));
        verifyRunning(first);
        verifyRunning(second);

        // A copy, because its list of links is changed below; the kept installation is only read
        // and can stay a reference.
        Installed removed = removeFirst ? first : second;
        const Installed& kept = removeFirst ? second : first;
        // The first installation created the common data folder; it serves
        // the remaining one (checked below).
        removed.links.removeAll(QStringLiteral("C:\\ProgramData\\Valdorin"));
        auto w = uninstall(removed.entry, VdUninstallAll);
        QVERIFY(w);
        QVERIFY2(!w->settings().hasError(), qPrintable(VdTestDialogs::shownTexts().join('\n')));

        verifyRemoved(removed, VdUninstallAll);
        // Run after the removal, this shows that the other uninstallation stopped no service,
        // closed no port and deleted no link or key that the kept installation recorded.
        verifyRunning(kept);
        // The component is registered again from the remaining installation.
        const auto server = WinRegistry::value(
            QStringLiteral("HKCR\\CLSID\\{4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}\\InprocServer32"), QString());
        QVERIFY(server);
        // The class id is shared by both installations and can name one file only. In the row
        // "remove instance 0" it has to point into the second program folder afterwards, in the
        // other row into the first.
        QCOMPARE(server->data.toString(), WinPath::join(kept.program, QStringLiteral("tx4ole13.ocx")));
        // The common data folder serves the remaining installation.
        QVERIFY(WinFileSystem::isDirectory(QStringLiteral("C:\\ProgramData\\Valdorin")));
    }

    void fileInUseGoesAtReboot()
    {
        const Installed first = install(kFirst);
        const QString exe = WinPath::join(first.program, QStringLiteral("ValdorinOffice.exe"));
        // Has to be set before the uninstallation, which then can't delete this one file and has
        // to put it off until the restart.
        WinFileSystem::setInUse(exe, true);

        auto w = uninstall(first.entry, VdUninstallProgramOnly);
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));

        // Only the file in use and its folder are left, both for the reboot,
        // the file first.
        QCOMPARE(WinFileSystem::entries(first.program), QStringList{QStringLiteral("ValdorinOffice.exe")});
        const auto pending = WinRebootMoves::pending();
        // Two moves are pending, and their order counts: a folder can only be deleted once it is
        // empty, so the file comes before its folder. An empty target means delete rather than
        // rename, as in Windows' own list of pending moves.
        QCOMPARE(pending.size(), 2);
        QVERIFY(WinPath::same(pending.at(0).first, exe));
        QVERIFY(WinPath::same(pending.at(1).first, first.program));
        QVERIFY(pending.at(0).second.isEmpty() && pending.at(1).second.isEmpty());
        // The user is told, and everything else went.
        QVERIFY(VdTestDialogs::shownTexts().join('\n').contains(QStringLiteral("deleted when Windows is restarted")));
        QVERIFY(!WinRegistry::keyExists(kUninstallKey + QLatin1Char('\\') + first.entry));
        QVERIFY(!VdTestNetwork::answers(first.firebirdPort));

        // The mark is lifted first because no program keeps a file open across a restart. Then the
        // pending moves are carried out, and the folder can go after its file.
        WinFileSystem::setInUse(exe, false);
        WinRebootMoves::reboot();
        QVERIFY(!WinFileSystem::exists(first.program));
        // The folder above was not empty while the uninstallation ran.
        QVERIFY(WinFileSystem::isDirectory(kFirst.program));
    }
    // The common data folder serves every installation: it goes with the
    // last one, with its content when that one recorded it, else when empty.
    void commonDataFolderGoesWithTheLast_data()
    {
        QTest::addColumn<QString>("content");   // a file in the folder ("" none)
        QTest::addColumn<bool>("recorded");     // the installation removed last recorded it
        QTest::addColumn<bool>("stays");
        QTest::newRow("empty, recorded by the first") << QString() << false << false;
        QTest::newRow("empty, recorded by the last") << QString() << true << false;
        // This row and the next have the same file in the folder and differ only in who recorded
        // it. If the last installation did, the folder goes with its content; if not, only an
        // empty folder may go, so the file keeps it.
        QTest::newRow("holds a file, recorded by the last") << QStringLiteral("settings.xml") << true << false;
        QTest::newRow("holds a file, recorded by the first") << QStringLiteral("settings.xml") << false << true;
    }

    void commonDataFolderGoesWithTheLast()
    {
        QFETCH(QString, content);
        QFETCH(bool, recorded);
        QFETCH(bool, stays);
        const QString common = QStringLiteral("C:\\ProgramData\\Valdorin");
        fakeEntry(QStringLiteral("ValdorinOffice"), QStringLiteral("C:\\Suite\\Program"), QStringLiteral("C:\\Suite\\AppData"),
                  QStringLiteral("C:\\Suite\\Database"));
        fakeEntry(QStringLiteral("ValdorinOffice-1"), QStringLiteral("C:\\Second\\Program"),
                  QStringLiteral("C:\\Second\\AppData"), QStringLiteral("C:\\Second\\Database"));
        // ValdorinOffice-1, the entry removed first, records the folder in every row. The column
        // recorded therefore decides only whether ValdorinOffice, removed last, names it as well.
        QVERIFY(WinRegistry::setValue(kUninstallKey + QStringLiteral("\\ValdorinOffice-1"), QStringLiteral("FileLinks"),
                                      WinRegValue::multiString({common})));
        if (recorded)
            QVERIFY(WinRegistry::setValue(kUninstallKey + QStringLiteral("\\ValdorinOffice"), QStringLiteral("FileLinks"),
                                          WinRegValue::multiString({common})));
        QVERIFY(WinFileSystem::createDirectory(common));
        if (!content.isEmpty())
            QVERIFY(writeFile(WinPath::join(common, content), "keep"));

        auto first = uninstall(QStringLiteral("ValdorinOffice-1"), VdUninstallAll);
        QVERIFY(first);
        QVERIFY(!first->settings().hasError());
        QVERIFY(WinFileSystem::isDirectory(common));   // it serves the other installation
        // The first wizard is destroyed before the second starts, and the dialog service is
        // cleared so that the texts printed on a failure belong to the second run only.
        first.reset();
        VdDialogService::instance().clear();

        auto last = uninstall(QStringLiteral("ValdorinOffice"), VdUninstallAll);
        QVERIFY(last);
        QVERIFY2(!last->settings().hasError(), qPrintable(VdTestDialogs::shownTexts().join('\n')));
        QVERIFY(!entryExists(QStringLiteral("ValdorinOffice")));
        // Tells the rows apart: three end without the folder, and only "holds a file, recorded by
        // the first" keeps it, with the file's content unchanged.
        QCOMPARE(WinFileSystem::isDirectory(common), stays);
        if (stays)
            QCOMPARE(VdTestSystemRoot::fileBytes(WinPath::join(common, content)), QByteArray("keep"));
    }

    // Run again after a crash: what the record names is gone already
    // (services, shares, keys, the Firebird server); nothing to warn of.
    void rerunAfterACrashWarnsOfNothing()
    {
        fakeEntry(QStringLiteral("ValdorinOffice"), QStringLiteral("C:\\Suite\\Program"), QStringLiteral("C:\\Suite\\AppData"),
                  QStringLiteral("C:\\Suite\\Database"));
        const QString key = kUninstallKey + QStringLiteral("\\ValdorinOffice");
        QVERIFY(WinRegistry::setValues(
            key, {{QStringLiteral("ProgramShare"), WinRegValue::string(QStringLiteral("ValdorinProgram"))},
                  {QStringLiteral("AppDataShare"), WinRegValue::string(QStringLiteral("ValdorinAppData"))},
                  {QStringLiteral("FirebirdPath"), WinRegValue::string(QStringLiteral("C:\\Suite\\Program\\Firebird"))},
                  {QStringLiteral("FirebirdInstanceName"), WinRegValue::string(QStringLiteral("ValdorinOffice"))},
                  {QStringLiteral("RegKeys"), WinRegValue::multiString({key, QStringLiteral("HKEY_CLASSES_ROOT\\.Qrw"),
                                                                        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes\\vdofile")})},
                  {QStringLiteral("FileLinks"), WinRegValue::multiString({QStringLiteral("C:\\Users\\Public\\Desktop\\ValdorinOffice.lnk")})}}));
        for (const char* name : {"MailAgentName", "MobileAgentName", "FindServerName", "TextControlServerName"}) {
            // Turns the value name into a service name: "MailAgentName" loses its last four
            // characters and becomes "ValdorinMailAgent". No such service is created.
            const QString service = QString::fromLatin1(name).chopped(4).prepend(QStringLiteral("Valdorin"));
            QVERIFY(WinRegistry::setValue(key + QStringLiteral("\\Services"), QString::fromLatin1(name), WinRegValue::string(service)));
        }

        auto w = uninstall(QStringLiteral("ValdorinOffice"), VdUninstallAll);
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));
        QVERIFY(!w->settings().hasError());
        // Only the question of removing everything was shown.
        QCOMPARE(VdTestDialogs::shownTexts().size(), 1);
        QVERIFY(!entryExists(QStringLiteral("ValdorinOffice")));
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Suite\\Program")));
    }

    // An id that names no entry of this product removes nothing.
    void hostileIdsRemoveNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        const QString failed = QStringLiteral("Failed to read the installation information!");
        QTest::newRow("parent path") << QStringLiteral("../x") << failed;
        // Joined to the uninstall key without a check, this id would lead on to the neighbouring
        // entry OtherProduct, which the test creates.
        QTest::newRow("key path") << QStringLiteral("ValdorinOffice\\..\\OtherProduct") << failed;
        // Differs from an existing entry only by the line break at its end. It has to be refused
        // as it stands, not trimmed until it fits.
        QTest::newRow("line break") << QStringLiteral("ValdorinOffice\n") << failed;
        QTest::newRow("other product") << QStringLiteral("OtherProduct") << failed;
        QTest::newRow("missing entry") << QStringLiteral("ValdorinOffice-7") << failed;
        QTest::newRow("empty") << QString() << QStringLiteral("Error getting to uninstall version!");
        // Its services would be taken for those of instance 0.
        QTest::newRow("entry recording another instance")
            << QStringLiteral("ValdorinOffice-2")
            << QStringLiteral("The uninstall entry 'ValdorinOffice-2' is the one of instance 2, but its value "
                              "\"Suffix\" records the instance '0'. The installation is not changed while its entry "
                              "names another installation's instance: please correct the value \"Suffix\" of the "
                              "entry.");
    }

    // Three complete entries with files behind them are set up, so an id that was shortened,
    // resolved or matched too loosely would find something to remove. Registry and sentinel files
    // then show that nothing was touched.
    void hostileIdsRemoveNothing()
    {
        QFETCH(QString, id);
        QFETCH(QString, message);
        fakeEntry(QStringLiteral("ValdorinOffice"), QStringLiteral("C:\\Suite\\Program"), QStringLiteral("C:\\Suite\\AppData"),
                  QStringLiteral("C:\\Suite\\Database"));
        fakeEntry(QStringLiteral("OtherProduct"), QStringLiteral("C:\\Other\\Program"), QStringLiteral("C:\\Other\\AppData"),
                  QStringLiteral("C:\\Other\\Database"));
        fakeEntry(QStringLiteral("ValdorinOffice-2"), QStringLiteral("C:\\Suite2\\Program"),
                  QStringLiteral("C:\\Suite2\\AppData"), QStringLiteral("C:\\Suite2\\Database"));
        // The entry name says instance 2 while the value says 0. Going by the value would reach
        // the services of ValdorinOffice, so the uninstaller has to stop at the contradiction.
        QVERIFY(WinRegistry::setValue(kUninstallKey + QStringLiteral("\\ValdorinOffice-2"), QStringLiteral("Suffix"),
                                      WinRegValue::string(QStringLiteral("0"))));
        // Taken after all entries are written, so the comparison at the end covers the entry named
        // by the id as well.
        const QString before = WinRegistry::exportText();

        auto w = uninstall(id, VdUninstallAll);
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));   // aborted
        // Tells an abort from a completed run: the finish page is shown, but was not reached by
        // walking through the wizard.
        QVERIFY(!w->historyIds().contains(VdPageFinish));
        // The failure, before the question of removing everything.
        QCOMPARE(shownCount(VdDialogService::Kind::Critical), 1);
        // The last dialog shown is the failure, so no question followed it and the user is not
        // asked to confirm something that can't be done.
        QCOMPARE(VdDialogService::instance().shown().last().text, message);

        QCOMPARE(WinRegistry::exportText(), before);
        for (const QString& folder : {QStringLiteral("C:\\Suite\\Program"), QStringLiteral("C:\\Suite\\AppData"),
                                      QStringLiteral("C:\\Suite\\Database"), QStringLiteral("C:\\Other\\Program"),
                                      QStringLiteral("C:\\Suite2\\Program")})
            QVERIFY2(WinFileSystem::isFile(WinPath::join(folder, QStringLiteral("sentinel.txt"))), qPrintable(folder));
    }

    // A recorded folder that is no folder of an installation is never
    // removed; the rest of the uninstallation still runs.
    void recordedPathsRefused_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("sentinel");   // a file that must stay
        QTest::newRow("drive root") << QStringLiteral("C:\\") << QStringLiteral("C:\\boot.ini");
        QTest::newRow("windows") << QStringLiteral("C:\\Windows") << QStringLiteral("C:\\Windows\\win.ini");
        QTest::newRow("program files") << QStringLiteral("C:\\Program Files") << QStringLiteral("C:\\Program Files\\Other\\a.exe");
        QTest::newRow("users") << QStringLiteral("C:\\Users") << QStringLiteral("C:\\Users\\Public\\Desktop\\a.lnk");
        // Without a drive the path depends on where it is resolved. The sentinel lies where it
        // would lead from the root of C:.
        QTest::newRow("relative") << QStringLiteral("Suite\\Program") << QStringLiteral("C:\\Suite\\Program\\a.exe");
        // The entry OtherProduct has its program folder at C:\Shared\Other\Program. Deleting
        // C:\Shared would take it along, so a folder above another installation is refused, just
        // as one inside it is in the next row.
        QTest::newRow("holds another installation")
            << QStringLiteral("C:\\Shared") << QStringLiteral("C:\\Shared\\Other\\Program\\mine.txt");
        QTest::newRow("inside another installation")
            << QStringLiteral("C:\\Shared\\Other\\Program\\Plugins") << QStringLiteral("C:\\Shared\\Other\\Program\\Plugins\\a.dll");
        QTest::newRow("system32") << QStringLiteral("C:\\Windows\\System32") << QStringLiteral("C:\\Windows\\System32\\kernel32.dll");
        QTest::newRow("fonts") << QStringLiteral("C:\\Windows\\Fonts") << QStringLiteral("C:\\Windows\\Fonts\\arial.ttf");
        QTest::newRow("common files")
            << QStringLiteral("C:\\Program Files\\Common Files") << QStringLiteral("C:\\Program Files\\Common Files\\x\\a.dll");
        QTest::newRow("below common files")
            << QStringLiteral("C:\\Program Files\\Common Files\\Shared") << QStringLiteral("C:\\Program Files\\Common Files\\Shared\\a.dll");
        QTest::newRow("another user") << QStringLiteral("C:\\Users\\Other") << QStringLiteral("C:\\Users\\Other\\Documents\\letter.doc");
        QTest::newRow("own profile's data")
            << QStringLiteral("C:\\Users\\Administrator\\AppData\\Roaming\\Valdorin")
            << QStringLiteral("C:\\Users\\Administrator\\AppData\\Roaming\\Valdorin\\a.ini");
        QTest::newRow("public documents of another program")
            << QStringLiteral("C:\\Users\\Public\\Documents\\Other") << QStringLiteral("C:\\Users\\Public\\Documents\\Other\\a.doc");
        // The start looks like an application data folder of this product. The four steps up
        // cancel AppData, ValdorinOffice, Documents and Public, which leaves C:\Users\Other, so
        // the check has to judge the resolved path.
        QTest::newRow("parent path into a profile")
            << QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice\\AppData\\..\\..\\..\\..\\Other")
            << QStringLiteral("C:\\Users\\Other\\Documents\\letter.doc");
        // The same with a program folder: the step up cancels Suite, and the path becomes
        // C:\Windows\System32.
        QTest::newRow("parent path into windows")
            << QStringLiteral("C:\\Suite\\..\\Windows\\System32") << QStringLiteral("C:\\Windows\\System32\\kernel32.dll");
        // The computer's own name fills %1. The share Data stands for C:\SharedData, so this path
        // leads back to the local folder C:\SharedData\Docs, where the sentinel lies.
        QTest::newRow("network path") << QStringLiteral("\\\\%1\\Data\\Docs") << QStringLiteral("C:\\SharedData\\Docs\\a.doc");
    }

    void recordedPathsRefused()
    {
        QFETCH(QString, recorded);
        QFETCH(QString, sentinel);
        // Only the network row holds a %1. For the others arg leaves the text unchanged and Qt
        // merely prints a warning.
        recorded = recorded.arg(WinSystem::computerName());
        QVERIFY(writeFile(sentinel, "keep"));
        QVERIFY(writeFile(QStringLiteral("C:\\SharedData\\a.doc"), "keep"));
        QVERIFY(WinShares::add(QStringLiteral("Data"), QStringLiteral("C:\\SharedData")));
        fakeEntry(QStringLiteral("OtherProduct"), QStringLiteral("C:\\Shared\\Other\\Program"));
        // Both snapshots are taken before the entry ValdorinOffice is written. Since the
        // uninstallation has to remove that entry, the machine must end up exactly as it was here.
        const QString registryBefore = WinRegistry::exportText();
        const auto filesBefore = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\")));
        // The same path is recorded as program, application data and database folder and as a
        // link, so each of the ways in which a recorded path gets deleted has to refuse it.
        QVERIFY(WinRegistry::setValues(kUninstallKey + QStringLiteral("\\ValdorinOffice"),
                                       {{QStringLiteral("DisplayName"), WinRegValue::string(QStringLiteral("ValdorinOffice"))},
                                        {QStringLiteral("InstallLocation"), WinRegValue::string(recorded)},
                                        {QStringLiteral("AppDataPath"), WinRegValue::string(recorded)},
                                        {QStringLiteral("DatabasePath"), WinRegValue::string(recorded)},
                                        {QStringLiteral("FileLinks"), WinRegValue::multiString({recorded})}}));

        auto w = uninstall(QStringLiteral("ValdorinOffice"), VdUninstallAll);
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));
        // A refusal counts as a warning, not as an error: the run goes on, reaches the finish page
        // and removes the entry.
        QVERIFY(!w->settings().hasError());

        QCOMPARE(VdTestSystemRoot::fileBytes(sentinel), QByteArray("keep"));
        QVERIFY(WinFileSystem::isFile(QStringLiteral("C:\\Shared\\Other\\Program\\sentinel.txt")));
        QVERIFY(entryExists(QStringLiteral("OtherProduct")));
        // Nothing else changed: the entry itself is gone, every file stays.
        QVERIFY(!entryExists(QStringLiteral("ValdorinOffice")));
        QCOMPARE(WinRegistry::exportText(), registryBefore);
        QCOMPARE(VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\"))), filesBefore);
        // Each refusal was told, naming the path.
        const QString shown = VdTestDialogs::shownTexts().join('\n');
        // The warning names the path in its cleaned form, so the expected text goes through
        // WinPath::clean as well. This matters for the rows with steps up in them.
        QVERIFY2(shown.contains(QStringLiteral("The folder '%1' was not deleted").arg(WinPath::clean(recorded))), qPrintable(shown));
    }

    // A record that names files, keys or services of others: each stays,
    // with a warning naming it, and nothing outside the installation changes.
    void recordedItemsRefused_data()
    {
        QTest::addColumn<QString>("value");      // the value of the entry that is tampered with
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("image");      // a service's program
        const QString files = QStringLiteral("FileLinks");
        const QString keys = QStringLiteral("RegKeys");
        const QString service = QStringLiteral("MailAgentName");
        QTest::newRow("file in the windows folder") << files << "C:\\Windows\\keep.txt" << "";
        QTest::newRow("another user's document") << files << "C:\\Users\\Other\\Documents\\letter.doc" << "";
        QTest::newRow("another vendor's program") << files << "C:\\Program Files\\OtherApp\\app.exe" << "";
        QTest::newRow("file on a share") << files << "\\\\%1\\Data\\a.doc" << "";
        // A shortcut by its extension, but in a place where an installation puts none. The next
        // row is the reverse: the right place, but not a shortcut. Neither property alone is
        // enough for a removal.
        QTest::newRow("shortcut outside the menu and desktops") << files << "C:\\Windows\\evil.lnk" << "";
        QTest::newRow("no shortcut in the start menu")
            << files << "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\notes.txt" << "";
        QTest::newRow("another vendor's data folder") << files << "C:\\ProgramData\\OtherVendor" << "";
        QTest::newRow("machine services key") << keys << "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet" << "";
        QTest::newRow("software of the maker of windows") << keys << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft" << "";
        // mid(5) cuts "HKLM\" off the constant, so the long root name can be put in front. The
        // result is the parent of all uninstall entries, of which only the product's own may go.
        QTest::newRow("the whole uninstall key") << keys << "HKEY_LOCAL_MACHINE\\" + kUninstallKey.mid(5) << "";
        QTest::newRow("class ids") << keys << "HKEY_CLASSES_ROOT\\CLSID" << "";
        QTest::newRow("machine classes") << keys << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes" << "";
        QTest::newRow("text files") << keys << "HKEY_CLASSES_ROOT\\.txt" << "";
        QTest::newRow("programs run at start")
            << keys << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run" << "";
        // The key above the single servers. It also holds those the user added, like otherhost in
        // roundTrip, so the record must not be able to take it as a whole.
        QTest::newRow("all servers of the database tool")
            << keys << "HKEY_CURRENT_USER\\Software\\Borland\\InterBase\\IBOConsole\\Servers" << "";
        QTest::newRow("another program's event source")
            << keys << "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Important" << "";
        QTest::newRow("another program's service") << service << "ImportantService" << "C:\\Windows\\System32\\important.exe";
        // The name fits the product's mail service, but its number belongs to another instance and
        // its program lies outside this installation's folder.
        QTest::newRow("suite service of another instance")
            << service << "ValdorinMailAgent_3" << "C:\\Other\\ValdorinMailAgent.exe";
    }

    // Creates the foreign item first, takes the snapshots and only then writes a ValdorinOffice
    // entry that claims the item as its own. After the uninstallation the entry must be gone and
    // the item unchanged.
    void recordedItemsRefused()
    {
        QFETCH(QString, value);
        QFETCH(QString, recorded);
        QFETCH(QString, image);
        recorded = recorded.arg(WinSystem::computerName());
        QVERIFY(writeFile(QStringLiteral("C:\\SharedData\\a.doc"), "keep"));
        QVERIFY(WinShares::add(QStringLiteral("Data"), QStringLiteral("C:\\SharedData")));
        if (value == QLatin1String("FileLinks")) {
            // A dot in the last part marks a file. "letter.doc" is written itself, while
            // "OtherVendor" has no dot and becomes a folder holding a.txt, so there is content to
            // lose in either case.
            const bool file = WinPath::fileName(recorded).contains(QLatin1Char('.'));
            QVERIFY(writeFile(file ? recorded : WinPath::join(recorded, QStringLiteral("a.txt")), "keep"));
        } else if (value == QLatin1String("RegKeys")) {
            // The subkey makes sure that the recorded key exists and has something below it, so
            // deleting the key shows up in the registry comparison.
            QVERIFY(WinRegistry::setValue(recorded + QStringLiteral("\\Keep"), QStringLiteral("x"),
                                          WinRegValue::string(QStringLiteral("1"))));
        } else {
            QVERIFY(writeFile(image, "MZ"));
            QCOMPARE(WinServices::create(recorded, recorded, QLatin1Char('"') + image + QLatin1Char('"'), QString(), {},
                                         WinServices::Automatic),
                     0);
            // The service has to be running, because the last checks want it still running:
            // stopping it without deleting it would be a change as well.
            QCOMPARE(WinServices::start(recorded), 0);
        }
        fakeEntry(QStringLiteral("OtherProduct"), QStringLiteral("C:\\Other\\Program"));
        const QString registryBefore = WinRegistry::exportText();
        const auto filesBefore = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\")));
        const QString entry = kUninstallKey + QStringLiteral("\\ValdorinOffice");
        QVERIFY(WinRegistry::setValues(entry, {{QStringLiteral("DisplayName"), WinRegValue::string(QStringLiteral("ValdorinOffice"))},
                                               {QStringLiteral("InstallLocation"), WinRegValue::string(QStringLiteral("C:\\Suite\\Program"))}}));
        // The value has to be stored where the uninstaller looks for it: a service name as a
        // string in the subkey Services, files and keys as a list in the entry itself.
        if (value == QLatin1String("MailAgentName"))
            QVERIFY(WinRegistry::setValue(entry + QStringLiteral("\\Services"), value, WinRegValue::string(recorded)));
        else
            QVERIFY(WinRegistry::setValue(entry, value, WinRegValue::multiString({recorded})));

        auto w = uninstall(QStringLiteral("ValdorinOffice"), VdUninstallAll);
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));
        QVERIFY(!w->settings().hasError());

        QVERIFY(!entryExists(QStringLiteral("ValdorinOffice")));
        QCOMPARE(WinRegistry::exportText(), registryBefore);
        QCOMPARE(VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\"))), filesBefore);
        if (!image.isEmpty())
            QVERIFY(WinServices::isRunning(recorded));
        const QString shown = VdTestDialogs::shownTexts().join('\n');
        // Here the warning repeats the recorded text as it stands, unlike the message about
        // folders in recordedPathsRefused, which names the cleaned path.
        QVERIFY2(shown.contains(QStringLiteral("'%1' was not removed").arg(recorded)), qPrintable(shown));
    }

    // A workstation removes its program folder and nothing of the server
    // it runs from, also when its record points at the server's folders.
    void workstationRemovesItsProgramOnly_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("removed");
        QTest::newRow("own folder") << QStringLiteral("C:\\Ws\\Program") << true;
        // The share created below stands for C:\Srv\Program, so the recorded network path is the
        // server's own program folder under another name and must stay.
        QTest::newRow("server share") << QStringLiteral("\\\\%1\\ValdorinProgram") << false;
        QTest::newRow("server folder") << QStringLiteral("C:\\Srv\\Program") << false;
        QTest::newRow("inside the server folder") << QStringLiteral("C:\\Srv\\Program\\Ws") << false;
    }

    void workstationRemovesItsProgramOnly()
    {
        QFETCH(QString, program);
        QFETCH(bool, removed);
        const QString computer = WinSystem::computerName();
        program = program.arg(computer);
        const QString share = QStringLiteral("\\\\%1\\ValdorinProgram").arg(computer);
        // Server and workstation are on the same machine here. That makes the server's folders
        // reachable by local path and by share, which the refused rows rely on.
        fakeEntry(QStringLiteral("ValdorinOffice"), QStringLiteral("C:\\Srv\\Program"), QStringLiteral("C:\\Srv\\AppData"),
                  QStringLiteral("C:\\Srv\\Database"));
        QVERIFY(WinShares::add(QStringLiteral("ValdorinProgram"), QStringLiteral("C:\\Srv\\Program")));
        fakeEntry(QStringLiteral("ValdorinOffice-1"), program, QString(), QString(), share);
        // Gives the row "inside the server folder" a file of the server's to lose; in the other
        // rows it is part of the server folder that must stay complete.
        QVERIFY(writeFile(QStringLiteral("C:\\Srv\\Program\\Ws\\a.txt"), "x"));

        // Replaces only the workstation choice; returning nullptr for any other id leaves that
        // page to the factory. The override has to be in place before startWizard, which builds
        // the pages.
        VdPageFactory::setOverride([](int id, VdSettings* s, VdWizardTexts* t, VdInstallLog* l, QWidget* parent) -> VdBasePage* {
            if (id != VdPageWorkstationChoose)
                return nullptr;
            return new GivenInstallationChoice(true, s, t, l, QString(), QString(), parent);
        });
        VdApplication::instance()->setOptions({QStringLiteral("-u"), QStringLiteral("/GUID=ValdorinOffice-1")});
        auto w = VdTestWizard::startWizard(VdSetupWorkstationUninstall);
        QVERIFY(w);
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 30, 23, 13}));
        // One click is enough: the choice page is skipped, so the wizard goes from the welcome
        // page straight to the removal and on to the finish page.
        VdTestWizard::click(w->nextButton());
        QTRY_COMPARE(w->currentPage(), w->page(VdPageFinish));
        // Options and page override belong to the whole process, not to this wizard, so both are
        // reset here; otherwise later tests would start with them.
        VdApplication::instance()->setOptions({});
        VdPageFactory::setOverride({});
        QCOMPARE(w->historyIds(), (QList<int>{1, 23, 13}));
        QVERIFY(!w->settings().hasError());

        // In the refused rows the recorded folder must still exist, yet the workstation's entry
        // goes in every row: refusing a folder does not stop the rest of the uninstallation.
        QCOMPARE(!WinFileSystem::exists(program), removed);
        if (removed)
            QVERIFY(WinFileSystem::isDirectory(QStringLiteral("C:\\Ws")));   // empty parents stay
        QVERIFY(!entryExists(QStringLiteral("ValdorinOffice-1")));
        // The server keeps everything.
        QVERIFY(entryExists(QStringLiteral("ValdorinOffice")));
        QCOMPARE(WinShares::path(QStringLiteral("ValdorinProgram")), QStringLiteral("C:\\Srv\\Program"));
        for (const QString& folder : {QStringLiteral("C:\\Srv\\Program"), QStringLiteral("C:\\Srv\\AppData"),
                                      QStringLiteral("C:\\Srv\\Database")})
            QVERIFY2(WinFileSystem::isFile(WinPath::join(folder, QStringLiteral("sentinel.txt"))), qPrintable(folder));
        QVERIFY(WinFileSystem::isFile(QStringLiteral("C:\\Srv\\Program\\Ws\\a.txt")));
    }

    // A link inside a removed folder, or a recorded folder that is a link, is
    // removed itself; what it points at is never entered.
    void linksInRemovedFoldersAreRemovedAsLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("pointsAt");
        const QString system32 = QStringLiteral("C:\\Windows\\System32");
        QTest::newRow("folder link in the common data folder") << QStringLiteral("C:\\ProgramData\\Valdorin\\x") << system32;
        QTest::newRow("another user's folder in the program folder")
            << QStringLiteral("C:\\Suite\\Program\\Docs") << QStringLiteral("C:\\Users\\Other\\Documents");
        QTest::newRow("another user's folder among the users' data")
            << QStringLiteral("C:\\Suite\\AppData\\UserData\\bob") << QStringLiteral("C:\\Users\\Other");
        // Here the link is itself the path recorded in FileLinks, not something found inside a
        // folder that is being removed.
        QTest::newRow("a recorded folder that is a link") << QStringLiteral("C:\\Suite\\Linked") << system32;
    }

    // Places one link per row, takes snapshots of the folders the links lead to, removes
    // everything and compares. A removal that followed a link would delete files under C:\Windows
    // or C:\Users and so change a snapshot.
    void linksInRemovedFoldersAreRemovedAsLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, pointsAt);
        fakeEntry(QStringLiteral("ValdorinOffice"), QStringLiteral("C:\\Suite\\Program"), QStringLiteral("C:\\Suite\\AppData"),
                  QStringLiteral("C:\\Suite\\Database"));
        // Both paths are recorded in every row. Only the last row creates C:\Suite\Linked, so in
        // the others the uninstallation also meets a recorded path that does not exist, without
        // counting it as an error.
        QVERIFY(WinRegistry::setValue(kUninstallKey + QStringLiteral("\\ValdorinOffice"), QStringLiteral("FileLinks"),
                                      WinRegValue::multiString({QStringLiteral("C:\\ProgramData\\Valdorin"),
                                                                QStringLiteral("C:\\Suite\\Linked")})));
        QVERIFY(writeFile(QStringLiteral("C:\\ProgramData\\Valdorin\\own.txt"), "ours"));
        // Gives the link targets some content; with empty folders, a removal that went through a
        // link could pass unnoticed.
        QVERIFY(writeFile(QStringLiteral("C:\\Windows\\System32\\keep.dll"), "system"));
        QVERIFY(writeFile(QStringLiteral("C:\\Users\\Other\\Documents\\letter.doc"), "theirs"));
        const QString host = WinPath::toHost(link);
        // The folder for the link has to exist before the link is made. For
        // C:\Suite\AppData\UserData\bob, nothing has created UserData yet.
        QVERIFY(QDir().mkpath(QFileInfo(host).absolutePath()));
        QVERIFY(QFile::link(WinPath::toHost(pointsAt), host));
        // Everything the links reach.
        const QMap<QString, QByteArray> windows = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\Windows")));
        const QMap<QString, QByteArray> users = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\Users")));

        auto w = uninstall(QStringLiteral("ValdorinOffice"), VdUninstallAll);
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));
        QVERIFY2(!w->settings().hasError(), qPrintable(VdTestDialogs::shownTexts().join('\n')));

        QCOMPARE(VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\Windows"))), windows);
        QCOMPARE(VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\Users"))), users);
        // isSymLink looks at the link itself, while a check for existence would follow it to its
        // target. This way a link that was left behind is found whatever has become of its target.
        QVERIFY(!QFileInfo(host).isSymLink());
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\ProgramData\\Valdorin")));
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Suite\\Program")));
    }
};

VD_TEST_MAIN(TestUninstallation)
#include "tst_uninstallation.moc"
