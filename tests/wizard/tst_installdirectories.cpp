// The installation directories dialog on a hosted machine with a server
// installation (uninstall entry, InstallLog.xml, services, shares and its
// configuration): what it loads, that OK replaces only the stated settings
// in the log, the entry and the file, so that the next check reads them
// back whichever store it reads, the refusal of each wrong entry, a log file
// that cannot be written, the settings derived from the entries, and the
// choice page opening it for a hand-changed installation.

#include "VdChooseInstallation.h"
#include "VdCheckSelection.h"
#include "VdDialogService.h"
#include "VdInstallDirectoriesWin.h"
#include "VdInstallLog.h"
#include "VdInstallLogFileReader.h"
#include "VdInstallLogFileWriter.h"
#include "VdInstallLogRegistryReader.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdLineEdit.h"
#include "VdSamplePe.h"
#include "VdSettings.h"
#include "VdSystemHelpers.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdToolBarButton.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Kind = VdDialogService::Kind;
using Row = VdInstallDirectoriesWin::Row;

namespace {

// Used both as the application name in the log and as the name under which the registry reader and
// setEntryName() look up the entry, so it must stay equal to the last part of kEntry.
const QString kName = QStringLiteral("ValdorinOffice");
const QString kEntry = QStringLiteral(
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kAppData = QStringLiteral("C:\\Suite\\AppData");
const QString kDatabase = QStringLiteral("C:\\Suite\\Database");
// Lies in kDatabase with "\Data\Data1.fdb" added. The tests rely on that layout when they expect
// the database folder to be derived from the file's path.
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kLogFile = QStringLiteral("C:\\Suite\\Program\\InstallLog.xml");
// Only recorded in the log: make() creates no such folder. The tests use it as a setting that has
// no row in the dialog and so must come through a save unchanged.
const QString kFirebird = QStringLiteral("C:\\Suite\\Firebird");

// `ending` is appended without a separator, so the caller supplies it: "-3" gives
// "...\ValdorinOffice-3" and " 6.0" gives "...\ValdorinOffice 6.0".
QString startMenu(const QString& ending)
{
    QString folder;
    QuerySpecialFolderPath(folder, 23);
    return folder + QStringLiteral("\\ValdorinOffice") + ending;
}

bool installService(const QString& name, const QString& folder)
{
    // The program is named after the part before the first underscore, so "ValdorinFindServer_3"
    // in C:\Other runs C:\Other\ValdorinFindServer.exe. Instances thus differ by folder and
    // service name, not by file name.
    const QString program = folder + QLatin1Char('\\') + name.section(QLatin1Char('_'), 0, 0) + QStringLiteral(".exe");
    return WinFileSystem::writeFileAtomic(program, "MZ")
           && WinServices::create(name, name, program, QString(), {}, WinServices::Manual) == 0;
}

// Every value of a key and of its sub-keys, as "sub\name=type:data".
QMap<QString, QString> registryValues(const QString& key)
{
    QMap<QString, QString> values;
    // A std::function rather than an auto lambda, because the body calls itself for each sub-key.
    // The captures by reference are fine, as it never leaves this function.
    std::function<void(const QString&, const QString&)> collect = [&](const QString& path, const QString& prefix) {
        for (const QString& name : WinRegistry::valueNames(path)) {
            const auto value = WinRegistry::value(path, name);
            // The type is part of the text, so the same data stored under another type counts as a
            // change. A string converts both ways and appears twice ("2" becomes "22"), a number
            // comes only from toString() and a longer list only from toStringList(). That does not
            // matter, since both sides of a comparison are built alike.
            values.insert(prefix + name, QStringLiteral("%1:%2").arg(int(value->type)).arg(
                                             value->data.toStringList().join(QLatin1Char('|'))
                                             + value->data.toString()));
        }
        // The prefix keeps equal value names in different sub-keys apart: MailAgentName below
        // Services is stored as "Services\MailAgentName".
        for (const QString& sub : WinRegistry::subKeys(path))
            collect(path + QLatin1Char('\\') + sub, prefix + sub + QLatin1Char('\\'));
    };
    collect(key, QString());
    return values;
}

// The keys whose values differ between two maps (also those only in one).
QStringList changedKeys(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    // The first loop finds changed and removed values, the second only added ones, so no key is
    // listed twice. The "<missing>" default tells a removed value from one that is now empty.
    QStringList keys;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (after.value(it.key(), QStringLiteral("<missing>")) != it.value())
            keys << it.key();
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        if (!before.contains(it.key()))
            keys << it.key();
    // Added keys were appended behind the changed ones. Sorting merges them, so that callers can
    // compare with one alphabetical list.
    keys.sort();
    return keys;
}

// Reads the file into a fresh log, so nothing from the wizard's log can hide a setting the file
// lacks. An unreadable file gives a single marker key instead of an empty map, which would look
// like a log without settings.
QMap<QString, QString> fileSettings()
{
    VdInstallLog log{QString()};
    if (!VdInstallLogFileReader().read(kLogFile, &log))
        return {{QStringLiteral("<unreadable>"), QString()}};
    return log.settings();
}

// A server installation of 6.4 whose records agree with the machine: its
// uninstall entry, its InstallLog.xml (with files and links of its own), its
// four services, its two shares and its configuration.
struct Installation
{
    // Lives exactly as long as the installation: cleanup() ends it by resetting m_machine, and the
    // next init() starts with a new one.
    VdTestSystemRoot root;

    // Stops at the first step that fails and returns false, which init() turns into a failed test.
    // `version` goes only into the sample program file; the records say 6.4 whatever is passed.
    bool make(const VdSamplePe::Version& version = {6, 4, 0, 3})
    {
        // C:\Other\AppData belongs to no record. It exists so that tests can enter a different
        // AppData folder that passes the check for existence. Of the database only the folder is
        // made, not the file.
        for (const QString& folder : {kProgram, kAppData, kDatabase + QStringLiteral("\\Data"),
                                      QStringLiteral("C:\\Other\\AppData")})
            if (!WinFileSystem::createDirectory(folder))
                return false;
        for (const QString& name : {QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                                    QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")})
            if (!installService(name, kProgram))
                return false;
        // A second set of services outside kProgram. Loading kProgram must still show the names
        // without a suffix, and the mail agent "_3" is there for the test that derives instance 3
        // from it.
        if (!installService(QStringLiteral("ValdorinFindServer_3"), QStringLiteral("C:\\Other"))
            || !installService(QStringLiteral("ValdorinMailAgent_3"), QStringLiteral("C:\\Other")))
            return false;
        // The share OtherAppData matches C:\Other\AppData, so that path and share can be changed
        // together to a pair that agrees.
        if (!WinShares::add(QStringLiteral("ValdorinProgram"), kProgram)
            || !WinShares::add(QStringLiteral("ValdorinAppData"), kAppData)
            || !WinShares::add(QStringLiteral("OtherAppData"), QStringLiteral("C:\\Other\\AppData")))
            return false;
        // AppData is written as a network path, \\computer\ValdorinAppData. Loading has to resolve
        // it through the share defined above to arrive at C:\Suite\AppData.
        const QByteArray ini = QStringLiteral("[Directories]\r\nDocuments=%1\r\nAppData=\\\\%2\\ValdorinAppData\r\n")
                                   .arg(kMain, WinSystem::computerName())
                                   .toLatin1();
        if (!WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\ValdorinOffice.exe"), VdSamplePe::image(version))
            || !WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Workstation.ini"), ini))
            return false;

        VdInstallLog log{QStringLiteral("6.4")};
        fill(log);
        log.setSetupType(0);
        // The entry is written before the settings below are added, so only the file gets them.
        // okReplacesOnlyTheEditedSettings() depends on this: it expects a log read from the entry
        // to gain Data1Database, FirebirdServer and StartMenuPath on saving. Moving this write
        // further down would break that expectation.
        if (!VdInstallLogRegistryWriter().write(QString(), &log))
            return false;
        log.setLogVersion(QStringLiteral("2.1"));
        log.setSetting(QStringLiteral("Data1Database"), kMain);
        log.setSetting(QStringLiteral("FirebirdServer"), QStringLiteral("localhost"));
        log.setSetting(QStringLiteral("StartMenuPath"), startMenu(QString()));
        log.addFile(kProgram + QStringLiteral("\\ValdorinOffice.exe"), QStringLiteral("Program"));
        log.setShare(kProgram, QStringLiteral("ValdorinProgram"));
        // The first write must not leave a backup, otherwise a backup found later would not prove
        // that the dialog's save had made it.
        return VdInstallLogFileWriter().write(kLogFile, &log)
               && !WinFileSystem::exists(VdInstallLogFileWriter::backupPath(kLogFile));
    }

    // Holds what the entry and the file have in common. The suffix "0" stands for an installation
    // without an instance number, matching service names without "_n".
    static void fill(VdInstallLog& log)
    {
        log.setApplicationName(kName);
        log.setVersion(QStringLiteral("6.4"));
        // The umlaut and the ampersand need correct encoding and escaping in XML, so the value
        // tests more than plain text would.
        log.setCompany(QStringLiteral("Müller & Söhne"));
        log.setProgramPath(kProgram);
        log.setAppDataPath(kAppData);
        log.setDatabasePath(kDatabase);
        log.setFirebirdPath(kFirebird);
        log.setFirebirdInstanceName(QStringLiteral("ValdorinFirebird"));
        log.setFindServerName(QStringLiteral("ValdorinFindServer"));
        log.setMailAgentName(QStringLiteral("ValdorinMailAgent"));
        log.setMobileAgentName(QStringLiteral("ValdorinMobileAgent"));
        log.setTextControlServerName(QStringLiteral("ValdorinTextControlServer"));
        log.setProgramShare(QStringLiteral("ValdorinProgram"));
        log.setAppDataShare(QStringLiteral("ValdorinAppData"));
        log.setSuffix(QStringLiteral("0"));
        log.setEstimatedSize(4711);
        log.addFileLink(QStringLiteral("C:\\Users\\Public\\Desktop\\ValdorinOffice.lnk"));
        log.addRegistryEntry(QStringLiteral("HKEY_CLASSES_ROOT\\.vdx"));
    }

    // The wizard's log as the checks of an update leave it.
    static void readForUpdate(VdInstallLog& log)
    {
        // Set before reading, in the same order as readBack() in
        // correctedInstallationIsReadBack().
        log.setSetupType(2);
        VdInstallLogRegistryReader().read(kName, &log);
    }
};

// Answers the next modal window with `act` once it is shown.
void whenShown(std::function<void(VdInstallDirectoriesWin*)> act)
{
    // Must be called before the code that opens the window, because that call blocks until the
    // window closes. The timer then fires inside the window's own event loop. `act` is copied into
    // the timer, but whatever it captured by reference must still exist when it runs.
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<VdInstallDirectoriesWin*>(QApplication::activeModalWidget());
        // Null both when no modal window is open and when the active one is of another class. In
        // either case the function queues itself again, so `act` runs once, on the right window.
        if (!window) {
            // Not yet on the screen: look again.
            whenShown(act);
            return;
        }
        act(window);
    });
}

} // namespace

// The tests share the machine in m_machine and the process-wide dialog service. Both are set up
// anew in init(), which Qt Test runs before every data row too, so a row may change the registry,
// files and services without affecting the next one.
class TestInstallDirectories : public QObject
{
    Q_OBJECT

    std::unique_ptr<Installation> m_machine;

private Q_SLOTS:
    // If a check fails here, Qt Test skips the test function, so the tests can take a complete
    // installation for granted.
    void init()
    {
        m_machine = std::make_unique<Installation>();
        QVERIFY(m_machine->root.isValid());
        QVERIFY(m_machine->make());
        VdDialogService::instance().clear();
        // Message boxes are now answered from pushAnswer() and recorded in shown() instead of
        // waiting for a user. The directories dialog itself remains a real window.
        VdDialogService::instance().setScripted(true);
    }

    void cleanup()
    {
        // Work still running in the pool may use the machine's files, so it has to end before
        // m_machine is destroyed.
        QThreadPool::globalInstance()->waitForDone();
        VdDialogService::instance().clear();
        m_machine.reset();
    }

    void loadsWhatTheMachineHas_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("server") << true;
        QTest::newRow("not a server") << false;
    }

    void loadsWhatTheMachineHas()
    {
        QFETCH(bool, server);
        // Left empty on purpose: none of the texts expected below can come from the log handed to
        // the window.
        VdInstallLog log{QString()};
        VdInstallDirectoriesWin window(nullptr, &log, server);
        QVERIFY(window.loadDirectories(kProgram));
        QCOMPARE(window.edit(Row::ApplicationPath)->text(), kProgram);
        // The configuration names the AppData folder by its share.
        QCOMPARE(window.edit(Row::AppDataPath)->text(), kAppData);
        QCOMPARE(window.edit(Row::Database)->text(), kMain);
        QCOMPARE(window.edit(Row::MailAgent)->text(), QStringLiteral("ValdorinMailAgent"));
        QCOMPARE(window.edit(Row::FindServer)->text(), QStringLiteral("ValdorinFindServer"));
        // Checked for both data rows: the share rows are filled even where they are then hidden.
        QCOMPARE(window.edit(Row::ApplicationShare)->text(), QStringLiteral("ValdorinProgram"));
        QCOMPARE(window.edit(Row::AppDataShare)->text(), QStringLiteral("ValdorinAppData"));
        // Child widgets report isVisible() as false until their window is shown, and the button
        // positions compared below are only settled by the layout.
        window.show();
        QCOMPARE(window.edit(Row::ApplicationShare)->isVisible(), server);
        QCOMPARE(window.edit(Row::AppDataShare)->isVisible(), server);
        QVERIFY(window.edit(Row::MailAgent)->isVisible());
        // OK comes first in the tool bar; the window keeps its width.
        QVERIFY(window.okButton()->isVisible() && window.cancelButton()->isVisible());
        QVERIFY(window.okButton()->x() < window.cancelButton()->x());
        QVERIFY(window.width() >= 530);
    }

    // Two rows edited: only their settings change, in the wizard's log, in
    // the uninstall entry and in InstallLog.xml; the previous file is kept.
    void okReplacesOnlyTheEditedSettings()
    {
        VdInstallLog log{QStringLiteral("6.4")};
        Installation::readForUpdate(log);
        // All snapshots are taken before the window exists, so changes made by loading would be
        // noticed as well as those made by saving.
        const QMap<QString, QString> logBefore = log.settings();
        const QMap<QString, QString> entryBefore = registryValues(kEntry);
        const QMap<QString, QString> fileBefore = fileSettings();
        const QByteArray previousFile = VdTestSystemRoot::fileBytes(kLogFile);

        VdInstallDirectoriesWin window(nullptr, &log, true);
        window.setEntryName(kName);
        window.loadDirectories(kProgram);
        // Both new values exist on the machine, so the save passes its checks without a message.
        window.edit(Row::AppDataPath)->setText(QStringLiteral("C:\\Other\\AppData"));
        window.edit(Row::AppDataShare)->setText(QStringLiteral("OtherAppData"));
        QSignalSpy accepted(&window, &QDialog::accepted);
        window.okButton()->click();
        QCOMPARE(accepted.count(), 1);
        QVERIFY(VdDialogService::instance().shown().isEmpty());

        // The share's setting is called AppDataShare in the entry but ValdorinAppData in the file,
        // hence the two different lists. registryValues() also covers the sub-keys, so this shows
        // the service names to be untouched too.
        QCOMPARE(changedKeys(entryBefore, registryValues(kEntry)), (QStringList{"AppDataPath", "AppDataShare"}));
        QCOMPARE(WinRegistry::value(kEntry, "AppDataShare")->data.toString(), QStringLiteral("OtherAppData"));
        const QMap<QString, QString> fileAfter = fileSettings();
        QCOMPARE(changedKeys(fileBefore, fileAfter), (QStringList{"AppDataPath", "ValdorinAppData"}));
        QCOMPARE(fileAfter.value("AppDataPath"), QStringLiteral("C:\\Other\\AppData"));
        QCOMPARE(fileAfter.value("FirebirdPath"), kFirebird);
        // The file keeps what only it records, and the folder under its old name.
        VdInstallLog file{QString()};
        QVERIFY(VdInstallLogFileReader().read(kLogFile, &file));
        QCOMPARE(file.sections().value("Program"), QStringList{kProgram + "\\ValdorinOffice.exe"});
        QCOMPARE(file.logVersion(), QStringLiteral("2.1"));
        QVERIFY(VdTestSystemRoot::fileBytes(kLogFile).contains("name=\"DabasePath\""));
        // Compared byte by byte: the backup has to be the old file itself, not its settings
        // written out again.
        QCOMPARE(VdTestSystemRoot::fileBytes(VdInstallLogFileWriter::backupPath(kLogFile)), previousFile);

        // The wizard's log gains the derived settings the file has, and keeps
        // everything else it read.
        const QStringList logChanged = changedKeys(logBefore, log.settings());
        QCOMPARE(logChanged, (QStringList{"AppDataPath", "Data1Database", "FirebirdServer", "StartMenuPath",
                                          "ValdorinAppData"}));
        QCOMPARE(log.firebirdPath(), kFirebird);
        QCOMPARE(log.mobileAgentName(), QStringLiteral("ValdorinMobileAgent"));
    }

    // A hand-changed installation (its configuration names a database the
    // records do not know) passes the check once the dialog has recorded
    // it, whether the check reads the entry (update) or the file (upgrade).
    void correctedInstallationIsReadBack_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("update reads the entry") << int(VdSetupUpdate);
        QTest::newRow("upgrade reads the file") << int(VdSetupUpgrade);
        QTest::newRow("uninstallation reads the entry") << int(VdSetupUninstall);
    }

    void correctedInstallationIsReadBack()
    {
        QFETCH(int, type);
        const QString moved = QStringLiteral("D:\\Moved\\Data\\Data1.fdb");
        // The new configuration has no AppData line, which is why the test fills in that row by
        // hand below. The database now carries a server and port in front of its path.
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Workstation.ini"),
                                               QStringLiteral("[Directories]\r\nDocuments=srv/3051:%1\r\n")
                                                   .arg(moved).toLatin1()));
        VdSettings settings(kName, QStringLiteral("6.4"), VdSetupType(type), true);
        settings.setProgramPath(kProgram);
        // Reads from the store that belongs to the setup type: InstallLog.xml for an upgrade, the
        // uninstall entry for the others. The same function runs before and after the dialog, so
        // both checks judge the same store.
        auto readBack = [&](VdInstallLog& log) {
            log.setSetupType(type);
            if (type == VdSetupUpgrade)
                return VdInstallLogFileReader().read(kLogFile, &log);
            return VdInstallLogRegistryReader().read(kName, &log);
        };

        VdInstallLog log{QStringLiteral("6.4")};
        QVERIFY(readBack(log));
        VdCheckSelection checker(&settings, &log);
        // The check has to fail first, otherwise its success after the save would prove nothing.
        QVERIFY(!checker.checkInstallationUnmodified(&settings, &log));

        VdInstallDirectoriesWin window(nullptr, &log, true);
        window.setEntryName(kName);
        window.loadDirectories(kProgram);
        QCOMPARE(window.edit(Row::Database)->text(), QStringLiteral("srv/3051:") + moved);
        window.edit(Row::AppDataPath)->setText(kAppData);
        QVERIFY(window.save());

        // A fresh log, so that the values below can only come from what the save wrote to the
        // store and not from the log the window changed.
        VdInstallLog again{QStringLiteral("6.4")};
        QVERIFY(readBack(again));
        // From "srv/3051:D:\Moved\Data\Data1.fdb" the server part "srv/3051:" is split off, then
        // the ending "\Data\Data1.fdb", which leaves D:\Moved. The folder need not exist here for
        // the save to succeed.
        QCOMPARE(again.databasePath(), QStringLiteral("D:\\Moved"));
        QCOMPARE(again.firebirdPath(), kFirebird);
        QVERIFY(checker.checkInstallationUnmodified(&settings, &again));
        // Only the file records the server, so the value is checked only where the file was read.
        if (type == VdSetupUpgrade)
            QCOMPARE(again.setting("FirebirdServer"), QStringLiteral("srv/3051"));
    }

    void wrongEntryIsRefused_data()
    {
        QTest::addColumn<bool>("server");
        // The row travels as an int and is cast back to Row in the test. A refused row changes
        // just this one field; the others keep what was loaded.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::newRow("program folder missing") << true << int(Row::ApplicationPath) << "C:\\Nowhere"
                                                << "Application path 'C:\\Nowhere' does not exist!";
        QTest::newRow("AppData folder missing") << true << int(Row::AppDataPath) << "C:\\Suite\\Gone"
                                                << "AppData path 'C:\\Suite\\Gone' does not exist!";
        QTest::newRow("find server not installed") << true << int(Row::FindServer) << "NoFinder"
                                                   << "Find server 'NoFinder' not installed!";
        QTest::newRow("mail agent not installed") << true << int(Row::MailAgent) << "NoMail"
                                                  << "Mail Agent server 'NoMail' not installed!";
        QTest::newRow("program share not defined") << true << int(Row::ApplicationShare) << "NoShare"
                                                   << "Application share 'NoShare' not defined!";
        QTest::newRow("AppData share not defined") << true << int(Row::AppDataShare) << "NoShare"
                                                   << "AppData share 'NoShare' not defined!";
        QTest::newRow("not a server: shares neither checked nor saved")
            << false << int(Row::AppDataShare) << "NoShare" << "";
        // An empty name is accepted and also stored as empty. The test uses this row to check what
        // happens to the suffix when there is no mail agent to derive it from.
        QTest::newRow("empty service rows pass") << true << int(Row::MailAgent) << "" << "";
    }

    void wrongEntryIsRefused()
    {
        QFETCH(bool, server);
        QFETCH(int, row);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // An instance the mail agent's name does not tell.
        WinRegistry::setValue(kEntry, "Suffix", WinRegValue::string("2"));
        VdInstallLog log{QStringLiteral("6.4")};
        Installation::readForUpdate(log);
        const QMap<QString, QString> logBefore = log.settings();
        const QMap<QString, QString> entryBefore = registryValues(kEntry);
        const QByteArray fileBefore = VdTestSystemRoot::fileBytes(kLogFile);

        VdInstallDirectoriesWin window(nullptr, &log, server);
        window.setEntryName(kName);
        window.loadDirectories(kProgram);
        window.edit(Row(row))->setText(value);
        QSignalSpy accepted(&window, &QDialog::accepted);
        // Calls what is needed for saving and closing directly, so `accepted` tells whether the
        // dialog would have closed.
        window.saveAndExit();

        const auto shown = VdDialogService::instance().shown();
        if (message.isEmpty()) {
            QVERIFY(shown.isEmpty());
            QCOMPARE(accepted.count(), 1);
            // In both accepted rows the recorded share stays: one edits the share on a machine
            // that is not a server, the other edits only the mail agent.
            QCOMPARE(fileSettings().value("ValdorinAppData"),
                     server && row == Row::AppDataShare ? value : QStringLiteral("ValdorinAppData"));
            QCOMPARE(WinRegistry::value(kEntry, "AppDataShare")->data.toString(), QStringLiteral("ValdorinAppData"));
            QCOMPARE(WinRegistry::value(kEntry + "\\Services", "MailAgentName")->data.toString(),
                     row == Row::MailAgent ? value : QStringLiteral("ValdorinMailAgent"));
            // Without a mail agent the instance stays as recorded.
            QCOMPARE(WinRegistry::value(kEntry, "Suffix")->data.toString(),
                     row == Row::MailAgent ? QStringLiteral("2") : QStringLiteral("0"));
            return;
        }
        // Exactly one warning: the first wrong entry ends the check.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Kind::Warning);
        QCOMPARE(shown[0].title, QStringLiteral("Installer"));
        QCOMPARE(shown[0].text, message);
        QCOMPARE(accepted.count(), 0);
        // The wrong text stays in its field for the user to correct, and the log, the entry and
        // the file are as before. Checks therefore have to come before the first write; storing
        // rows while checking them would break this.
        QCOMPARE(window.edit(Row(row))->text(), value);
        QCOMPARE(log.settings(), logBefore);
        QCOMPARE(registryValues(kEntry), entryBefore);
        QCOMPARE(VdTestSystemRoot::fileBytes(kLogFile), fileBefore);
    }

    // InstallLog.xml held open by another program: the save is refused with
    // its message, and neither the file nor the entry changes.
    void unwritableLogFileLeavesThePreviousOne()
    {
        VdInstallLog log{QStringLiteral("6.4")};
        Installation::readForUpdate(log);
        const QMap<QString, QString> entryBefore = registryValues(kEntry);
        const QByteArray fileBefore = VdTestSystemRoot::fileBytes(kLogFile);
        // Set only after the snapshot has been read, and lifted again before the file is compared.
        // The window loads while the file is already held open.
        WinFileSystem::setInUse(kLogFile, true);

        VdInstallDirectoriesWin window(nullptr, &log, true);
        window.setEntryName(kName);
        window.loadDirectories(kProgram);
        window.edit(Row::AppDataPath)->setText(QStringLiteral("C:\\Other\\AppData"));
        // The new folder exists, so the entries are valid and the only reason left to refuse is
        // the log file.
        QVERIFY(!window.save());

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Failed to write InstallLog '%1'!").arg(kLogFile));
        WinFileSystem::setInUse(kLogFile, false);
        QCOMPARE(VdTestSystemRoot::fileBytes(kLogFile), fileBefore);
        // Guards the two stores against drifting apart: a save that changed the entry and then
        // failed on the file would leave an update and an upgrade reading different folders.
        QCOMPARE(registryValues(kEntry), entryBefore);
    }

    void derivedSettings_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("mailAgent");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("programPath");
        QTest::addColumn<QString>("databasePath");
        QTest::addColumn<QString>("firebirdServer");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("startMenu");
        // "_3" gives the suffix "3" and the start menu folder "ValdorinOffice-3". The database is
        // entered without a server, so the server becomes "localhost".
        QTest::newRow("instance 3 from the mail agent")
            << "6.4.0.3" << "ValdorinMailAgent_3" << kMain << kProgram << kDatabase << "localhost" << "3" << "-3";
        // For 6.0 the last folder is dropped: C:\Suite\Program, C:\Suite\AppData and
        // C:\Suite\Database all become C:\Suite. "srv:" is split off as the server, and the start
        // menu folder ends in " 6.0" instead of an instance.
        QTest::newRow("old layout loses the folder endings")
            << "6.0.0.1" << "ValdorinMailAgent" << "srv:C:\\Suite\\Database\\Data\\Data1.fdb" << "C:\\Suite"
            << "C:\\Suite" << "srv" << "0" << " 6.0";
    }

    void derivedSettings()
    {
        QFETCH(QString, version);
        QFETCH(QString, mailAgent);
        QFETCH(QString, database);
        VdSamplePe::Version fields;
        QVERIFY(VdSamplePe::parseVersion(version, fields));
        // Replaces the program file before the window loads, since the version is taken from it:
        // the log starts with 6.4, yet the second row expects 6.0 after saving.
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + "\\ValdorinOffice.exe", VdSamplePe::image(fields)));
        VdInstallLog log{QStringLiteral("6.4")};
        Installation::readForUpdate(log);

        VdInstallDirectoriesWin window(nullptr, &log, true);
        window.setEntryName(kName);
        window.loadDirectories(kProgram);
        window.edit(Row::MailAgent)->setText(mailAgent);
        window.edit(Row::Database)->setText(database);
        QVERIFY(window.save());

        QTEST(log.programPath(), "programPath");
        QCOMPARE(log.appDataPath(), version.startsWith("6.0") ? QStringLiteral("C:\\Suite") : kAppData);
        QTEST(log.databasePath(), "databasePath");
        QTEST(log.setting("FirebirdServer"), "firebirdServer");
        // The same for both rows: a server in front of the path goes to FirebirdServer and is not
        // kept here.
        QCOMPARE(log.setting("Data1Database"), kMain);
        QCOMPARE(log.version(), version.left(3));
        QTEST(log.suffix(), "suffix");
        // This declares a local variable named startMenu, which hides the helper function of that
        // name. The call below therefore needs the leading "::".
        QFETCH(QString, startMenu);
        QCOMPARE(log.setting("StartMenuPath"), ::startMenu(startMenu));
        // The entry follows, its uninstaller included.
        QTEST(WinRegistry::value(kEntry, "Suffix")->data.toString(), "suffix");
        QTEST(WinRegistry::value(kEntry, "InstallLocation")->data.toString(), "programPath");
        QCOMPARE(WinRegistry::value(kEntry, "UninstallString")->data.toString(),
                 QStringLiteral("\"%1\\uninstall.exe\" /GUID=ValdorinOffice").arg(log.programPath()));
    }

    void instanceSuffixFromServiceName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("instance");
        QTest::newRow("suffix") << "ValdorinMailAgent_3" << 3;
        // Only the part after the last underscore counts, so earlier ones may belong to the name.
        // A result of 0 means that there is no instance.
        QTest::newRow("last underscore") << "Valdorin_Mail_12" << 12;
        QTest::newRow("none") << "ValdorinMailAgent" << 0;
        // Without a name in front of the underscore this is not a suffix, although "3" is a
        // number.
        QTest::newRow("at the start") << "_3" << 0;
        QTest::newRow("not a number") << "ValdorinMailAgent_x3" << 0;
        // Only digits are accepted; a plain conversion to int would take the sign and return -3.
        QTest::newRow("signed") << "ValdorinMailAgent_-3" << 0;
        QTest::newRow("nothing after it") << "ValdorinMailAgent_" << 0;
    }

    void instanceSuffixFromServiceName()
    {
        QFETCH(QString, name);
        QTEST(VdInstallDirectoriesWin::instanceSuffixFromServiceName(name), "instance");
    }

    // The choice page of an update offers the dialog for a hand-changed
    // installation, without the share rows; after OK the list holds the
    // stated folders and the checks run again.
    void choicePageOpensTheDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Close") << false;
    }

    void choicePageOpensTheDialog()
    {
        QFETCH(bool, ok);
        // Makes the entry disagree with the machine. It has to happen before VdSettings is
        // created, whose list of installations is expected to hold this folder until the dialog is
        // confirmed.
        WinRegistry::setValue(kEntry, "AppDataPath", WinRegValue::string("C:\\Elsewhere"));
        VdWizardTexts texts;
        VdSettings settings(kName, QStringLiteral("6.4"), VdSetupUpdate, true);
        QCOMPARE(settings.installations().size(), 1);
        VdInstallLog log{QStringLiteral("6.4")};
        Installation::readForUpdate(log);
        VdChooseInstallation page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.enterPage();
        settings.setProgramPath(kProgram);
        QSignalSpy again(&page, &VdBasePage::triggerNextPage);

        // Answers the question whether to correct the installation. The dialog that follows is a
        // real window, so whenShown() operates it; both must be prepared before the blocking call
        // below.
        VdDialogService::instance().pushAnswer(QMessageBox::Yes);
        // Starts as true, so that the check below fails if the dialog never opens and the function
        // never runs. `loaded` does the same by starting empty.
        bool sharesShown = true;
        QString loaded;
        whenShown([&](VdInstallDirectoriesWin* window) {
            // isHidden() asks whether the row itself was hidden, regardless of whether its parents
            // are on the screen yet.
            sharesShown = !window->edit(Row::ApplicationShare)->isHidden();
            loaded = window->edit(Row::ApplicationPath)->text();
            // The edit is made in both data rows, so Close has to discard a real change and not
            // just an untouched form.
            window->edit(Row::AppDataPath)->setText(QStringLiteral("C:\\Other\\AppData"));
            (ok ? window->okButton() : window->cancelButton())->click();
        });
        page.showModifiedInstallationDialog(QStringLiteral("changed by hand"));

        QCOMPARE(VdDialogService::instance().shown().size(), 1);
        QCOMPARE(VdDialogService::instance().shown()[0].text, QStringLiteral("changed by hand"));
        QCOMPARE(loaded, kProgram);
        QVERIFY(!sharesShown);
        // Expected once for Close as well: the page goes on to its checks whichever way the dialog
        // ended.
        QCOMPARE(again.count(), 1);
        const QString expected = ok ? QStringLiteral("C:\\Other\\AppData") : QStringLiteral("C:\\Elsewhere");
        // The page's list and the entry must agree: the new folder after OK, the old one after
        // Close.
        QCOMPARE(settings.installations()[0].appDataPath, expected);
        QCOMPARE(WinRegistry::value(kEntry, "AppDataPath")->data.toString(), expected);
    }

    void choicePageStaysOnNo()
    {
        VdWizardTexts texts;
        VdSettings settings(kName, QStringLiteral("6.4"), VdSetupUpdate, true);
        VdInstallLog log{QStringLiteral("6.4")};
        VdChooseInstallation page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        QSignalSpy again(&page, &VdBasePage::triggerNextPage);
        // No whenShown() is prepared here, because the dialog must not open at all; nothing in
        // this test would close it.
        VdDialogService::instance().pushAnswer(QMessageBox::No);
        page.showModifiedInstallationDialog(QStringLiteral("changed by hand"));
        QCOMPARE(again.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included after it.
VD_TEST_MAIN(TestInstallDirectories)
#include "tst_installdirectories.moc"
