// The workstation installation choice: a workstation set up from a server's
// share is found again, its update is chosen and taken back, and a
// workstation uninstallation without any installation does not go on.

#include "VdDialogService.h"
#include "VdListView.h"
#include "VdTestMain.h"
#include "VdTestWorkstationRun.h"
#include "VdWorkstationChooseInstallation.h"
#include "VdWorkstationInstallPage.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

class TestWorkstationChoice : public QObject
{
    Q_OBJECT

private:
    VdTestWorkstationRun<VdWorkstationChooseInstallation> m_run;

    // A workstation installed from the server's share.
    void installWorkstation()
    {
        VdTestWorkstationRun<VdWorkstationInstallPage> setup;
        setup.makePage();
        setup.settings->setServerShare(VdTestServerShare::share());
        setup.settings->setFilesDatabaseFile(VdTestServerShare::filesDatabase());
        setup.page->enterPage();
        QCoreApplication::processEvents();
        setup.page.reset();
    }

private slots:
    void init()
    {
        QVERIFY(m_run.start());
    }

    void cleanup()
    {
        m_run.finish();
    }

    void skippedWithoutAWorkstationInstallation()
    {
        m_run.makePage();
        QVERIFY(!m_run.page->isPageRequired(false));
    }

    // Choosing the update turns the run into a workstation update of the
    // found installation; coming back and choosing a new installation makes
    // it a new setup again.
    void updateChosenAndTakenBack()
    {
        installWorkstation();
        m_run.makePage();
        QVERIFY(m_run.page->isPageRequired(false));
        QSignalSpy renamed(m_run.page.get(), &VdBasePage::triggerRenameNextButton);
        m_run.page->enterPage();

        QVERIFY(m_run.page->listView()->isHidden());
        m_run.page->updateButton()->setChecked(true);
        QVERIFY(!m_run.page->listView()->isHidden());
        QCOMPARE(renamed.last().first().value<NextButtonTyp>(), NextButtonUpdate);

        // What a choice made before left in the log is not this one's record.
        m_run.log->addFileLink(QStringLiteral("C:\\Users\\Public\\Desktop\\Other.lnk"));
        m_run.log->addRegistryEntry(QStringLiteral("HKEY_CLASSES_ROOT\\.other"));
        QVERIFY(m_run.page->validatePage());
        QVERIFY(!m_run.log->fileLinks().contains(QStringLiteral("C:\\Users\\Public\\Desktop\\Other.lnk")));
        for (const VdInstallLog::RegistryEntry& entry : m_run.log->registryEntries())
            QVERIFY(entry.path != QStringLiteral("HKEY_CLASSES_ROOT\\.other"));
        QCOMPARE(m_run.settings->setupType(), VdSetupWorkstationUpdate);
        QVERIFY(m_run.settings->isUseExistingInstallation());
        QCOMPARE(m_run.settings->serverShare(), VdTestServerShare::share());
        QCOMPARE(m_run.settings->programPath(), QStringLiteral("C:\\Program Files\\ValdorinOffice"));
        QCOMPARE(m_run.settings->instance(), 0);
        QCOMPARE(m_run.settings->appDataShare(), QStringLiteral("\\\\SERVER1\\ValdorinAppData"));
        QVERIFY(!m_run.log->fileLinks().isEmpty());

        m_run.page->newInstallationButton()->setChecked(true);
        QCOMPARE(renamed.last().first().value<NextButtonTyp>(), NextButtonNext);
        QVERIFY(m_run.page->validatePage());
        QCOMPARE(m_run.settings->setupType(), VdSetupWorkstation);
        QVERIFY(!m_run.settings->isUseExistingInstallation());
        QVERIFY(m_run.log->fileLinks().isEmpty());
        QCOMPARE(m_run.settings->instance(), 1);   // beside the existing one
    }

    void instanceOfDisplayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("instance");
        QTest::newRow("product alone") << "ValdorinOffice" << 0;
        QTest::newRow("instance 2") << "ValdorinOffice-2" << 2;
        QTest::newRow("dash without digits") << "ValdorinOffice-" << 0;
    }

    void instanceOfDisplayName()
    {
        QFETCH(QString, name);
        QFETCH(int, instance);
        QCOMPARE(VdWorkstationChooseInstallation::instanceOfDisplayName(name), instance);
    }

    void uninstallationWithoutInstallationDoesNotGoOn()
    {
        m_run.makePage(VdSetupWorkstationUninstall);
        QVERIFY(m_run.page->updateButton()->isHidden());
        m_run.page->enterPage();
        QVERIFY(!m_run.page->validatePage());
    }
};

VD_TEST_MAIN(TestWorkstationChoice)
#include "tst_workstationchoice.moc"
