// The installation page on its own: the order and the conditions of the
// configuration steps, and what happens when a step throws, when a step
// reports a critical error and when Setup.dat cannot be read.

#include "SetupDatBuilder.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdInstallPage.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTextEdit>
#include <QtTest>
#include <memory>
#include <stdexcept>

// The real page; every step it hands work to writes a line "[step args]" into
// the detail log instead, so the log shows steps and progress lines in order.
class RecordingInstallPage : public VdInstallPage
{
    Q_OBJECT
public:
    using VdInstallPage::VdInstallPage;

    // Compared with the names passed to step(). The step is logged before it throws, so its line
    // is in the log even though it failed.
    QString throwIn;      // the step that throws
    // May hold several names. The first one reached is meant to end the task, so the later ones
    // are there to show that they are not reached.
    QStringList criticalIn;   // the steps that report a critical error
    // Filled on the GUI thread by step(), and read by the tests after the page has returned.
    QStringList barFormats;   // the progress bar's text as each step began

    // Opens the configuration part to the tests, so its order can be checked without a Setup.dat
    // and without unpacking.
    void configure() { configureInstallation(); }
    // Every step is recorded here, so every step's line is shown.
    bool hasStep(const char*) const override { return true; }

protected:
    // Stands in for the work of all overridden steps. It logs the call, notes the progress bar's
    // text and then fails if the test asked for it, in this order, so a failing step still leaves
    // its trace.
    void step(const QString& name, const QString& args = QString())
    {
        // Both values are inserted in one call. The page passes "%1" itself as the placeholder for
        // Standard.ini, and it has to come out untouched as "[patchStandardIni %1]"; two chained
        // calls would be open to mixing up such texts.
        asyncAppendDetail(QStringLiteral("[%1%2]").arg(name, args.isEmpty() ? QString() : QLatin1Char(' ') + args));
        // Read on the GUI thread, in turn with the page's display calls.
        QMetaObject::invokeMethod(this, [this, name] {
            // As after unpacking a whole payload: the bar stands full while
            // the configuration runs.
            if (name == QLatin1String("installFirebird"))
                progressBar()->setValue(progressBar()->maximum());
            barFormats << progressBar()->format();
        }, Qt::AutoConnection);
        if (name == throwIn)
            throw std::runtime_error(("broken " + name).toStdString());
        // The error is reported and nothing more; ending the task is left to the page. That is the
        // difference from throwIn, where the exception leaves the step.
        if (criticalIn.contains(name))
            asyncError(QStringLiteral("critical in ") + name, VdErrorCritical);
    }

    void setDirectoryPermissions() override { step(QStringLiteral("setDirectoryPermissions")); }
    void createNetworkShares() override { step(QStringLiteral("createNetworkShares")); }
    void writeCadIni() override { step(QStringLiteral("writeCadIni")); }
    // The settings pointer is not recorded. The placeholder is, because the expected log line
    // contains it.
    void patchStandardIni(VdSettings*, const QString& placeholder) override
    {
        step(QStringLiteral("patchStandardIni"), placeholder);
    }
    void writeWorkstationSetupIni() override { step(QStringLiteral("writeWorkstationSetupIni")); }
    // File and kind become one text, as in "C:\S\Program\Workstation.ini Data", so the log tells
    // the two calls for data and demo apart.
    void writeWorkstationIni(const QString& file, const QString& kind) override
    {
        step(QStringLiteral("writeWorkstationIni"), file + QLatin1Char(' ') + kind);
    }
    void writeFindServerIni() override { step(QStringLiteral("writeFindServerIni")); }
    void installFirebird() override { step(QStringLiteral("installFirebird")); }
    void writeUninstallInformations() override { step(QStringLiteral("writeUninstallInformations")); }
    void registerServices(bool flag) override
    {
        step(QStringLiteral("registerServices"), flag ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void registerServicesToWindows() override { step(QStringLiteral("registerServicesToWindows")); }
    // Fixed ports, so the test can check that the first reaches the data side of the page and the
    // second the demo side.
    void calcMobileAgentPorts(int& first, int& second) override
    {
        step(QStringLiteral("calcMobileAgentPorts"));
        first = 15058;
        second = 15059;
    }
    // The offset keeps the pairs apart: offset 0 gives 15054 and 15055, offset 2 gives 15056 and
    // 15057. Together with 15058 and 15059 for the mobile agent, all six ports differ.
    int calcTextControlServerPort(int& first, int& second, int offset) override
    {
        step(QStringLiteral("calcTextControlServerPort"), QString::number(offset));
        first = 15054 + offset;
        second = first + 1;
        return 1;
    }
    void registerTxTextControl(const QString& folder) override { step(QStringLiteral("registerTxTextControl"), folder); }
    // The files database is logged as well, because its form depends on the Firebird port: the
    // default port is left out of it.
    void registerFileExtentions(const QString& programPath, const QString& filesDatabase) override
    {
        step(QStringLiteral("registerFileExtentions"), programPath + QLatin1Char(' ') + filesDatabase);
    }
    void createFileLinks(const QString& programPath) override { step(QStringLiteral("createFileLinks"), programPath); }
    void detectSizeOfProgramAndSetToInstallLog(const QString& folder) override
    {
        step(QStringLiteral("detectSizeOfProgramAndSetToInstallLog"), folder);
    }
    void registerApplication() override { step(QStringLiteral("registerApplication")); }
    void configureDatabaseTool() override { step(QStringLiteral("configureDatabaseTool")); }
    // The word is the text of a progress line and not a name; the tests expect "Registering" here.
    void registerWorkstation(const QString& word) override { step(QStringLiteral("registerWorkstation"), word); }
    void createCommonDataFolder() override { step(QStringLiteral("createCommonDataFolder")); }
    void updateVersionGuid() override { step(QStringLiteral("updateVersionGuid")); }
};

// Drives the recording page in two ways: through configure() for the order of the configuration
// steps, and through enterPage() for the whole run with folders, unpacking and post-install steps.
// The results are read from the detail log, the dialogs that were shown and the page's signals.
class TestInstallPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    // Passed to the page by address, so it has to outlive the page. It is a plain member and is
    // filled again before each test.
    VdWizardTexts m_texts;
    // Holds plain pointers to the settings, the texts and the log, which is why cleanup() destroys
    // the page before them.
    std::unique_ptr<RecordingInstallPage> m_page;

    // Steps and progress texts share one log, so the position of a line shows which text came
    // before which step. Empty lines are dropped.
    QStringList logLines() const
    {
        return m_page->detailLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Counts the dialogs of one kind shown since init() cleared the list. Warnings and critical
    // errors are counted apart, because they decide differently about going on.
    int shownCount(VdDialogService::Kind kind) const
    {
        int n = 0;
        for (const auto& shown : VdDialogService::instance().shown())
            n += shown.kind == kind ? 1 : 0;
        return n;
    }

    // Builds a small Setup.dat with three archives. Each holds a folder and one text file named
    // after it, such as Program/Program.txt, so a test can tell from a single file whether that
    // part was unpacked.
    static bool installSmallSetupDat()
    {
        SetupDatBuilder builder;
        const QStringList parts{QStringLiteral("Program"), QStringLiteral("AppData"), QStringLiteral("Database")};
        for (const QString& part : parts) {
            VdPackArchive archive;
            archive.name = part;
            // The folder entry comes before the file that lies in it.
            archive.entries << VdPackEntry::directory(part)
                            << VdPackEntry::file(part + QStringLiteral("/") + part + QStringLiteral(".txt"),
                                                 part.toLatin1());
            builder.writer().addArchive(archive);
        }
        return builder.install(QStringLiteral("C:\\Media"));
    }

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // The dialog service is one instance for the whole process, so boxes of an earlier test
        // would otherwise be counted again.
        VdDialogService::instance().clear();
        m_settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                  VdSetupInstall, true);
        m_settings->setComputerName(QStringLiteral("SERVER1"));
        m_settings->setFirebirdServicePort(3051);
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        SetupDatBuilder::fillExtractorTexts(m_texts);
        m_page = std::make_unique<RecordingInstallPage>(true, m_settings.get(), &m_texts, m_log.get(), QString(),
                                                        QString(), nullptr);
    }

    void cleanup()
    {
        m_page.reset();
        m_log.reset();
        m_settings.reset();
        // The program folder is set through a static function and would outlast the test that
        // changed it, so it is reset here.
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    // The expected logs are put together from the setup type, the server flag and the port. Type 0
    // is the first installation, 3 the upgrade, and 2 stands for the types that skip most steps.
    void configurationOrder_data()
    {
        QTest::addColumn<int>("setupType");
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("port");
        QTest::addColumn<QStringList>("expected");

        const QString prog = QStringLiteral("C:\\S\\Program");
        // The files database in the form of Workstation.ini: Firebird's
        // default port is not named.
        QString files = QStringLiteral("SERVER1/3051:C:\\S\\Database\\Data\\Files.fdb");
        // Builds the log for types 0 and 3. Prog and files are captured by reference, so a later
        // change of files shows in the rows built after it, while the lists already built keep the
        // old text.
        auto sequence = [&](bool install, bool server) {
            QStringList s;
            if (server)
                s << QStringLiteral("Create: Directory share") << QStringLiteral("[createNetworkShares]");
            s << QStringLiteral("Registering: TX Text Control (tx4ole13.ocx)")
              << QStringLiteral("[registerTxTextControl %1]").arg(prog)
              << QStringLiteral("[installFirebird]") << QStringLiteral("[writeUninstallInformations]");
            // Rk.ini and Standard.ini belong to the first installation; an upgrade has neither
            // step in its log.
            if (install)
                s << QStringLiteral("Create: Rk.ini") << QStringLiteral("[writeCadIni]")
                  << QStringLiteral("Configuring: Standard.ini") << QStringLiteral("[patchStandardIni %1]");
            // The shares and WorkstationSetup.ini depend on the server flag, also in an upgrade.
            if (server)
                s << QStringLiteral("Create: WorkstationSetup.ini") << QStringLiteral("[writeWorkstationSetupIni]");
            // The ports are worked out before the two workstation files are written. The second
            // call for the text control asks for offset 2, so the demo pair does not meet the data
            // pair.
            s << QStringLiteral("[calcMobileAgentPorts]") << QStringLiteral("[calcTextControlServerPort 0]")
              << QStringLiteral("[calcTextControlServerPort 2]")
              << QStringLiteral("Create: Workstation.ini")
              << QStringLiteral("[writeWorkstationIni %1\\Workstation.ini Data]").arg(prog)
              << QStringLiteral("Create: WorkstationDemo.ini")
              << QStringLiteral("[writeWorkstationIni %1\\WorkstationDemo.ini Demo]").arg(prog)
              // The login suggestion goes into the written WorkstationDemo.ini.
              << QStringLiteral("[registerWorkstation Registering]")
              << QStringLiteral("Registering: File extensions")
              << QStringLiteral("[registerFileExtentions %1 %2]").arg(prog, files)
              << QStringLiteral("[configureDatabaseTool]")
              << QStringLiteral("Create: FindServer.ini") << QStringLiteral("[writeFindServerIni]")
              << QStringLiteral("[updateVersionGuid]")
              << QStringLiteral("Registering: ValdorinOffice services...")
              << QStringLiteral("[registerServices true]") << QStringLiteral("[registerServicesToWindows]");
            return s;
        };
        QTest::newRow("first installation, server") << 0 << true << 3051 << sequence(true, true);
        QTest::newRow("first installation, single machine") << 0 << false << 3051 << sequence(true, false);
        QTest::newRow("upgrade, server") << 3 << true << 3051 << sequence(false, true);
        // Even with the server flag set, this type gets no shares, no Firebird step, no port
        // calculation and no workstation files. What is left are the registrations, FindServer.ini
        // and the services.
        QStringList other{QStringLiteral("Registering: TX Text Control (tx4ole13.ocx)"),
                          QStringLiteral("[registerTxTextControl %1]").arg(prog),
                          QStringLiteral("[registerWorkstation Registering]"),
                          QStringLiteral("Registering: File extensions"),
                          QStringLiteral("[registerFileExtentions %1 %2]").arg(prog, files),
                          QStringLiteral("[configureDatabaseTool]"),
                          QStringLiteral("Create: FindServer.ini"), QStringLiteral("[writeFindServerIni]"),
                          QStringLiteral("[updateVersionGuid]"),
                          QStringLiteral("Registering: ValdorinOffice services..."),
                          QStringLiteral("[registerServices true]"), QStringLiteral("[registerServicesToWindows]")};
        QTest::newRow("another setup type, server") << 2 << true << 3051 << other;
        // Changed before the last row is built: with port 3050 the entry reads "SERVER1:C:\..."
        // where 3051 gave "SERVER1/3051:C:\...".
        files = QStringLiteral("SERVER1:C:\\S\\Database\\Data\\Files.fdb");
        QTest::newRow("first installation, server, port 3050") << 0 << true << 3050 << sequence(true, true);
    }

    void configurationOrder()
    {
        QFETCH(int, setupType);
        QFETCH(bool, server);
        QFETCH(int, port);
        QFETCH(QStringList, expected);
        // The paths as the folder task leaves them.
        VdSettings typed(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                         static_cast<VdSetupType>(setupType), false);
        // The server flag is set by the row, so the constructor's last argument does not decide it
        // here.
        typed.setServer(server);
        typed.setComputerName(QStringLiteral("SERVER1"));
        typed.setFirebirdServicePort(port);
        typed.setProgramPath(QStringLiteral("C:\\S\\Program"));
        typed.setAppDataPath(QStringLiteral("C:\\S\\AppData"));
        typed.setDatabasePath(QStringLiteral("C:\\S\\Database"));
        // A page of its own with the row's settings, since the setup type is fixed when the
        // settings are constructed. The page made by init() stays unused in this test.
        RecordingInstallPage page(true, &typed, &m_texts, m_log.get(), QString(), QString(), nullptr);

        page.configure();

        QCOMPARE(page.detailLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
        // Types 0 and 3 are the ones that calculate ports, so the page's values are checked for
        // these alone. The numbers follow from the recording overrides: 15054 plus the offset, and
        // the next one up.
        if (setupType == 0 || setupType == 3) {
            QCOMPARE(page.mobileAgentPortData(), 15058);
            QCOMPARE(page.mobileAgentPortDemo(), 15059);
            QCOMPARE(page.textControlClientPortData(), 15054);
            QCOMPARE(page.textControlWorkerPortData(), 15055);
            QCOMPARE(page.textControlClientPortDemo(), 15056);
            QCOMPARE(page.textControlWorkerPortDemo(), 15057);
        }
    }

    // A step that throws costs one warning and the page still finishes. A critical error shows one
    // critical box, and neither the post-install part nor the next page follows.
    void failingSteps_data()
    {
        QTest::addColumn<QString>("throwIn");
        QTest::addColumn<QString>("criticalIn");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<int>("criticals");
        QTest::addColumn<bool>("postInstallRan");
        QTest::addColumn<bool>("nextPage");

        QTest::newRow("no failure") << "" << "" << 0 << 0 << true << true;
        QTest::newRow("configuration step throws") << "installFirebird" << "" << 1 << 0 << true << true;
        // The throwing step belongs to the post-install part itself, and registerApplication must
        // still run in that part.
        QTest::newRow("post-install step throws") << "detectSizeOfProgramAndSetToInstallLog" << "" << 1 << 0
                                                  << true << true;
        QTest::newRow("folder step throws") << "setDirectoryPermissions" << "" << 1 << 0 << true << true;
        // The critical error arises during the configuration, after unpacking, so the database
        // file is already there although the page does not finish.
        QTest::newRow("critical error in the configuration") << "" << "installFirebird" << 0 << 1 << false
                                                             << false;
        QTest::newRow("critical error in the folder task") << "" << "setDirectoryPermissions" << 0 << 1
                                                           << false << false;
        // The first ends the task: the second step never runs, so one box.
        QTest::newRow("critical errors in two steps") << "" << "installFirebird,writeCadIni" << 0 << 1 << false
                                                      << false;
    }

    void failingSteps()
    {
        QFETCH(QString, throwIn);
        QFETCH(QString, criticalIn);
        QFETCH(int, warnings);
        QFETCH(int, criticals);
        QFETCH(bool, postInstallRan);
        QFETCH(bool, nextPage);
        QVERIFY(installSmallSetupDat());
        // The path as a user would type it. The archives are unpacked into folders below it, so
        // the program file ends up under C:\Suite\Program.
        m_settings->setProgramPath(QStringLiteral("C:\\Suite"));
        m_settings->setAppDataPath(QStringLiteral("C:\\Suite Data"));
        m_settings->setDatabasePath(QStringLiteral("C:\\Suite Data"));
        m_page->throwIn = throwIn;
        // The comma-separated names of the row become the list. With "installFirebird,writeCadIni"
        // the Firebird step comes first in the configuration, so writeCadIni must not be reached.
        m_page->criticalIn = criticalIn.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Has to be connected before enterPage(), which runs the whole task; a spy made afterwards
        // would miss the signal.
        QSignalSpy next(m_page.get(), &VdBasePage::triggerNextPage);

        m_page->enterPage();

        QCOMPARE(shownCount(VdDialogService::Kind::Warning), warnings);
        QCOMPARE(shownCount(VdDialogService::Kind::Critical), criticals);
        const QStringList lines = logLines();
        if (!throwIn.isEmpty()) {
            // The text of the exception must reach the user unchanged, so the first box has to say
            // "broken" and the name of the step.
            const auto& shown = VdDialogService::instance().shown();
            QCOMPARE(shown.first().text, QStringLiteral("broken ") + throwIn);
        }
        // A step that throws does not stop the task.
        QVERIFY(lines.contains(QStringLiteral("[registerServicesToWindows]")) || !criticalIn.isEmpty());
        // registerApplication stands for the whole post-install part.
        QCOMPARE(lines.contains(QStringLiteral("[registerApplication]")), postInstallRan);
        QCOMPARE(lines.contains(QStringLiteral("Finished")), nextPage);
        QCOMPARE(next.count(), nextPage ? 1 : 0);
        // The bar is full once everything is unpacked, but says "Done" only
        // when the page is.
        QVERIFY(!m_page->barFormats.isEmpty());
        // The Firebird step sets the bar to its maximum, as after a full unpacking, and the text
        // must still not be "Done" while further steps are to come.
        QVERIFY2(!m_page->barFormats.contains(QStringLiteral("Done")), qPrintable(m_page->barFormats.join(u',')));
        QCOMPARE(m_page->progressBar()->format() == QLatin1String("Done"), nextPage);
        // After a critical error no later step of the task runs, and no
        // progress line tells of one.
        if (!criticalIn.isEmpty())
            QCOMPARE(lines.last(), QStringLiteral("[%1]").arg(criticalIn.section(QLatin1Char(','), 0, 0)));
        // The folder task comes before unpacking, so a critical error there means that no program
        // file exists. In all the other rows the archives have been unpacked, also where the
        // folder step merely threw.
        if (criticalIn == QLatin1String("setDirectoryPermissions"))
            QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Suite\\Program\\Program.txt")));
        else
            QVERIFY(WinFileSystem::isFile(QStringLiteral("C:\\Suite Data\\Database\\Database.txt")));
    }

    // The archive list is read before the folder task starts. Without it the page shows one
    // critical box, creates no folder, logs nothing and does not go on.
    void unreadableSetupDatStopsBeforeAnyFolder()
    {
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Media")));
        VdProgramStart::setProgramFolder(QStringLiteral("C:\\Media"));   // no Setup.dat there
        m_settings->setProgramPath(QStringLiteral("C:\\Suite"));
        m_settings->setAppDataPath(QStringLiteral("C:\\Suite"));
        m_settings->setDatabasePath(QStringLiteral("C:\\Suite"));
        QSignalSpy next(m_page.get(), &VdBasePage::triggerNextPage);

        m_page->enterPage();

        QCOMPARE(shownCount(VdDialogService::Kind::Critical), 1);
        QCOMPARE(VdDialogService::instance().shown().first().text, QStringLiteral("There are no archives to extract."));
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Suite")));
        // The path is still the one that was typed; it has not been turned into the Program folder
        // below it.
        QCOMPARE(m_settings->programPath(), QStringLiteral("C:\\Suite"));
        QVERIFY(logLines().isEmpty());
        QCOMPARE(next.count(), 0);
    }

    // The page waits for the checksum check that is still running; when it
    // fails, the page stops before anything is created.
    void checksumFailingWhileThePageWaitsCreatesNothing()
    {
        QVERIFY(installSmallSetupDat());
        m_settings->setProgramPath(QStringLiteral("C:\\Suite"));
        m_settings->setAppDataPath(QStringLiteral("C:\\Suite"));
        m_settings->setDatabasePath(QStringLiteral("C:\\Suite"));
        // The check counts as running when the page is entered, so enterPage() has to wait for a
        // result.
        m_settings->setValidationState(VdValidationRunning);
        VdSettings* settings = m_settings.get();
        // The state changes after 600 milliseconds through a timer on this same thread, so the
        // page must keep handling events while it waits or the timer would not fire. With the
        // settings as context object, the timer is dropped if they are destroyed first.
        QTimer::singleShot(600, settings, [settings] { settings->setValidationState(VdValidationFailed); });
        QSignalSpy next(m_page.get(), &VdBasePage::triggerNextPage);
        QSignalSpy abort(m_page.get(), &VdBasePage::abortInstallation);

        m_page->enterPage();

        // A failed check ends in the abort signal, sent once, and not in the signal for the next
        // page.
        QCOMPARE(abort.count(), 1);
        QCOMPARE(next.count(), 0);
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Suite")));
        // The line about validating is the last one: no folder step and no unpacking may have left
        // a line behind it.
        QCOMPARE(logLines(), QStringList{QStringLiteral("Validate installation file...")});
    }
};

VD_TEST_MAIN(TestInstallPage)
#include "tst_installpage.moc"
