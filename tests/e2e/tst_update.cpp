// An update over a first installation, in process: the sample payload is
// installed through the wizard, the customer changes a delivered ini file and
// a user's copy of it, then the update page runs with the update medium
// (the later build of the same version) and with the settings and the
// installation log as the pre-checks of the chosen installation fill them.
// Afterwards the program files are those of the new build, the customer's
// ini values are kept, the suite's services wait for the database update,
// the installation's Firebird server answers again with the data, and the
// uninstall entry is the one record it was.

#include "SetupDatBuilder.h"
#include "VdDialogService.h"
#include "VdFirstInstallationDriver.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdTestMachine.h"
#include "VdTestIni.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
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

int customerCount(int port, const QString& databasePath)
{
    VdSqlDatabase database(QStringLiteral("localhost/%1").arg(port), databasePath + QStringLiteral("\\Data\\Data1.fdb"),
                           QStringLiteral("SYSDBA"), VdSettings::defaultDatabasePassword(), QStringLiteral("WIN1252"));
    database.openWaiting();
    int count = -1;
    {
        VdSqlTransaction transaction(database);
        VdSqlStatement statement(database, transaction);
        statement.executeWaiting(QStringLiteral("select count(*) from customer"));
        if (statement.fetchRow())
            count = statement.value(0).asInt();
        transaction.commitWaiting();
    }
    database.closeWaiting();
    return count;
}

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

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
        QVERIFY(packMedia(QStringLiteral("payload"), {QStringLiteral("Program"), QStringLiteral("AppData"),
                                                      QStringLiteral("Database")}));
        int port = 0;
        {
            auto w = startWizard();
            QVERIFY(w);
            clickThroughDialogue(*w);
            QTRY_COMPARE(w->currentPage(), w->page(VdPageFinish));
            QVERIFY(!w->settings().hasError());
            port = w->settings().firebirdServicePort();
            QCOMPARE(customerCount(port, w->settings().databasePath()), 2);
        }
        const QString program = kProgramBase + QStringLiteral("\\Program");
        const QString appData = kAppDataBase + QStringLiteral("\\AppData");
        const QString database = kDatabaseBase + QStringLiteral("\\Database");

        // The customer's own settings, in the delivered file and a user's copy.
        const QString ini = appData + QStringLiteral("\\system.ini");
        const QString userIni = appData + QStringLiteral("\\UserData\\anna\\system.ini");
        QVERIFY(WinFileSystem::writeFileAtomic(ini, VdTestSystemRoot::fileBytes(ini).replace("Language=de", "Language=en")));
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(userIni)));
        QVERIFY(WinFileSystem::writeFileAtomic(userIni, "[General]\nLanguage=fr\n"));
        const QString guidBefore = VdTestIni::value(program + QStringLiteral("\\ValdorinOffice.ini"), QStringLiteral("General"),
                                            QStringLiteral("VersionGUID"));

        // The update medium, and the run as the pre-checks leave it.
        QVERIFY(packMedia(QStringLiteral("payload-update"), {QStringLiteral("Program"), QStringLiteral("AppData")}));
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
        QFile newBuild(built(QStringLiteral("payload-update/Program/Valdorin.Core.dll")));
        QVERIFY(newBuild.open(QIODevice::ReadOnly));
        QCOMPARE(VdTestSystemRoot::fileBytes(program + QStringLiteral("\\Valdorin.Core.dll")), newBuild.readAll());
        QVERIFY(WinFileSystem::isFile(program + QStringLiteral("\\DbUpdate\\0003-6.4.4.sql")));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("General"), QStringLiteral("Language")), QStringLiteral("en"));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("General"), QStringLiteral("CheckForUpdates")), QStringLiteral("1"));
        QCOMPARE(VdTestIni::value(ini, QStringLiteral("StartCenter"), QStringLiteral("StartTool4")),
                 QStringLiteral("ValdorinPlugInManager.exe,Plug-in Manager"));
        QCOMPARE(VdTestIni::value(userIni, QStringLiteral("General"), QStringLiteral("Language")), QStringLiteral("fr"));
        QCOMPARE(VdTestIni::value(userIni, QStringLiteral("General"), QStringLiteral("CheckForUpdates")), QStringLiteral("1"));
        // The installation's Firebird configuration is not part of an update.
        QVERIFY(VdTestSystemRoot::fileBytes(settings.firebirdPath() + QStringLiteral("\\firebird.conf"))
                    .contains("RemoteServicePort = " + QByteArray::number(port)));
        QCOMPARE(settings.firebirdServicePort(), port);

        // The suite's services wait for the database update; the server runs
        // again and serves the data.
        for (const QString& name : {log.findServerName(), log.mailAgentName(), log.mobileAgentName(), log.textControlServerName()})
            QVERIFY2(!WinServices::isRunning(name), qPrintable(name));
        QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdGuardian") + settings.firebirdInstanceName()));
        QCOMPARE(customerCount(port, database), 2);

        // One entry, rewritten, with the program size; a new version identifier.
        QCOMPARE(WinRegistry::subKeys(QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"))
                     .filter(QStringLiteral("Valdorin")),
                 QStringList{QStringLiteral("ValdorinOffice")});
        QCOMPARE(WinRegistry::value(kEntry, QStringLiteral("DisplayVersion"))->data.toString(), QStringLiteral("6.4"));
        QVERIFY(WinRegistry::value(kEntry, QStringLiteral("EstimatedSize"))->data.toUInt() > 0);
        QVERIFY(VdTestIni::value(program + QStringLiteral("\\ValdorinOffice.ini"), QStringLiteral("General"),
                         QStringLiteral("VersionGUID")) != guidBefore);
        QVERIFY(WinRegistry::value(QStringLiteral("HKLM\\Software\\Classes\\vdofile\\shell\\open\\command"), QString())
                    ->data.toString().contains(QStringLiteral("/%1:%2\\Data\\Files.fdb").arg(port).arg(database)));
    }
};

VD_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
