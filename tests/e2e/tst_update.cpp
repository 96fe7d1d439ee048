// An update over a first installation, in process: the sample payload is
// installed through the wizard, the customer changes a delivered ini file and
// a user's copy of it, then the update medium (the later build of the same
// version) runs: the update page alone, with the settings and the
// installation log as the pre-checks of the chosen installation fill them,
// and the update wizard from the choice of the installation through the
// database update.
// Afterwards the program files are those of the new build, the customer's
// ini values are kept, the suite's services wait for the database update,
// the installation's Firebird server answers again with the data, and the
// uninstall entry is the one record it was.

#include "SetupDatBuilder.h"
#include "VdChooseInstallation.h"
#include "VdDatabaseUpdatePage.h"
#include "VdDialogService.h"
#include "VdFirstInstallationDriver.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdListView.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdTestMachine.h"
#include "VdTestIni.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdUpdaterBackupPage.h"
#include "VdUpdaterInstallPage.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace VdFirstInstallationDriver;

namespace {

const QString kEntry = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");

QString built(const QString& payload)
{
    return QStringLiteral(VD_TEST_BINARY_DIR) + QLatin1Char('/') + payload;
}

// Packs the parts of a payload folder of the build into C:\Media.
bool packMedia(const QString& payload, const QStringList& parts)
{
    SetupDatBuilder builder;
    for (const QString& part : parts) {
        VdPackArchive archive;
        QString error;
        if (!VdSetupDatWriter::archiveFromFolder(part, built(payload) + QLatin1Char('/') + part, archive, &error)) {
            qWarning() << error;
            return false;
        }
        builder.writer().addArchive(archive);
    }
    return builder.install(QStringLiteral("C:\\Media"));
}

// The first column of the first row of a count query on the main database.
int countOf(int port, const QString& databasePath, const QString& query)
{
    VdSqlDatabase database(QStringLiteral("localhost/%1").arg(port), databasePath + QStringLiteral("\\Data\\Data1.fdb"),
                           QStringLiteral("SYSDBA"), VdSettings::defaultDatabasePassword(), QStringLiteral("WIN1252"));
    database.openWaiting();
    int count = -1;
    {
        VdSqlTransaction transaction(database);
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(query);
        if (statement.fetchRow())
            count = statement.value(0).asInt();
        transaction.commitWaiting();
    }
    database.closeWaiting();
    return count;
}

int customers(int port, const QString& databasePath)
{
    return countOf(port, databasePath, QStringLiteral("select count(*) from customer"));
}

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

    // A first installation through the wizard, then the customer's own
    // settings in the delivered system.ini and a user's copy of it; then the
    // update medium in place of the installation medium. The server's port.
    int installAndCustomise()
    {
        if (!packMedia(QStringLiteral("payload"), {QStringLiteral("Program"), QStringLiteral("AppData"),
                                                   QStringLiteral("Database")}))
            return 0;
        int port = 0;
        {
            auto w = startWizard();
            if (!w)
                return 0;
            clickThroughDialogue(*w);
            if (!reachFinishThroughPlugInPages(*w) || w->settings().hasError())
                return 0;
            port = w->settings().firebirdServicePort();
            if (customers(port, w->settings().databasePath()) != 2)
                return 0;
            // The finish page's suggestions belong to the installation, not to the update.
            VdDialogService::instance().clear();
        }
        const QString ini = kAppDataBase + QStringLiteral("\\AppData\\system.ini");
        const QString userIni = kAppDataBase + QStringLiteral("\\AppData\\UserData\\anna\\system.ini");
        if (!WinFileSystem::writeFileAtomic(ini, VdTestSystemRoot::fileBytes(ini).replace("Language=de", "Language=en"))
            || !WinFileSystem::createDirectory(WinPath::parent(userIni))
            || !WinFileSystem::writeFileAtomic(userIni, "[General]\nLanguage=fr\n")
            || !packMedia(QStringLiteral("payload-update"), {QStringLiteral("Program"), QStringLiteral("AppData")}))
            return 0;
        return port;
    }

    // What the update leaves, whichever way it ran.
    static void verifyUpdated(const QString& program, const QString& appData)
    {
        QFile newBuild(built(QStringLiteral("payload-update/Program/Valdorin.Core.dll")));
        QVERIFY(newBuild.open(QIODevice::ReadOnly));
        QCOMPARE(VdTestSystemRoot::fileBytes(program + QStringLiteral("\\Valdorin.Core.dll")), newBuild.readAll());
        QVERIFY(WinFileSystem::isFile(program + QStringLiteral("\\DbUpdate\\0003-6.4.4.sql")));
        const QString ini = appData + QStringLiteral("\\system.ini");
        const QString userIni = appData + QStringLiteral("\\UserData\\anna\\system.ini");
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("General"), QStringLiteral("Language")), QStringLiteral("en"));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("General"), QStringLiteral("CheckForUpdates")), QStringLiteral("1"));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("StartCenter"), QStringLiteral("StartTool4")),
                 QStringLiteral("ValdorinPlugInManager.exe,Plug-in Manager"));
        QCOMPARE(VdTestIni::value(userIni, QStringLiteral("General"), QStringLiteral("Language")), QStringLiteral("fr"));
        QCOMPARE(VdTestIni::value(userIni, QStringLiteral("General"), QStringLiteral("CheckForUpdates")), QStringLiteral("1"));
        QCOMPARE(WinRegistry::subKeys(QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"))
                     .filter(QStringLiteral("Valdorin")),
                 QStringList{QStringLiteral("ValdorinOffice")});
    }

private Q_SLOTS:
    void initTestCase() { WinStandardTools::registerAll(); }

    void init()
    {
        if (!QDir(built(QStringLiteral("payload/Database"))).exists() || !QDir(built(QStringLiteral("payload-update"))).exists())
            QSKIP("the sample payloads are built with Firebird's tools");
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdTestMachine::installDotNet();
    }

    void cleanup()
    {
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    void updatesTheInstallationInPlace()
    {
        const int port = installAndCustomise();
        QVERIFY(port > 0);
        const QString program = kProgramBase + QStringLiteral("\\Program");
        const QString appData = kAppDataBase + QStringLiteral("\\AppData");
        const QString database = kDatabaseBase + QStringLiteral("\\Database");
        const QString guidBefore = VdTestIni::value(program + QStringLiteral("\\ValdorinOffice.ini"), QStringLiteral("General"),
                                            QStringLiteral("VersionGUID"));

        // The run as the pre-checks leave it.
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupUpdate, true);
        VdInstallLog log(QStringLiteral("6.4"));
        log.setSetupType(VdSetupUpdate);
        QVERIFY(VdInstallLogRegistryReader().read(QStringLiteral("ValdorinOffice"), &log));
        settings.setProgramPath(log.programPath());
        settings.setAppDataPath(log.appDataPath());
        settings.setInstance(log.suffix().toInt());
        settings.setDatabasePath(log.databasePath());
        settings.setProgramShare(log.programShare());
        settings.setAppDataShare(log.appDataShare());
        settings.setFirebirdPath(log.firebirdPath());
        settings.setFirebirdInstanceName(settings.applicationName(), settings.instance(), false);
        settings.setCompany(log.company());
        settings.setMailAgentName(log.mailAgentName());
        settings.setFindServerName(log.findServerName());
        settings.setMobileAgentName(log.mobileAgentName());
        settings.setTextControlServerName(log.textControlServerName());
        settings.setServer(true);
        settings.setValidationState(VdValidationValid);
        QCOMPARE(settings.firebirdServicePort(), 0);
        VdWizardTexts texts;
        SetupDatBuilder::fillExtractorTexts(texts);
        VdUpdaterInstallPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);

        page.enterPage();

        QVERIFY2(VdDialogService::instance().shown().isEmpty(),
                 qPrintable(VdDialogService::instance().shown().value(0).text));
        QVERIFY(page.detailLog()->toPlainText().endsWith(QStringLiteral("Update completed")));

        // The new build, the customer's values, what the delivery adds.
        verifyUpdated(program, appData);
        if (QTest::currentTestFailed())
            return;
        // The installation's Firebird configuration is not part of an update.
        QVERIFY(VdTestSystemRoot::fileBytes(settings.firebirdPath() + QStringLiteral("\\firebird.conf"))
                    .contains("RemoteServicePort = " + QByteArray::number(port)));
        QCOMPARE(settings.firebirdServicePort(), port);

        // The suite's services wait for the database update; the server runs
        // again and serves the data.
        for (const QString& name : {log.findServerName(), log.mailAgentName(), log.mobileAgentName(), log.textControlServerName()})
            QVERIFY2(!WinServices::isRunning(name), qPrintable(name));
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdGuardian") + settings.firebirdInstanceName()));
        QCOMPARE(customers(port, database), 2);

        // One entry, rewritten, with the program size; a new version identifier.
        QCOMPARE(WinRegistry::value(kEntry, QStringLiteral("DisplayVersion"))->data.toString(), QStringLiteral("6.4"));
        QVERIFY(WinRegistry::value(kEntry, QStringLiteral("EstimatedSize"))->data.toUInt() > 0);
        QVERIFY(VdTestIni::value(program + QStringLiteral("\\ValdorinOffice.ini"), QStringLiteral("General"),
                         QStringLiteral("VersionGUID")) != guidBefore);
        QVERIFY(WinRegistry::value(QStringLiteral("HKLM\\Software\\Classes\\vdofile\\shell\\open\\command"), QString())
                    ->data.toString().contains(QStringLiteral("/%1:%2\\Data\\Files.fdb").arg(port).arg(database)));
    }

    // The update executable's run: the choice of the installation and its
    // checks, the backup skipped, the update page, the database update.
    void updatesThroughTheUpdateWizard()
    {
        const int port = installAndCustomise();
        QVERIFY(port > 0);
        auto w = startWizard(VdSetupUpdate);
        QVERIFY(w);
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 40, 41, 42, 44, 43, 13}));
        click(w->nextButton());
        auto* license = qobject_cast<VdLicensePage*>(w->currentPage());
        QVERIFY(license);
        click(license->acceptBox());
        click(w->nextButton());
        auto* choice = qobject_cast<VdChooseInstallation*>(w->currentPage());
        QVERIFY(choice);
        QCOMPARE(choice->model()->rowCount(), 1);
        choice->listView()->setCurrentIndex(choice->model()->index(0, 0));
        click(w->nextButton());
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->page(VdPageBackup), 30000);
        auto* backup = qobject_cast<VdUpdaterBackupPage*>(w->currentPage());
        QVERIFY(backup);
        click(backup->skipBox());
        click(w->nextButton());
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->page(VdPageUpdateInstall), 30000);
        auto* update = qobject_cast<VdUpdaterInstallPage*>(w->currentPage());
        QVERIFY(update);
        QTRY_VERIFY_WITH_TIMEOUT(update->detailLog()->toPlainText().endsWith(QStringLiteral("Update completed")), 30000);
        QVERIFY(w->nextButton()->isEnabled());
        click(w->nextButton());
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->page(VdPageDatabaseUpdate), 30000);
        auto* databaseUpdate = qobject_cast<VdDatabaseUpdatePage*>(w->currentPage());
        QVERIFY(databaseUpdate);
        QTRY_VERIFY_WITH_TIMEOUT(databaseUpdate->isFinished() || w->settings().hasError(), 60000);

        QVERIFY2(!w->settings().hasError(), qPrintable(VdDialogService::instance().shown().value(0).text));
        verifyUpdated(kProgramBase + QStringLiteral("\\Program"), kAppDataBase + QStringLiteral("\\AppData"));
        // The installation runs again, with its data and the new database step.
        QVERIFY(WinServices::isRunning(w->settings().findServerName()));
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdGuardian") + w->settings().firebirdInstanceName()));
        QCOMPARE(customers(port, kDatabaseBase + QStringLiteral("\\Database")), 2);
        QCOMPARE(countOf(port, kDatabaseBase + QStringLiteral("\\Database"),
                         QStringLiteral("select count(*) from db_version where vermajor = 6 and verminor = 4 and verbuild = 4")),
                 1);
    }
};

VD_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
