// The wizard window: page sequences, Next/Back, skipped pages, the setup-type
// switch, abort, captions and the Close-menu flag.

#include "VdAgenda.h"
#include "VdBasePage.h"
#include "VdDialogService.h"
#include "VdInstaller.h"
#include "VdPageFactory.h"
#include "VdProgramStart.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdTestServices.h"
#include "WinServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

// A page whose answers the test decides, counting what the window asks.
class ScriptedPage : public VdBasePage
{
    Q_OBJECT
public:
    // In id(id) the outer name is the member and the inner one the parameter, so the page keeps
    // the number the factory was asked for.
    ScriptedPage(int id, bool line, VdSettings* s, VdWizardTexts* t, VdInstallLog* l, QWidget* parent)
        : VdBasePage(line, s, t, l, QString(), QString(), parent), id(id) {}

    int id;
    // Tests change these answers after the window is built and before the move that asks for them;
    // the defaults describe a page that is shown, accepts Next and leaves the buttons alone.
    bool required = true;
    bool valid = true;
    bool moveOnWhenEntered = false;
    bool nextOnEnter = true;
    QWidget* focusOnEnter = nullptr;
    // The counters start at 0 and grow with each call. resultPanel starts at -1, so a test can
    // tell a panel that was set from a setResultPanel call that never came.
    int entered = 0, validated = 0, aborted = 0, resultPanel = -1;

    bool isPageRequired(bool) override { return required; }
    // Counts before answering, so a refused validation shows up in the count as well.
    bool validatePage() override { ++validated; return valid; }
    void setResultPanel(int panel) override { resultPanel = panel; }
    // The base class runs first, so switching Next off here comes after whatever it does. The
    // request to move on comes last: if the window handled it at once, the count and the focus
    // would already be settled.
    void enterPage() override
    {
        ++entered;
        VdBasePage::enterPage();
        if (!nextOnEnter)
            Q_EMIT changeNextButton(false);
        if (focusOnEnter)
            focusOnEnter->setFocus();
        if (moveOnWhenEntered)
            Q_EMIT triggerNextPage();
    }
    void retranslate() override { retranslateHeader(); }
    void abortPage() override { ++aborted; }

Q_SIGNALS:
    // The page never emits this itself; setupTypeSwitchRebuildsStackAndAgenda emits it from
    // outside, as if the user had chosen another type on page 4.
    void switchSetupType(VdSetupType type);
};

// Runs the real VdInstaller window over ScriptedPage objects, so what is tested is the window's
// own logic and not the content of the pages. Most tests use type 1, whose sequence 1, 22, 23, 13
// is short enough to follow by hand. The window is a local of the test function and m_root is
// renewed for each test, so no test depends on the one before it.
class TestNavigation : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

    // The cast works because the override set in init() makes the factory return ScriptedPage
    // objects. It gives null for any other page, and the callers use the result unchecked, so the
    // id has to belong to the sequence of the window's setup type.
    static ScriptedPage* scripted(VdInstaller& w, int id) { return qobject_cast<ScriptedPage*>(w.page(id)); }

    // Returns null when the window's init() fails, which is why the callers check the pointer
    // before using it. The window is not shown here; tests that need focus, visibility or closing
    // call show() themselves.
    std::unique_ptr<VdInstaller> makeWindow(int type)
    {
        int t = type;
        auto w = std::make_unique<VdInstaller>(&t);
        if (!w->init())
            return nullptr;
        // Captions, titles and steps are compared with English literals further down, so the
        // language must not depend on what the window starts with.
        w->agenda()->setLanguageIndex(1);   // English texts
        return w;
    }

private Q_SLOTS:
    // Everything a window needs has to stand before makeWindow() runs. The test root comes first,
    // because the steps after it set up the machine and the media. A QVERIFY that fails here keeps
    // the test function from running at all.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdTestMachine::installDotNet();
        QVERIFY(VdTestMachine::prepareMedia(QStringLiteral("C:\\Media")));
        // The override stays in force for the whole test, so pages built later, by a switch of the
        // setup type, are scripted too. The page is handed to the parent p, which deletes it under
        // Qt's ownership rule. Whether it has a header line is still decided by the factory's own
        // rule.
        VdPageFactory::setOverride([](int id, VdSettings* s, VdWizardTexts* t, VdInstallLog* l, QWidget* p) {
            return new ScriptedPage(id, VdPageFactory::hasHeaderLine(id), s, t, l, p);
        });
    }

    // The override and the program folder are static settings that outlive the window, so they
    // have to be taken back here or they would reach the next test. The window went with the test
    // function's locals, so the root is removed after it.
    void cleanup()
    {
        VdPageFactory::setOverride({});
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    // The numbers in a sequence are page ids, not positions: in the uninstallation row, id 22
    // stands at index 1. The first installation has just four pages, because the rest follows from
    // the choice on page 4.
    void startSequenceAndTitle_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("sequence");
        QTest::addColumn<QString>("title");
        QTest::newRow("first installation") << 0 << QList<int>{1, 2, 4, 13} << "ValdorinOffice Setup";
        QTest::newRow("uninstallation") << 1 << QList<int>{1, 22, 23, 13} << "ValdorinOffice Uninstaller";
        QTest::newRow("update") << 2 << QList<int>{1, 2, 40, 41, 42, 44, 43, 13} << "ValdorinOffice Updater";
        QTest::newRow("workstation") << 4 << QList<int>{1, 2, 30, 31, 33, 13} << "ValdorinOffice Setup";
        QTest::newRow("workstation uninstall") << 5 << QList<int>{1, 30, 23, 13} << "ValdorinOffice Uninstaller";
    }

    void startSequenceAndTitle()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, sequence);
        QFETCH(QString, title);
        auto w = makeWindow(type);
        QVERIFY(w);
        QCOMPARE(w->sequenceIds(), sequence);
        QCOMPARE(w->pageStack()->count(), sequence.size());
        QCOMPARE(w->pageStack()->currentIndex(), 0);
        QCOMPARE(w->windowTitle(), title);
        // isHidden() and not isVisible(): the window has not been shown, so isVisible() would be
        // false for every child, whereas isHidden() tells whether the button itself was hidden.
        QVERIFY(w->backButton()->isHidden());
        QVERIFY(w->nextButton()->isEnabled());
        QCOMPARE(w->size(), QSize(700, 480));
        // The welcome page is current at start without being entered.
        QCOMPARE(scripted(*w, 1)->entered, 0);
        // The label of the current page is recognised by its prefix; the agenda has marked the
        // welcome page although it was not entered.
        QVERIFY(w->agendaLabel(1)->text().contains(VdInstaller::currentPrefix()));
    }

    // A type the window does not know must make init() return false after a message. The last
    // message is compared, so others shown before it would not matter.
    void undefinedSetupTypeFailsInit()
    {
        int t = 7;
        VdInstaller w(&t);
        QVERIFY(!w.init());
        const auto shown = VdDialogService::instance().shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().text, QStringLiteral("Undefined setup type!"));
    }

    // With page 22 not required, one Next goes from 1 to 23 and the history reads 1, 23. Back
    // follows the history and not the sequence, so it lands on 1. If the skipped page were
    // recorded, Back would stop on a page the user never saw.
    void skippedPageIsGreyedAndNotInHistory()
    {
        auto w = makeWindow(1);
        QVERIFY(w);
        scripted(*w, 22)->required = false;
        w->nextPage();
        QCOMPARE(w->currentPage(), w->page(23));
        QVERIFY(!w->agendaLabel(22)->isEnabled());
        QVERIFY(w->agendaLabel(23)->isEnabled());
        QCOMPARE(w->historyIds(), (QList<int>{1, 23}));
        QVERIFY(!w->backButton()->isHidden());

        w->backPage();
        QCOMPARE(w->currentPage(), w->page(1));
        // Back drops the page it leaves, so the history ends with the current page again.
        QCOMPARE(w->historyIds(), QList<int>{1});
        QVERIFY(w->backButton()->isHidden());
        QVERIFY(w->agendaLabel(1)->text().contains(VdInstaller::currentPrefix()));
        QVERIFY(!w->agendaLabel(23)->text().contains(VdInstaller::currentPrefix()));
    }

    // Page 22 is entered twice, once by Next from 1 and once by Back from 23. Page 23 is left
    // without being asked whether its input is valid, so a user can leave a half-filled page
    // backwards.
    void backReentersWithoutValidating()
    {
        auto w = makeWindow(1);
        QVERIFY(w);
        w->nextPage();            // 22
        w->nextPage();            // 23
        ScriptedPage* p23 = scripted(*w, 23);
        ScriptedPage* p22 = scripted(*w, 22);
        QCOMPARE(p22->entered, 1);
        w->backPage();
        QCOMPARE(w->currentPage(), w->page(22));
        QCOMPARE(p22->entered, 2);
        QCOMPARE(p23->validated, 0);
    }

    void invalidPageStays()
    {
        auto w = makeWindow(1);
        QVERIFY(w);
        scripted(*w, 1)->valid = false;
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        QCOMPARE(w->currentPage(), w->page(1));
        // The history is empty until the first move succeeds; page 1 is recorded together with
        // that move, not when the window starts.
        QVERIFY(w->historyIds().isEmpty());
    }

    void nextOnLastPageDoesNothing()
    {
        auto w = makeWindow(1);
        QVERIFY(w);
        // Three moves lead from 1 over 22 and 23 to 13, the end of this sequence.
        for (int i = 0; i < 3; ++i)
            w->nextPage();
        QCOMPARE(w->currentPage(), w->page(13));
        // The count is taken here so that the comparison covers just the extra Next, which must
        // not even validate the last page.
        const int validatedBefore = scripted(*w, 13)->validated;
        w->nextPage();
        QCOMPARE(w->currentPage(), w->page(13));
        QCOMPARE(scripted(*w, 13)->validated, validatedBefore);
        QCOMPARE(w->historyIds(), (QList<int>{1, 22, 23, 13}));
    }

    // Page 22 asks for the next page from within its own enterPage(), while the window is still
    // busy with the first move. It must be in the history by then; recorded too late, it would
    // come after 23 and Back would go wrong.
    void pageMovingOnFromEnterKeepsHistoryInOrder()
    {
        auto w = makeWindow(1);
        QVERIFY(w);
        scripted(*w, 22)->moveOnWhenEntered = true;
        w->nextPage();
        // The second move may arrive through the event loop, so this waits for it instead of
        // comparing at once.
        QTRY_COMPARE(w->currentPage(), w->page(23));
        QCOMPARE(w->historyIds(), (QList<int>{1, 22, 23}));
        // Back enters page 22 again and it still asks to move on. The history is compared before
        // the event loop runs; a move made inside backPage() would already give 1, 22, 23.
        w->backPage();
        QCOMPARE(w->historyIds(), (QList<int>{1, 22}));
    }

    void setupTypeSwitchRebuildsStackAndAgenda()
    {
        auto w = makeWindow(0);
        QVERIFY(w);
        w->nextPage();
        w->nextPage();
        QCOMPARE(w->currentPage(), w->page(4));
        ScriptedPage* typePage = scripted(*w, 4);

        // The rebuild has to be complete when the signal returns, since the checks follow without
        // running the event loop.
        Q_EMIT typePage->switchSetupType(VdSetupUpgrade);
        QCOMPARE(w->settings().setupType(), VdSetupUpgrade);
        const QList<int> upgrade{1, 2, 4, 40, 41, 50, 43, 44, 13};
        QCOMPARE(w->sequenceIds(), upgrade);
        QCOMPARE(w->pageStack()->count(), upgrade.size());
        // Stack order must equal the sequence, index by index: with nine ids, index 3 has to hold
        // page 40 and index 8 page 13.
        for (int i = 0; i < upgrade.size(); ++i)
            QCOMPARE(w->pageStack()->widget(i), w->page(upgrade[i]));
        QCOMPARE(w->agenda()->stepsLayout()->count(), upgrade.size() + 1);   // labels + closing spacer
        // The pages visited so far belong to both sequences, so the switch leaves the history and
        // with it the way back untouched.
        QCOMPARE(w->historyIds(), (QList<int>{1, 2, 4}));

        Q_EMIT typePage->switchSetupType(VdSetupInstall);
        const QList<int> complete{1, 2, 4, 7, 8, 9, 10, 11, 13};
        QCOMPARE(w->sequenceIds(), complete);
        QCOMPARE(w->pageStack()->count(), complete.size());
        // indexOf() gives -1 for a widget that is not held: page 40 and its label belong to the
        // upgrade and must have left the stack and the agenda.
        QCOMPARE(w->pageStack()->indexOf(w->page(40)), -1);
        QCOMPARE(w->agenda()->stepsLayout()->indexOf(w->agendaLabel(40)), -1);
        // Labels added by the second switch must go in before the closing spacer, not after it.
        QVERIFY(w->agenda()->stepsLayout()->itemAt(w->agenda()->stepsLayout()->count() - 1)->spacerItem());
        // The first three pages are the same objects with their state.
        QCOMPARE(scripted(*w, 4), typePage);
        QCOMPARE(w->currentPage(), w->page(4));
        // A step that is not current carries the plain prefix, so the whole label text can be
        // compared.
        QCOMPARE(w->agendaLabel(7)->text(), VdInstaller::plainPrefix() + QStringLiteral("Directories"));
        QCOMPARE(w->page(7)->title(), QStringLiteral("Choose install location"));

        // Next must follow the new sequence from page 4, which now leads to 7 and no longer to 40.
        w->nextPage();
        QCOMPARE(w->currentPage(), w->page(7));
    }

    void abortShowsCancelledFinishPage()
    {
        auto w = makeWindow(1);
        QVERIFY(w);
        w->nextPage();
        w->nextPage();
        // At this point 1 and 22 have been visited and 23 is current. The abort goes straight to
        // 13, tells that page which result to show and enters it once.
        Q_EMIT w->settings().abortInstall();
        QCOMPARE(w->currentPage(), w->page(13));
        ScriptedPage* finish = scripted(*w, 13);
        QCOMPARE(finish->resultPanel, 1);
        QCOMPARE(finish->entered, 1);
        // The two pages already passed are told of the abort as well as the current one, so each
        // can undo or stop its own work.
        QCOMPARE(scripted(*w, 1)->aborted, 1);
        QCOMPARE(scripted(*w, 22)->aborted, 1);
        QCOMPARE(scripted(*w, 23)->aborted, 1);
        // The finish page is not added to the history when an abort leads to it, unlike when Next
        // reaches it.
        QCOMPARE(w->historyIds(), (QList<int>{1, 22, 23}));

        // A second critical error finds the run aborted: nothing happens again.
        Q_EMIT w->settings().abortInstall();
        QCOMPARE(finish->entered, 1);
        QCOMPARE(scripted(*w, 22)->aborted, 1);
    }

    // Whichever way an update or upgrade that did not finish ends, the
    // suite's services that the run stopped run again; a service that was
    // not running before stays stopped.
    void waysOutStartTheStoppedServicesAgain_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("way");
        // Two types times three ways give six rows, named for example "update critical error".
        for (const int type : {int(VdSetupUpdate), int(VdSetupUpgrade)}) {
            const QString run = type == VdSetupUpdate ? QStringLiteral("update ") : QStringLiteral("upgrade ");
            for (const char* way : {"critical error", "close confirmed", "checksum failed"})
                QTest::newRow(qPrintable(run + QLatin1String(way))) << type << QString::fromLatin1(way);
        }
    }

    void waysOutStartTheStoppedServicesAgain()
    {
        QFETCH(int, type);
        QFETCH(QString, way);
        auto w = makeWindow(type);
        QVERIFY(w);
        QVERIFY(installSuiteServices(w->settings(), QStringLiteral("C:\\Suite\\Program")));
        const QStringList names{w->settings().findServerName(), w->settings().mailAgentName(),
                                w->settings().mobileAgentName()};
        // Two of the three services are started. The third is installed but stays stopped, so the
        // test can tell starting again what ran from starting everything.
        QCOMPARE(WinServices::start(names[0]), 0);
        QCOMPARE(WinServices::start(names[1]), 0);
        w->show();
        w->nextPage();
        // What the pre-checks do: stop the suite's services.
        for (const QString& name : names) {
            // A service is noted only when the stop succeeded. The third was not running and must
            // not get into the list, or the way out would start a service the user had left
            // stopped.
            if (VdStopService(name) == VdServiceOk)
                w->settings().noteStoppedService(name);
        }
        QCOMPARE(w->settings().stoppedServices(), names.mid(0, 2));

        if (way == QLatin1String("critical error")) {
            Q_EMIT w->settings().abortInstall();
        } else if (way == QLatin1String("close confirmed")) {
            // The answer has to be queued before the click, because the question is asked while
            // the click is being handled.
            VdDialogService::instance().pushAnswer(QMessageBox::Yes);
            QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
        } else {
            w->hashErrorMessageAndAbort(QStringLiteral("The checksum of Setup.dat does not match."));
        }

        QCOMPARE(w->currentPage(), w->page(13));
        QVERIFY(WinServices::isRunning(names[0]));
        QVERIFY(WinServices::isRunning(names[1]));
        QVERIFY(!WinServices::isRunning(names[2]));
        // The list is empty once the services run again, so a later way out finds nothing left to
        // start.
        QVERIFY(w->settings().stoppedServices().isEmpty());
    }

    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("onFinishPage");
        QTest::newRow("no keeps the page") << int(QMessageBox::No) << false;
        QTest::newRow("yes aborts") << int(QMessageBox::Yes) << true;
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, onFinishPage);
        auto w = makeWindow(1);
        QVERIFY(w);
        w->show();
        w->nextPage();
        // Cleared after the move, so the size of 1 below counts the question and nothing shown
        // earlier.
        VdDialogService::instance().clear();
        VdDialogService::instance().pushAnswer(answer);
        QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("ValdorinOffice Setup"));
        QCOMPARE(shown[0].text, QStringLiteral("Are you sure you want to abort the ValdorinOffice Setup?"));
        // Yes does not close the window either: it leads to the finish page, where the user sees
        // the result.
        QVERIFY(w->isVisible());
        // One comparison serves both rows: after No the page must not be 13, after Yes it must be.
        QCOMPARE(w->currentPage() == w->page(13), onFinishPage);
        QVERIFY(!w->settings().isShowHelp());
    }

    void closeMenuFlagIgnoresUsersClose()
    {
        auto w = makeWindow(1);
        QVERIFY(w);
        w->show();
        for (int i = 0; i < 3; ++i)
            w->nextPage();
        // Despite its name, true switches the close menu off, as the next check shows, and false
        // switches it on again.
        Q_EMIT w->settings().setCloseMenuEnabled(true);
        QVERIFY(w->isCloseMenuDisabled());
        w->close();                          // as the title bar's button would
        QVERIFY(w->isVisible());
        Q_EMIT w->settings().setCloseMenuEnabled(false);
        // From here on Next closes the window instead of asking for a next page.
        Q_EMIT w->settings().setConnectButtonToClose();
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        // Neither the ignored close nor the one through Next asked the abort question.
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    // Enter presses what it presses in a Windows wizard: a focused button,
    // else Next under whatever caption (also "Finish", which closes the
    // window), else the page's default button while Next is disabled.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("pageAfter");
        QTest::addColumn<int>("choiceClicks");
        QTest::newRow("Next, focus in a read-only text") << "text" << 23 << 0;
        QTest::newRow("Next as Install") << "install" << 23 << 0;
        QTest::newRow("Next as Finish closes") << "finish" << 13 << 0;
        QTest::newRow("Next disabled: the page's default choice") << "choice" << 22 << 1;
        QTest::newRow("Next disabled, no default choice") << "nothing" << 22 << 0;
        QTest::newRow("focused Back") << "back" << 1 << 0;
    }

    void enterPressesTheDefaultButton()
    {
        QFETCH(QString, situation);
        QFETCH(int, pageAfter);
        QFETCH(int, choiceClicks);
        auto w = makeWindow(1);
        QVERIFY(w);
        w->show();
        // Keyboard focus exists only in the active window; without this wait focusWidget() could
        // be null and the key would go elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->nextPage();
        ScriptedPage* page = scripted(*w, 22);
        // The controls are added after page 22 was entered, so entering it cannot have given them
        // the focus.
        auto* text = new QTextEdit(page);
        text->setReadOnly(true);
        text->setPlainText(QStringLiteral("licence"));
        auto* choice = new QPushButton(QStringLiteral("choice"), page);
        page->layout()->addWidget(text);
        page->layout()->addWidget(choice);
        // A child added to a parent that is already visible is not visible at once, and a hidden
        // widget cannot take the focus.
        text->show();
        choice->show();
        int clicks = 0;
        connect(choice, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        // The starting point of all rows: the focus is in a read-only text, which has no use for
        // Enter itself. Only "back" moves it to a button directly.
        text->setFocus();
        if (situation == QLatin1String("install")) {
            Q_EMIT w->settings().renameNextButton(NextButtonInstall);
        } else if (situation == QLatin1String("finish")) {
            // Two more moves, over 23 to 13, since Finish belongs to the last page.
            w->nextPage();
            w->nextPage();
            Q_EMIT w->settings().renameNextButton(NextButtonFinish);
            Q_EMIT w->settings().setConnectButtonToClose();
        } else if (situation == QLatin1String("choice") || situation == QLatin1String("nothing")) {
            // "choice" and "nothing" differ only in the default flag. With it, Enter clicks the
            // button once; without it, Enter does nothing. Both stay on page 22.
            Q_EMIT w->settings().changeNextEnable(false);
            choice->setDefault(situation == QLatin1String("choice"));
        } else if (situation == QLatin1String("back")) {
            w->backButton()->setFocus();
        }
        QWidget* focused = QApplication::focusWidget();
        // The key goes to the focused control as real input would, and to the window when nothing
        // has the focus.
        QTest::keyClick(focused ? focused : w.get(), Qt::Key_Return);
        if (situation == QLatin1String("finish")) {
            QVERIFY(!w->isVisible());
            return;
        }
        QCOMPARE(w->currentPage(), w->page(pageAfter));
        QCOMPARE(clicks, choiceClicks);
    }

    // The page that comes up has Enter's button in focus (its default choice
    // while Next is disabled, else Next), not the control that happens to
    // follow the one of the page before; a control the page focuses itself
    // keeps the focus.
    void enteredPageFocusesEntersButton_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("Next") << "next";
        QTest::newRow("the page's default choice") << "choice";
        QTest::newRow("the page's own choice of control") << "own";
    }

    void enteredPageFocusesEntersButton()
    {
        QFETCH(QString, situation);
        auto w = makeWindow(1);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* field = new QLineEdit(w->page(1));
        w->page(1)->layout()->addWidget(field);
        field->show();
        field->setFocus();
        ScriptedPage* page = scripted(*w, 22);
        // This button is expected in none of the rows; it stands for the control that would get
        // the focus by chance.
        auto* other = new QPushButton(QStringLiteral("other"), page);
        auto* choice = new QPushButton(QStringLiteral("choice"), page);
        auto* own = new QLineEdit(page);
        // The casts give the list one element type, which the loop needs to deduce it.
        for (QWidget* widget : {static_cast<QWidget*>(other), static_cast<QWidget*>(choice), static_cast<QWidget*>(own)})
            page->layout()->addWidget(widget);
        // The settings must be made before Enter is pressed, because enterPage() reads them during
        // the move.
        if (situation == QLatin1String("choice")) {
            page->nextOnEnter = false;
            choice->setDefault(true);
        }
        if (situation == QLatin1String("own"))
            page->focusOnEnter = own;
        // Enter in the field of page 1 presses Next, so the move starts from a control that
        // disappears together with its page.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(w->currentPage(), w->page(22));
        QWidget* expected = situation == QLatin1String("next") ? static_cast<QWidget*>(w->nextButton())
                            : situation == QLatin1String("choice") ? static_cast<QWidget*>(choice)
                                                                   : static_cast<QWidget*>(own);
        QCOMPARE(QApplication::focusWidget(), expected);
    }

    // The ampersand marks the shortcut letter and is part of the text compared: "Back&up" answers
    // to Alt+U.
    void nextCaptions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::newRow("next") << 0 << "&Next >";
        QTest::newRow("install") << 1 << "&Install";
        QTest::newRow("finish") << 2 << "&Finish";
        QTest::newRow("save") << 3 << "&Save";
        QTest::newRow("update") << 4 << "&Update";
        QTest::newRow("backup") << 5 << "Back&up";
        QTest::newRow("restore") << 6 << "&Restore";
        QTest::newRow("convert") << 7 << "Con&vert";
        QTest::newRow("unknown") << 8 << "";
    }

    void nextCaptions()
    {
        QFETCH(int, type);
        QFETCH(QString, caption);
        auto w = makeWindow(1);
        QVERIFY(w);
        // The test data holds plain numbers, so the value is cast here; that also allows 8, which
        // has no caption of its own.
        Q_EMIT w->settings().renameNextButton(static_cast<NextButtonTyp>(type));
        QCOMPARE(w->nextButton()->text(), caption);
        w->retranslate();   // the caption type survives a retranslation
        QCOMPARE(w->nextButton()->text(), caption);
    }

    void pageTextsPerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subTitle");
        QTest::newRow("licence") << 0 << 2 << "Licence" << "Licence agreement"
                                 << "Please read the licence terms before installing ValdorinOffice.";
        QTest::newRow("setup type") << 0 << 4 << "Setup type" << "Setup type"
                                    << "Choose the setup type that is the best for your needs.";
        QTest::newRow("uninstall type") << 1 << 22 << "Type" << "Type"
                                        << "Choose the remove type that best suits your needs";
        QTest::newRow("uninstall") << 1 << 23 << "Uninstall" << "Uninstall"
                                   << "Please wait while ValdorinOffice is being removed.";
        // The same page 23 as in the row above, but type 5 names the workstation in the subtitle:
        // the texts depend on type and id together.
        QTest::newRow("workstation uninstall") << 5 << 23 << "Uninstall" << "Uninstall"
                                               << "Please wait while ValdorinOffice workstation is being removed.";
        QTest::newRow("update choice") << 2 << 40 << "Choice" << "Choice"
                                       << "Choose the ValdorinOffice installation you want to update.";
        QTest::newRow("restore") << 2 << 43 << "Database restore" << "Database restore"
                                 << "An error was detected, please start the restoring of your databases.";
        QTest::newRow("workstation share") << 4 << 31 << "Server share" << "Server share"
                                           << "Please enter the ValdorinOffice share.";
        QTest::newRow("finish") << 4 << 13 << "Finish" << "" << "";
    }

    void pageTextsPerType()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QString, step);
        QFETCH(QString, title);
        QFETCH(QString, subTitle);
        auto w = makeWindow(type);
        QVERIFY(w);
        // The label text contains markup around the step name. Taking out both prefixes and the
        // closing tag leaves the bare name, whether or not the page is the current one.
        QCOMPARE(w->agendaLabel(id)->text().remove(VdInstaller::currentPrefix()).remove(QStringLiteral("</b>"))
                     .remove(VdInstaller::plainPrefix()),
                 step);
        QCOMPARE(w->page(id)->title(), title);
        QCOMPARE(w->page(id)->subTitle(), subTitle);
        // The texts are addressed by position, so one inserted before these would shift them and
        // fail here. The %1 must still be in place, to be filled in when the message is shown.
        QCOMPARE(w->texts()[0], QStringLiteral("Website from Valdorin GmbH & Co. KG"));
        QCOMPARE(w->texts()[18], QStringLiteral("Invalid crc.\nsection name: %1\nPlease request a new version."));
    }
};

// The classes with Q_OBJECT are declared in a .cpp, so the generated moc code has to be included
// after them; without it their signals and meta-objects would be missing at link time.
VD_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
