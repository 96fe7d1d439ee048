// The installation of version 6.3 as the fixture tool sets it up: the
// discovery offers it to an upgrade (and to nothing of this version), and the
// upgrade's pre-checks accept it: the estimate question first, and with the
// first check done the services, the users and the program files. With a
// page size of 8192, or a row the first check refuses, they refuse it and
// leave it as it was.

#include "VdApplication.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdLegacyDatabase.h"
#include "VdLegacyInstallation.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestPreChecks.h"
#include "VdTestNetwork.h"
#include "VdTestSystemRoot.h"
#include "VdUTF8ConversionCheck.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QMessageBox>
#include "WinFirebirdServer.h"
#include "WinRegistry.h"
#include <QtTest>

#include <memory>

namespace {

const QString kProduct = QStringLiteral("ValdorinOffice");

QStringList upgradeObjects(const VdLegacyInstallation& legacy, const QString& database)
{
    return VdLegacyDatabase::objects(legacy.server(), database).filter(QRegularExpression(QStringLiteral("^A0 ")));
}

} // namespace

class TestLegacyInstallation : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<VdLegacyInstallation> m_legacy;
    std::unique_ptr<VdSettings> m_settings;
    VdInstallLog m_log{QStringLiteral("6.4")};

    // The 6.3 installation with its server on a port of its own, and the
    // settings of an upgrade run that chose it.
    bool makeLegacy(VdLegacyInstallation::Options options = {})
    {
        options.port = VdTestNetwork::freePort();
        m_legacy = std::make_unique<VdLegacyInstallation>(options);
        if (!m_legacy->create())
            return false;
        m_settings = std::make_unique<VdSettings>(kProduct, QStringLiteral("6.4"), VdSetupUpgrade, true);
        if (m_settings->installations().size() == 1) {
            m_settings->setCurrentInstallation(m_settings->installations().first());
            m_settings->setProgramPath(m_settings->currentInstallation().installLocation);
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        WinStandardTools::registerAll();
        VdUTF8ConversionCheck::install();
    }

    void cleanupTestCase() { VdIConversionCheck::setFactory(nullptr); }

    void init()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        VdApplication::instance()->setOptions({});
        VdDialogService::instance().clear();
        m_root = std::make_unique<VdTestSystemRoot>();
    }

    void cleanup()
    {
        m_settings.reset();
        m_legacy.reset();
        m_root.reset();
    }

    void upgradeFindsIt()
    {
        QVERIFY2(makeLegacy(), qPrintable(m_legacy->lastError()));
        // Of this version's runs only the upgrade lists it ...
        for (const VdSetupType type : {VdSetupUpdate, VdSetupWorkstation, VdSetupWorkstationUpdate}) {
            VdSettings other(kProduct, QStringLiteral("6.4"), type, true);
            QVERIFY2(other.installations().isEmpty(), qPrintable(QString::number(type)));
        }
        QCOMPARE(m_settings->installations().size(), 1);
        const VdInstallationRecord record = m_settings->installations().first();
        QCOMPARE(record.displayName, kProduct);
        QCOMPARE(record.displayVersion, VdLegacyInstallation::version());
        QCOMPARE(record.installLocation, m_legacy->programFolder());
        QCOMPARE(record.databasePath, m_legacy->databaseFolder());
        QCOMPARE(record.firebirdPath, m_legacy->firebirdFolder());
        // ... and a first installation sees it as the one to upgrade.
        VdSettings first(kProduct, QStringLiteral("6.4"), VdSetupInstall, true);
        QCOMPARE(first.olderInstallationCount(), 1);
    }

    // The fixture stops only a server that runs from its own Firebird
    // folder: after an upgrade the instance of the same name runs from the
    // new installation's folder and is not the fixture's to stop.
    void tearDownStopsOnlyItsOwnServer()
    {
        QVERIFY2(makeLegacy(), qPrintable(m_legacy->lastError()));
        const QString server = WinFirebirdServer::serverServiceName(VdLegacyInstallation::instanceName());
        const QString guardian = WinFirebirdServer::guardianServiceName(VdLegacyInstallation::instanceName());
        QVERIFY(WinServices::isRunning(server));
        const QString services = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\");
        auto moveImages = [&](const QString& from, const QString& to) {
            for (const QString& name : {server, guardian}) {
                auto value = WinRegistry::value(services + name, QStringLiteral("ImagePath"));
                QVERIFY(value);
                value->data = value->data.toString().replace(from, to, Qt::CaseInsensitive);
                QVERIFY(WinRegistry::setValue(services + name, QStringLiteral("ImagePath"), *value));
            }
        };
        const QString other = QStringLiteral("C:\\Valdorin\\Program\\Firebird");
        moveImages(m_legacy->firebirdFolder(), other);
        m_legacy->tearDown();
        QVERIFY(WinServices::isRunning(server));

        moveImages(other, m_legacy->firebirdFolder());
        m_legacy->tearDown();
        QVERIFY(!WinServices::isRunning(server));
    }

    void preChecksAcceptIt()
    {
        QVERIFY2(makeLegacy(), qPrintable(m_legacy->lastError()));
        // The first check of both databases and the estimate; the databases
        // keep nothing of it, the services still run.
        VdTestPreChecks::Outcome o = VdTestPreChecks::run(m_settings.get(), &m_log);
        QCOMPARE(o.signal, QStringLiteral("question"));
        QVERIFY2(o.text.contains(QStringLiteral("database entries have to be converted")), qPrintable(o.text));
        // The fixture converts in seconds.
        QVERIFY2(o.text.contains(QStringLiteral("The estimated time is less than a minute.")), qPrintable(o.text));
        QCOMPARE(o.buttons, int(QMessageBox::Yes | QMessageBox::No));
        QVERIFY(upgradeObjects(*m_legacy, m_legacy->mainDatabase()).isEmpty());
        QVERIFY(upgradeObjects(*m_legacy, m_legacy->filesDatabase()).isEmpty());
        for (const QString& service : m_legacy->serviceNames())
            QVERIFY2(WinServices::isRunning(service), qPrintable(service));

        // Yes: the services, the users and the files.
        o = VdTestPreChecks::run(m_settings.get(), &m_log, true);
        QVERIFY2(o.signal == QStringLiteral("passed"), qPrintable(o.signal + QStringLiteral(": ") + o.text));
        for (const QString& service : m_legacy->serviceNames())
            QVERIFY2(!WinServices::isRunning(service), qPrintable(service));

        // What the upgrade goes on with, read from the installation's log.
        QCOMPARE(m_settings->programPath(), m_legacy->programFolder());
        QCOMPARE(m_settings->databasePath(), m_legacy->databaseFolder());
        QCOMPARE(m_settings->firebirdPath(), m_legacy->firebirdFolder());
        QCOMPARE(m_settings->firebirdInstanceName(), VdLegacyInstallation::instanceName());
        QCOMPARE(m_settings->findServerName(), m_legacy->serviceNames().at(0));
        QCOMPARE(m_settings->mailAgentName(), m_legacy->serviceNames().at(1));
        QVERIFY(m_legacy->serverProcessId() > 0);
    }

    void preChecksRefuse_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("refusedRow");
        QTest::addColumn<QString>("text");
        QTest::newRow("page size 8192") << 8192 << false << "2. The database must be backed up with the Valdorin Backup Manager";
        QTest::newRow("first check finds rows") << 16384 << true << "ValdorinOffice-Error.log";
    }

    // The refusals of the first check on the installation: one critical
    // message, the databases and services as they were.
    void preChecksRefuse()
    {
        QFETCH(int, pageSize);
        QFETCH(bool, refusedRow);
        QFETCH(QString, text);
        VdLegacyInstallation::Options options;
        options.pageSize = pageSize;
        options.refusedRow = refusedRow;
        QVERIFY2(makeLegacy(options), qPrintable(m_legacy->lastError()));
        const QStringList before = VdLegacyDatabase::objects(m_legacy->server(), m_legacy->mainDatabase());
        const VdTestPreChecks::Outcome o = VdTestPreChecks::run(m_settings.get(), &m_log);
        QCOMPARE(o.signal, QStringLiteral("critical"));
        QVERIFY(!o.aborted);
        QVERIFY2(o.text.contains(text), qPrintable(o.text));
        QCOMPARE(o.buttons, int(QMessageBox::Ok));
        QCOMPARE(VdLegacyDatabase::objects(m_legacy->server(), m_legacy->mainDatabase()), before);
        QVERIFY(upgradeObjects(*m_legacy, m_legacy->filesDatabase()).isEmpty());
        for (const QString& service : m_legacy->serviceNames())
            QVERIFY2(WinServices::isRunning(service), qPrintable(service));
    }
};

VD_TEST_MAIN(TestLegacyInstallation)
#include "tst_legacyinstallation.moc"
