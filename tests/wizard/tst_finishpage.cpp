// The finish page: buttons and flags on entry, the hints of a successful run
// per setup type, the start box, both panels' texts and the error report.

#include "VdAbort.h"
#include "VdCancel.h"
#include "VdDialogService.h"
#include "VdFinishPage.h"
#include "VdInstallLog.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

namespace {
// The machine of a finished run: the installation appended the archive
// folders to the chosen base folders.
void fillRun(VdSettings& s, bool server, bool pdfViewer, bool startProgram)
{
    // These values feed the expected texts further down. The parents of the program and data
    // folders become the anti-virus entries C:\Suite and D:\Data, so a changed path here needs the
    // matching change in kServerFolders or kWorkstationFolders.
    s.setServer(server);
    s.setProgramPath(QStringLiteral("C:\\Suite\\Program"));
    s.setAppDataPath(QStringLiteral("D:\\Data\\AppData"));
    // The ampersand and the angle brackets are there on purpose: the hint is rich text, so the
    // expected lists hold this folder with those characters escaped.
    s.setCommonDataPath(QStringLiteral("C:\\ProgramData\\R&D <Valdorin>"));
    s.setComputerName(QStringLiteral("SERVER01"));
    // A bare share name, while the other two shares are full UNC paths. The expected texts hold
    // the full form with \\SERVER01 in front.
    s.setProgramShare(QStringLiteral("ValdorinProgram_2"));
    s.setAppDataShare(QStringLiteral("\\\\SERVER01\\ValdorinAppData_2"));
    s.setServerShare(QStringLiteral("\\\\SERVER01\\ValdorinProgram_2"));
    s.setWorkstationProgramPath(QStringLiteral("C:\\Program Files\\ValdorinOffice"));
    s.setPdfViewerAvailable(pdfViewer);
    s.setStartProgram(startProgram);
}

// A user's click on a check box: on its indicator, where a click counts.
void clickBox(QCheckBox* box)
{
    // Delivers pending layout events first, so that the height read below is the one the box has
    // on screen.
    QCoreApplication::sendPostedEvents();
    // QCheckBox ignores clicks beside its indicator and text, and the widget may be wider than
    // both. Six pixels from the left at half height hits the indicator; for a box 20 pixels high
    // that is the point (6, 10).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Builds the expected anti-virus hint. The items go in as they are, so callers pass them already
// escaped; the list items have no closing tags because the text is compared character by
// character.
QString antiVirusText(const QStringList& items)
{
    QString list;
    for (const QString& item : items)
        list += QStringLiteral("<li>") + item;
    return QStringLiteral("For the best speed we recommend to exclude the following folders from the real-time "
                          "scanning of your anti-virus program.<ul>%1</ul>").arg(list);
}

// The placeholder stays open here; hintsAndStartBox_data() fills it with the page's own download
// address, so the test does not hold a second copy of it.
const QString kPdfHint = QStringLiteral(
    "If you want to read the documentation, you need to install a PDF-Reader. You can download it from %1 or "
    "install it from the CD.");
// The directory at the end is the server share that fillRun() sets.
const QString kServerDone = QStringLiteral(
    "The server installation was successfully completed!\n\nPlease configure your firewall as described in the "
    "manual 'Installation-Vollversion' on the CD before you perform the next step.\n\nTo install workstations run "
    "the workstation setup from the following directory: \\\\SERVER01\\ValdorinProgram_2");
// The line breaks are mixed, one pair with carriage returns and the others without. The comparison
// is exact, so evening them out here fails the upgrade row.
const QString kUpgradeDone = QStringLiteral(
    "The server upgrade was successfully completed!\n\nPlease configure your firewall as described in the manual "
    "'Installation-Vollversion' on the CD before you perform the next step.\r\n\r\nIn order to finish the whole "
    "upgrade the workstations must be upgraded as well.\n\nPlease update the workstation with WorkstationSetup.exe "
    "from the following directory: \\\\SERVER01\\ValdorinProgram_2");
// Expected order for server types: the folder above the program path, the folder above the data
// path, then the common data path itself. C:\Suite\Program gives C:\Suite, whereas
// C:\ProgramData\R&D is not shortened.
const QStringList kServerFolders{QStringLiteral("C:\\Suite"), QStringLiteral("D:\\Data"),
                                 QStringLiteral("C:\\ProgramData\\R&amp;D &lt;Valdorin&gt;")};
// A workstation lists both shares, the common data folder and its local program folder, with none
// of them cut to its parent.
const QStringList kWorkstationFolders{QStringLiteral("\\\\SERVER01\\ValdorinProgram_2"),
                                      QStringLiteral("\\\\SERVER01\\ValdorinAppData_2"),
                                      QStringLiteral("C:\\ProgramData\\R&amp;D &lt;Valdorin&gt;"),
                                      QStringLiteral("C:\\Program Files\\ValdorinOffice")};
}

// The tests share two things, the hosted machine in m_root and the dialog service, and init()
// renews both before every data row. Settings, log and page belong to the Fixture that a test
// builds for itself.
class TestFinishPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

    // The page gets pointers to the other three members, so it is declared last: it is then built
    // after them and destroyed before them. The log also needs the settings before it, for the
    // version.
    struct Fixture
    {
        // Takes an int because the data tables carry the setup type as a plain number.
        explicit Fixture(int type)
            : settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), static_cast<VdSetupType>(type), false)
            , log(settings.version())
            , page(false, &settings, &texts, &log, QString(), QString(), nullptr)
        {
            // Fills the labels for the given setup type. panelTexts() depends on this call, as it
            // reads the labels without entering the page.
            page.retranslate();
        }
        VdSettings settings;
        VdWizardTexts texts;
        VdInstallLog log;
        VdFinishPage page;
    };

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // The dialog service is one instance for the whole process. Without clearing it, messages
        // of an earlier row would count in shown().
        VdDialogService::instance().clear();
    }

    // Drops the old machine before init() builds the next one; assigning over it there would have
    // two alive for a moment.
    void cleanup() { m_root.reset(); }

    void enteringTurnsButtonsIntoClose_data()
    {
        QTest::addColumn<int>("panel");
        QTest::newRow("success") << 0;
        QTest::newRow("cancelled") << 1;
    }

    void enteringTurnsButtonsIntoClose()
    {
        QFETCH(int, panel);
        // An update shows no hints, see its row in hintsAndStartBox_data(), so the signals are
        // tested without message boxes in between.
        Fixture f(VdSetupUpdate);
        // The spies start after the fixture is built, so signals sent during construction are not
        // counted, and before enterPage(), whose signals they are to catch.
        QSignalSpy closeMenu(&f.settings, &VdSettings::setCloseMenuEnabled);
        QSignalSpy next(&f.settings, &VdSettings::changeNextEnable);
        QSignalSpy cancel(&f.settings, &VdSettings::changeCancelEnable);
        QSignalSpy back(&f.settings, &VdSettings::changeBackEnable);
        QSignalSpy rename(&f.settings, &VdSettings::renameNextButton);
        QSignalSpy toClose(&f.settings, &VdSettings::setConnectButtonToClose);

        // The result is chosen before entering; enterPage() must keep that panel, which the first
        // comparison checks.
        f.page.setResultPanel(panel);
        f.page.enterPage();
        QCOMPARE(f.page.panels()->currentIndex(), panel);
        QCOMPARE(closeMenu.count(), 1);
        QCOMPARE(closeMenu.at(0).at(0).toBool(), false);
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.at(0).at(0).toBool(), true);
        // For Cancel and Back the first signal is what counts; unlike the others, their number is
        // left open.
        QCOMPARE(cancel.at(0).at(0).toBool(), false);
        QCOMPARE(back.at(0).at(0).toBool(), false);
        QCOMPARE(rename.count(), 1);
        QCOMPARE(rename.at(0).at(0).value<NextButtonTyp>(), NextButtonFinish);
        QCOMPARE(toClose.count(), 1);
        // Help is offered after a success and not after a cancelled run.
        QCOMPARE(f.settings.isShowHelp(), panel == 0);
    }

    void hintsAndStartBox_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("panel");
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("pdfViewer");
        QTest::addColumn<bool>("startProgram");
        QTest::addColumn<QStringList>("hints");
        QTest::addColumn<bool>("startBoxShown");
        QTest::addColumn<bool>("startProgramAfter");

        const QString pdf = kPdfHint.arg(VdFinishPage::pdfReaderDownloadUrl());
        const QString serverFolders = antiVirusText(kServerFolders);
        const QString workstationFolders = antiVirusText(kWorkstationFolders);
        // With a server the completion text takes the place of the PDF hint, even though no viewer
        // is available. The start box stays hidden and the start flag, true before, ends as false.
        QTest::newRow("server installation") << 0 << 0 << true << false << true
                                             << QStringList{kServerDone, serverFolders} << false << false;
        QTest::newRow("installation, no server, no pdf viewer") << 0 << 0 << false << false << true
                                                                << QStringList{pdf, serverFolders} << true << true;
        QTest::newRow("installation, no server, pdf viewer") << 0 << 0 << false << true << false
                                                             << QStringList{serverFolders} << true << false;
        QTest::newRow("server upgrade") << 3 << 0 << true << true << false
                                        << QStringList{kUpgradeDone, serverFolders} << false << false;
        // The server flag and the missing PDF viewer are set to show that they change nothing for
        // a workstation: the folder hint is its single message.
        QTest::newRow("workstation setup") << 4 << 0 << true << false << true
                                           << QStringList{workstationFolders} << true << true;
        QTest::newRow("workstation setup, start unticked") << 4 << 0 << false << false << false
                                                           << QStringList{workstationFolders} << true << false;
        // The box is hidden here as after a server installation, but the start flag keeps its
        // value.
        QTest::newRow("workstation update") << 6 << 0 << false << false << true
                                            << QStringList{workstationFolders} << false << true;
        QTest::newRow("update") << 2 << 0 << true << false << true << QStringList{} << false << true;
        QTest::newRow("uninstallation") << 1 << 0 << true << false << true << QStringList{} << false << true;
        QTest::newRow("workstation uninstallation") << 5 << 0 << false << false << false << QStringList{} << false
                                                    << false;
        // The same input as the first row apart from the panel: a cancelled run shows no hint and
        // leaves the start flag alone.
        QTest::newRow("installation cancelled") << 0 << 1 << true << false << true << QStringList{} << false << true;
        QTest::newRow("workstation cancelled") << 4 << 1 << false << false << false << QStringList{} << false
                                               << false;
    }

    void hintsAndStartBox()
    {
        QFETCH(int, type);
        QFETCH(int, panel);
        QFETCH(bool, server);
        QFETCH(bool, pdfViewer);
        QFETCH(bool, startProgram);
        QFETCH(QStringList, hints);
        QFETCH(bool, startBoxShown);
        QFETCH(bool, startProgramAfter);

        Fixture f(type);
        fillRun(f.settings, server, pdfViewer, startProgram);
        // isVisible() is true only when the parents are shown as well, so the page must be shown
        // before the start box can be tested.
        f.page.show();
        f.page.setResultPanel(panel);
        f.page.enterPage();

        const auto shown = VdDialogService::instance().shown();
        // Ends the test on a wrong count, which keeps the loop below from indexing past the
        // recorded messages.
        QCOMPARE(shown.size(), hints.size());
        for (int i = 0; i < hints.size(); ++i) {
            QCOMPARE(shown[i].kind, VdDialogService::Kind::Information);
            QCOMPARE(shown[i].title, QStringLiteral("Suggestion"));
            QCOMPARE(shown[i].buttons, int(QMessageBox::Ok));
            QCOMPARE(shown[i].text, hints[i]);
        }
        QCOMPARE(f.page.successPanel()->startBox()->isVisible(), startBoxShown);
        if (startBoxShown)
            QCOMPARE(f.page.successPanel()->startBox()->isChecked(), startProgram);
        QCOMPARE(f.settings.isStartProgram(), startProgramAfter);
    }

    void startBoxFollowsTheUser()
    {
        Fixture f(VdSetupWorkstation);
        // The start flag begins as false, so the first click ticks the box and the second one
        // clears it.
        fillRun(f.settings, false, true, false);
        f.page.show();
        f.page.enterPage();
        QCheckBox* box = f.page.successPanel()->startBox();
        QVERIFY(box->isVisible());
        clickBox(box);
        QVERIFY(f.settings.isStartProgram());
        clickBox(box);
        QVERIFY(!f.settings.isStartProgram());

        // After two clicks the flag is false again. Ticking the box once more makes sure that it
        // is hideStartBox() that clears both box and setting.
        box->setChecked(true);
        f.page.successPanel()->hideStartBox();
        QVERIFY(!box->isVisible());
        QVERIFY(!box->isChecked());
        QVERIFY(!f.settings.isStartProgram());
    }

    void panelTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind");
        QTest::newRow("installation") << 0 << "installation";
        QTest::newRow("uninstallation") << 1 << "deinstallation";
        QTest::newRow("update") << 2 << "update installation";
        QTest::newRow("upgrade") << 3 << "upgrade installation";
        QTest::newRow("workstation") << 4 << "workstation installation";
        QTest::newRow("workstation uninstall") << 5 << "workstation deinstallation";
        // A workstation update uses the plain wording of a full installation, not one that names
        // the workstation.
        QTest::newRow("workstation update") << 6 << "installation";
    }

    void panelTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, kind);
        Fixture f(type);
        QCOMPARE(f.page.successPanel()->titleLabel()->text(),
                 QStringLiteral("<b>Finishing the ValdorinOffice %1</b>").arg(kind));
        QCOMPARE(f.page.successPanel()->messageLabel()->text(),
                 QStringLiteral("The ValdorinOffice %1 was successful.\r\n\r\nClick Finish to exit this wizard.").arg(kind));
        QCOMPARE(f.page.successPanel()->startBox()->text(), QStringLiteral("&Start ValdorinOffice"));
        QCOMPARE(f.page.cancelledPanel()->titleLabel()->text(), QStringLiteral("<h2>The wizard was canceled</h2>"));
        // The placeholder occurs twice, and one arg() call replaces both.
        QCOMPARE(f.page.cancelledPanel()->messageLabel()->text(),
                 QStringLiteral("The wizard was canceled before the ValdorinOffice %1 was finished.\r\nIf you want to "
                                "carry out the %1 later, start the wizard again.\r\n\r\nClick Finish to exit the "
                                "setup wizard now.")
                     .arg(kind));
    }

    void errorReportOfferedAfterTheHints_data()
    {
        QTest::addColumn<int>("panel");
        QTest::newRow("success") << 0;
        QTest::newRow("cancelled") << 1;
    }

    void errorReportOfferedAfterTheHints()
    {
        QFETCH(int, panel);
        Fixture f(VdSetupWorkstation);
        fillRun(f.settings, false, true, false);
        // One warning is enough for the report to be offered.
        f.settings.errorHandler().addEntry(VdErrorWarning, QStringLiteral("The share could not be reached."));
        f.page.setResultPanel(panel);
        f.page.enterPage();
        const auto shown = VdDialogService::instance().shown();
        // On success the anti-virus hint comes first and the report second; a cancelled run has no
        // hints, which leaves the report alone.
        QCOMPARE(shown.size(), panel == 0 ? 2 : 1);
        QCOMPARE(shown.last().kind, VdDialogService::Kind::Command);
    }

    void antiVirusFoldersOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QStringList>("folders");
        const QString common = QStringLiteral("C:\\ProgramData\\Valdorin");
        // Both parents are the same folder in different case, so it is listed once, in the
        // spelling of the program path.
        QTest::newRow("upgrade, one base folder")
            << 3 << QStringLiteral("C:\\Valdorin\\Program") << QStringLiteral("c:\\valdorin\\AppData")
            << QStringList{QStringLiteral("C:\\Valdorin"), common};
        QTest::newRow("installation, two base folders")
            << 0 << QStringLiteral("C:\\Suite\\Program") << QStringLiteral("D:\\Data\\AppData")
            << QStringList{QStringLiteral("C:\\Suite"), QStringLiteral("D:\\Data"), common};
    }

    void antiVirusFoldersOnce()
    {
        QFETCH(int, type);
        QFETCH(QString, program);
        QFETCH(QString, appData);
        QFETCH(QStringList, folders);
        Fixture f(type);
        f.settings.setProgramPath(program);
        f.settings.setAppDataPath(appData);
        f.settings.setCommonDataPath(QStringLiteral("C:\\ProgramData\\Valdorin"));
        QCOMPARE(f.page.antiVirusFolders(), folders);
    }

    void folderAbove_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("above");
        QTest::newRow("folder") << "C:\\Suite\\Program" << "C:\\Suite";
        // Forward slashes come back as backslashes, which lets folders be compared whichever way
        // they were typed.
        QTest::newRow("forward slashes") << "C:/Suite/Program" << "C:\\Suite";
        // A drive root has nothing above it and is returned unchanged, not as an empty text.
        QTest::newRow("drive root") << "C:\\" << "C:\\";
        QTest::newRow("share") << "\\\\SERVER01\\Share\\Program" << "\\\\SERVER01\\Share";
    }

    void folderAbove()
    {
        QFETCH(QString, path);
        QFETCH(QString, above);
        QCOMPARE(VdFinishPage::folderAbove(path), above);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc file has to be included after it.
VD_TEST_MAIN(TestFinishPage)
#include "tst_finishpage.moc"
