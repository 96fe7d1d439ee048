// The choice of an installation: which entries of the uninstall key each
// setup type lists and how they are shown, whether Next can be used, the
// refusal of a record without a name, the state of the check when the
// selection changes or the wizard is aborted, and the choice of a temporary
// folder on another fixed drive.

#include "VdApplication.h"
#include "VdChooseInstallation.h"
#include "VdDialogService.h"
#include "VdInstallItemModel.h"
#include "VdInstallLog.h"
#include "VdListView.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWaitingAnimation.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinRegistry.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace {

const QString kUninstall =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// Registers one installation whose folders are derived from its key, so that no two entries share
// a path. An empty name leaves DisplayName out altogether instead of writing an empty value, and a
// share makes the entry one of a workstation.
void entry(const QString& key, const QString& name, const QString& version, const QString& share = QString())
{
    const QString path = kUninstall + QLatin1Char('\\') + key;
    if (!name.isEmpty())
        WinRegistry::setValue(path, QStringLiteral("DisplayName"), WinRegValue::string(name));
    WinRegistry::setValue(path, QStringLiteral("DisplayVersion"), WinRegValue::string(version));
    WinRegistry::setValue(path, QStringLiteral("InstallLocation"),
                          WinRegValue::string(QStringLiteral("C:\\%1\\Program").arg(key)));
    WinRegistry::setValue(path, QStringLiteral("AppDataPath"), WinRegValue::string(QStringLiteral("C:\\%1\\AppData").arg(key)));
    WinRegistry::setValue(path, QStringLiteral("DatabasePath"), WinRegValue::string(QStringLiteral("C:\\%1\\Database").arg(key)));
    if (!share.isEmpty())
        WinRegistry::setValue(path, QStringLiteral("ServerShare"), WinRegValue::string(share));
}

// Installations of 6.3, 6.4 and 7.0, an entry of 6.4 without a name, and a
// workstation of 6.4.
void registerMachine()
{
    // The entries are chosen so that a wrong filter shows up. ValdorinOffice-2 with 7.0 belongs in
    // none of the lists that listedPerSetupType() expects, and ValdorinOffice-4 has the right
    // version for an update but is left out there because of its share.
    entry(QStringLiteral("ValdorinOffice"), QStringLiteral("ValdorinOffice"), QStringLiteral("6.3"));
    entry(QStringLiteral("ValdorinOffice-1"), QStringLiteral("ValdorinOffice-1"), QStringLiteral("6.4"));
    entry(QStringLiteral("ValdorinOffice-2"), QStringLiteral("ValdorinOffice-2"), QStringLiteral("7.0"));
    entry(QStringLiteral("ValdorinOffice-3"), QString(), QStringLiteral("6.4"));
    entry(QStringLiteral("ValdorinOffice-4"), QStringLiteral("ValdorinOffice-4"), QStringLiteral("6.4"),
          QStringLiteral("\\\\SERVER\\ValdorinProgram"));
}

// The page gets plain pointers to the texts, the settings and the log, which is why they are
// declared before it: members are destroyed in reverse order, so the spies go first, then the
// page, and after it what it points to.
struct Page
{
    VdWizardTexts texts;
    std::unique_ptr<VdSettings> settings;
    VdInstallLog log{QStringLiteral("6.4")};
    std::unique_ptr<VdChooseInstallation> page;
    std::unique_ptr<QSignalSpy> next;
    std::unique_ptr<QSignalSpy> moveOn;

    explicit Page(VdSetupType type)
    {
        settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), type, true);
        page = std::make_unique<VdChooseInstallation>(true, settings.get(), &texts, &log, QString(), QString(),
                                                      nullptr);
        // The spies are connected before a test enters the page, so they record what enterPage()
        // emits. Signals sent while the page is being constructed are not counted.
        next = std::make_unique<QSignalSpy>(page.get(), &VdBasePage::changeNextButton);
        moveOn = std::make_unique<QSignalSpy>(page.get(), &VdBasePage::triggerNextPage);
    }

    // Follows the last changeNextButton signal, whatever came before it. As long as none was sent,
    // the button counts as enabled, the state a page finds if nobody has changed it.
    bool nextEnabled() const { return next->isEmpty() || next->last().first().toBool(); }
    void select(int row) { page->listView()->setCurrentIndex(page->model()->index(row, 0)); }
};

// Sorted by key, so that a comparison with an expected list doesn't depend on the order in which
// the model holds its rows.
QStringList listedKeys(VdInstallItemModel& model)
{
    QStringList keys;
    for (int row = 0; row < model.count(); ++row)
        keys << model.recordAt(model.index(row, 0)).keyName;
    keys.sort();
    return keys;
}

} // namespace

class TestChoice : public QObject
{
    Q_OBJECT

private slots:
    // A fresh machine for each test and each data row, since the entries written by one would show
    // up in the list of the next. Options and dialogs are process-wide and have to be reset as
    // well.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdApplication::instance()->setOptions({});
        VdDialogService::instance().clear();
        VdDialogService::instance().setScripted(true);
    }

    void cleanup()
    {
        // Checks may still run on the pool when a test returns early. They have to end before the
        // machine is taken away further down, because they read its registry and files.
        QThreadPool::globalInstance()->waitForDone();
        VdDialogService::instance().clear();
        m_root.reset();
    }

    void listedPerSetupType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("nextEnabled");
        QTest::newRow("update: this version, with the nameless one")
            << int(VdSetupUpdate) << QStringList{"ValdorinOffice-1", "ValdorinOffice-3"} << true;
        QTest::newRow("upgrade: the previous version only") << int(VdSetupUpgrade) << QStringList{"ValdorinOffice"} << true;
        QTest::newRow("uninstallation") << int(VdSetupUninstall) << QStringList{"ValdorinOffice"} << true;
        QTest::newRow("workstation") << int(VdSetupWorkstation) << QStringList{"ValdorinOffice-4"} << true;
    }

    void listedPerSetupType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, keys);
        QFETCH(bool, nextEnabled);
        registerMachine();
        // The braces matter: with round brackets, Page p(VdSetupType(type)) would be read as the
        // declaration of a function named p and not as an object.
        Page p{VdSetupType(type)};
        // The page before may leave Next disabled (the setup-type page of an
        // upgrade): entering offers it again.
        Q_EMIT p.page->changeNextButton(false);
        p.page->enterPage();
        QCOMPARE(listedKeys(*p.page->model()), keys);
        QCOMPARE(p.nextEnabled(), nextEnabled);
        QCOMPARE(p.page->listView()->currentIndex().row(), 0);
    }

    void nothingFoundDisablesNext()
    {
        entry(QStringLiteral("ValdorinOffice"), QStringLiteral("ValdorinOffice"), QStringLiteral("7.0"));
        Page p(VdSetupUpdate);
        p.page->enterPage();
        QCOMPARE(p.page->model()->count(), 0);
        QVERIFY(!p.nextEnabled());
        // The model is empty, so row 0 doesn't exist. Asking for it must give an invalid value and
        // not reach into an empty list.
        QVERIFY(!p.page->model()->data(p.page->model()->index(0, 0)).isValid());
    }

    // Values are escaped and filled in one pass: a "%2" or markup in a name
    // or path is shown as it stands.
    void itemTextEscapesValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // The setup type to switch to after the model was built, or -1 for no switch.
        QTest::addColumn<int>("laterType");
        QTest::newRow("server") << int(VdSetupUpdate)
                                << QStringList{"Suite &lt;b&gt;&amp; %2", "C:\\A&amp;B %3\\Program", "Database path",
                                               "AppData path"}
                                << QStringList{"Server share", "<b>&"} << -1;
        QTest::newRow("workstation") << int(VdSetupWorkstation)
                                     << QStringList{"Suite &lt;b&gt;&amp; %2", "Server share", "\\\\SRV\\&lt;x&gt;"}
                                     << QStringList{"Database path", "<x>"} << -1;
        // The update of a listed workstation chosen: still a workstation list.
        QTest::newRow("workstation turned into an update")
            << int(VdSetupWorkstation) << QStringList{"Server share", "\\\\SRV\\&lt;x&gt;"}
            << QStringList{"AppData path", "Database path"} << int(VdSetupWorkstationUpdate);
    }

    void itemTextEscapesValues()
    {
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        QFETCH(int, laterType);
        const QString path = kUninstall + QStringLiteral("\\ValdorinOffice");
        // The raw name contains markup, an ampersand and a placeholder. Shown correctly it becomes
        // "Suite &lt;b&gt;&amp; %2"; if the values were filled in one after the other, a later one
        // would replace the %2.
        WinRegistry::setValue(path, QStringLiteral("DisplayName"), WinRegValue::string(QStringLiteral("Suite <b>& %2")));
        WinRegistry::setValue(path, QStringLiteral("DisplayVersion"), WinRegValue::string(QStringLiteral("6.4")));
        WinRegistry::setValue(path, QStringLiteral("InstallLocation"),
                              WinRegValue::string(QStringLiteral("C:\\A&B %3\\Program")));
        if (type == VdSetupWorkstation)
            WinRegistry::setValue(path, QStringLiteral("ServerShare"), WinRegValue::string(QStringLiteral("\\\\SRV\\<x>")));
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupType(type), true);
        VdInstallItemModel model(&settings, nullptr);
        QCOMPARE(model.count(), 1);
        // Switched after the model has read its entries. The share still has to be shown instead
        // of the folders, so the layout can't depend on the exact type at the time of drawing.
        if (laterType >= 0)
            settings.setSetupType(VdSetupType(laterType));
        const QString html = model.data(model.index(0, 0)).toString();
        for (const QString& text : expected)
            QVERIFY2(html.contains(text), qPrintable(text + QStringLiteral(" in ") + html));
        for (const QString& text : absent)
            QVERIFY2(!html.contains(text), qPrintable(text));
        QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
        // columnText() gives the stored value unescaped, in contrast to the HTML of data(). The
        // model has a single row, so row 1 and row 5 test that a row outside the list gives an
        // empty text and an empty record.
        QCOMPARE(model.columnText(0, 0), QStringLiteral("Suite <b>& %2"));
        QCOMPARE(model.columnText(0, 4), QString());
        QCOMPARE(model.columnText(1, 0), QString());
        QVERIFY(model.recordAt(model.index(5, 0)).isEmpty());
    }

    void recordWithoutNameIsRefused()
    {
        registerMachine();
        Page p(VdSetupUpdate);
        p.page->enterPage();
        // Used only to prove that the nameless entry is listed at all. The row to select is looked
        // up in the model by its empty display name.
        const int nameless = listedKeys(*p.page->model()).indexOf(QStringLiteral("ValdorinOffice-3"));
        for (int row = 0; row < p.page->model()->count(); ++row) {
            if (p.page->model()->recordAt(p.page->model()->index(row, 0)).displayName.isEmpty())
                p.select(row);
        }
        QVERIFY(nameless >= 0);
        // The refusal comes before a check is started, so one message is shown, no check runs, and
        // the list and Next stay usable for another choice.
        QVERIFY(!p.page->validatePage());
        const QList<VdDialogService::Shown> shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Critical);
        QCOMPARE(shown.first().text, QStringLiteral("For the selected installation we can not found the required information."));
        QVERIFY(!p.page->isCheckRunning());
        QVERIFY(p.nextEnabled());
        QVERIFY(p.page->listView()->isEnabled());
    }

    void passedCheckLetsTheWizardGoOn()
    {
        registerMachine();
        Page p(VdSetupUpdate);
        p.page->enterPage();
        // Reports a passed check directly, without running one, because registerMachine() writes
        // registry values but no programs or databases that a real check could accept.
        p.page->finishedCheck(true);
        QCOMPARE(p.moveOn->size(), 1);
        QVERIFY(p.page->validatePage());
        // The page stays locked; a later page unlocks the buttons.
        QVERIFY(!p.nextEnabled());
        QVERIFY(!p.page->listView()->isEnabled());
    }

    void otherSelectionNeedsItsOwnCheck()
    {
        registerMachine();
        Page p(VdSetupUpdate);
        p.page->enterPage();
        p.page->finishedCheck(true);
        QVERIFY(!p.page->isCheckNeeded());
        // Entering the page selects row 0 and an update lists two entries, so row 1 is a real
        // change. The passed result belongs to the former selection and must not let the new one
        // through.
        p.select(1);
        QVERIFY(p.page->isCheckNeeded());
    }

    void abortHidesTheWaitingWindowAndDropsLateResults()
    {
        registerMachine();
        Page p(VdSetupUpdate);
        p.page->enterPage();
        p.select(listedKeys(*p.page->model()).indexOf(QStringLiteral("ValdorinOffice-1")));
        QVERIFY(!p.page->validatePage());
        QVERIFY(p.page->isCheckRunning());
        QVERIFY(p.page->waitingWindow() && p.page->waitingWindow()->isVisible());
        p.page->abortPage();
        QVERIFY(!p.page->waitingWindow()->isVisible());
        // First the task has to end, then its queued result has to be delivered, and the short
        // wait leaves time for anything that is sent later. Only then do the empty dialog list and
        // the empty spy show that the result was dropped and did not just fail to arrive yet.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QVERIFY(p.moveOn->isEmpty());
    }

    // A page destroyed while its check runs waits for the check's task.
    void pageDestroyedWhileCheckRuns()
    {
        registerMachine();
        auto p = std::make_unique<Page>(VdSetupUpdate);
        p->page->enterPage();
        p->select(listedKeys(*p->page->model()).indexOf(QStringLiteral("ValdorinOffice-1")));
        QVERIFY(!p->page->validatePage());
        QVERIFY(p->page->isCheckRunning());
        // Destroys the page at a chosen moment, which is why it is held by a pointer here.
        // Processing the events afterwards would bring to light a result still addressed to the
        // destroyed page; the test passes if nothing crashes.
        p.reset();
        QCoreApplication::processEvents();
    }

    void requiredUnlessUninstallingByGuid_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("required");
        // The page can be skipped just when the installation is already named and the type is an
        // uninstallation. The other rows each lack one of the two conditions.
        QTest::newRow("uninstall with id") << int(VdSetupUninstall) << QStringList{"/GUID=ValdorinOffice"} << false;
        QTest::newRow("uninstall without id") << int(VdSetupUninstall) << QStringList{} << true;
        QTest::newRow("update with id") << int(VdSetupUpdate) << QStringList{"/GUID=ValdorinOffice"} << true;
    }

    void requiredUnlessUninstallingByGuid()
    {
        QFETCH(int, type);
        QFETCH(QStringList, options);
        QFETCH(bool, required);
        VdApplication::instance()->setOptions(options);
        Page p{VdSetupType(type)};
        QCOMPARE(p.page->isPageRequired(false), required);
    }

    void ignoreFirstCheckOptionIsTakenOnEntry()
    {
        // Set before the page is entered, because enterPage() takes the option over. From then on
        // the first check counts as done.
        VdApplication::instance()->setOptions({QStringLiteral("/IGNOREFIRSTCHECK")});
        Page p(VdSetupUpgrade);
        p.page->enterPage();
        QVERIFY(p.page->isFirstCheckDone());
    }

    void retryQuestionAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("moves");
        QTest::addColumn<bool>("firstCheckDone");
        // Yes and Retry both send the wizard on once, but only Yes marks the first check as done,
        // so Retry leads to the same check again. Abort and No stay on the page.
        QTest::newRow("yes goes on past the first check") << int(QMessageBox::Yes) << 1 << true;
        QTest::newRow("retry checks again") << int(QMessageBox::Retry) << 1 << false;
        QTest::newRow("abort stays") << int(QMessageBox::Abort) << 0 << false;
        QTest::newRow("no stays") << int(QMessageBox::No) << 0 << false;
    }

    void retryQuestionAnswers()
    {
        QFETCH(int, answer);
        QFETCH(int, moves);
        QFETCH(bool, firstCheckDone);
        Page p(VdSetupUpgrade);
        p.page->enterPage();
        VdDialogService::instance().pushAnswer(answer);
        // The question is asked with the pair of buttons that contains the scripted answer: Yes
        // and No for going on in spite of a finding, Retry and Abort for trying again.
        const int buttons = answer == QMessageBox::Yes || answer == QMessageBox::No
                                ? int(QMessageBox::Yes | QMessageBox::No)
                                : int(QMessageBox::Retry | QMessageBox::Abort);
        p.page->showRetryQuestion(QStringLiteral("question"), buttons);
        QCOMPARE(p.moveOn->size(), moves);
        QCOMPARE(p.page->isFirstCheckDone(), firstCheckDone);
        QVERIFY(p.nextEnabled());
    }

    // The temporary folder of a conversion must lie on another fixed drive.
    void temporaryFolderOnAnotherFixedDrive()
    {
        QTemporaryDir removable;
        QTemporaryDir fixed;
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Temp")));
        QVERIFY(QDir().mkpath(m_root->path() + QStringLiteral("/dosdevices")));
        QVERIFY(QFile::link(removable.path(), m_root->path() + QStringLiteral("/dosdevices/e:")));
        QVERIFY(QFile::link(fixed.path(), m_root->path() + QStringLiteral("/dosdevices/f:")));
        // Windows numbers its drive types: 2 is a removable drive, 3 a fixed one. Both drives are
        // links to temporary folders, so this value is what makes E: unsuitable and F: suitable.
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("E\\Type"), QStringLiteral("2")));
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("F\\Type"), QStringLiteral("3")));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("E:\\Temp")));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("F:\\Temp")));

        Page p(VdSetupUpgrade);
        p.settings->setDatabasePath(QStringLiteral("C:\\Suite\\Database"));
        VdDialogService& dialogs = VdDialogService::instance();
        // The answers are used up in this order: agree to choose a folder, pick C:\Temp, confirm
        // the message, pick E:\Temp, confirm again, pick F:\Temp. C: is refused because the
        // database path set above lies there, and E: because it is removable.
        dialogs.pushAnswer(QMessageBox::Yes);
        dialogs.pushAnswer(QStringLiteral("C:\\Temp"));
        dialogs.pushAnswer(QMessageBox::Ok);
        dialogs.pushAnswer(QStringLiteral("E:\\Temp"));
        dialogs.pushAnswer(QMessageBox::Ok);
        dialogs.pushAnswer(QStringLiteral("F:\\Temp"));
        p.page->chooseAlternateFolderForTemp(QStringLiteral("not enough space"));
        QCOMPARE(p.settings->temporaryPath(), QStringLiteral("F:\\Temp"));
        QCOMPARE(p.moveOn->size(), 1);
        QList<VdDialogService::Kind> kinds;
        for (const VdDialogService::Shown& s : dialogs.shown())
            kinds << s.kind;
        using K = VdDialogService::Kind;
        // Each refused folder gives an information box and then the folder dialog again, without
        // repeating the question. The boxes are therefore at positions 2 and 4, where their
        // reasons are checked next.
        QCOMPARE(kinds, (QList<K>{K::Question, K::Folder, K::Information, K::Folder, K::Information, K::Folder}));
        QVERIFY(dialogs.shown().at(2).text.contains(QStringLiteral("same drive as the database")));
        QVERIFY(dialogs.shown().at(4).text.contains(QStringLiteral("only fixed hard drives")));
    }

    void cancelledFolderDialogSetsNothing()
    {
        Page p(VdSetupUpgrade);
        // The question is the only dialog with an answer. The folder dialog that follows finds
        // none and ends like a cancelled one, after which neither the path may be set nor the
        // wizard be moved on.
        VdDialogService::instance().pushAnswer(QMessageBox::Yes);
        p.page->chooseAlternateFolderForTemp(QStringLiteral("not enough space"));
        QVERIFY(p.settings->temporaryPath().isEmpty());
        QVERIFY(p.moveOn->isEmpty());
    }

private:
    // Held by a pointer so that init() can build a new machine for each run and cleanup() can
    // remove it at a fixed point, after the pool is idle.
    std::unique_ptr<VdTestSystemRoot> m_root;
};

VD_TEST_MAIN(TestChoice)
#include "tst_choice.moc"
