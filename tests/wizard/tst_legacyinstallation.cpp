// The installation of version 6.3 as the fixture tool sets it up: the
// discovery offers it to an upgrade (and to nothing of this version), and the
// upgrade's pre-checks accept it: the estimate question first, and with the
// first check done the services, the users and the program files.

#include "VdApplication.h"
#include "VdCheckSelection.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdLegacyDatabase.h"
#include "VdLegacyInstallation.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestSystemRoot.h"
#include "VdUTF8ConversionCheck.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QMessageBox>
#include <QSignalSpy>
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
        VdLegacyInstallation::Options options;
        options.port = VdTestNetwork::freePort();
        m_legacy = std::make_unique<VdLegacyInstallation>(options);
        QVERIFY2(m_legacy->create(), qPrintable(m_legacy->lastError()));
    }

    void cleanup()
    {
        m_legacy.reset();
        m_root.reset();
    }

    void upgradeFindsIt()
    {
        // Of this version's runs only the upgrade lists it ...
        for (const VdSetupType type : {VdSetupUpdate, VdSetupWorkstation, VdSetupWorkstationUpdate}) {
            VdSettings other(kProduct, QStringLiteral("6.4"), type, true);
            QVERIFY2(other.installations().isEmpty(), qPrintable(QString::number(type)));
        }
        VdSettings settings(kProduct, QStringLiteral("6.4"), VdSetupUpgrade, true);
        QCOMPARE(settings.installations().size(), 1);
        const VdInstallationRecord record = settings.installations().first();
        QCOMPARE(record.displayName, kProduct);
        QCOMPARE(record.displayVersion, VdLegacyInstallation::version());
        QCOMPARE(record.installLocation, m_legacy->programFolder());
        QCOMPARE(record.databasePath, m_legacy->databaseFolder());
        QCOMPARE(record.firebirdPath, m_legacy->firebirdFolder());
        // ... and a first installation sees it as the one to upgrade.
        VdSettings first(kProduct, QStringLiteral("6.4"), VdSetupInstall, true);
        QCOMPARE(first.olderInstallationCount(), 1);
    }

    void preChecksAcceptIt()
    {
        VdSettings settings(kProduct, QStringLiteral("6.4"), VdSetupUpgrade, true);
        QCOMPARE(settings.installations().size(), 1);
        settings.setCurrentInstallation(settings.installations().first());
        settings.setProgramPath(settings.currentInstallation().installLocation);
        VdInstallLog log(QStringLiteral("6.4"));

        for (const bool firstCheckDone : {false, true}) {
            VdCheckSelection checker(&settings, &log);
            checker.setFirstCheckDone(firstCheckDone);
            QSignalSpy critical(&checker, &VdCheckSelection::emitCriticalError);
            QSignalSpy modified(&checker, &VdCheckSelection::modifiedInstallation);
            QSignalSpy disk(&checker, &VdCheckSelection::alternativeDiskForTempBackupRestore);
            QSignalSpy question(&checker, &VdCheckSelection::emitRetryQuestion);
            QSignalSpy passed(&checker, &VdCheckSelection::finished);
            checker.start();
            QVERIFY2(critical.isEmpty(), critical.isEmpty() ? "" : qPrintable(critical.at(0).at(0).toString()));
            QVERIFY2(modified.isEmpty(), modified.isEmpty() ? "" : qPrintable(modified.at(0).at(0).toString()));
            QVERIFY(disk.isEmpty());
            if (!firstCheckDone) {
                // The first check of both databases and the estimate; the
                // databases keep nothing of it, the services still run.
                QCOMPARE(question.count(), 1);
                QVERIFY2(question.at(0).at(0).toString().contains(QStringLiteral("database entries have to be converted")),
                         qPrintable(question.at(0).at(0).toString()));
                QCOMPARE(question.at(0).at(1).toInt(), int(QMessageBox::Yes | QMessageBox::No));
                QVERIFY(passed.isEmpty());
                QVERIFY(upgradeObjects(*m_legacy, m_legacy->mainDatabase()).isEmpty());
                QVERIFY(upgradeObjects(*m_legacy, m_legacy->filesDatabase()).isEmpty());
                for (const QString& service : m_legacy->serviceNames())
                    QVERIFY2(WinServices::isRunning(service), qPrintable(service));
            } else {
                QVERIFY2(question.isEmpty(), question.isEmpty() ? "" : qPrintable(question.at(0).at(0).toString()));
                QCOMPARE(passed.count(), 1);
                for (const QString& service : m_legacy->serviceNames())
                    QVERIFY2(!WinServices::isRunning(service), qPrintable(service));
            }
        }
        // What the upgrade goes on with, read from the installation's log.
        QCOMPARE(settings.programPath(), m_legacy->programFolder());
        QCOMPARE(settings.databasePath(), m_legacy->databaseFolder());
        QCOMPARE(settings.firebirdPath(), m_legacy->firebirdFolder());
        QCOMPARE(settings.firebirdInstanceName(), VdLegacyInstallation::instanceName());
        QCOMPARE(settings.findServerName(), m_legacy->serviceNames().at(0));
        QCOMPARE(settings.mailAgentName(), m_legacy->serviceNames().at(1));
        QVERIFY(m_legacy->serverProcessId() > 0);
    }
};

VD_TEST_MAIN(TestLegacyInstallation)
#include "tst_legacyinstallation.moc"
