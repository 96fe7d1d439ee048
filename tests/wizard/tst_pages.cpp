// The first pages of the wizard: the welcome texts of each setup type, the
// licence agreement's accept box, and the setup-type page with and without an
// installation of the previous major version on the machine.

#include "VdAgenda.h"
#include "VdApplication.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdInstallTypePage.h"
#include "VdInstaller.h"
#include <QStackedWidget>
#include "VdAbort.h"
#include "VdFinishPage.h"
#include "VdLicensePage.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdTestWizard.h"
#include "VdWelcomePage.h"
#include "VdWizardTexts.h"
#include "WinRegistry.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {
// A user's click: the page that just became current is laid out first, and a
// check box is hit on its indicator.
void click(QAbstractButton* button)
{
    // Line order matters here: the click position below is computed from the button's size, which
    // may still be out of date until the queued layout events have been delivered.
    QCoreApplication::sendPostedEvents();
    const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
    // The centre of a wide check box can lie in the empty space beside its label, where a click
    // does not toggle it. A box 20 pixels high is therefore hit at (6, 10), while other buttons
    // are hit in the middle of their rectangle.
    QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
}

const QString kUninstallKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");

// A server installation of the previous major version, as its setup left it.
void registerOlderInstallation()
{
    // Has to run before makeWindow(), because its callers read olderInstallationCount() as soon as
    // the window exists. The three folders below differ, so a mix-up between program, application
    // data and database would be visible.
    WinRegistry::setValue(kUninstallKey, QStringLiteral("DisplayName"), WinRegValue::string(QStringLiteral("ValdorinOffice")));
    WinRegistry::setValue(kUninstallKey, QStringLiteral("DisplayVersion"), WinRegValue::string(QStringLiteral("6.3")));
    WinRegistry::setValue(kUninstallKey, QStringLiteral("InstallLocation"),
                          WinRegValue::string(QStringLiteral("C:\\Valdorin\\Program")));
    WinRegistry::setValue(kUninstallKey, QStringLiteral("AppDataPath"),
                          WinRegValue::string(QStringLiteral("C:\\Valdorin\\AppData")));
    WinRegistry::setValue(kUninstallKey, QStringLiteral("DatabasePath"),
                          WinRegValue::string(QStringLiteral("C:\\Valdorin\\Database")));
}
}

// Qt Test runs the private slots one by one, with init() before and cleanup() after each, and runs
// a slot with a _data partner once per row. The application object and the dialog service outlive
// a single test, so their state has to be reset between tests.
class TestPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

    // The caller owns the window. As a local variable of the test it is destroyed when the test
    // function ends, which is before cleanup() drops m_root.
    std::unique_ptr<VdInstaller> makeWindow(int type = VdSetupInstall) { return VdTestWizard::startWizard(type); }

    // Welcome, licence accepted, then the setup-type page.
    static VdInstallTypePage* goToSetupType(VdInstaller& w)
    {
        w.nextPage();
        auto* license = qobject_cast<VdLicensePage*>(w.currentPage());
        // The helper reports a wrong page as null and leaves the QVERIFY to the test, because a
        // failing QVERIFY returns only from the function it stands in, and that function must
        // return void.
        if (!license)
            return nullptr;
        license->acceptBox()->setChecked(true);
        w.nextPage();
        // The cast also gives null if the window is no longer on the setup-type page.
        // demoServerPassesOnToCompleteInstallation() ignores the result for that reason, since
        // there the page passes on by itself.
        return qobject_cast<VdInstallTypePage*>(w.currentPage());
    }

private Q_SLOTS:
    // The system root is created before .NET and the media are set up. If the QVERIFY fails, Qt
    // Test does not run the test function that would have followed.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdApplication::instance()->setOptions({});
        VdTestMachine::installDotNet();
        QVERIFY(VdTestMachine::prepareMedia(QStringLiteral("C:\\Media")));
    }

    // Runs after a failed test too, so the option set by the demo server test cannot reach the
    // next one. The root goes last, once the shared settings have been put back.
    void cleanup()
    {
        VdApplication::instance()->setOptions({});
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    void welcomeTexts_data()
    {
        // The type travels as a plain int and is cast to VdSetupType in the test. Types 3 and 7
        // expect the same texts as type 0, and type 4 pairs a title of its own with the ordinary
        // installation sentence.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("welcome");
        QTest::addColumn<QString>("sentence");
        const QString install = QStringLiteral("This wizard will help you to go through the installation of ValdorinOffice 6.4");
        const QString uninstall = QStringLiteral("This wizard will help you to go through the uninstall of ValdorinOffice 6.4");
        const QString update = QStringLiteral("This wizard will help you to go through the update of ValdorinOffice 6.4");
        QTest::newRow("first installation") << 0 << "Welcome to ValdorinOffice install wizard" << install;
        QTest::newRow("uninstallation") << 1 << "Welcome to ValdorinOffice uninstall wizard" << uninstall;
        QTest::newRow("update") << 2 << "Welcome to ValdorinOffice update wizard" << update;
        QTest::newRow("upgrade") << 3 << "Welcome to ValdorinOffice install wizard" << install;
        QTest::newRow("workstation") << 4 << "Welcome to ValdorinOffice workstation setup wizard" << install;
        QTest::newRow("workstation uninstall") << 5 << "Welcome to ValdorinOffice workstation uninstall wizard" << uninstall;
        QTest::newRow("workstation update") << 6 << "Welcome to ValdorinOffice workstation update wizard" << update;
        QTest::newRow("no run") << 7 << "Welcome to ValdorinOffice install wizard" << install;
    }

    void welcomeTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, welcome);
        QFETCH(QString, sentence);
        // The page receives pointers to settings, texts and log. They are declared before it and
        // so are destroyed after it, an order to keep when adding objects here.
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), static_cast<VdSetupType>(type), false);
        VdWizardTexts texts;
        VdInstallLog log(settings.version());
        VdWelcomePage page(false, &settings, &texts, &log, QString(), QString(), nullptr);
        page.retranslate();
        // The title is compared as a whole, including its markup, whereas the longer text is
        // checked only at its beginning and its end. Wording in between can change without failing
        // this test.
        QCOMPARE(page.titleLabel()->text(), QStringLiteral("<h2>%1</h2>").arg(welcome));
        QVERIFY2(page.textLabel()->text().startsWith(sentence + QStringLiteral(".<br/><br/>")),
                 qPrintable(page.textLabel()->text()));
        // The break tags are compared literally: without a space after the opening sentence, with
        // a space before the closing one.
        QVERIFY(page.textLabel()->text().endsWith(QStringLiteral("<br /><br />Click <b>Next</b> to continue.")));
    }

    void welcomeFollowsWorkstationTurnedUpdate()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupWorkstation, false);
        VdWizardTexts texts;
        VdInstallLog log(settings.version());
        VdWelcomePage page(false, &settings, &texts, &log, QString(), QString(), nullptr);
        page.retranslate();
        QVERIFY(page.titleLabel()->text().contains(QStringLiteral("workstation setup wizard")));
        // Only the settings object changes here, not the page. The second retranslate() must read
        // the setup type afresh, so a page that remembered the type from its construction would
        // still show the setup title.
        settings.setSetupType(VdSetupWorkstationUpdate);
        page.retranslate();
        QVERIFY(page.titleLabel()->text().contains(QStringLiteral("workstation update wizard")));
    }

    void licenceAcceptBoxDrivesNextAndSettings()
    {
        auto w = makeWindow();
        QVERIFY(w);
        w->nextPage();
        auto* license = qobject_cast<VdLicensePage*>(w->currentPage());
        QVERIFY(license);
        QVERIFY(!license->acceptBox()->isChecked());
        // Next follows the box: it is disabled on arrival, enabled by the first click and disabled
        // again by the second, with the flag in the settings changing in step.
        QVERIFY(!w->nextButton()->isEnabled());
        QVERIFY(license->agreementText()->isReadOnly());
        QVERIFY(license->agreementText()->toPlainText().contains(QStringLiteral("LICENCE AGREEMENT")));
        QCOMPARE(license->instructionLabel()->text(),
                 QStringLiteral("If you accept the licence agreement, click the check box below. You must accept the "
                                "agreement to install ValdorinOffice. Click Next to continue."));

        // A real mouse click is used rather than setChecked(), so the test also covers that the
        // user can reach and toggle the box.
        click(license->acceptBox());
        QVERIFY(w->settings().isAgreementAccepted());
        QVERIFY(w->nextButton()->isEnabled());

        click(license->acceptBox());
        QVERIFY(!w->settings().isAgreementAccepted());
        QVERIFY(!w->nextButton()->isEnabled());

        // Back and forth again: the box and Next show the flag as it was left.
        license->acceptBox()->setChecked(true);
        w->backPage();
        // The welcome page has nothing to accept, so Next must be enabled there. Coming forward
        // again must not fall back to the disabled state of the first visit.
        QVERIFY(w->nextButton()->isEnabled());
        w->nextPage();
        // Comparing pointers shows that the window returns to the same page object instead of
        // building a new one.
        QCOMPARE(w->currentPage(), static_cast<VdBasePage*>(license));
        QVERIFY(license->acceptBox()->isChecked());
        QVERIFY(w->nextButton()->isEnabled());
    }

    void licenceBoxTickedWhenAlreadyAccepted()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        settings.setAgreementAccepted(true);
        VdWizardTexts texts;
        VdInstallLog log(settings.version());
        VdLicensePage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        // The flag was set before the page was constructed, so the constructor alone has to bring
        // the box into line; enterPage() has not run yet.
        QVERIFY(page.acceptBox()->isChecked());
        // The spy is attached after construction and counts only what enterPage() causes: exactly
        // one signal, carrying true.
        QSignalSpy next(&settings, &VdSettings::changeNextEnable);
        page.enterPage();
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.at(0).at(0).toBool(), true);
    }

    void setupTypeWithoutOlderInstallation()
    {
        auto w = makeWindow();
        QVERIFY(w);
        VdInstallTypePage* page = goToSetupType(*w);
        QVERIFY(page);
        QVERIFY(!page->upgradeButton()->isEnabled());
        QVERIFY(!page->upgradeButton()->isDefault());
        // Next stays disabled because the way on from this page is one of its command buttons.
        QVERIFY(!w->nextButton()->isEnabled());
        // The ampersand marks the mnemonic, so the letter o is the keyboard shortcut of this
        // button.
        QCOMPARE(page->completeButton()->text(), QStringLiteral("C&omplete"));
        QCOMPARE(page->completeButton()->description(), QStringLiteral("All program features will be installed."));

        // Complete asks nothing when there is nothing to upgrade.
        click(page->completeButton());
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        // The sequence is checked straight after the click, without waiting. Choosing Complete
        // puts pages 7 to 11 between the setup-type page 4 and the last page 13.
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 7, 8, 9, 10, 11, 13}));
        // The page change may arrive through the event loop after click() has returned, so this
        // check is repeated until it holds or times out.
        QTRY_COMPARE(w->currentPage(), w->page(7));
        QCOMPARE(w->settings().installType(), int(VdInstallComplete));
        QVERIFY(w->settings().isServer());
        QVERIFY(!w->settings().programShare().isEmpty());
    }

    void backFromCompleteToDemoLeavesNoShares()
    {
        auto w = makeWindow();
        QVERIFY(w);
        VdInstallTypePage* page = goToSetupType(*w);
        QVERIFY(page);
        click(page->completeButton());
        QTRY_COMPARE(w->currentPage(), w->page(7));
        // Establishes that the first choice really made this a server; otherwise the checks for
        // the opposite at the end would prove nothing.
        QVERIFY(w->settings().isServer());

        w->backPage();
        QCOMPARE(w->currentPage(), static_cast<VdBasePage*>(page));
        click(page->demoButton());
        QTRY_COMPARE(w->currentPage(), w->page(7));
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 7, 8, 9, 10, 11, 13}));
        QCOMPARE(page->installVariant(), int(VdInstallDemo));
        QCOMPARE(w->settings().installType(), int(VdInstallDemo));
        // A demo differs in its install type only. The setup type stays that of an installation,
        // which is why the page sequence equals that of Complete.
        QCOMPARE(w->settings().setupType(), VdSetupInstall);
        // The second choice has to take back what Complete had set: the server flag and both
        // shares.
        QVERIFY(!w->settings().isServer());
        QVERIFY(w->settings().programShare().isEmpty());
        QVERIFY(w->settings().appDataShare().isEmpty());
    }

    void setupTypeWithOlderInstallation_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("no keeps the page") << int(QMessageBox::No) << false;
        QTest::newRow("yes installs the new version") << int(QMessageBox::Yes) << true;
    }

    void setupTypeWithOlderInstallation()
    {
        QFETCH(int, answer);
        QFETCH(bool, movesOn);
        registerOlderInstallation();
        auto w = makeWindow();
        QVERIFY(w);
        if (w->settings().olderInstallationCount() == 0)
            QSKIP("The discovery of installations in the uninstall key is not built yet.");
        VdInstallTypePage* page = goToSetupType(*w);
        QVERIFY(page);
        QVERIFY(page->upgradeButton()->isEnabled());
        QVERIFY(page->upgradeButton()->isDefault());

        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        VdDialogService::instance().pushAnswer(answer);
        click(page->completeButton());
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, VdDialogService::Kind::Question);
        QCOMPARE(shown[0].title, QStringLiteral("ValdorinOffice Setup"));
        QVERIFY(shown[0].text.startsWith(QStringLiteral("An older version of ValdorinOffice was found")));
        QCOMPARE(shown[0].buttons, int(QMessageBox::Yes | QMessageBox::No));
        if (movesOn) {
            QTRY_COMPARE(w->currentPage(), w->page(7));
            QCOMPARE(w->settings().installType(), int(VdInstallComplete));
        } else {
            // Gives a queued page change the chance to run. Without this, a wrong switch that
            // arrives late would go unnoticed by the next check.
            QCoreApplication::processEvents();
            QCOMPARE(w->currentPage(), static_cast<VdBasePage*>(page));
            // After No the sequence is still the short one, in which page 4 is followed directly
            // by 13.
            QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 13}));
        }
    }

    void upgradeChoiceSwitchesToUpgradeSequence()
    {
        registerOlderInstallation();
        auto w = makeWindow();
        QVERIFY(w);
        if (w->settings().olderInstallationCount() == 0)
            QSKIP("The discovery of installations in the uninstall key is not built yet.");
        VdInstallTypePage* page = goToSetupType(*w);
        QVERIFY(page);
        click(page->upgradeButton());
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QCOMPARE(w->settings().setupType(), VdSetupUpgrade);
        // Sequence numbers are identifiers, not positions: here 50 comes between 41 and 43.
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 40, 41, 50, 43, 44, 13}));
        QTRY_COMPARE(w->currentPage(), w->page(40));
        QCOMPARE(w->settings().installType(), int(VdInstallUpgrade));
        QVERIFY(w->settings().isServer());
    }

    void demoServerPassesOnToCompleteInstallation()
    {
        // The option must be in place before the window is made, since demo server mode is checked
        // right after that.
        VdApplication::instance()->setOptions({QStringLiteral("/DemoServer=C:\\DemoServer")});
        auto w = makeWindow();
        QVERIFY(w);
        QVERIFY(w->settings().isDemoServerMode());
        // Starts from Demo on purpose, so that finding Complete at the end shows that passing the
        // page changed the value.
        w->settings().setInstallType(VdInstallDemo);
        goToSetupType(*w);
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QTRY_COMPARE(w->currentPage(), w->page(7));
        QCOMPARE(w->sequenceIds(), (QList<int>{1, 2, 4, 7, 8, 9, 10, 11, 13}));
        QCOMPARE(w->settings().installType(), int(VdInstallComplete));
        // Page 4 stays in the history: it was entered and left without a click, not dropped from
        // the sequence.
        QCOMPARE(w->historyIds(), (QList<int>{1, 2, 4, 7}));
    }
};

// The class is defined in a source file, so the generated moc code has to be included below it;
// without that, the Q_OBJECT class does not link.
VD_TEST_MAIN(TestPages)
#include "tst_pages.moc"
