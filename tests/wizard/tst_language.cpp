// The wizard's languages: it starts in German, and the language box switches
// the licence agreement, the pages' texts and the window's captions both ways.

#include "VdAgenda.h"
#include "VdBackup.h"
#include "VdDialogService.h"
#include "VdFinishPage.h"
#include "VdInstallTypePage.h"
#include "VdInstaller.h"
#include "VdLicensePage.h"
#include "VdProgramStart.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdTestWizard.h"
#include "VdWelcomePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QLayout>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>
#include <memory>

// Runs the wizard window with QtTest and compares what its widgets show in German, index 0 of the
// agenda's language box, and in English, index 1. The usual path is to build a VdInstaller from a
// setup type, call init() on it, set the language through the agenda, and then read labels,
// buttons and pages back from the window. init() sets up a new system root with .NET and the media
// before a test function or data row runs, and cleanup() takes the root down afterwards. The
// layout and accelerator tests share one table of runs and one start helper, so both cover the
// same setup types.
class TestLanguage : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

    // A snapshot by value: the German texts taken before a switch stay unchanged while the widgets
    // are retranslated, so they can be compared with later ones.
    struct Texts
    {
        QString windowTitle, next, back, cancel, licenceStep, licenceTitle, welcome, accept, agreementStart, complete;
    };

    // The page casts are not checked here, because QVERIFY returns without a value and so cannot
    // stand in a function that returns Texts. The caller must first make sure that the welcome,
    // licence and install-type pages exist.
    static Texts textsOf(VdInstaller& w)
    {
        auto* welcome = qobject_cast<VdWelcomePage*>(w.page(VdPageWelcome));
        auto* license = qobject_cast<VdLicensePage*>(w.page(VdPageLicense));
        auto* type = qobject_cast<VdInstallTypePage*>(w.page(VdPageInstallType));
        Texts t;
        t.windowTitle = w.windowTitle();
        t.next = w.nextButton()->text();
        t.back = w.backButton()->text();
        t.cancel = w.cancelButton()->text();
        t.licenceStep = w.agendaLabel(VdPageLicense)->text();
        t.licenceTitle = license->title();
        t.welcome = welcome->titleLabel()->text();
        t.accept = license->acceptBox()->text();
        // Only the first line of the agreement is kept: its heading is enough to tell which
        // language's text is loaded.
        t.agreementStart = license->agreementText()->toPlainText().section(QLatin1Char('\n'), 0, 0);
        t.complete = type->completeButton()->text();
        return t;
    }

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // The dialog service is a single instance for the whole process, so what one test leaves
        // in it would reach the next.
        VdDialogService::instance().clear();
        VdTestMachine::installDotNet();
        // A failed check in init() makes QtTest skip the test function, so no test runs without
        // its media.
        QVERIFY(VdTestMachine::prepareMedia(QStringLiteral("C:\\Media")));
    }

    void cleanup()
    {
        VdProgramStart::setProgramFolder(QString());
        // Released here and not by the next init(): the assignment there builds the new root
        // before it destroys the old one, and the two would overlap.
        m_root.reset();
    }

    void switchesBothWays()
    {
        // Declared before the window, which receives its address, so the variable outlives it.
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        w.show();
        // These checks protect textsOf(), which dereferences the same casts.
        QVERIFY(qobject_cast<VdWelcomePage*>(w.page(VdPageWelcome)));
        QVERIFY(qobject_cast<VdLicensePage*>(w.page(VdPageLicense)));
        QVERIFY(qobject_cast<VdInstallTypePage*>(w.page(VdPageInstallType)));
        QVERIFY(qobject_cast<VdFinishPage*>(w.page(VdPageFinish)));

        // The wizard starts in German.
        QCOMPARE(w.agenda()->languageIndex(), 0);
        QCOMPARE(w.settings().language(), QStringLiteral("de"));
        const Texts german = textsOf(w);
        QCOMPARE(german.next, QStringLiteral("&Weiter >"));
        QCOMPARE(german.back, QStringLiteral("< &Zurück"));
        QCOMPARE(german.cancel, QStringLiteral("&Abbrechen"));
        QCOMPARE(german.windowTitle, QStringLiteral("ValdorinOffice Setup"));
        // The welcome page is current at this point, so the licence step carries the plain prefix.
        // After nextPage() below, the same step is expected with the current prefix and a closing
        // bold tag; that difference comes from the page change, not from the language.
        QCOMPARE(german.licenceStep, VdInstaller::plainPrefix() + QStringLiteral("Lizenz"));
        QCOMPARE(german.licenceTitle, QStringLiteral("Lizenzvertrag"));
        QCOMPARE(german.welcome, QStringLiteral("<h2>Willkommen beim Installations-Assistenten von ValdorinOffice</h2>"));
        QCOMPARE(german.accept, QStringLiteral("Ich a&kzeptiere die Bedingungen des Lizenzvertrags"));
        QCOMPARE(german.agreementStart, QStringLiteral("ENDBENUTZER-LIZENZVERTRAG FÜR VALDORINOFFICE"));
        QCOMPARE(german.complete, QStringLiteral("&Vollständig"));

        // On the licence page, with the box ticked.
        w.nextPage();
        auto* license = qobject_cast<VdLicensePage*>(w.currentPage());
        QVERIFY(license);
        // Ticked before the switch, so that the checks further down can show that retranslating
        // the page does not clear it.
        license->acceptBox()->setChecked(true);

        w.agenda()->setLanguageIndex(1);
        QCOMPARE(w.settings().language(), QString());
        const Texts english = textsOf(w);
        QCOMPARE(english.next, QStringLiteral("&Next >"));
        QCOMPARE(english.back, QStringLiteral("< &Back"));
        QCOMPARE(english.cancel, QStringLiteral("&Cancel"));
        QCOMPARE(english.licenceStep, VdInstaller::currentPrefix() + QStringLiteral("Licence</b>"));
        QCOMPARE(english.licenceTitle, QStringLiteral("Licence agreement"));
        QCOMPARE(english.welcome, QStringLiteral("<h2>Welcome to ValdorinOffice install wizard</h2>"));
        QCOMPARE(english.accept, QStringLiteral("I &accept the terms in the licence"));
        QCOMPARE(english.agreementStart, QStringLiteral("END-USER LICENCE AGREEMENT FOR VALDORINOFFICE"));
        QCOMPARE(english.complete, QStringLiteral("C&omplete"));
        // The language box's own items.
        QCOMPARE(w.agenda()->findChild<QComboBox*>()->itemText(0), QStringLiteral("German"));

        // The switch keeps the page and the user's choice.
        QCOMPARE(w.currentPage(), static_cast<VdBasePage*>(license));
        // Both the box and the settings are checked, as the choice is held in two places that must
        // agree after the switch.
        QVERIFY(license->acceptBox()->isChecked());
        QVERIFY(w.settings().isAgreementAccepted());

        w.agenda()->setLanguageIndex(0);
        const Texts back = textsOf(w);
        // Compared with the first snapshot instead of with literals: going back must give exactly
        // the texts the wizard started with.
        QCOMPARE(back.agreementStart, german.agreementStart);
        QCOMPARE(back.accept, german.accept);
        QCOMPARE(back.cancel, german.cancel);
        // The box translates its own entries too: item 0 reads "German" while English is active,
        // and item 1 reads "Englisch" while German is.
        QCOMPARE(w.agenda()->findChild<QComboBox*>()->itemText(1), QStringLiteral("Englisch"));
    }

    // The language switch is a control of the window like the others: Tab
    // reaches it after Cancel, and the arrow keys switch the language.
    void languageSwitchByKeyboard()
    {
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        w.show();
        // Keyboard focus needs an active window; without one, QApplication::focusWidget() would
        // return null and the Tab check would fail.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cancelButton()->setFocus();
        QTest::keyClick(w.cancelButton(), Qt::Key_Tab);
        QComboBox* box = w.agenda()->findChild<QComboBox*>();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        // On a closed combo box the Down key selects the following item at once, here from index 0
        // to 1, and Up goes back.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(w.agenda()->languageIndex(), 1);
        QCOMPARE(w.nextButton()->text(), QStringLiteral("&Next >"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(w.settings().language(), QStringLiteral("de"));
        QCOMPARE(box->toolTip(), QStringLiteral("Sprache"));
    }

    // Every agenda entry of every run fits the agenda in both languages: a
    // long step name wraps instead of being cut at the edge.
    static void runsInBothLanguages()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("language");
        const QList<QPair<const char*, int>> types = {
            {"installation", VdSetupInstall}, {"upgrade", VdSetupUpgrade}, {"uninstallation", VdSetupUninstall},
            {"update", VdSetupUpdate}, {"workstation", VdSetupWorkstation},
            {"workstation uninstallation", VdSetupWorkstationUninstall}};
        // Six setup types in two languages give twelve rows; "upgrade en", for example, carries
        // VdSetupUpgrade and language index 1.
        for (const auto& t : types) {
            QTest::newRow(qPrintable(QStringLiteral("%1 de").arg(QLatin1String(t.first)))) << t.second << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1 en").arg(QLatin1String(t.first)))) << t.second << 1;
        }
    }

    // The window of a run: the first installation and the upgrade with the
    // pages that the setup-type page's choice brings.
    static bool startRun(VdInstaller& w, int type, int language)
    {
        if (!w.init())
            return false;
        // Only these two runs are set by a reset after init(); the others keep the type the window
        // was built with.
        if (type == VdSetupUpgrade || type == VdSetupInstall)
            w.resetSetupType(static_cast<VdSetupType>(type));
        // The language is set before the window is shown and exposed, so the geometry the callers
        // measure belongs to the texts of that language.
        w.agenda()->setLanguageIndex(language);
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }

    void agendaEntriesFit_data() { runsInBothLanguages(); }

    void agendaEntriesFit()
    {
        QFETCH(int, type);
        QFETCH(int, language);
        // An upgrade begins as an installation and becomes an upgrade in startRun(): the row
        // "upgrade de" builds the window with VdSetupInstall and then resets it to VdSetupUpgrade.
        int start = type == VdSetupUpgrade ? VdSetupInstall : type;
        VdInstaller w(&start);
        QVERIFY(startRun(w, type, language));
        for (int id : w.sequenceIds()) {
            QLabel* label = w.agendaLabel(id);
            QVERIFY(label->isVisible());
            const QString text = label->text();
            // Wrapping happens between words (blanks, hyphens, soft hyphens),
            // never inside one: every word fits the label's width on its own.
            QString plain = text;
            // Tags take no width, and a non-breaking space becomes a plain blank so that the split
            // below also divides there.
            plain.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            // Blanks and soft hyphens are dropped by the split, while the lookbehind cuts after a
            // hyphen and keeps it: "Setup-Typ wählen" would give "Setup-", "Typ" and "wählen".
            const QStringList words = plain.split(QRegularExpression(QStringLiteral("[ \\x{00AD}]|(?<=-)")),
                                                  Qt::SkipEmptyParts);
            // The current entry is bold: its words must fit as well, or the
            // arrow stays alone on a line above the step name.
            for (const QString& word : words) {
                // The added hyphen stands for the one that appears when a line breaks at a soft
                // hyphen, so each word is measured at its widest.
                for (const QString& marked : {VdInstaller::plainPrefix() + word + QStringLiteral("-"),
                                              VdInstaller::currentPrefix() + word + QStringLiteral("-</b>")}) {
                    // The probe has the label's font but no word wrap, so its size hint is the
                    // width of the prefix and the word on a single line.
                    QLabel probe;
                    probe.setFont(label->font());
                    probe.setTextFormat(Qt::RichText);
                    probe.setText(marked);
                    QVERIFY2(probe.sizeHint().width() <= label->width(), qPrintable(marked));
                }
            }
            // A step takes one line whether it is the current, bold entry or
            // not: marking the current step never moves the steps below.
            QString step = text;
            // The entry's text has one of the two prefixes, depending on whether it is the current
            // step. Removing both, and the closing tag, leaves the bare name, which can then be
            // measured in either form.
            step.remove(VdInstaller::currentPrefix()).remove(VdInstaller::plainPrefix()).remove(QStringLiteral("</b>"));
            for (const QString& marked : {VdInstaller::plainPrefix() + step,
                                          VdInstaller::currentPrefix() + step + QStringLiteral("</b>")}) {
                QLabel probe;
                probe.setFont(label->font());
                probe.setTextFormat(Qt::RichText);
                probe.setWordWrap(true);
                probe.setText(marked);
                // Less than two line spacings means one line: with a spacing of 16 pixels, one
                // line of 16 passes and two lines, 32, do not.
                QVERIFY2(probe.heightForWidth(label->width()) < 2 * label->fontMetrics().lineSpacing(),
                         qPrintable(marked));
            }
            // QRect::right() is the last pixel column inside the label, so with an agenda 200
            // pixels wide a value of 199 still fits and 200 does not.
            QVERIFY2(label->geometry().right() < w.agenda()->width(), qPrintable(text));
            // The layout must have given the label the height its text needs at this width, or the
            // lower part would be cut.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(text));
        }
    }

    // Every page of every run, in both languages: no two visible controls
    // share an accelerator, with each caption the page gives the Next button
    // and, on the finish page, with either panel.
    void acceleratorsOfEveryPage_data() { runsInBothLanguages(); }

    void acceleratorsOfEveryPage()
    {
        QFETCH(int, type);
        QFETCH(int, language);
        int start = type == VdSetupUpgrade ? VdSetupInstall : type;
        VdInstaller w(&start);
        QVERIFY(startRun(w, type, language));
        // The captions to try for each page; a page without an entry here is tested with the
        // ordinary Next caption only.
        const QMap<int, QList<NextButtonTyp>> captions = {
            {VdPageConfirm, {NextButtonInstall}},
            {VdPagePlugIn, {NextButtonInstall, NextButtonNext}},
            {VdPageWorkstationChoose, {NextButtonNext, NextButtonUpdate}},
            {VdPageBackup, {NextButtonBackup, NextButtonInstall}},
            {VdPageRestore, {NextButtonRestore, NextButtonConvert, NextButtonNext}},
            {VdPageFinish, {NextButtonFinish}},
        };
        for (int id : w.sequenceIds()) {
            VdBasePage* page = w.page(id);
            // The page is put on the stack directly, without nextPage(), so the test itself has to
            // set up what depends on the page: the Back button, the backup widget, the panel and
            // the caption.
            w.pageStack()->setCurrentWidget(page);
            // The first page has no Back button. Leaving it visible there, or hidden later, would
            // check a set of accelerators the user never meets.
            w.backButton()->setVisible(w.pageStack()->currentIndex() > 0);
            if (id == VdPageBackup || id == VdPageRestore) {
                // The backup widget the page embeds on entry.
                auto* backup = new VdBackup(page, true, true);
                backup->setMode(id == VdPageBackup ? VdBackupModeBackup : VdBackupModeRestore);
                // The page is the widget's parent and deletes it, so nothing has to be freed here.
                page->layout()->addWidget(backup);
            }
            const QList<int> panels = id == VdPageFinish ? QList<int>{0, 1} : QList<int>{0};
            for (int panel : panels) {
                if (id == VdPageFinish)
                    page->setResultPanel(panel);
                for (NextButtonTyp caption : captions.value(id, {NextButtonNext})) {
                    w.setNextButtonTextTyp(caption);
                    const QStringList clashes = VdTestWizard::acceleratorClashes(&w);
                    // The last two texts go into one arg() call, which fills both places in a
                    // single pass; a percent sign followed by a digit in a caption is then not
                    // taken for a place marker.
                    QVERIFY2(clashes.isEmpty(), qPrintable(QStringLiteral("page %1, Next %2: %3")
                                                               .arg(id)
                                                               .arg(w.nextButton()->text(), clashes.join("; "))));
                }
            }
        }
    }

    // Switching to English and back leaves no English step name or page
    // title behind, also for the pages whose texts depend on choices made
    // meanwhile: the texts are those of a run that stayed in German.
    void noEnglishLeftAfterSwitchingBack_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("installType");
        // -1 means that the setup type is not changed later; choose() tests for values from 0 up.
        QTest::addColumn<int>("laterType");
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("demo variant chosen in English") << int(VdSetupInstall) << int(VdInstallDemo) << -1 << false;
        QTest::newRow("upgrade chosen in English") << int(VdSetupInstall) << int(VdInstallUpgrade) << -1 << true;
        QTest::newRow("workstation turned into an update") << int(VdSetupWorkstation) << 0
                                                           << int(VdSetupWorkstationUpdate) << false;
    }

    void noEnglishLeftAfterSwitchingBack()
    {
        QFETCH(int, type);
        QFETCH(int, installType);
        QFETCH(int, laterType);
        QFETCH(bool, upgrade);
        // Step name and page title alternate in sequence order, so a run with other pages or
        // another order also fails the comparison, not only one with a wrong text.
        auto texts = [](VdInstaller& w) {
            QStringList out;
            for (int id : w.sequenceIds())
                out << w.agendaLabel(id)->text() << w.page(id)->title();
            return out;
        };
        // The same choices are applied to both windows, and in the same order: the reset for an
        // upgrade first, then the install type, then the later setup type. That leaves the
        // language as the only difference between the runs.
        auto choose = [&](VdInstaller& w) {
            if (upgrade)
                w.resetSetupType(VdSetupUpgrade);
            w.settings().setInstallType(installType);
            if (laterType >= 0)
                w.settings().setSetupType(static_cast<VdSetupType>(laterType));
        };
        auto start = [type](VdInstaller& w) {
            if (!w.init())
                return false;
            if (type == VdSetupInstall)
                w.resetSetupType(VdSetupInstall);
            return true;
        };

        // The reference run stays in German throughout. Its window lives in a block of its own, so
        // it is destroyed before the second one is built.
        QStringList german;
        {
            int setupType = type;
            VdInstaller w(&setupType);
            QVERIFY(start(w));
            choose(w);
            // This run has no language switch to refresh the texts after the choices, so it asks
            // for the refresh itself.
            w.retranslate();
            german = texts(w);
        }
        int setupType = type;
        VdInstaller w(&setupType);
        QVERIFY(start(w));
        w.agenda()->setLanguageIndex(1);
        // Chosen while English is active, so that texts set by the choice itself are English ones,
        // which the switch back must replace.
        choose(w);
        w.agenda()->setLanguageIndex(0);
        QCOMPARE(texts(w), german);
    }

    // Qt's own texts (the standard buttons of every message box) follow the
    // wizard's language; the German ones come from the program itself.
    void qtTextsFollowTheLanguage()
    {
        // Checked first, so that a missing resource is reported as such and not as a wrong button
        // caption.
        QVERIFY(QFile::exists(QStringLiteral(":/translations/qtbase_de.qm")));
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        // A new message box is built on each call, so its buttons take their texts from the
        // translation installed at that moment. It is opened with show() because exec() would
        // block the test.
        auto captions = [] {
            QMessageBox box(QMessageBox::Question, QString(), QString(),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.show();
            QStringList out{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                            box.button(QMessageBox::Cancel)->text()};
            box.hide();
            return out;
        };
        QCOMPARE(captions(), (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
        w.agenda()->setLanguageIndex(1);
        QCOMPARE(captions(), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}));
        w.agenda()->setLanguageIndex(0);
        QCOMPARE(captions().first(), QStringLiteral("&Ja"));
    }

    void finishPanelsInGerman()
    {
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        auto* finish = qobject_cast<VdFinishPage*>(w.page(VdPageFinish));
        QVERIFY(finish);
        // findChildren() searches the whole tree and also returns hidden labels, so the texts of
        // both panels can be checked without showing either.
        QList<QLabel*> labels = finish->findChildren<QLabel*>();
        QStringList texts;
        for (QLabel* label : labels)
            texts << label->text();
        // On failure the message lists every label text found, which shows whether the panel is
        // missing or only worded differently.
        QVERIFY2(texts.contains(QStringLiteral("<h2>Der Assistent wurde abgebrochen</h2>")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("<b>Fertigstellen der ValdorinOffice Installation</b>")));
    }
};

// The test class has Q_OBJECT in a .cpp file, so the moc output must be included after the class
// definition, or its meta-object code would be missing at link time.
VD_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
