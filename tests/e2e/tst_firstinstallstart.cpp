// The start of a first installation as a user clicks through it: welcome,
// licence accepted, setup type, then Cancel; the close question's No keeps
// the wizard, Yes ends on the finish page's cancelled panel, and its Close
// button closes the window without opening help or starting the program.

#include "VdDialogService.h"
#include "VdFinishPage.h"
#include "VdInstallTypePage.h"
#include "VdInstaller.h"
#include "VdLicensePage.h"
#include "VdProgramStart.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWelcomePage.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

namespace {
// A user's click: the page that just became current is laid out first, and a
// check box is hit on its indicator.
void click(QAbstractButton* button)
{
    QCoreApplication::sendPostedEvents();
    const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
}
}

class TestFirstInstallStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdTestMachine::installDotNet();
        QVERIFY(VdTestMachine::prepareMedia(QStringLiteral("C:\\Media"), QByteArrayLiteral("ValdorinOffice media")));
    }

    void cleanup()
    {
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    void clickThroughAndCancel()
    {
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.settings().validationState(), VdValidationValid);

        // Welcome, in German.
        QVERIFY(qobject_cast<VdWelcomePage*>(w.currentPage()));
        QCOMPARE(w.nextButton()->text(), QStringLiteral("&Weiter >"));
        QVERIFY(w.backButton()->isHidden());
        click(w.nextButton());

        // Licence: Next waits for the accept box.
        auto* license = qobject_cast<VdLicensePage*>(w.currentPage());
        QVERIFY(license);
        QVERIFY(!w.nextButton()->isEnabled());
        QVERIFY(w.backButton()->isVisible());
        click(license->acceptBox());
        QVERIFY(w.nextButton()->isEnabled());
        click(w.nextButton());

        // Setup type: an empty machine offers no upgrade; the user moves on by a choice.
        auto* setupType = qobject_cast<VdInstallTypePage*>(w.currentPage());
        QVERIFY(setupType);
        QVERIFY(!w.nextButton()->isEnabled());
        QVERIFY(!setupType->upgradeButton()->isEnabled());
        QCOMPARE(w.historyIds(), (QList<int>{1, 2, 4}));

        // Cancel, then No: nothing changes.
        VdDialogService::instance().pushAnswer(QMessageBox::No);
        click(w.cancelButton());
        QCOMPARE(w.currentPage(), static_cast<VdBasePage*>(setupType));
        QVERIFY(w.isVisible());

        // Cancel, then Yes: the cancelled panel of the finish page.
        VdDialogService::instance().pushAnswer(QMessageBox::Yes);
        click(w.cancelButton());
        auto* finish = qobject_cast<VdFinishPage*>(w.currentPage());
        QVERIFY(finish);
        QCOMPARE(finish->panels()->currentIndex(), int(VdFinishPage::CancelledPanel));
        QVERIFY(finish->panels()->currentWidget()->isVisible());
        QVERIFY(w.isVisible());

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 2);
        for (const auto& question : shown) {
            QCOMPARE(question.kind, VdDialogService::Kind::Question);
            QCOMPARE(question.title, QStringLiteral("ValdorinOffice Setup"));
        }
        QVERIFY(shown[0].answered && shown[1].answered);

        // The finish page: only Close is left, labelled Finish.
        QCOMPARE(w.nextButton()->text(), QStringLiteral("&Fertigstellen"));
        QVERIFY(w.nextButton()->isEnabled());
        QVERIFY(!w.cancelButton()->isEnabled());
        QVERIFY(!w.backButton()->isEnabled() || w.backButton()->isHidden());
        QVERIFY(w.isNextConnectedToClose());
        QVERIFY(!w.settings().isShowHelp());
        QVERIFY(w.agendaLabel(VdPageFinish)->text().contains(VdInstaller::currentPrefix()));

        click(w.nextButton());
        QTRY_VERIFY(!w.isVisible());
        // No hint and no further question on the way out.
        QCOMPARE(VdDialogService::instance().shown().size(), 2);
    }
};

VD_TEST_MAIN(TestFirstInstallStart)
#include "tst_firstinstallstart.moc"
