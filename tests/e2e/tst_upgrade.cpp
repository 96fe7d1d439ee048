// The upgrade of an installation of version 6.3, in process: the fixture
// tool sets up what 6.3 left on a server (uninstall entry, InstallLog.xml,
// services, Workstation.ini, its own Firebird instance with a running server
// and the WIN1252 databases), then the setup medium of 6.4 runs the upgrade
// through the wizard as a user clicks it: the setup type, the choice of the
// installation with its checks and the estimate question, the backup, the
// upgrade page, the conversion's restore and the database update.
// Afterwards the old Firebird server is gone (process, port, instance,
// folder), the new instance of the program folder answers on the port that
// both workstation ini files name, and the databases it serves are UTF-8
// with every value of 6.3.

#include "VdChooseInstallation.h"
#include "VdDatabaseScript.h"
#include "VdDatabaseUpdatePage.h"
#include "VdDialogService.h"
#include "VdFirstInstallationDriver.h"
#include "VdInstallTypePage.h"
#include "VdLegacyDatabase.h"
#include "VdLegacyInstallation.h"
#include "VdListView.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestIni.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestProcess.h"
#include "VdTestServices.h"
#include "VdTestSystemRoot.h"
#include "VdUpdaterBackupPage.h"
#include "VdUpgradeInstallPage.h"
#include "VdUpgradeSafetyNet.h"
#include "WinFileSystem.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace VdFirstInstallationDriver;

namespace {

const QString kUninstall = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// The rows of a dump without their numbers: "<table>|<values>".
QStringList rowsOf(const QStringList& dump)
{
    QStringList rows;
    for (const QString& entry : dump)
        rows << entry.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + entry.section(QLatin1Char('|'), 2);
    return rows;
}

// What the user saw, for a failure message.
QString shownDialogs()
{
    QStringList lines;
    for (const auto& shown : VdDialogService::instance().shown())
        lines << shown.title + QStringLiteral(" | ") + shown.text + QStringLiteral(" | ") + shown.answer;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<VdLegacyInstallation> m_legacy;
    VdTestWizard::Payload m_payload;

    // The medium of 6.4 with the parts of an upgrade.
    bool packMedia()
    {
        return m_payload.pack(QStringLiteral("C:\\Media"), 0, false,
                              {QStringLiteral("Program"), QStringLiteral("AppData"), QStringLiteral("Database"),
                               QStringLiteral("UpgradeAppData"), QStringLiteral("UpgradeDatabase")});
    }

    // Setup type "Upgrade", the 6.3 installation with its checks and Yes to
    // the estimate, and the backup page: the wizard goes on to the upgrade
    // page.
    // `beforeUpgrade` runs when the upgrade page exists, before it starts.
    void walkToTheUpgradePage(VdInstaller& window, const std::function<void()>& beforeUpgrade = {})
    {
        auto* w = &window;
        click(w->nextButton());
        auto* license = qobject_cast<VdLicensePage*>(w->currentPage());
        QVERIFY(license);
        click(license->acceptBox());
        click(w->nextButton());
        auto* setupType = qobject_cast<VdInstallTypePage*>(w->currentPage());
        QVERIFY(setupType);
        click(setupType->upgradeButton());
        QTRY_COMPARE(w->currentPage(), w->page(VdPageChooseInstallation));
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 40, 41, 50, 43, 44, 13}));

        // The 6.3 installation, its checks, and Yes to the estimate.
        auto* choice = qobject_cast<VdChooseInstallation*>(w->currentPage());
        QVERIFY(choice);
        QCOMPARE(choice->model()->rowCount(), 1);
        choice->listView()->setCurrentIndex(choice->model()->index(0, 0));
        VdDialogService::instance().pushAnswer(QMessageBox::Yes);
        click(w->nextButton());
        QTRY_VERIFY2_WITH_TIMEOUT(w->currentPage() == w->page(VdPageBackup) || w->settings().hasError(),
                                  qPrintable(shownDialogs()), 120000);
        QVERIFY2(!w->settings().hasError(), qPrintable(shownDialogs()));

        // The backup of the 6.3 databases before anything changes.
        auto* backup = qobject_cast<VdUpdaterBackupPage*>(w->currentPage());
        QVERIFY(backup);
        QTRY_VERIFY(w->nextButton()->isEnabled());
        click(w->nextButton());
        QTRY_VERIFY2_WITH_TIMEOUT(backup->isFinishedOrSkipped() || w->settings().hasError(), qPrintable(shownDialogs()),
                                  120000);
        QVERIFY2(!w->settings().hasError(), qPrintable(shownDialogs()));
        if (beforeUpgrade)
            beforeUpgrade();
        click(w->nextButton());

    }

private Q_SLOTS:
    void initTestCase() { WinStandardTools::registerAll(); }

    void init()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        if (!QDir(QStringLiteral(VD_TEST_BINARY_DIR "/payload/UpgradeDatabase")).exists())
            QSKIP("the sample payload is built with Firebird's tools");
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdTestMachine::installDotNet();
        VdLegacyInstallation::Options options;
        options.port = VdTestNetwork::freePort();
        m_legacy = std::make_unique<VdLegacyInstallation>(options);
        QVERIFY2(m_legacy->create(), qPrintable(m_legacy->lastError()));
    }

    void cleanup()
    {
        stopRunningServices();
        m_legacy.reset();
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    void upgradesThroughTheWizard()
    {
        const QString server = m_legacy->server();
        const QStringList mainBefore = VdLegacyDatabase::dump(server, m_legacy->mainDatabase());
        const QStringList filesBefore = VdLegacyDatabase::dump(server, m_legacy->filesDatabase());
        const QString customerQuery =
            QStringLiteral("select id || '|' || name || '|' || coalesce(city, '<null>') from customer order by id");
        const QStringList customers{QStringLiteral("1|M\u00fcller & S\u00f6hne|K\u00f6ln"),
                                    QStringLiteral("2|Stra\u00dfenbau \u20ac AG|Gie\u00dfen"),
                                    QStringLiteral("3|B\u00e4ckerei \u201eZur Ecke\u201c O'Neill|<null>")};
        QCOMPARE(VdDatabaseScript::values(server, m_legacy->mainDatabase(), QStringLiteral("UTF8"), customerQuery),
                 customers);
        QVERIFY(!mainBefore.isEmpty() && !mainBefore.first().startsWith(QLatin1String("<error")));
        const qint64 oldProcess = m_legacy->serverProcessId();
        QVERIFY(VdTestProcess::running(oldProcess));
        QVERIFY(packMedia());

        auto w = startWizard(VdSetupInstall);
        QVERIFY(w);
        walkToTheUpgradePage(*w);
        if (QTest::currentTestFailed())
            return;

        // The upgrade page goes on to the restore of the converted databases.
        QTRY_VERIFY2_WITH_TIMEOUT(w->currentPage() == w->page(VdPageRestore) || w->settings().hasError(),
                                  qPrintable(shownDialogs()), 240000);
        QVERIFY2(!w->settings().hasError(), qPrintable(shownDialogs()));
        auto* upgrade = qobject_cast<VdUpgradeInstallPage*>(w->page(VdPageUpgradeInstall));
        QVERIFY(upgrade);
        QVERIFY(!upgrade->workersHeld());
        auto* restore = qobject_cast<VdUpdaterBackupPage*>(w->currentPage());
        QVERIFY(restore);
        QTRY_VERIFY(w->nextButton()->isEnabled());
        click(w->nextButton());
        QTRY_VERIFY2_WITH_TIMEOUT(restore->isFinishedOrSkipped() || w->settings().hasError(), qPrintable(shownDialogs()),
                                  120000);
        QVERIFY2(!w->settings().hasError(), qPrintable(shownDialogs()));
        click(w->nextButton());

        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->page(VdPageDatabaseUpdate), 30000);
        auto* databaseUpdate = qobject_cast<VdDatabaseUpdatePage*>(w->currentPage());
        QVERIFY(databaseUpdate);
        QTRY_VERIFY_WITH_TIMEOUT(databaseUpdate->isFinished() || w->settings().hasError(), 120000);
        QVERIFY2(!w->settings().hasError(), qPrintable(shownDialogs()));
        click(w->nextButton());
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->page(VdPageFinish), 30000);
        QVERIFY2(!w->settings().hasError(), qPrintable(shownDialogs()));

        // The old server is gone: its process, its instance and its folder.
        const int port = w->settings().firebirdServicePort();
        const QString program = w->settings().programPath();
        QVERIFY(VdTestProcess::waitForEnd(oldProcess));
        if (m_legacy->port() != port)
            QVERIFY(!VdTestNetwork::answers(m_legacy->port()));
        QVERIFY(!WinFileSystem::exists(m_legacy->firebirdFolder()));
        const QString guardian = QStringLiteral("FirebirdGuardian") + VdLegacyInstallation::instanceName();
        QCOMPARE(WinServices::imagePath(guardian).section(QLatin1Char('"'), 1, 1),
                 program + QStringLiteral("\\Firebird\\bin\\fbguard.exe"));

        // The new one answers on the port both ini files name.
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdServer") + VdLegacyInstallation::instanceName()));
        QVERIFY(VdTestNetwork::answers(port));
        const QString host = m_legacy->configuredHost().section(QLatin1Char('/'), 0, 0) + QLatin1Char('/')
                             + QString::number(port);
        QCOMPARE(VdTestIni::value(m_legacy->workstationIni(), QStringLiteral("Directories"), QStringLiteral("Documents")),
                 host + QLatin1Char(':') + m_legacy->mainDatabase());
        QCOMPARE(VdTestIni::value(m_legacy->workstationIni(), QStringLiteral("Directories"), QStringLiteral("Files")),
                 host + QLatin1Char(':') + m_legacy->filesDatabase());

        // The databases are UTF-8 and hold every value of 6.3.
        const QString newServer = QStringLiteral("localhost/%1").arg(port);
        for (const QString& database : {m_legacy->mainDatabase(), m_legacy->filesDatabase()}) {
            const QStringList sets = VdLegacyDatabase::textColumnCharacterSets(newServer, database);
            QVERIFY(!sets.isEmpty());
            for (const QString& set : sets)
                QVERIFY2(set.endsWith(QLatin1String("=UTF8")), qPrintable(database + QLatin1Char(' ') + set));
        }
        // The update scripts of 6.4 add columns to the customers and rows
        // to the version table, and the CAD document filters are imported
        // anew; every other row of 6.3 is still there as it was, and the
        // customers' text reads back identical.
        const QRegularExpression changed(QStringLiteral("^(?!CUSTOMER\\||CAD_DOC_FILTER\\||SYS_PLUGIN\\|)"));
        for (const QString& database : {m_legacy->mainDatabase(), m_legacy->filesDatabase()}) {
            const QStringList after = rowsOf(VdLegacyDatabase::dump(newServer, database));
            const QStringList before = database == m_legacy->mainDatabase() ? mainBefore : filesBefore;
            for (const QString& row : rowsOf(before).filter(changed))
                QVERIFY2(after.contains(row), qPrintable(row));
        }
        QCOMPARE(VdDatabaseScript::values(newServer, m_legacy->mainDatabase(), QStringLiteral("UTF8"), customerQuery),
                 customers);
        QCOMPARE(VdDatabaseScript::values(newServer, m_legacy->mainDatabase(), QStringLiteral("UTF8"),
                                          QStringLiteral("select id || ' ' || extension from cad_doc_filter order by id")),
                 (QStringList{QStringLiteral("1 dxf"), QStringLiteral("2 dwg"), QStringLiteral("3 plt"),
                              QStringLiteral("4 pdf")}));
        // No warning on the way: every step found the tables it works on.
        for (const auto& shown : VdDialogService::instance().shown())
            QVERIFY2(shown.kind != VdDialogService::Kind::Critical && shown.kind != VdDialogService::Kind::Warning,
                     qPrintable(shownDialogs()));

        // One uninstall entry, of 6.4.
        const QStringList entries = WinRegistry::subKeys(kUninstall).filter(QStringLiteral("Valdorin"));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(WinRegistry::value(kUninstall + QLatin1Char('\\') + entries.first(), QStringLiteral("DisplayVersion"))
                     ->data.toString(),
                 QStringLiteral("6.4"));
    }

    // The old server is killed as the conversion begins to convert the
    // fields: the upgrade stops with one critical message naming the
    // backups, and the 6.3 installation runs again with its data as before.
    void failureMidConversionLeavesTheOldInstallationRunning()
    {
        const QString server = m_legacy->server();
        const QStringList mainBefore = VdLegacyDatabase::dump(server, m_legacy->mainDatabase());
        const QStringList filesBefore = VdLegacyDatabase::dump(server, m_legacy->filesDatabase());
        const qint64 oldProcess = m_legacy->serverProcessId();
        QVERIFY(VdTestProcess::running(oldProcess));
        QVERIFY(packMedia());

        auto w = startWizard(VdSetupInstall);
        QVERIFY(w);
        std::atomic<bool> killed{false};
        VdLegacyInstallation* legacy = m_legacy.get();
        VdUpgradeInstallPage* upgrade = nullptr;
        walkToTheUpgradePage(*w, [&] {
            upgrade = qobject_cast<VdUpgradeInstallPage*>(w->page(VdPageUpgradeInstall));
            QVERIFY(upgrade);
            connect(
                upgrade, &VdUpgradeInstallPage::workerLine, this,
                [&killed, legacy](const QString& line) {
                    if (!killed && line.startsWith(QLatin1String("Execute sql script 'Custom'")))
                        killed = legacy->killServer();
                },
                Qt::DirectConnection);
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(upgrade);
        QTRY_VERIFY_WITH_TIMEOUT(upgrade->stage() == VdUpgradeInstallPage::Stage::Failed
                                     || upgrade->stage() == VdUpgradeInstallPage::Stage::Done,
                                 240000);
        QVERIFY2(killed, qPrintable(m_legacy->lastError()));
        QCOMPARE(upgrade->stage(), VdUpgradeInstallPage::Stage::Failed);
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->page(VdPageFinish), 30000);

        QStringList critical;
        for (const auto& shown : VdDialogService::instance().shown()) {
            if (shown.kind == VdDialogService::Kind::Critical)
                critical << shown.text;
        }
        QCOMPARE(critical.size(), 1);
        const QString data = m_legacy->databaseFolder() + QStringLiteral("\\Data\\");
        for (const QString& backup : {data + QStringLiteral("Data1_win1252.fbk"), data + QStringLiteral("Files_win1252.fbk")}) {
            QVERIFY2(critical.first().contains(backup), qPrintable(critical.first()));
            QVERIFY(WinFileSystem::fileSize(backup) > 0);
        }

        // The server of 6.3 runs again, on its port, with every value as
        // before; its services run, its entry and Firebird folder are there.
        QVERIFY(VdTestProcess::waitForEnd(oldProcess));
        QTRY_VERIFY(VdTestProcess::running(m_legacy->serverProcessId()));
        QVERIFY(VdTestNetwork::answers(m_legacy->port()));
        QCOMPARE(VdLegacyDatabase::dump(server, m_legacy->mainDatabase()), mainBefore);
        QCOMPARE(VdLegacyDatabase::dump(server, m_legacy->filesDatabase()), filesBefore);
        for (const QString& database : {m_legacy->mainDatabase(), m_legacy->filesDatabase()}) {
            for (const QString& set : VdLegacyDatabase::textColumnCharacterSets(server, database))
                QVERIFY2(set.endsWith(QLatin1String("=WIN1252")), qPrintable(set));
        }
        for (const QString& name : m_legacy->serviceNames())
            QVERIFY2(WinServices::isRunning(name), qPrintable(name));
        QVERIFY(WinFileSystem::isDirectory(m_legacy->firebirdFolder()));
        QVERIFY(WinRegistry::keyExists(VdLegacyInstallation::entryKey()));
        QVERIFY(!WinFileSystem::exists(data + QStringLiteral("Upgrade")));
        QVERIFY(!WinRegistry::value(VdUpgradeSafetyNet::stateKey(), VdUpgradeSafetyNet::stateValueName()));
    }
};

VD_TEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
