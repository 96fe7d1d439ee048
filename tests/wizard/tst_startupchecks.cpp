// The start-up checks of the wizard window: the checksum of Setup.dat, the
// .NET Framework check with its installer, the language switch, the debug
// keys, the close question and what runs when the wizard closes at its end.

#include "VdAgenda.h"
#include "VdApplication.h"
#include "VdBasePage.h"
#include "VdDialogService.h"
#include "VdErrorHandler.h"
#include "VdInstaller.h"
#include "VdPageFactory.h"
#include "VdProgramStart.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRegistry.h"
#include "WinStandardTools.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include "WinSystem.h"
#include "WinShares.h"
#include <QtTest>
#include <memory>

using Kind = VdDialogService::Kind;

namespace {

// The tables below spell this folder out again in their expected paths, for example
// C:\Media\Setup.md5, so a change here has to be made there too.
const QString kMedia = QStringLiteral("C:\\Media");
// The key stands for an installed framework: init() puts it on the test machine, and tests that
// need a machine without the framework remove it again.
const QString kDotNetKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full");
// The dotNet test only creates this key and writes no value into it, so its mere existence has to
// count as a pending reboot.
const QString kRebootPendingKey = QStringLiteral(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\RebootPending");

// A text of the window as the user sees it in the current language.
QString windowText(const char* source)
{
    // The context and the source text together are the lookup key. Qt returns the source unchanged
    // when it finds no translation, so a source text with a typing error shows up as an English
    // string in the comparison. The result depends on the language active at the moment of the
    // call.
    return QCoreApplication::translate("VdInstaller", source);
}

// Builds the full text of the checksum errors: the specific message, one blank, then this common
// closing sentence.
QString hotline(const QString& text)
{
    return text + QLatin1Char(' ') + windowText("Please contact our Hotline and enquire a new volume.");
}

// Keeps the order in which the dialogs appeared, so one comparison checks their number, kind and
// sequence. Reading does not empty the record; closeQuestion counts the same dialog again after a
// second close.
QList<Kind> kinds()
{
    QList<Kind> result;
    for (const auto& shown : VdDialogService::instance().shown())
        result.append(shown.kind);
    return result;
}

// The programs started so far, each as its path followed by its arguments.
QList<QStringList> started()
{
    QList<QStringList> result;
    // A log line is separated by tabs and its first field is not part of the command, so mid(1)
    // drops it. A line of "x", "C:\a.exe" and "/passive" becomes {"C:\a.exe", "/passive"}.
    for (const QString& line : WinProcess::startLog())
        result.append(line.split(QLatin1Char('\t')).mid(1));
    return result;
}

// Only an Install value of exactly 1 counts. A missing key or value gives false, because the
// optional result is tested before it is read.
bool dotNetInstalled()
{
    const auto value = WinRegistry::value(kDotNetKey, QStringLiteral("Install"));
    return value && value->data.toUInt() == 1;
}

} // namespace

// A page that lets the window pass and records the panel it is asked for.
class RecordingPage : public VdBasePage
{
    Q_OBJECT
public:
    RecordingPage(bool line, VdSettings* s, VdWizardTexts* t, VdInstallLog* l, QWidget* parent)
        : VdBasePage(line, s, t, l, QString(), QString(), parent) {}

    // Stays at -1 until the window asks for a panel, which lets a test tell "never asked" from a
    // panel number. The tests expect 1 after an abort.
    int resultPanel = -1;

    // Without this, nextPage() in closeQuestion could be held back by input that no test enters.
    bool validatePage() override { return true; }
    void setResultPanel(int panel) override { resultPanel = panel; }
    void retranslate() override { retranslateHeader(); }
};

// Qt Test pairs each test with the table of the same name plus "_data" and runs init() and
// cleanup() around every row. A row therefore gets a new test machine and builds its own window,
// and the dialog record, the options and the page factory, which are shared by the whole process,
// are reset in between.
class TestStartupChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    // Taken once before the first test and set again after each one, since the current folder
    // belongs to the whole process.
    QString m_currentFolder;

    // Gives null for a page that is not a RecordingPage, so it relies on the factory override from
    // init() being in place before the window creates its pages.
    static RecordingPage* recording(VdInstaller& w, int id) { return qobject_cast<RecordingPage*>(w.page(id)); }

    // Runs the event loop until the check has left the running state, whether it succeeded or
    // failed. For a set-up type that starts no check the state is "not started" and the wait ends
    // at once, so finishActions can call it for every type.
    static void waitForHash(VdInstaller& w)
    {
        QTRY_VERIFY(w.settings().validationState() != VdValidationRunning);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_currentFolder = QDir::currentPath();
        // Needed before the first test; cleanup() repeats it because tests replace some of the
        // registered tools.
        WinStandardTools::registerAll();
    }

    void init()
    {
        // Created before anything is written to the registry or the file system and released last
        // in cleanup(), so all that a test changes falls within its lifetime.
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        // Keeps /IGNOREREBOOTCHECK from one row of dotNet out of the next test.
        VdApplication::instance()->setOptions({});
        VdTestMachine::installDotNet();
        // Gives each test an intact medium with a matching checksum, so a test only has to
        // describe what differs from it.
        QVERIFY(VdTestMachine::prepareMedia(kMedia));
        // Has to be set before a test builds its window. Each page still gets the header setting
        // that belongs to its id, so only the contents of the real pages are replaced.
        VdPageFactory::setOverride([](int id, VdSettings* s, VdWizardTexts* t, VdInstallLog* l, QWidget* p) {
            return new RecordingPage(VdPageFactory::hasHeaderLine(id), s, t, l, p);
        });
    }

    // Also runs after a failed row. The window is a local variable of the test and is already
    // destroyed here, so the override and the machine can be taken away.
    void cleanup()
    {
        VdPageFactory::setOverride({});
        // Undoes the empty folder that typesWithoutChecksum sets.
        VdProgramStart::setProgramFolder(QString());
        VdApplication::instance()->setOptions({});
        WinStandardTools::registerAll();
        QDir::setCurrent(m_currentFolder);
        m_root.reset();
    }

    // ---------------------------------------------------------------------
    // Checksum of Setup.dat

    void checksum_data()
    {
        const QByteArray data("setup data");
        // Calculated from the data, so each faulty variant below differs from the right digest
        // only in the way its row name says.
        const QByteArray digest = VdTestMachine::md5Hex(data);
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("md5");          // null: the right digest
        QTest::addColumn<bool>("writeMd5");
        QTest::addColumn<bool>("writeDat");
        QTest::addColumn<bool>("removeMd5AfterInit");
        // False means that init() itself refuses to go on. The check then never starts and the
        // state stays "not started".
        QTest::addColumn<bool>("initResult");
        QTest::addColumn<int>("state");
        // The source text comes first and, after a bar, the value for its %1. The source has to be
        // kept apart because it is translated before the value is filled in.
        QTest::addColumn<QString>("message");         // empty: none

        QTest::newRow("right digest") << data << QByteArray() << true << true << false << true
                                      << int(VdValidationValid) << QString();
        // Empty data has an MD5 digest as well, so a Setup.dat of zero bytes is valid as long as
        // Setup.md5 matches it.
        QTest::newRow("empty data file") << QByteArray("") << QByteArray() << true << true << false << true
                                         << int(VdValidationValid) << QString();
        QTest::newRow("wrong digest") << data << VdTestMachine::md5Hex("other") << true << true << false << true
                                      << int(VdValidationFailed) << "This version is corrupt.";
        // This row and the next three pin an exact comparison: nothing is trimmed and case
        // matters. An MD5 digest has 32 hex digits, so with the line break the file holds 33
        // characters and fails.
        QTest::newRow("trailing line break") << data << digest + '\n' << true << true << false << true
                                             << int(VdValidationFailed) << "This version is corrupt.";
        QTest::newRow("trailing CR LF") << data << digest + "\r\n" << true << true << false << true
                                        << int(VdValidationFailed) << "This version is corrupt.";
        QTest::newRow("upper-case digest") << data << digest.toUpper() << true << true << false << true
                                           << int(VdValidationFailed) << "This version is corrupt.";
        // The layout that md5sum writes, digest, two blanks and file name, is not accepted either.
        QTest::newRow("digest with file name") << data << digest + "  Setup.dat" << true << true << false << true
                                               << int(VdValidationFailed) << "This version is corrupt.";
        // Setup.md5 is there when init() looks for it and gone when the check wants to read it.
        // The message is therefore about opening the file, not about a missing one, and the
        // failure arrives after init() has returned true.
        QTest::newRow("Setup.md5 gone before the end")
            << data << QByteArray() << true << true << true << true << int(VdValidationFailed)
            << "Failed to open '%1'.|C:\\Media\\Setup.md5";
        // A missing file is found before any hashing, so this row and the next expect init() to
        // return false.
        QTest::newRow("missing Setup.md5") << data << QByteArray() << false << true << false << false
                                           << int(VdValidationNotStarted)
                                           << "Failed to verify checksum! Missing file '%1'.|C:\\Media\\Setup.md5";
        QTest::newRow("missing Setup.dat") << data << QByteArray() << true << false << false << false
                                           << int(VdValidationNotStarted)
                                           << "Failed to read setup data! Missing file '%1'.|C:\\Media\\Setup.dat";
    }

    void checksum()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, md5);
        QFETCH(bool, writeMd5);
        QFETCH(bool, writeDat);
        QFETCH(bool, removeMd5AfterInit);
        QFETCH(bool, initResult);
        QFETCH(int, state);
        QFETCH(QString, message);
        // init() has already put both files on the medium. They are removed so that a row with
        // writeMd5 or writeDat set to false really starts without the file.
        WinFileSystem::removeFile(kMedia + QStringLiteral("\\Setup.md5"));
        WinFileSystem::removeFile(kMedia + QStringLiteral("\\Setup.dat"));
        QVERIFY(VdTestMachine::prepareMedia(kMedia, content, md5, writeMd5, writeDat));

        // The window receives the address of this variable. It is declared first so that it
        // outlives the window.
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QCOMPARE(w.init(), initResult);
        if (initResult) {
            // init() returns while the check is still running. That leaves the gap in which the
            // next step can remove Setup.md5.
            QCOMPARE(w.settings().validationState(), VdValidationRunning);
            if (removeMd5AfterInit)
                QVERIFY(WinFileSystem::removeFile(kMedia + QStringLiteral("\\Setup.md5")));
            w.show();
            waitForHash(w);
        }
        QCOMPARE(int(w.settings().validationState()), state);

        const auto shown = VdDialogService::instance().shown();
        // A valid checksum is silent: no dialog, a full progress bar and still the welcome page.
        if (message.isEmpty()) {
            QCOMPARE(shown.size(), 0);
            QCOMPARE(w.hashProgressBar()->text(), windowText("Valid!"));
            QCOMPARE(w.hashProgressBar()->value(), w.hashProgressBar()->maximum());
            QCOMPARE(w.currentPage(), w.page(VdPageWelcome));
            return;
        }
        const QStringList parts = message.split(QLatin1Char('|'));
        // The lookup needs the source with its %1 still in place, so the path is filled in
        // afterwards. "Failed to open '%1'.|C:\Media\Setup.md5" splits into two parts; the first
        // is translated, the second replaces %1, and hotline() adds the closing sentence.
        QString expected = windowText(parts.first().toLatin1().constData());
        if (parts.size() > 1)
            expected = expected.arg(parts.at(1));
        QCOMPARE(kinds(), QList<Kind>{Kind::Critical});
        QCOMPARE(shown.first().text, hotline(expected));
        QVERIFY(w.settings().hasError());
        // After a refused init() the window is never shown, so there is no page or progress bar to
        // compare.
        if (!initResult)
            return;
        // After init, a failed check aborts the wizard: the finish page shows
        // the cancelled panel.
        QCOMPARE(w.currentPage(), w.page(VdPageFinish));
        QCOMPARE(recording(w, VdPageFinish)->resultPanel, 1);
        // The red bar is expected only for a digest that does not match. The row in which
        // Setup.md5 disappears makes no statement about the bar.
        if (parts.first() == QLatin1String("This version is corrupt.")) {
            QCOMPARE(w.hashProgressBar()->text(), windowText("Checksum error!"));
            QCOMPARE(w.hashProgressBar()->styleSheet(), QStringLiteral("color:red;"));
        }
    }

    void typesWithoutChecksum_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("uninstallation") << int(VdSetupUninstall);
        QTest::newRow("workstation setup") << int(VdSetupWorkstation);
        QTest::newRow("workstation uninstallation") << int(VdSetupWorkstationUninstall);
    }

    void typesWithoutChecksum()
    {
        QFETCH(int, type);
        // An empty program folder and no .NET Framework: neither is asked for.
        QVERIFY(WinRegistry::removeKey(kDotNetKey));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Empty")));
        // Replaces the prepared medium with a folder that has neither Setup.dat nor Setup.md5. If
        // one of these types did look for them, init() would fail as in the "missing" rows of the
        // checksum test.
        VdProgramStart::setProgramFolder(QStringLiteral("C:\\Empty"));
        VdInstaller w(&type);
        QVERIFY(w.init());
        // Lets the event loop run for a moment, so that a check or a dialog started with a delay
        // would show up before the comparisons.
        QTest::qWait(50);
        QCOMPARE(w.settings().validationState(), VdValidationNotStarted);
        QCOMPARE(kinds(), QList<Kind>{});
    }

    // ---------------------------------------------------------------------
    // .NET Framework 4.0

    void dotNet_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("rebootPending");
        QTest::addColumn<bool>("ignoreRebootCheck");
        QTest::addColumn<bool>("installerRuns");
        // The replies for the question dialogs, in order. The test demands that all of them are
        // used up.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<Kind>>("shown");

        const QList<int> yes{QMessageBox::Yes};
        const QList<int> no{QMessageBox::No};
        QTest::newRow("installed") << 0 << true << false << false << true << QList<int>{} << true
                                   << QList<Kind>{};
        // A pending reboot matters only when the framework has to be installed; with it present
        // nothing is asked.
        QTest::newRow("installed, reboot pending") << 0 << true << true << false << true << QList<int>{} << true
                                                   << QList<Kind>{};
        // The reboot notice ends init() before the installation question is reached, so no answer
        // is queued.
        QTest::newRow("reboot pending") << 0 << false << true << false << true << QList<int>{} << false
                                        << QList<Kind>{Kind::Information};
        // The option lifts the block by the pending reboot, but not the question: the user can
        // still decline, and init() then returns false.
        QTest::newRow("reboot pending, option, declined") << 0 << false << true << true << true << no << false
                                                          << QList<Kind>{Kind::Question};
        QTest::newRow("reboot pending, option, accepted") << 0 << false << true << true << true << yes << true
                                                          << QList<Kind>{Kind::Question};
        QTest::newRow("declined") << 0 << false << false << false << true << no << false
                                  << QList<Kind>{Kind::Question};
        QTest::newRow("accepted and installed") << 0 << false << false << false << true << yes << true
                                                << QList<Kind>{Kind::Question};
        // Agreeing is not enough. If the installer fails, an error follows the question and init()
        // returns false.
        QTest::newRow("installer cannot run") << 0 << false << false << false << false << yes << false
                                              << QList<Kind>{Kind::Question, Kind::Critical};
        QTest::newRow("upgrade, declined") << 3 << false << false << false << true << no << false
                                           << QList<Kind>{Kind::Question};
        QTest::newRow("update does not need it") << 2 << false << false << false << true << QList<int>{} << true
                                                 << QList<Kind>{};
    }

    void dotNet()
    {
        QFETCH(int, type);
        QFETCH(bool, installed);
        QFETCH(bool, rebootPending);
        QFETCH(bool, ignoreRebootCheck);
        QFETCH(bool, installerRuns);
        QFETCH(QList<int>, answers);
        QFETCH(bool, result);
        QFETCH(QList<Kind>, shown);

        // init() has installed the framework, so a row without it has to take it away first.
        if (!installed)
            QVERIFY(WinRegistry::removeKey(kDotNetKey));
        if (rebootPending)
            QVERIFY(WinRegistry::createKey(kRebootPendingKey));
        if (ignoreRebootCheck)
            VdApplication::instance()->setOptions({QStringLiteral("/IGNOREREBOOTCHECK")});
        // For a failing installer the tool gets an empty function and its file is not written.
        // Otherwise the file is placed in the program folder, and the tool registered by
        // registerAll() does the work.
        if (!installerRuns)
            WinProcess::registerTool(QStringLiteral("dotNetFx40_Full_x86_x64.exe"), {});
        else
            QVERIFY(WinFileSystem::writeFileAtomic(
                WinPath::join(VdProgramStart::programFolder(), QStringLiteral("dotNetFx40_Full_x86_x64.exe")),
                "installer"));
        // Queued before init() is called, because the dialogs appear inside that call.
        for (int answer : answers)
            VdDialogService::instance().pushAnswer(answer);

        VdInstaller w(&type);
        QCOMPARE(w.init(), result);
        QCOMPARE(kinds(), shown);
        // An answer left over would mean that an expected question was never asked.
        QCOMPARE(VdDialogService::instance().remainingAnswers(), 0);

        const auto boxes = VdDialogService::instance().shown();
        const QList<QStringList> runs = started();
        // The expected list already equals the dialogs really shown, as a failed comparison above
        // leaves the test. Its size and kinds can therefore guard the access to boxes.
        if (!shown.isEmpty() && shown.first() == Kind::Information) {
            QCOMPARE(boxes.first().text,
                     windowText("There are pending changes on your operating system which require a reboot. This may "
                                "happen because of recently installed Windows Updates or changes in system-wide "
                                "settings. This can also happen if you uninstall some kind of software.\n\nPlease "
                                "restart your operating system so that the pending changes can take effect. Then "
                                "you can restart the installation of ValdorinOffice."));
        }
        if (!shown.isEmpty() && shown.first() == Kind::Question) {
            QCOMPARE(boxes.first().text,
                     windowText("ValdorinOffice requires the .NET Framework 4.0. That framework is not installed on "
                                "your system.\n\nThe installation will not proceed if you do not install it right "
                                "now. Do you want to install it now?"));
            QCOMPARE(boxes.first().buttons, int(QMessageBox::Yes | QMessageBox::No));
        }
        if (shown.size() > 1 && shown.at(1) == Kind::Critical) {
            // The system message is not fixed, so only the part before %1 is compared. section()
            // with the fields 0 to 0 returns exactly that part, and the size check then makes sure
            // that some message follows it.
            const QString intro = windowText("There was an error during the installation of the .NET "
                                             "Framework!\n\nSystem message: %1").section(QStringLiteral("%1"), 0, 0);
            QVERIFY2(boxes.at(1).text.startsWith(intro), qPrintable(boxes.at(1).text));
            QVERIFY(boxes.at(1).text.size() > intro.size());
        }

        // An empty list of answers also gives false, so rows without a question expect no
        // installer run.
        const bool accepted = answers == QList<int>{QMessageBox::Yes};
        if (accepted && installerRuns) {
            // The extra parentheses keep the commas inside the braces from being taken as separate
            // macro arguments.
            QCOMPARE(runs,
                     (QList<QStringList>{{QStringLiteral("C:\\Media\\dotNetFx40_Full_x86_x64.exe"),
                                          QStringLiteral("/passive"), QStringLiteral("/norestart")}}));
        } else {
            QCOMPARE(runs, QList<QStringList>{});
        }
        // The framework must be there if it was before or if the accepted installer ran. For
        // "declined" this is false || (false && true), so false; for "accepted and installed" it
        // is false || (true && true), so true.
        QCOMPARE(dotNetInstalled(), installed || (accepted && installerRuns));
    }

    // ---------------------------------------------------------------------
    // Language

    void languageSwitch()
    {
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());

        // The wizard starts in German.
        QCOMPARE(w.settings().language(), QStringLiteral("de"));
        QCOMPARE(w.agenda()->languageIndex(), 0);
        // windowText() follows whatever language is active and cannot prove which one it is. The
        // literal German prefixes do that, and they show that the error handler switches along
        // with the window.
        QCOMPARE(VdErrorHandler::levelPrefix(VdErrorCritical), QStringLiteral("[Fehler]: "));
        QCOMPARE(VdErrorHandler::levelPrefix(VdErrorWarning), QStringLiteral("[Achtung]: "));
        QCOMPARE(w.cancelButton()->text(), windowText("&Cancel"));

        // The second round starts from a window that has already been switched there and back, so
        // it catches a switch that works only once.
        for (int round = 0; round < 2; ++round) {
            w.agenda()->setLanguageIndex(1);
            QCOMPARE(w.settings().language(), QString());
            QCOMPARE(VdErrorHandler::levelPrefix(VdErrorCritical), QStringLiteral("[Error]: "));
            // At index 1 the window shows the source texts themselves, so they are written out
            // here. A translation left active would not match them.
            QCOMPARE(w.cancelButton()->text(), QStringLiteral("&Cancel"));
            QCOMPARE(w.backButton()->text(), QStringLiteral("< &Back"));
            QCOMPARE(w.nextButton()->text(), QStringLiteral("&Next >"));
            QCOMPARE(w.windowTitle(), QStringLiteral("ValdorinOffice Setup"));
            QCOMPARE(w.hashLabel()->text(), QStringLiteral("Calc hash state:"));

            w.agenda()->setLanguageIndex(0);
            QCOMPARE(w.settings().language(), QStringLiteral("de"));
            QCOMPARE(VdErrorHandler::levelPrefix(VdErrorCritical), QStringLiteral("[Fehler]: "));
            QCOMPARE(w.cancelButton()->text(), windowText("&Cancel"));
        }
    }

    // ---------------------------------------------------------------------
    // Debug keys

    void debugKeys_data()
    {
        // The full combination. The rows below take one key away or add one, and both must be
        // ignored, so the modifiers have to match exactly.
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        QTest::addColumn<bool>("visibleBefore");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("Shift+Ctrl+Alt+D shows") << false << int(Qt::Key_D) << int(all) << true;
        QTest::newRow("Ctrl+Alt+D does not") << false << int(Qt::Key_D) << int(Qt::ControlModifier | Qt::AltModifier)
                                             << false;
        QTest::newRow("with Meta too it does not") << false << int(Qt::Key_D) << int(all | Qt::MetaModifier)
                                                   << false;
        QTest::newRow("Shift+Ctrl+Alt+R hides") << true << int(Qt::Key_R) << int(all) << false;
        QTest::newRow("Shift+Ctrl+R does not") << true << int(Qt::Key_R)
                                               << int(Qt::ShiftModifier | Qt::ControlModifier) << true;
        // The right modifiers with another key change nothing; the bar stays as visible as it was.
        QTest::newRow("Shift+Ctrl+Alt+X does nothing") << true << int(Qt::Key_X) << int(all) << true;
    }

    void debugKeys()
    {
        QFETCH(bool, visibleBefore);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, visibleAfter);
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        w.show();
        // isVisible() is true only inside a shown window, so the window has to be on the screen
        // before the bar is examined.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        waitForHash(w);
        // The bar is hidden by default even after the check has finished. This is the starting
        // point for the rows that show it; the others call showDebugInfos() first.
        QVERIFY(!w.hashProgressBar()->isVisible());
        if (visibleBefore)
            w.showDebugInfos();

        QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.hashProgressBar()->isVisible(), visibleAfter);
        QCOMPARE(w.hashLabel()->isVisible(), visibleAfter);
        // The check ended while the bar was hidden. Its result must be there when the bar is
        // brought up later.
        if (visibleAfter)
            QCOMPARE(w.hashProgressBar()->text(), windowText("Valid!"));
    }

    // ---------------------------------------------------------------------
    // Closing

    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps the window") << int(QMessageBox::No);
        QTest::newRow("Yes shows the cancelled panel") << int(QMessageBox::Yes);
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        w.show();
        waitForHash(w);
        // Leaves the welcome page, which works without input because RecordingPage accepts
        // everything. The page reached also makes it visible whether a declined question leaves
        // the user where he was.
        w.nextPage();
        QCOMPARE(w.currentPage(), w.page(VdPageLicense));

        VdDialogService::instance().pushAnswer(answer);
        // close() returns false for both answers. "No" stays on the page, and "Yes" leads to the
        // finish page instead of closing the window.
        QVERIFY(!w.close());

        QVERIFY(w.isVisible());
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(kinds(), QList<Kind>{Kind::Question});
        QCOMPARE(shown.first().title, windowText("%1 Setup").arg(QStringLiteral("ValdorinOffice")));
        QCOMPARE(shown.first().text,
                 windowText("Are you sure you want to abort the %1 Setup?").arg(QStringLiteral("ValdorinOffice")));
        QCOMPARE(shown.first().buttons, int(QMessageBox::Yes | QMessageBox::No));
        if (answer == QMessageBox::No) {
            QCOMPARE(w.currentPage(), w.page(VdPageLicense));
            // The untouched -1 shows that a declined question does not even prepare the cancelled
            // panel.
            QCOMPARE(recording(w, VdPageFinish)->resultPanel, -1);
            QCOMPARE(w.exitCode(), int(VdInstaller::ExitFinished));
        } else {
            // A cancelled run never ends like a finished one.
            QCOMPARE(w.exitCode(), int(VdInstaller::ExitCancelled));
            QCOMPARE(w.currentPage(), w.page(VdPageFinish));
            QCOMPARE(recording(w, VdPageFinish)->resultPanel, 1);
            // On the finish page the window closes without a question.
            QVERIFY(w.close());
            // The one dialog counted is the question from the first attempt.
            QCOMPARE(VdDialogService::instance().shown().size(), 1);
        }
    }

    void finishActions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("installType");
        QTest::addColumn<bool>("showHelp");
        QTest::addColumn<bool>("startProgram");
        // The expected starts in their order, each as path and arguments, in the form that
        // started() returns.
        QTest::addColumn<QList<QStringList>>("programs");
        QTest::addColumn<QString>("warning");   // the program the user is told about, if any

        const QString help = QStringLiteral("C:\\Windows\\hh.exe");
        const QString program = QStringLiteral("C:\\Suite\\ValdorinOffice.exe");
        QTest::newRow("installation: help and program")
            << 0 << int(VdInstallComplete) << true << true
            << QList<QStringList>{{help, QStringLiteral("C:\\Suite\\Help\\controloverview.htm")}, {program}} << QString();
        // The demo differs only in the argument for the program, which names an ini file below the
        // program path.
        QTest::newRow("demo installation: program with the demo ini")
            << 0 << int(VdInstallDemo) << true << true
            << QList<QStringList>{{help, QStringLiteral("C:\\Suite\\Help\\controloverview.htm")},
                                  {program, QStringLiteral("/P=C:\\Suite\\WorkstationDemo.ini")}} << QString();
        QTest::newRow("installation: help only")
            << 0 << int(VdInstallComplete) << true << false
            << QList<QStringList>{{help, QStringLiteral("C:\\Suite\\Help\\controloverview.htm")}} << QString();
        // The start of the program is requested but the help is not, and nothing runs. Together
        // with the row before it this shows that, for this type, the program starts only when both
        // are set.
        QTest::newRow("cancelled run: nothing") << 0 << int(VdInstallComplete) << false << true
                                                << QList<QStringList>{} << QString();
        QTest::newRow("upgrade: news") << 3 << int(VdInstallUpgrade) << true << true
                                       << QList<QStringList>{{help, QStringLiteral("C:\\Suite\\Help\\news64.htm")},
                                                             {program}} << QString();
        // The help is requested here too but not opened: the set-up type decides whether there is
        // a help page to show.
        QTest::newRow("update: program only") << 2 << int(VdInstallComplete) << true << true
                                              << QList<QStringList>{{program}} << QString();
        // The path is built from the server share, not from the local program path.
        QTest::newRow("workstation: program on the share")
            << 4 << int(VdInstallComplete) << true << true
            << QList<QStringList>{{QStringLiteral("\\\\SERVER\\ValdorinProgram\\ValdorinOffice.exe")}} << QString();
        QTest::newRow("uninstallation: nothing") << 1 << int(VdInstallComplete) << true << true
                                                 << QList<QStringList>{} << QString();
        QTest::newRow("program that cannot be run: the user is told")
            << 2 << int(VdInstallComplete) << true << true << QList<QStringList>{}
            << "C:\\Suite\\ValdorinOffice.exe";
    }

    void finishActions()
    {
        QFETCH(int, type);
        QFETCH(int, installType);
        QFETCH(bool, showHelp);
        QFETCH(bool, startProgram);
        QFETCH(QList<QStringList>, programs);
        QFETCH(QString, warning);
        // Stands in for a program that succeeds with any arguments. The test is interested only in
        // what is started, which it reads from the start log.
        auto succeed = [](const QStringList&) { return 0; };
        WinProcess::registerTool(QStringLiteral("hh.exe"), succeed);
        // The installed program is a Windows program: it runs only where the
        // machine knows it.
        if (warning.isEmpty())
            WinProcess::registerTool(QStringLiteral("ValdorinOffice.exe"), succeed);
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Help")));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\Help\\controloverview.htm"), "help"));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\Help\\news64.htm"), "news"));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\ValdorinOffice.exe"), "program"));
        // Together with the share below, this makes \\SERVER\ValdorinProgram lead to C:\Suite,
        // where the workstation row finds its program file.
        WinSystem::setComputerName(QStringLiteral("SERVER"));
        QVERIFY(WinShares::add(QStringLiteral("ValdorinProgram"), QStringLiteral("C:\\Suite"), QString()));

        VdInstaller w(&type);
        QVERIFY(w.init());
        w.show();
        waitForHash(w);
        // The short way to the finish page. From there the window closes without a question, so a
        // dialog that appears later can only come from the finish actions.
        w.aborted();
        QCOMPARE(w.currentPage(), w.page(VdPageFinish));
        // Set after aborted() and before close(), so that the values of the row are the ones in
        // force when the window closes.
        w.settings().setProgramPath(QStringLiteral("C:\\Suite"));
        w.settings().setServerShare(QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        w.settings().setInstallType(installType);
        w.settings().setShowHelp(showHelp);
        w.settings().setStartProgram(startProgram);

        // The close itself triggers the starts, so the log is compared only afterwards.
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QCOMPARE(started(), programs);
        if (warning.isEmpty()) {
            QCOMPARE(kinds(), QList<Kind>{});
        } else {
            QCOMPARE(kinds(), QList<Kind>{Kind::Warning});
            // Both values go into one arg() call, which replaces %1 and %2 in a single pass; a
            // percent sign in the path would not be taken for a placeholder.
            QCOMPARE(VdDialogService::instance().shown().first().text,
                     windowText("%1 could not be started: '%2' cannot be run on this computer.")
                         .arg(QStringLiteral("ValdorinOffice"), warning));
        }
        // Takes back what this row registered. The last row depends on it, because it needs a
        // machine that does not know ValdorinOffice.exe.
        WinProcess::registerTool(QStringLiteral("hh.exe"), {});
        WinProcess::registerTool(QStringLiteral("ValdorinOffice.exe"), {});
    }
};

// The moc file is included below because the Q_OBJECT classes are defined in this source file, and
// the generated code needs their full definitions before it.
VD_TEST_MAIN(TestStartupChecks)
#include "tst_startupchecks.moc"
