// The update page over an installation on a hosted machine, with the
// settings and the installation log filled as the pre-checks leave them:
// the round trip (program files replaced, the customer's ini values and the
// users' copies kept, services stopped and the Firebird guardian running
// again, the uninstall entry rewritten in place), a Setup.dat that cannot be
// read or is damaged, and the question while a service does not stop.

#include "SetupDatBuilder.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestMachine.h"
#include "VdTestIni.h"
#include "VdTestMain.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "VdUpdaterInstallPage.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinRegistry.h"
#include "WinServices.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

// Runs the updater's page against a hosted machine and checks what it leaves in files, registry,
// services, dialogs and its own detail log. init() builds a fresh machine with a finished
// installation on it. A test then puts a Setup.dat on the media, or leaves it out, calls
// makePage() for the settings and log, and adds its own disturbance before enterPage() does the
// whole update. The expectations rest on marks that install() and packUpdate() plant, such as
// "build 3" against "build 4" or an EstimatedSize of 1, so a change to either helper reaches
// nearly all the tests.
const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kAppData = QStringLiteral("C:\\Suite\\AppData");
const QString kDatabase = QStringLiteral("C:\\Suite\\Database");
const QString kFirebird = QStringLiteral("C:\\Suite\\Program\\Firebird");
const QString kGuardian = QStringLiteral("FirebirdGuardianValdorinOffice");
const QString kEntry = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
// The order counts twice. The log and the settings take the find server, mail agent, mobile agent
// and text control server by index 0 to 3, and running() reports names in this order with the
// guardian last, which the list comparisons rely on.
const QStringList kSuiteServices{QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinMailAgent"),
                                 QStringLiteral("ValdorinMobileAgent"), QStringLiteral("ValdorinTextControlServer")};

// The three ini texts overlap so that a merge shows in each direction. Language is in all of them
// and must stay "en" and "fr"; Preview must stay 0 although the delivery says 1; Theme and Duplex
// come only from the delivery and must be added. The user's copy has no [Print] section at all.
const QByteArray kInstalledIni = "[General]\r\nLanguage=en\r\n\r\n[Print]\r\nPreview=0\r\n";
const QByteArray kUserIni = "[General]\r\nLanguage=fr\r\n";
const QByteArray kDeliveredIni = "[General]\r\nLanguage=de\r\nTheme=Dark\r\n\r\n[Print]\r\nPreview=1\r\nDuplex=1\r\n";

// Makes the parent folder first, since the tests name files in folders that nothing has created
// yet. The bool lets install() chain the calls with &&, which ends at the first failure.
bool write(const QString& file, const QByteArray& data)
{
    return WinFileSystem::createDirectory(WinPath::parent(file)) && WinFileSystem::writeFileAtomic(file, data);
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not once per test function, so the
// three rows of updatesInPlace() work on three separate installations.
class TestUpdatePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    VdWizardTexts m_texts;
    // The page is given raw pointers to the three members above, so they have to outlive it. It is
    // declared last for that reason, and makePage() is meant to run once per test: a second call
    // would replace the settings while the first page still exists.
    std::unique_ptr<VdUpdaterInstallPage> m_page;

    // What a first installation left: program and program-data files, a
    // user's copy of system.ini, firebird.conf, the four services and the
    // Firebird guardian running, the uninstall entry.
    bool install()
    {
        // These settings serve only to install the services; the page later gets its own from
        // makePage(), with the update type. Failures are returned as false because a QVERIFY in a
        // helper would leave only the helper, while the one in init() ends the test.
        VdSettings installed(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        if (!installSuiteServices(installed, kProgram))
            return false;
        // Customer.txt is in no archive and must survive the update. fbclient.dll lies only below
        // Firebird\bin, so a copy directly in the program folder shows that the update's client
        // step ran. The port 3057 in firebird.conf differs from the other ports in the tests,
        // which makes its source recognisable.
        const bool files = write(kProgram + QStringLiteral("\\ValdorinOffice.exe"), "office build 3")
                           && write(kProgram + QStringLiteral("\\Valdorin.Core.dll"), "core build 3")
                           && write(kProgram + QStringLiteral("\\Customer.txt"), "not delivered")
                           && write(kAppData + QStringLiteral("\\system.ini"), kInstalledIni)
                           && write(kAppData + QStringLiteral("\\UserData\\anna\\system.ini"), kUserIni)
                           && write(kFirebird + QStringLiteral("\\bin\\fbclient.dll"), "client")
                           && write(kFirebird + QStringLiteral("\\bin\\fbguard.exe"), "MZ")
                           && write(kFirebird + QStringLiteral("\\firebird.msg"), "messages")
                           && write(kFirebird + QStringLiteral("\\firebird.conf"),
                                    "# ports of the installation\nRemoteServicePort = 3057\nRemoteAuxPort = 3087\n");
        if (!files)
            return false;
        // The guardian is created as an automatic service, apart from the suite's four.
        // WinServices calls report success as 0, hence the comparisons with != 0.
        if (WinServices::create(kGuardian, QStringLiteral("Firebird Guardian - ValdorinOffice"),
                                kFirebird + QStringLiteral("\\bin\\fbguard.exe"), QString(), {}, WinServices::Automatic) != 0)
            return false;
        // All five services must run before the update, since later checks tell "nothing was
        // stopped" from "stopped and not restarted" by comparing running() with this full list.
        for (const QString& name : kSuiteServices + QStringList{kGuardian})
            if (WinServices::start(name) != 0)
                return false;

        VdInstallLog log(QStringLiteral("6.4"));
        log.setApplicationName(QStringLiteral("ValdorinOffice"));
        log.setVersion(QStringLiteral("6.4"));
        log.setCompany(QStringLiteral("Muster GmbH"));
        log.setProgramPath(kProgram);
        log.setAppDataPath(kAppData);
        log.setDatabasePath(kDatabase);
        log.setFirebirdPath(kFirebird);
        log.setFirebirdInstanceName(QStringLiteral("ValdorinOffice"));
        log.setFindServerName(kSuiteServices[0]);
        log.setMailAgentName(kSuiteServices[1]);
        log.setMobileAgentName(kSuiteServices[2]);
        log.setTextControlServerName(kSuiteServices[3]);
        log.setSetupType(VdSetupInstall);
        log.setSuffix(QStringLiteral("0"));
        // A size of 1 marks the entry as the old one. An update that rewrote the entry must leave
        // another number, and one that could not write it must leave the 1.
        log.setEstimatedSize(1);
        log.addFileLink(QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\ValdorinOffice"));
        if (!VdInstallLogRegistryWriter().write(QString(), &log))
            return false;
        // A value of another program in the entry.
        return WinRegistry::setValue(kEntry, QStringLiteral("InstallDate"), WinRegValue::string(QStringLiteral("20261201")));
    }

    // The settings and the log as the pre-checks of the chosen installation
    // leave them.
    void makePage(int port, const QString& entry = QStringLiteral("ValdorinOffice"))
    {
        m_settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                  VdSetupUpdate, false);
        m_settings->setServer(true);
        m_settings->setComputerName(QStringLiteral("SERVER1"));
        m_settings->setProgramPath(kProgram);
        m_settings->setAppDataPath(kAppData);
        m_settings->setDatabasePath(kDatabase);
        m_settings->setFirebirdPath(kFirebird);
        // The instance stays 0 whichever entry is read below. With the entry "ValdorinOffice-2"
        // the settings and the key therefore disagree, which is the situation
        // entryIsWrittenBackUnderItsKey() needs.
        m_settings->setFirebirdInstanceName(QStringLiteral("ValdorinOffice"), 0, false);
        m_settings->setFirebirdServicePort(port);
        m_settings->setCompany(QStringLiteral("Muster GmbH"));
        m_settings->setFindServerName(kSuiteServices[0]);
        m_settings->setMailAgentName(kSuiteServices[1]);
        m_settings->setMobileAgentName(kSuiteServices[2]);
        m_settings->setTextControlServerName(kSuiteServices[3]);
        // The page goes on only with a validation that did not fail;
        // failedChecksumChangesNothing() overrides this value after makePage() and expects an
        // abort.
        m_settings->setValidationState(VdValidationValid);
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        m_log->setSetupType(VdSetupUpdate);
        // Reads the record from the chosen key before the page gets the log. The log keeps that
        // key as its sourceKey(), and the rewritten entry has to go back there.
        QVERIFY(VdInstallLogRegistryReader().read(entry, m_log.get()));
        m_page = std::make_unique<VdUpdaterInstallPage>(true, m_settings.get(), &m_texts, m_log.get(), QString(),
                                                        QString(), nullptr);
    }

    // The new build: a changed program file, a changed delivered system.ini.
    static bool packUpdate(int programDamage = VdPackArchive::NoDamage)
    {
        // Builds one Setup.dat with two archives, named like their top folders. Customer.txt is
        // left out on purpose, and the delivered Uninstall.exe has contents that must not be found
        // in the program folder afterwards.
        SetupDatBuilder builder;
        VdPackArchive program;
        program.name = QStringLiteral("Program");
        program.entries << VdPackEntry::directory(QStringLiteral("Program"))
                        << VdPackEntry::file(QStringLiteral("Program/Valdorin.Core.dll"), "core build 4")
                        << VdPackEntry::file(QStringLiteral("Program/ValdorinOffice.exe"), "office build 4")
                        << VdPackEntry::file(QStringLiteral("Program/Uninstall.exe"), "stand-in");
        // Only the program archive takes the damage; the one for the program data stays intact. A
        // test can so see whether a fault in one archive also keeps the other from being applied.
        program.damage = programDamage;
        VdPackArchive appData;
        appData.name = QStringLiteral("AppData");
        appData.entries << VdPackEntry::directory(QStringLiteral("AppData"))
                        << VdPackEntry::file(QStringLiteral("AppData/system.ini"), kDeliveredIni);
        builder.writer().addArchive(program);
        builder.writer().addArchive(appData);
        return builder.install(QStringLiteral("C:\\Media"));
    }

    QString detail() const { return m_page->detailLog()->toPlainText(); }

    // Lists the running services in the fixed order of kSuiteServices plus guardian, not in the
    // order they were started, so results can be compared as plain lists. A service that does not
    // exist is simply absent from the result.
    static QStringList running()
    {
        QStringList names;
        for (const QString& name : kSuiteServices + QStringList{kGuardian})
            if (WinServices::isRunning(name))
                names << name;
        return names;
    }

    // Nothing of the installation was changed.
    void verifyUnchanged(const QString& entryBefore)
    {
        // Needs the page, because it reads the detail log, and a registry text taken after
        // makePage() and right before enterPage(). The whole registry is compared, so a test must
        // not change it between the two. A failed check returns from this helper only; the test is
        // marked as failed but its later lines still run.
        QCOMPARE(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\Valdorin.Core.dll")), QByteArray("core build 3"));
        QCOMPARE(VdTestSystemRoot::fileBytes(kAppData + QStringLiteral("\\system.ini")), kInstalledIni);
        QVERIFY(!WinFileSystem::exists(kProgram + QStringLiteral("\\fbclient.dll")));
        QCOMPARE(WinRegistry::exportText(), entryBefore);
        QVERIFY(!detail().contains(QStringLiteral("Update completed")));
    }

private Q_SLOTS:
    void init()
    {
        // The machine has to exist before install() puts files, services and registry values on
        // it. The dialog service is one instance for the whole process and is cleared here, or the
        // counts of shown dialogs would include those of the test before.
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        SetupDatBuilder::fillExtractorTexts(m_texts);
        QVERIFY(install());
    }

    void cleanup()
    {
        // The page goes before the log and settings it points to, and the machine goes last, so
        // that nothing is destroyed after the system it worked on. The program folder is static
        // state that outlives the objects and is reset by hand for the next test.
        m_page.reset();
        m_log.reset();
        m_settings.reset();
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    void updatesInPlace_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("filesDatabase");
        // A port in the settings wins over firebird.conf: 3061 gives "SERVER1/3061:" although the
        // file says 3057. Port 0 means unknown and takes the 3057 from the file. 3050 is what a
        // Firebird client assumes by itself, so the name is just "SERVER1:" and the 3057 in the
        // file must not creep in.
        QTest::newRow("port of the settings") << 3061 << QStringLiteral("SERVER1/3061:C:\\Suite\\Database\\Data\\Files.fdb");
        QTest::newRow("port 0 read from firebird.conf") << 0 << QStringLiteral("SERVER1/3057:C:\\Suite\\Database\\Data\\Files.fdb");
        QTest::newRow("Firebird's default port left out") << 3050 << QStringLiteral("SERVER1:C:\\Suite\\Database\\Data\\Files.fdb");
    }

    void updatesInPlace()
    {
        QFETCH(int, port);
        QFETCH(QString, filesDatabase);
        QVERIFY(packUpdate());
        makePage(port);
        // The spies need the settings that makePage() created and must be in place before
        // enterPage(), which emits the signals while it runs. The checks follow directly, without
        // an event loop, so the update has to be complete when enterPage() returns.
        QSignalSpy next(m_settings.get(), &VdSettings::changeNextEnable);
        QSignalSpy aborted(m_settings.get(), &VdSettings::abortInstall);

        m_page->enterPage();

        // Shows the text of an unexpected dialog as the failure message. value(0) gives a default
        // entry for an empty list, where first() would not be allowed.
        QVERIFY2(VdDialogService::instance().shown().isEmpty(), qPrintable(VdDialogService::instance().shown().value(0).text));
        QVERIFY(!m_settings->hasError());
        QCOMPARE(aborted.count(), 0);
        // Only the last emission counts; the page may switch the button off and on before. The
        // update has to end with Next enabled.
        QCOMPARE(next.last().at(0).toBool(), true);
        QVERIFY(detail().endsWith(QStringLiteral("Update completed")));
        QVERIFY(detail().contains(QStringLiteral("Update: fbclient.dll and firebird.msg")));

        // The program files of the new build; files it does not deliver stay.
        QCOMPARE(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\Valdorin.Core.dll")), QByteArray("core build 4"));
        QCOMPARE(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\ValdorinOffice.exe")), QByteArray("office build 4"));
        QCOMPARE(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\Customer.txt")), QByteArray("not delivered"));
        // No archive holds this file. The bytes "client" can only come from the copy in
        // Firebird\bin that install() wrote.
        QCOMPARE(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\fbclient.dll")), QByteArray("client"));
        // The uninstaller the entry names is the running setup program, not
        // the delivered file of that name.
        QFile self(QCoreApplication::applicationFilePath());
        QVERIFY(self.open(QIODevice::ReadOnly));
        QVERIFY(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\uninstall.exe")) == self.readAll());
        // The customer's values stay, what the delivery adds is merged in,
        // into the user's copy as well; no ".new" file is left.
        const QString ini = kAppData + QStringLiteral("\\system.ini");
        const QString userIni = kAppData + QStringLiteral("\\UserData\\anna\\system.ini");
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("General"), QStringLiteral("Language")), QStringLiteral("en"));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("General"), QStringLiteral("Theme")), QStringLiteral("Dark"));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("Print"), QStringLiteral("Preview")), QStringLiteral("0"));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("Print"), QStringLiteral("Duplex")), QStringLiteral("1"));
        // The user's copy had only a [General] section, so finding Duplex in it shows that the
        // merge creates missing sections as well as missing keys.
        QCOMPARE(VdTestIni::value(userIni, QStringLiteral("General"), QStringLiteral("Language")), QStringLiteral("fr"));
        QCOMPARE(VdTestIni::value(userIni, QStringLiteral("Print"), QStringLiteral("Duplex")), QStringLiteral("1"));
        QVERIFY(!WinFileSystem::exists(ini + QStringLiteral(".new")));

        // The suite's services wait for the database update; Firebird runs.
        QCOMPARE(running(), QStringList{kGuardian});

        // The file protocol names the documents database of the installation.
        QVERIFY(WinRegistry::value(QStringLiteral("HKLM\\Software\\Classes\\vdofile\\shell\\open\\command"), QString())
                    ->data.toString().contains(QLatin1Char('"') + filesDatabase + QLatin1Char('"')));
        // The port found in firebird.conf is also stored in the settings, so whatever reads them
        // after the update sees 3057 and not 0.
        if (port == 0)
            QCOMPARE(m_settings->firebirdServicePort(), 3057);

        // The entry was rewritten in place: the new size, the same records,
        // the value of the other program still there.
        QCOMPARE(WinRegistry::value(kEntry, QStringLiteral("DisplayVersion"))->data.toString(), QStringLiteral("6.4"));
        QVERIFY(WinRegistry::value(kEntry, QStringLiteral("EstimatedSize"))->data.toUInt() != 1);
        // A rewrite that deletes the key and creates it again would pass the size check above but
        // lose this value, which is not part of the log.
        QCOMPARE(WinRegistry::value(kEntry, QStringLiteral("InstallDate"))->data.toString(), QStringLiteral("20261201"));
        QCOMPARE(WinRegistry::value(kEntry + QStringLiteral("\\Services"), QStringLiteral("FindServerName"))->data.toString(),
                 kSuiteServices[0]);
        QVERIFY(WinRegistry::value(kEntry, QStringLiteral("FileLinks"))->data.toStringList().contains(
            QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\ValdorinOffice")));
        // install() records no registry key, so this one was added by the update when it
        // registered the file type. It has to be on record for the uninstallation to find it.
        // Registry key names ignore case, and so does the search.
        QVERIFY(WinRegistry::value(kEntry, QStringLiteral("RegKeys"))->data.toStringList().contains(
            QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes\\vdofile"), Qt::CaseInsensitive));
        // Neither install() nor the archives contain this ini file, so the update itself must have
        // written it.
        QCOMPARE(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\ValdorinOffice.ini")).contains("VersionGUID={"), true);
    }

    // The chosen installation's entry is ValdorinOffice-2 while its record
    // says instance 0 (as the directories dialog may leave it): the record
    // goes back under its own key, and the entry of instance 0 - another
    // installation - stays as it was.
    void entryIsWrittenBackUnderItsKey()
    {
        // Makes the second installation's entry by copying the values of the first and of its
        // Services subkey; the empty suffix stands for the key itself. The copied EstimatedSize is
        // again 1, so a changed number below proves that this entry was the one rewritten.
        const QString own = kEntry + QStringLiteral("-2");
        for (const QString& key : {QString(), QStringLiteral("\\Services")})
            for (const QString& name : WinRegistry::valueNames(kEntry + key))
                QVERIFY(WinRegistry::setValue(own + key, name, *WinRegistry::value(kEntry + key, name)));
        QVERIFY(WinRegistry::setValue(own, QStringLiteral("DisplayName"), WinRegValue::string(QStringLiteral("ValdorinOffice-2"))));
        // Takes both forms of each value because a QVariant converts only one way for some types:
        // a list of two paths gives "a|b" from the join and nothing from toString(), a number such
        // as 1 the reverse. Together they notice a change in either. Subkeys are not included.
        const auto other = [this] {
            QStringList values;
            for (const QString& name : WinRegistry::valueNames(kEntry))
                values << name + QLatin1Char('=') + WinRegistry::value(kEntry, name)->data.toStringList().join(u'|')
                                 + WinRegistry::value(kEntry, name)->data.toString();
            return values;
        };
        const QStringList otherBefore = other();
        QVERIFY(packUpdate());
        makePage(3061, QStringLiteral("ValdorinOffice-2"));

        m_page->enterPage();

        QVERIFY2(VdDialogService::instance().shown().isEmpty(), qPrintable(VdDialogService::instance().shown().value(0).text));
        QCOMPARE(other(), otherBefore);
        QVERIFY(WinRegistry::keyExists(own));
        QVERIFY(WinRegistry::value(own, QStringLiteral("EstimatedSize"))->data.toUInt() != 1);
        // The uninstall command has to carry the name of its own key. Built from instance 0 it
        // would name the other installation, and uninstalling this one would then go to the wrong
        // entry.
        QCOMPARE(WinRegistry::value(own, QStringLiteral("UninstallString"))->data.toString(),
                 QStringLiteral("\"C:\\Suite\\Program\\uninstall.exe\" /GUID=ValdorinOffice-2"));
        QCOMPARE(m_log->sourceKey(), own);
    }

    // An entry that cannot be written stays as it was; the update says so.
    void entryThatCannotBeWrittenStays()
    {
        QVERIFY(packUpdate());
        makePage(3061);
        // Comes after the entry was written by install() and read by makePage(), so only the write
        // at the end of the update is refused.
        QVERIFY(WinRegistry::setWriteProtected(kEntry, true));

        m_page->enterPage();

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Warning);
        QCOMPARE(shown.first().text, QStringLiteral("An error occurred while writing the uninstall information!"));
        // The old size and the Services subkey are both still there, so the entry was neither half
        // rewritten nor cleared ahead of the write that failed.
        QCOMPARE(WinRegistry::value(kEntry, QStringLiteral("EstimatedSize"))->data.toUInt(), 1u);
        QVERIFY(WinRegistry::keyExists(kEntry + QStringLiteral("\\Services")));
    }

    void unreadableSetupDatChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        // count 0, then the index's distance from the end of the file
        QTest::newRow("no archive in the index")
            << QByteArray::fromHex("0000000008000000") << QStringLiteral("There are no archives appended to the Installer.");
        // Empty data stands for no file at all: the test passes !data.isEmpty() as the last
        // argument of prepareMedia(). The two rows differ in their message, which keeps a missing
        // file apart from one without archives.
        QTest::newRow("no Setup.dat") << QByteArray() << QStringLiteral("There are no archives to extract.");
    }

    void unreadableSetupDatChangesNothing()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        QVERIFY(VdTestMachine::prepareMedia(QStringLiteral("C:\\Media"), data, QByteArray(), true, !data.isEmpty()));
        makePage(3061);
        // Taken after makePage(), as the reference for verifyUnchanged().
        const QString before = WinRegistry::exportText();
        QSignalSpy aborted(m_settings.get(), &VdSettings::abortInstall);

        m_page->enterPage();

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Critical);
        QCOMPARE(shown.first().text, message);
        // Unlike an Abort chosen by the user, an unusable Setup.dat is an error: the settings
        // record it and the wizard is aborted exactly once.
        QVERIFY(m_settings->hasError());
        QCOMPARE(aborted.count(), 1);
        verifyUnchanged(before);
        QCOMPARE(running(), kSuiteServices + QStringList{kGuardian});   // nothing was stopped
    }

    void damagedArchiveStopsBeforeAnyStep()
    {
        // The damaged archive comes first and the intact one second. verifyUnchanged() looks at a
        // file from each, so it also fails if the program data were still updated after the bad
        // checksum.
        QVERIFY(packUpdate(VdPackArchive::BadChecksum));
        makePage(3061);
        const QString before = WinRegistry::exportText();

        m_page->enterPage();

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Critical);
        QVERIFY(shown.first().text.startsWith(QStringLiteral("Invalid crc.")));
        verifyUnchanged(before);
        // The file types are registered in a separate step of the update; its heading must not
        // appear in the log after a damaged archive.
        QVERIFY(!detail().contains(QStringLiteral("File extensions")));
    }

    void failedChecksumChangesNothing()
    {
        QVERIFY(packUpdate());
        makePage(3061);
        // The Setup.dat itself is intact here. The state in the settings alone has to stop the
        // page, before it stops a single service.
        m_settings->setValidationState(VdValidationFailed);
        const QString before = WinRegistry::exportText();
        QSignalSpy aborted(m_settings.get(), &VdSettings::abortInstall);

        m_page->enterPage();

        QCOMPARE(aborted.count(), 1);
        verifyUnchanged(before);
        QCOMPARE(running(), kSuiteServices + QStringList{kGuardian});
    }

    // A service that does not stop (here: one that is gone) is named in a
    // question with Retry and Abort. Retry after the cause was removed goes
    // on with the update; Abort leaves the installation unchanged and
    // running, and aborts the wizard.
    void serviceThatDoesNotStop_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("retry") << int(QMessageBox::Retry);
        QTest::newRow("abort") << int(QMessageBox::Abort);
    }

    void serviceThatDoesNotStop()
    {
        QFETCH(int, answer);
        QVERIFY(packUpdate());
        makePage(3061);
        // The mobile agent is stopped and then removed, so the page's attempt to stop it fails.
        // The settings still name it, which is why the page looks for it.
        QCOMPARE(WinServices::stop(kSuiteServices[2]), 0);
        QCOMPARE(WinServices::remove(kSuiteServices[2]), 0);
        VdDialogService::instance().pushAnswer(answer);
        // Runs while the question is shown, before the answer takes effect, and so plays the user
        // who removes the cause. The service is back but not running, and the repeated attempt
        // succeeds. Only one answer is queued; if the retry failed again, a second question would
        // appear and the count below would be 2.
        VdDialogService::instance().setShownHandler([](const VdDialogService::Shown&) {
            WinServices::create(kSuiteServices[2], kSuiteServices[2], kProgram + QStringLiteral("\\ValdorinMobileAgent.exe"),
                                QString(), {}, WinServices::Manual);
        });
        QSignalSpy aborted(m_settings.get(), &VdSettings::abortInstall);

        m_page->enterPage();

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Warning);
        QCOMPARE(shown.first().buttons, int(QMessageBox::Retry | QMessageBox::Abort));
        QVERIFY(shown.first().text.startsWith(
            QStringLiteral("A ValdorinOffice service could not be stopped. Please make sure that the services "
                           "'ValdorinFindServer', 'ValdorinMailAgent', 'ValdorinMobileAgent', "
                           "'ValdorinTextControlServer' and 'Firebird Server - ValdorinOffice' are stopped.")));
        // Both rows get the service back through the handler, but as a manual one that was never
        // started. After Retry only the guardian runs. After Abort the mobile agent is therefore
        // missing from the list, together with the text control server, while the two automatic
        // services and the guardian have been started again.
        if (answer == QMessageBox::Retry) {
            QCOMPARE(aborted.count(), 0);
            QVERIFY(detail().endsWith(QStringLiteral("Update completed")));
            QCOMPARE(running(), QStringList{kGuardian});
        } else {
            QCOMPARE(aborted.count(), 1);
            // Abort is the user's decision and not a failure, so the wizard is aborted without an
            // error in the settings.
            QVERIFY(!m_settings->hasError());
            QCOMPARE(VdTestSystemRoot::fileBytes(kProgram + QStringLiteral("\\Valdorin.Core.dll")), QByteArray("core build 3"));
            QVERIFY(!detail().contains(QStringLiteral("Update completed")));
            // The automatic services and Firebird run again; the on-demand
            // ones start when they are asked for.
            QCOMPARE(running(), (QStringList{kSuiteServices[0], kSuiteServices[1], kGuardian}));
        }
    }

    void guardianAlreadyStoppedIsNoFailure()
    {
        QVERIFY(packUpdate());
        makePage(3061);
        // A service that exists but is already stopped must count as stopped, in contrast to the
        // removed one above, and bring up no question. The guardian still has to run at the end:
        // the update starts it whatever its state was before.
        QCOMPARE(WinServices::stop(kGuardian), 0);

        m_page->enterPage();

        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QVERIFY(detail().endsWith(QStringLiteral("Update completed")));
        QCOMPARE(running(), QStringList{kGuardian});
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated .moc has to be included here,
// below the class; otherwise its meta-object code would be missing when linking.
VD_TEST_MAIN(TestUpdatePage)
#include "tst_updatepage.moc"
