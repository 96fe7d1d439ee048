// The installation page's network shares and folder rights on the hosted
// machine: the principal by domain membership, the shares' and folders'
// access entries, the installation log's record, and what stays untouched.

#include "VdAccessControl.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdInstallPage.h"
#include "VdNetworkShares.h"
#include "VdPermissionSteps.h"
#include "VdSettings.h"
#include "VdStepSink.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinAccessRights.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>
#include <stdexcept>

#include "VdTestAccessRights.h"
#include "VdTestDialogs.h"

using namespace VdTestAccessRights;
using VdTestDialogs::shownTexts;

namespace {

// Collects what the steps report and breaks the machine at the moment a
// given progress line appears.
class FaultSink : public VdStepSink
{
public:
    // Compared with the whole progress text, so it must match the step's wording exactly,
    // including the quoted path.
    QString trigger;
    // Runs at most once. A test can check afterwards that it is empty to prove that the trigger
    // line really appeared.
    std::function<void()> fault;
    QStringList errors;

    void asyncDisplayInfo(const QString& text, VdOutputMessageType) override
    {
        if (fault && text == trigger) {
            // The call comes before the reset, because clearing the function from inside its own
            // body would destroy the closure while it runs.
            fault();
            fault = nullptr;
        }
    }
    // Errors are kept in the order they arrive and the level is dropped, so tests can check which
    // folder failed first.
    void asyncError(const QString& text, VdErrorLevel) override { errors << text; }
};

// The installation's folders below C:\Suite.
void setSuiteFolders(VdSettings& settings, const QString& appData = QStringLiteral("C:\\Suite\\AppData"))
{
    // Only the settings are filled in. The folders themselves are created by each test, which lets
    // a test leave one out to provoke a failure.
    settings.setProgramPath(QStringLiteral("C:\\Suite\\Program"));
    settings.setAppDataPath(appData);
    settings.setDatabasePath(QStringLiteral("C:\\Suite\\Database"));
    settings.setFirebirdPath(QStringLiteral("C:\\Suite\\Firebird"));
}

} // namespace

// Opens the page's inherited steps to the tests, so that shares and folder rights can be run alone
// or as part of the whole configuration. The service registration is replaced by empty bodies, so
// configure() registers no services.
class SharesPage : public VdInstallPage
{
    Q_OBJECT
public:
    using VdInstallPage::VdInstallPage;
    void shares() { createNetworkShares(); }
    void folders() { setDirectoryPermissions(); }
    void configure() { configureInstallation(); }

protected:
    void registerServices(bool) override {}
    void registerServicesToWindows() override {}
};

// Drives the share and rights steps as the wizard does: each test fills a VdSettings, hands it
// with a log to a SharesPage and runs one step. It then compares the machine, the log, the
// settings and the boxes shown. One test goes to VdPermissionSteps directly, because it needs its
// own sink to break the machine halfway.
class TestShareSteps : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    void init()
    {
        // The root comes first, because the folders below are created on the machine it hosts.
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Program")));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Other")));
    }
    // Releases the machine after each row, so shares and rights do not carry over. The demo test,
    // for instance, expects to find no share at all.
    void cleanup() { m_root.reset(); }

    // -- the installation page's steps --------------------------------------

    void networkShares_data()
    {
        QTest::addColumn<QString>("domainKey");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<bool>("warned");
        // An empty key leaves the machine as it starts, which counts as a workgroup computer.
        QTest::newRow("workgroup: Everyone") << QString() << kEveryone << false;
        QTest::newRow("domain: Users") << QStringLiteral("Domain") << kUsers << false;
        // If membership cannot be determined, the step falls back to the narrower Users group
        // instead of Everyone and tells the user so.
        QTest::newRow("unknown: Users with a warning") << QStringLiteral("JoinInformationError") << kUsers << true;
    }
    void networkShares()
    {
        QFETCH(QString, domainKey);
        QFETCH(QString, principal);
        QFETCH(bool, warned);
        // One value serves both keys: as an error code for the failed query, and as a mere domain
        // name for the member row, where only its presence matters.
        if (!domainKey.isEmpty())
            QVERIFY(WinMachineState::setValue(QStringLiteral("System"), domainKey, QStringLiteral("53")));
        // The folder has to exist before the step runs, because a share on a missing path is
        // refused.
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\AppData")));
        // A share of that name from elsewhere stays as it is.
        QVERIFY(WinShares::add(QStringLiteral("ValdorinProgram"), QStringLiteral("C:\\Other")));
        const QString foreign = daclText(QStringLiteral("ValdorinProgram"), WinAccessRights::ShareObject);

        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        settings.setProgramPath(QStringLiteral("C:\\Suite\\Program"));
        settings.setAppDataPath(QStringLiteral("C:\\Suite\\AppData"));
        settings.setProgramShare(QStringLiteral("ValdorinProgram"));
        settings.setAppDataShare(QStringLiteral("ValdorinAppData"));
        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        SharesPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.shares();

        // The wanted name is taken by the share on C:\Other, so the first free suffix is used. The
        // program-data share meets no clash and keeps its plain name.
        QCOMPARE(WinShares::path(QStringLiteral("ValdorinProgram_1")), QStringLiteral("C:\\Suite\\Program"));
        QCOMPARE(WinShares::path(QStringLiteral("ValdorinAppData")), QStringLiteral("C:\\Suite\\AppData"));
        QCOMPARE(WinShares::path(QStringLiteral("ValdorinProgram")), QStringLiteral("C:\\Other"));
        QCOMPARE(daclText(QStringLiteral("ValdorinProgram"), WinAccessRights::ShareObject), foreign);

        // The program share is readable and executable for the principal, while the data share
        // below grants it full access. The outer parentheses keep the commas between the braces
        // from splitting the macro's arguments.
        QCOMPARE(explicitEntries(QStringLiteral("ValdorinProgram_1"), WinAccessRights::ShareObject),
                 (QStringList{entry(principal, GR | GX), entry(kAdmins, GA)}));
        QCOMPARE(explicitEntries(QStringLiteral("ValdorinAppData"), WinAccessRights::ShareObject),
                 (QStringList{entry(principal, GA), entry(kSystem, GA), entry(kAdmins, GA)}));

        // The log records the real share name with its path, so ValdorinProgram, which belongs to
        // C:\Other, must not be what an uninstallation finds for the Program folder.
        QCOMPARE(log.shares().value(QStringLiteral("ValdorinProgram_1")), QStringLiteral("C:\\Suite\\Program"));
        QCOMPARE(log.shares().value(QStringLiteral("ValdorinAppData")), QStringLiteral("C:\\Suite\\AppData"));
        // The setting keeps the plain name as its key and holds the created name as its value, so
        // the one can be looked up from the other.
        QCOMPARE(log.setting(QStringLiteral("ValdorinProgram")), QStringLiteral("ValdorinProgram_1"));
        QCOMPARE(log.setting(QStringLiteral("ValdorinAppData")), QStringLiteral("ValdorinAppData"));
        // Everything written after this step names the share really created.
        QCOMPARE(settings.programShare(), QStringLiteral("ValdorinProgram_1"));
        QCOMPARE(settings.appDataShare(), QStringLiteral("ValdorinAppData"));

        const QStringList shown = shownTexts();
        // The warning appears once for the whole step, not once for each of the two shares.
        QCOMPARE(shown.size(), warned ? 1 : 0);
        if (warned)
            QVERIFY2(shown.first().endsWith(QStringLiteral("\r\nThe permissions to the shares are now set as a domain computer!")),
                     qPrintable(shown.first()));
    }

    // The shares are made first in the configuration; every file written
    // after them names the shares of this installation, not the wanted names
    // that another installation holds.
    void configurationFollowsTheSharesReallyCreated()
    {
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\AppData")));
        // Both wanted names are taken here, so both shares must move to the suffix _1 and a file
        // still using a wanted name would stand out.
        QVERIFY(WinShares::add(QStringLiteral("ValdorinProgram"), QStringLiteral("C:\\Other")));
        QVERIFY(WinShares::add(QStringLiteral("ValdorinAppData"), QStringLiteral("C:\\Other")));
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        settings.setServer(true);
        // The computer name becomes the host part of the network paths: SRV and ValdorinProgram_1
        // give \\SRV\ValdorinProgram_1.
        settings.setComputerName(QStringLiteral("SRV"));
        settings.setInstallType(VdInstallComplete);
        settings.setProgramPath(QStringLiteral("C:\\Suite\\Program"));
        settings.setAppDataPath(QStringLiteral("C:\\Suite\\AppData"));
        settings.setDatabasePath(QStringLiteral("C:\\Suite\\Database"));
        settings.setProgramShare(QStringLiteral("ValdorinProgram"));
        settings.setAppDataShare(QStringLiteral("ValdorinAppData"));
        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        SharesPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.configure();

        QCOMPARE(settings.programShare(), QStringLiteral("ValdorinProgram_1"));
        QCOMPARE(settings.appDataShare(), QStringLiteral("ValdorinAppData_1"));
        // This file is compared byte for byte: a plain line feed after the section and no line end
        // after the last value.
        QCOMPARE(VdTestSystemRoot::fileBytes(QStringLiteral("C:\\Suite\\Program\\WorkstationSetup.ini")),
                 QByteArray("[Directories]\nValdorinOfficeShare=\\\\SRV\\ValdorinProgram_1"));
        const QByteArray workstation = VdTestSystemRoot::fileBytes(QStringLiteral("C:\\Suite\\Program\\Workstation.ini"));
        // The line breaks on both sides make this match one complete line, so a longer path or a
        // different key cannot satisfy it.
        QVERIFY2(workstation.contains("\r\nPluginPath=\\\\SRV\\ValdorinProgram_1\\Plugins\r\n"), workstation.constData());
        QVERIFY2(workstation.contains("\r\nAppData=\\\\SRV\\ValdorinAppData_1\r\n"), workstation.constData());
        QVERIFY(VdTestSystemRoot::fileBytes(QStringLiteral("C:\\Suite\\AppData\\rk.ini")).contains("\\\\SRV\\ValdorinAppData_1\\Projects"));
        QVERIFY(!settings.hasError());
    }

    // Without a share there are no rights to set and nothing for the
    // uninstallation to remove; the box tells why.
    void networkShareNotCreated()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        settings.setProgramPath(QStringLiteral("C:\\Suite\\Program"));
        // This folder is never created, so the second share fails while the first can still
        // succeed. One failure must not undo or prevent the other share.
        settings.setAppDataPath(QStringLiteral("C:\\Suite\\Missing"));
        settings.setProgramShare(QStringLiteral("ValdorinProgram"));
        settings.setAppDataShare(QStringLiteral("ValdorinAppData"));
        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        SharesPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.shares();

        QVERIFY(shareExists(QStringLiteral("ValdorinProgram")));
        QVERIFY(!shareExists(QStringLiteral("ValdorinAppData")));
        // Only the share that exists may be logged; recording the failed one would make the log
        // claim a share this installation never made.
        QCOMPARE(log.shares().keys(), QStringList{QStringLiteral("ValdorinProgram")});
        QVERIFY(log.setting(QStringLiteral("ValdorinAppData")).isEmpty());
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Fehler | Freigabe konnte nicht erstellt werden: "
                                                          "Fehler beim Systemaufruf: Der Pfad existiert nicht.")});
    }

    void demoServerModeSharesNothing()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        settings.setDemoServerMode(true);
        settings.setProgramPath(QStringLiteral("C:\\Suite\\Program"));
        // The folder exists and the name is free, so the demo mode alone can be the reason that no
        // share appears.
        settings.setProgramShare(QStringLiteral("ValdorinProgram"));
        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        SharesPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.shares();
        QVERIFY(WinShares::names().isEmpty());
        QVERIFY(log.shares().isEmpty());
    }

    void directoryPermissions_data()
    {
        // The setup type travels as an int and is cast back to VdSetupType when the settings are
        // built.
        QTest::addColumn<int>("setupType");
        QTest::addColumn<bool>("domain");
        QTest::newRow("install, workgroup") << int(VdSetupInstall) << false;
        QTest::newRow("install, domain") << int(VdSetupInstall) << true;
        QTest::newRow("upgrade") << int(VdSetupUpgrade) << false;
        QTest::newRow("update") << int(VdSetupUpdate) << false;
    }
    void directoryPermissions()
    {
        QFETCH(int, setupType);
        QFETCH(bool, domain);
        if (domain)
            QVERIFY(WinMachineState::setValue(QStringLiteral("System"), QStringLiteral("Domain"), QStringLiteral("CORP")));
        for (const char* f : {"C:\\Suite\\AppData", "C:\\Suite\\Database\\Data", "C:\\Suite\\Firebird"})
            QVERIFY(WinFileSystem::createDirectory(QString::fromLatin1(f)));
        // One file lies in a subfolder and one directly in the database folder, so the owner check
        // covers both levels.
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb"), "db"));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\Database\\readme.txt"), "r"));
        VdAccessControl before(QStringLiteral("C:\\Other"), VdAccessControl::SeFileObject);
        // Gives the neighbouring folder a list of its own, so that a step reaching beyond the
        // suite's folders would be noticed.
        QVERIFY(before.grantAccess(8, 1, 3));
        const QString otherBefore = daclText(QStringLiteral("C:\\Other"));

        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupType(setupType), true);
        setSuiteFolders(settings);
        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        SharesPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.folders();

        // Install and upgrade set rights on the program and program-data folders. An update leaves
        // both without explicit entries, yet still closes the database and Firebird folders.
        const bool programRights = setupType == VdSetupInstall || setupType == VdSetupUpgrade;
        const QString who = domain ? kUsers : kEveryone;
        QCOMPARE(explicitEntries(QStringLiteral("C:\\Suite\\Program")),
                 programRights ? QStringList{entry(who, GR | GX)} : QStringList());
        QCOMPARE(explicitEntries(QStringLiteral("C:\\Suite\\AppData")),
                 programRights ? QStringList{entry(who, GA)} : QStringList());
        // P marks the list as protected, so nothing is inherited from C:\Suite. The two entries
        // give full access to SYSTEM and the Administrators, whatever the setup type or domain
        // membership.
        const QString onlySystemAndAdmins = QStringLiteral("D:P(A;OICI;0x10000000;;;S-1-5-18)(A;OICI;0x10000000;;;S-1-5-32-544)");
        QCOMPARE(daclText(QStringLiteral("C:\\Suite\\Database")), onlySystemAndAdmins);
        QCOMPARE(daclText(QStringLiteral("C:\\Suite\\Firebird")), onlySystemAndAdmins);
        QCOMPARE(daclText(QStringLiteral("C:\\Other")), otherBefore);

        // The upgrade takes the database files over for the Administrators.
        WinAccessRights::setOwner(QStringLiteral("C:\\Suite\\Database\\Data"), kUsers);
        const QString expectedOwner = setupType == VdSetupUpgrade ? kAdmins : QStringLiteral("unset");
        // Reads the stored owner with a default, so a file whose owner was never set gives "unset"
        // instead of an empty text.
        const auto ownerOf = [](const QString& f) {
            return WinMachineState::value(QStringLiteral("Owners"), f, QStringLiteral("unset"));
        };
        QCOMPARE(ownerOf(QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb")), expectedOwner);
        QCOMPARE(ownerOf(QStringLiteral("C:\\Suite\\Database\\readme.txt")), expectedOwner);
        QCOMPARE(WinAccessRights::owner(QStringLiteral("C:\\Suite\\Database\\Data")), kUsers);
        QVERIFY(shownTexts().isEmpty());
    }

    // The database folder's rights cannot be written at the moment they are
    // set (the machine's state file is not writable): the folder keeps the
    // list it had and is never left open to everyone.
    void failingFolderRightsLeaveTheFolderClosed()
    {
        for (const char* f : {"C:\\Suite\\AppData", "C:\\Suite\\Database", "C:\\Suite\\Firebird"})
            QVERIFY(WinFileSystem::createDirectory(QString::fromLatin1(f)));
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        setSuiteFolders(settings);
        VdInstallLog log(QStringLiteral("6.4"));
        // The list is taken before the step runs, since the folder has to end up with exactly this
        // text.
        const QString before = daclText(QStringLiteral("C:\\Suite\\Database"));

        const QString state = m_root->path() + QStringLiteral("/machine.ini");
        FaultSink sink;
        sink.trigger = QStringLiteral("Sets permissions for 'C:\\Suite\\Database'");
        // Moves the state file away and puts a directory in its place, so writing the file under
        // that name fails. It happens when the progress line appears, after the earlier folders
        // have been handled normally.
        sink.fault = [&] {
            QFile::rename(state, state + QStringLiteral(".aside"));
            QDir().mkdir(state);
        };
        VdPermissionSteps steps(sink, settings, &log);
        steps.setDirectoryPermissions();
        // An empty function proves that the trigger text was reported. If the wording of the
        // progress line changed, the test would stop here instead of running without any fault.
        QVERIFY(!sink.fault);
        // The state has to be restored before the list is read again. rmdir removes only an empty
        // directory, so it also fails if something was written inside.
        QVERIFY(QDir().rmdir(state));
        QVERIFY(QFile::rename(state + QStringLiteral(".aside"), state));

        QCOMPARE(daclText(QStringLiteral("C:\\Suite\\Database")), before);
        QVERIFY(!sink.errors.isEmpty());
        // The database folder's message must be the first one, which shows that the folders before
        // it succeeded. Later folders may add errors of their own while the state is broken.
        QVERIFY2(sink.errors.first().startsWith(QStringLiteral("An error occurred while setting the permissions for the "
                                                               "folder 'C:\\Suite\\Database'.")),
                 qPrintable(sink.errors.first()));
    }

    // A folder that is not there is reported as a warning and the other
    // folders still get their rights.
    void folderPermissionFailureWarns()
    {
        // Only the database folder is added to the Program folder from init. The program-data and
        // Firebird folders stay absent, which accounts for the two boxes expected below.
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Database")));
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        setSuiteFolders(settings, QStringLiteral("C:\\Suite\\NoAppData"));
        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        SharesPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.folders();

        const QStringList shown = shownTexts();
        QCOMPARE(shown.size(), 2);   // the program-data folder, the Firebird folder
        QVERIFY2(shown.at(0).contains(QStringLiteral("An error occurred while setting the permissions for the folder "
                                                     "'C:\\Suite\\NoAppData'.\nInternal message: GetNamedSecurityInfo Error: 2")),
                 qPrintable(shown.at(0)));
        // A folder that could not be given its rights is a warning only; it must not mark the
        // installation as failed.
        QVERIFY(!settings.hasError());
        QCOMPARE(explicitEntries(QStringLiteral("C:\\Suite\\Program")), QStringList{entry(kEveryone, GR | GX)});
        // The database folder comes after the failed program-data folder, so its entries show that
        // the step went on.
        QCOMPARE(explicitEntries(QStringLiteral("C:\\Suite\\Database")), (QStringList{entry(kSystem, GA), entry(kAdmins, GA)}));
    }
};

// Both SharesPage and TestShareSteps carry Q_OBJECT in this source file, so the moc output
// included below has to follow their definitions.
VD_TEST_MAIN(TestShareSteps)
#include "tst_sharesteps.moc"
