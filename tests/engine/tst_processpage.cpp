// The process-page base: the display protocol (also from a worker thread),
// progress counting and its throttled event processing, the "Complete"
// format, the wait for the checksum check, deleteDirectory and the
// extractor's error and warning signals.

#include "VdBaseProcessPage.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdRegistry.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>
#include <stdexcept>

// Drives a minimal concrete process page and checks what its calls leave in the label, the
// progress bar, the detail log, the error handler and the recorded dialogs. init() builds a fresh
// test root, settings, install log and page before each test or data row, and cleanup() takes them
// down again with the page first. Display calls made on the GUI thread are checked right after the
// call, while worker calls and extractor lines are checked only after the event loop has had a
// turn. The tests use this to show the order of delivery: first that nothing has arrived, then
// that everything has.
class TestProcessPage : public VdBaseProcessPage
{
    Q_OBJECT
public:
    using VdBaseProcessPage::VdBaseProcessPage;
    bool validatePage() override { return true; }
    void enterPage() override {}
    void retranslate() override { updateDetailButtonText(); }
};

// Runs a callback on each paint event of the widget it is installed on. A filter sees the event
// before the widget does, so the callback reads the state that is about to be drawn.
class PaintProbe : public QObject
{
public:
    explicit PaintProbe(std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        // The base filter returns false, so the event goes on to the widget. Returning true here
        // would swallow the paint.
        return QObject::eventFilter(watched, event);
    }

private:
    // The test's lambda captures its locals by reference, so the probe has to live in the same
    // scope as those counters.
    std::function<void()> m_onPaint;
};

class TestProcessPageBase : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    // The page gets raw pointers to the settings and the log. They are declared before m_page, so
    // the implicit destruction, which runs in reverse order, also ends the page first.
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    // Handed to the page by address and not rebuilt per test; init() only sets the one entry
    // again.
    VdWizardTexts m_texts;
    std::unique_ptr<TestProcessPage> m_page;

    // Skipping empty parts makes an empty log an empty list, where a plain split would return one
    // empty string. Blank lines in the log therefore go unnoticed.
    QStringList logLines() const
    {
        return m_page->detailLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Picks the recorded dialogs of one kind, in the order they were shown, so that a test can
    // count warnings apart from critical messages.
    QList<VdDialogService::Shown> shownOfKind(VdDialogService::Kind kind) const
    {
        QList<VdDialogService::Shown> result;
        for (const auto& shown : VdDialogService::instance().shown())
            if (shown.kind == kind)
                result.append(shown);
        return result;
    }

    // Flattens the handler's entries, each of which is a list of lines. The size of the result
    // counts lines, so a test expecting 1 also requires that the entry has a single line.
    QStringList errorEntries() const
    {
        QStringList result;
        for (const QStringList& lines : m_settings->errorHandler().entries())
            result << lines;
        return result;
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so no row sees
    // the log lines or dialogs of the one before.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // The dialog service is one instance for the whole program. Without clearing it, dialogs
        // from earlier tests would spoil the counts.
        VdDialogService::instance().clear();
        m_settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                  VdSetupInstall, false);
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        // Gives the setup type's word a known value, so that completeFormatAtHundredPercent() can
        // tell it from the "Done" it expects on the bar.
        m_texts[VdWizardTexts::Complete] = QStringLiteral("Complete");
        m_page = std::make_unique<TestProcessPage>(true, m_settings.get(), &m_texts, m_log.get(), QString(),
                                                   QString(), nullptr);
    }

    void cleanup()
    {
        // The page goes first because it was built on pointers to the log and the settings; the
        // root goes last because everything else was created after it.
        m_page.reset();
        m_log.reset();
        m_settings.reset();
        m_root.reset();
    }

    void displayInfo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");   // -1: the default
        QTest::addColumn<QString>("prefix");

        QTest::newRow("default type: text alone") << "Copying files" << -1 << "";
        QTest::newRow("extracting") << "C:\\Suite\\Program\\a.dll" << 0 << "Extracting: ";
        QTest::newRow("uninstall") << "'C:\\Suite'..." << 1 << "Uninstall: ";
        QTest::newRow("update") << "C:\\Suite\\AppData\\system.ini" << 2 << "Update: ";
        QTest::newRow("create") << "Workstation.ini" << 3 << "Create: ";
        QTest::newRow("plain") << "Finished" << 4 << "";
        // 17 lies outside the values 0 to 4 of the rows above. Such a type must fall back to the
        // bare text.
        QTest::newRow("unknown type") << "Something" << 17 << "";
        // Entry names and paths come from outside: shown as they are.
        QTest::newRow("entry name like markup") << "C:\\a<b>x</b><img src=\"x.png\">.txt" << 0 << "Extracting: ";
        QTest::newRow("entity and tag, plain") << "<i>R&amp;D</i>" << -1 << "";
    }

    void displayInfo()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QString, prefix);
        // A negative type calls the one-argument form, so the default argument itself is tested.
        // Casting -1 to the enum would test an unknown type instead.
        if (type < 0)
            m_page->asyncDisplayInfo(text);
        else
            m_page->asyncDisplayInfo(text, static_cast<VdOutputMessageType>(type));
        QCOMPARE(m_page->currentActionLabel()->text(), prefix + text);
        // A label left on automatic format could render the rows with tags as rich text, even
        // though text() still returned the raw string.
        QCOMPARE(m_page->currentActionLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(logLines(), QStringList{prefix + text});
    }

    // If the append took rich text, the <br> would split the line, the <b> tags would vanish and
    // &lt; would turn into a plain bracket. The log would then hold three lines instead of two.
    void appendedDetailIsPlainText()
    {
        const QString line = QStringLiteral("<b>HKLM\\Software</b><br>&lt;value&gt;");
        m_page->asyncAppendDetail(QStringLiteral("first"));
        m_page->asyncAppendDetail(line);
        QCOMPARE(logLines(), (QStringList{QStringLiteral("first"), line}));
    }

    void longPathIsElidedInTheLabelOnly()
    {
        // The path gets runs of two and three blanks and more than 2000 characters, so both the
        // simplifying and the eliding have something to do.
        QString path = QStringLiteral("C:\\Suite\\Program");
        while (path.size() < 2000)
            path += QStringLiteral("\\folder  with   blanks");
        path += QStringLiteral("\\End.dll");

        m_page->asyncDisplayInfo(path, VdOutputExtracting);

        const QString label = m_page->currentActionLabel()->text();
        // Start and end both survive, so the cut is in the middle: the drive and the file name
        // stay readable.
        QVERIFY(label.startsWith(QStringLiteral("Extracting: C:\\Suite\\Program")));
        QVERIFY(label.endsWith(QStringLiteral("End.dll")));
        QVERIFY(label.contains(QChar(0x2026)));
        QVERIFY(!label.contains(QStringLiteral("  ")));   // simplified
        const QString elided = label.mid(QStringLiteral("Extracting: ").size());
        // The limit of 595 pixels applies to the path without its prefix, measured in the
        // application's default font. The page is not shown in this test, so the label has no real
        // width to go by.
        QVERIFY(QFontMetrics(QFont()).horizontalAdvance(elided) <= 595);
        // The log keeps the full path with its repeated blanks; only the label is shortened.
        QCOMPARE(logLines(), QStringList{QStringLiteral("Extracting: ") + path});
    }

    // Calls from a worker thread reach the widgets only later, on the GUI
    // thread, all of them and in the order they were made.
    void workerCallsArriveInOrderOnTheGuiThread()
    {
        // Mirrors the worker's switch below: out of every four lines one is extracting, one a bare
        // detail, one create and one plain. Mixing the two calls shows that they share one order.
        QStringList expected;
        for (int i = 0; i < 200; ++i) {
            switch (i % 4) {
            case 0: expected << QStringLiteral("Extracting: file %1").arg(i); break;
            case 1: expected << QStringLiteral("detail %1").arg(i); break;
            case 2: expected << QStringLiteral("Create: file %1").arg(i); break;
            default: expected << QStringLiteral("plain %1").arg(i); break;
            }
        }

        TestProcessPage* page = m_page.get();
        std::unique_ptr<QThread> worker(QThread::create([page] {
            page->asyncSetProgressMaximum(1000);
            page->asyncSetProgressMinimum(0);
            for (int i = 0; i < 200; ++i) {
                switch (i % 4) {
                case 0: page->asyncDisplayInfo(QStringLiteral("file %1").arg(i), VdOutputExtracting); break;
                case 1: page->asyncAppendDetail(QStringLiteral("detail %1").arg(i)); break;
                case 2: page->asyncDisplayInfo(QStringLiteral("file %1").arg(i), VdOutputCreate); break;
                default: page->asyncDisplayInfo(QStringLiteral("plain %1").arg(i)); break;
                }
                page->asyncSetProgressIncreaseValue();
            }
            page->asyncSetDetailsVisible(true);
            // Posted last on purpose. Once its dialog has appeared, all calls made before it have
            // been carried out too.
            page->asyncError(QStringLiteral("a warning from a task"), VdErrorWarning);
        }));
        worker->start();
        // wait() blocks the GUI thread without running its event loop, so queued calls stay
        // queued. If a page call waited for the GUI thread to answer, both threads would block and
        // this would fail after 10 seconds.
        QVERIFY(worker->wait(10000));

        // Nothing has touched the widgets yet.
        QVERIFY(m_page->detailLog()->toPlainText().isEmpty());
        // 100 is the default maximum of a QProgressBar, so the worker's 1000 has not been applied
        // yet.
        QCOMPARE(m_page->progressBar()->maximum(), 100);
        QVERIFY(VdDialogService::instance().shown().isEmpty());

        // The first turn of the event loop since the worker started. The checks after it need no
        // waiting of their own.
        QTRY_COMPARE(VdDialogService::instance().shown().size(), 1);
        QCOMPARE(logLines(), expected);
        // The last round is i = 199, and 199 % 4 is 3, which is the plain case without a prefix.
        QCOMPARE(m_page->currentActionLabel()->text(), QStringLiteral("plain 199"));
        QCOMPARE(m_page->progressBar()->maximum(), 1000);
        // 200 single steps counted from the minimum of 0. A lost or doubled call would show here.
        QCOMPARE(m_page->progressBar()->value(), 200);
        // The page itself is not shown, so isVisible() would be false in any case; isHidden()
        // tells whether the log was hidden explicitly.
        QVERIFY(!m_page->detailLog()->isHidden());
        QVERIFY(!m_page->isDetailsVisible());   // the user's choice is not changed
        const auto warnings = shownOfKind(VdDialogService::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first().text, QStringLiteral("a warning from a task"));
    }

    void changeStatus_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("value");

        // After reset() the bar stands at minimum - 1, here -1. Plain adding would end at 2, so
        // the first step has to count from 0 to reach 3.
        QTest::newRow("counting starts at the minimum") << 10 << QList<int>{1, 1, 1} << 3;
        QTest::newRow("up to the maximum") << 3 << QList<int>{1, 1, 1} << 3;
        QTest::newRow("a step past the maximum is dropped") << 3 << QList<int>{1, 1, 1, 1, 1} << 3;
        // 8 is taken, 5 would give 13 and is dropped as a whole, then 2 brings 8 to 10. The value
        // is neither clamped nor frozen by a step that is too large.
        QTest::newRow("later smaller steps still count") << 10 << QList<int>{8, 5, 2} << 10;
        // A range of 0 to 0 is Qt's busy indicator. The value stays at the -1 left by reset(), so
        // the steps must not touch it.
        QTest::newRow("busy bar stays busy") << 0 << QList<int>{1, 1} << -1;
    }

    void changeStatus()
    {
        QFETCH(int, maximum);
        QFETCH(QList<int>, deltas);
        QFETCH(int, value);
        QProgressBar* bar = m_page->progressBar();
        bar->setRange(0, maximum);
        // Sets the bar to "nothing counted yet", so that each row begins one below the minimum
        // whatever value the bar had.
        bar->reset();
        for (int delta : deltas)
            m_page->changeStatus(delta);
        QCOMPARE(bar->value(), value);
    }

    // Events are processed by elapsed time: not more often than every 50 ms,
    // and at the first report after 50 ms, so the window never waits long.
    void changeStatusProcessesEventsEvery50ms()
    {
        m_page->progressBar()->setRange(0, 2000000000);   // never complete here
        int passes = 0;
        QTimer ticker;
        // A timer with interval 0 fires whenever events are processed, which makes its count a
        // measure of the event passes caused by changeStatus().
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, [&passes] { ++passes; });
        ticker.start();

        QElapsedTimer clock;
        clock.start();
        m_page->changeStatus(1);   // the first report processes events
        const int afterFirst = passes;
        QVERIFY(afterFirst >= 1);
        // Many reports within 20 ms, well below the 50 ms limit. The clock was started before the
        // first report, so the loop cannot run into the next due pass by its own length.
        while (clock.elapsed() < 20)
            m_page->changeStatus(1);
        QCOMPARE(passes, afterFirst);

        // qSleep() does not process events, so a new pass can only come from the next report.
        QTest::qSleep(60);
        m_page->changeStatus(1);
        QVERIFY(passes > afterFirst);
        ticker.stop();
    }

    // The count is handed to the bar in steps, but whenever the bar is
    // painted it shows the exact count.
    void everyPaintShowsTheExactCount()
    {
        m_page->show();
        // A window that is not exposed gets no paint events, and the probe would have nothing to
        // check.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QProgressBar* bar = m_page->progressBar();
        bar->setRange(0, 300000);
        bar->reset();
        // count is the number of steps reported so far, paints the number of paint events seen,
        // and stale those at which the bar showed something else.
        int count = 0, paints = 0, stale = 0;
        PaintProbe probe([&] {
            ++paints;
            if (bar->value() != count)
                ++stale;
        });
        bar->installEventFilter(&probe);

        QElapsedTimer clock;
        clock.start();
        while (count < 300000) {
            // Counted before the call, because changeStatus() may process events and paint inside
            // it, and that paint must already include this step.
            ++count;
            m_page->changeStatus(1);
            if (count % 50000 == 0)
                QTest::qSleep(120);   // so that events are processed on the way
        }
        // The loop sleeps at 50000, 100000 and so on up to 300000, six times 120 ms or 720 ms in
        // all. That leaves room for several throttled passes.
        QVERIFY(clock.elapsed() >= 500);
        QCOMPARE(bar->value(), 300000);
        // Without a single paint, the check for stale values would pass without having tested
        // anything.
        QVERIFY(paints > 0);
        QCOMPARE(stale, 0);
    }

    // "Done" only once the page's work is done: a full bar while steps still
    // follow it shows its percentage.
    void completeFormatAtHundredPercent_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("pageDone");
        QTest::addColumn<bool>("complete");
        QTest::newRow("99 %") << 1000 << 999 << false << false;
        QTest::newRow("100 %, steps follow") << 1000 << 1000 << false << false;
        QTest::newRow("1 of 3 blocks") << 3 << 1 << false << false;
        QTest::newRow("page done") << 1000 << 1000 << true << true;
        QTest::newRow("page done at 99 %") << 1000 << 999 << true << true;
        QTest::newRow("page done in busy mode") << 0 << 0 << true << true;
    }

    void completeFormatAtHundredPercent()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(bool, pageDone);
        QFETCH(bool, complete);
        QProgressBar* bar = m_page->progressBar();
        const QString normal = bar->format();
        m_page->asyncSetProgressMinimum(0);
        m_page->asyncSetProgressMaximum(maximum);
        m_page->asyncSetProgressValue(value);
        if (pageDone)
            m_page->asyncSetProgressDone();
        // "Done", not the setup type's word "Complete".
        QCOMPARE(bar->format(), complete ? QStringLiteral("Done") : normal);
        if (pageDone)
            QCOMPARE(bar->value(), bar->maximum());
        // New work: the bar counts again.
        m_page->asyncSetProgressMaximum(1000);
        m_page->asyncSetProgressValue(0);
        QCOMPARE(bar->format(), normal);
        m_page->asyncSetProgressValue(1000);
        QCOMPARE(bar->format(), normal);
    }

    // In a page as wide as the wizard's, the current-action line is elided to
    // the width it has (not cut at the edge) and never widens the page.
    void actionLineElidedToItsWidth()
    {
        QWidget window;
        window.setFixedSize(505, 400);
        auto* layout = new QVBoxLayout(&window);
        // This makes the window the page's parent, and a parent deletes its children. The page
        // also belongs to m_page, so it has to leave the window before the window is destroyed;
        // the guard is declared later and therefore runs earlier.
        m_page->setParent(&window);
        // The page stays the test's own, also when a check fails.
        const auto giveBack = qScopeGuard([this] { m_page->setParent(nullptr); });
        layout->addWidget(m_page.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString path = QStringLiteral("C:\\Program Files\\ValdorinOffice");
        while (path.size() < 300)
            path += QStringLiteral("\\Unterordner");
        path += QStringLiteral("\\Ende.dll");
        m_page->asyncDisplayInfo(path, VdOutputExtracting);
        QCoreApplication::processEvents();
        QLabel* label = m_page->currentActionLabel();
        // The page has exactly the width the layout gives it: 505 less the left and right margins.
        // A label asking for its full text width would break this.
        QCOMPARE(m_page->width(), window.width() - layout->contentsMargins().left() - layout->contentsMargins().right());
        QVERIFY(label->geometry().right() < m_page->width());
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
        QVERIFY(label->text().startsWith(QStringLiteral("Extracting: C:\\Program Files")));
        QVERIFY(label->text().endsWith(QStringLiteral("Ende.dll")));
        QVERIFY(label->text().contains(QChar(0x2026)));

        // A wider window gives the line more room.
        const QString narrow = label->text();
        // No new display call follows, so the longer text can only come from the resize. The page
        // must keep the full path and not just the shortened one.
        window.setFixedSize(800, 400);
        QCoreApplication::processEvents();
        QVERIFY(label->text().size() > narrow.size());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    }

    // While shown, the detail log follows its end, also when it was hidden
    // while the lines came and when lines keep coming; a user who scrolled
    // up keeps the place. Each line stays one line on screen.
    void detailLogFollowsItsEnd()
    {
        m_page->resize(480, 400);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QScrollBar* bar = m_page->detailLog()->verticalScrollBar();
        // The log is still hidden while these 300 lines arrive, so following the end has to be
        // made up for when it is shown.
        for (int i = 0; i < 300; ++i)
            m_page->asyncDisplayInfo(QStringLiteral("C:\\Program Files\\ValdorinOffice\\Program\\file%1.dll").arg(i),
                                     VdOutputExtracting);
        QTest::mouseClick(m_page->detailButton(), Qt::LeftButton);
        // The scroll range is known only after the log has been laid out, hence the retrying
        // checks.
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        for (int i = 0; i < 100; ++i)
            m_page->asyncAppendDetail(QStringLiteral("line %1").arg(i));
        QTRY_COMPARE(bar->value(), bar->maximum());

        // Moves away from the end as a user would. From here on an append must leave the position
        // alone.
        bar->setValue(bar->maximum() / 2);
        const int kept = bar->value();
        m_page->asyncAppendDetail(QStringLiteral("one more"));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), kept);

        QTextDocument* doc = m_page->detailLog()->document();
        // Each log line is one text block. More than one layout line in a block would mean that a
        // long path was wrapped at this page width of 480 pixels.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.layout()->lineCount(), 1);
    }

    // The extractor's lines wait for the next pass of the event loop; then
    // every one of them is in the log, in its place among the other lines,
    // and the current-action line shows the last.
    void extractorLinesAreShownInTheirOrder()
    {
        VdFileExtractor& extractor = m_page->extractor();
        Q_EMIT extractor.extracting(QStringLiteral("C:\\Suite\\a  b.dll"), 0);
        Q_EMIT extractor.extracting(QStringLiteral("C:\\Suite\\old.dll"), 1);
        QCOMPARE(m_page->currentActionLabel()->text(), QString());
        QVERIFY(logLines().isEmpty());
        // Comes between waiting extractor lines and must neither overtake the two emitted before
        // it nor fall behind the two after it.
        m_page->asyncAppendDetail(QStringLiteral("a detail"));
        Q_EMIT extractor.extracting(QStringLiteral("C:\\Suite\\<b>x</b>.ini.new"), 0);
        // The same path with another type is a line of its own; equal paths must not be merged.
        Q_EMIT extractor.extracting(QStringLiteral("C:\\Suite\\<b>x</b>.ini.new"), 2);
        QCoreApplication::processEvents();
        QCOMPARE(logLines(), (QStringList{QStringLiteral("Extracting: C:\\Suite\\a  b.dll"),
                                          QStringLiteral("Uninstall: C:\\Suite\\old.dll"),
                                          QStringLiteral("a detail"),
                                          QStringLiteral("Extracting: C:\\Suite\\<b>x</b>.ini.new"),
                                          QStringLiteral("Update: C:\\Suite\\<b>x</b>.ini.new")}));
        QCOMPARE(m_page->currentActionLabel()->text(), QStringLiteral("Update: C:\\Suite\\<b>x</b>.ini.new"));

        // A progress step that processes events shows them.
        m_page->asyncSetProgressMaximum(10);
        Q_EMIT extractor.extracting(QStringLiteral("C:\\Suite\\c.dll"), 0);
        // The first progress report on this page, so the throttle does not hold it back. The line
        // emitted just before must be visible when the emit returns, without a further pass by the
        // test.
        Q_EMIT extractor.progMeter(1);
        QCOMPARE(m_page->currentActionLabel()->text(), QStringLiteral("Extracting: C:\\Suite\\c.dll"));
        QCOMPARE(logLines().last(), QStringLiteral("Extracting: C:\\Suite\\c.dll"));
    }

    // The button's text always names the next action, so it has to change together with the log's
    // visibility on each click.
    void detailButtonTogglesTheLog()
    {
        QVERIFY(m_page->detailLog()->isHidden());
        QCOMPARE(m_page->detailButton()->text(), QStringLiteral("Show &detail"));
        QTest::mouseClick(m_page->detailButton(), Qt::LeftButton);
        QVERIFY(!m_page->detailLog()->isHidden());
        QCOMPARE(m_page->detailButton()->text(), QStringLiteral("Hide &detail"));
        QTest::mouseClick(m_page->detailButton(), Qt::LeftButton);
        QVERIFY(m_page->detailLog()->isHidden());
        QCOMPARE(m_page->detailButton()->text(), QStringLiteral("Show &detail"));
    }

    void validationWait_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("laterState");   // set after 700 ms; -1: never
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("waited");

        // A check that was never started is no obstacle: the call returns true at once instead of
        // waiting for a result that would not come.
        QTest::newRow("not started") << int(VdValidationNotStarted) << -1 << true << false;
        QTest::newRow("valid") << int(VdValidationValid) << -1 << true << false;
        QTest::newRow("failed") << int(VdValidationFailed) << -1 << false << false;
        QTest::newRow("running, then valid") << int(VdValidationRunning) << int(VdValidationValid) << true << true;
        QTest::newRow("running, then failed") << int(VdValidationRunning) << int(VdValidationFailed) << false << true;
    }

    void validationWait()
    {
        QFETCH(int, state);
        QFETCH(int, laterState);
        QFETCH(bool, result);
        QFETCH(bool, waited);
        m_settings->setValidationState(static_cast<VdValidationState>(state));
        if (laterState >= 0) {
            VdSettings* settings = m_settings.get();
            // The settings object is the timer's context, so the callback is dropped if the
            // settings are destroyed first. It can fire only if the waiting call below keeps
            // processing events.
            QTimer::singleShot(700, settings, [settings, laterState] {
                settings->setValidationState(static_cast<VdValidationState>(laterState));
            });
        }
        QSignalSpy abort(m_page.get(), &VdBasePage::abortInstallation);
        QElapsedTimer clock;
        clock.start();

        QCOMPARE(m_page->waitForInstallationFileValidation(), result);

        // A failed check asks for the abort exactly once; a good one, or none, does not emit the
        // signal.
        QCOMPARE(abort.count(), result ? 0 : 1);
        if (waited) {
            QVERIFY(clock.elapsed() >= 700);
            QCOMPARE(m_page->currentActionLabel()->text(), QStringLiteral("Validate installation file..."));
            QCOMPARE(m_page->progressBar()->maximum(), 0);   // busy while waiting
        } else {
            // 400 ms is clearly less than the 700 ms of the waiting rows, so a call that waits by
            // mistake is noticed even on a slow machine.
            QVERIFY(clock.elapsed() < 400);
            QVERIFY(m_page->currentActionLabel()->text().isEmpty());
        }
    }

    void deleteDirectory_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("create");   // a tree made first ("" none)
        QTest::addColumn<bool>("inUse");       // a file of the tree is held open
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("gone");        // the created tree is gone afterwards
        QTest::addColumn<QString>("line");     // expected log line ("" none)
        QTest::addColumn<bool>("warning");     // a logged warning

        QTest::newRow("empty path") << "" << "" << false << true << false << "" << false;
        QTest::newRow("missing folder") << "C:\\Suite\\Gone" << "" << false << true << false << "" << false;
        QTest::newRow("folder tree") << "C:\\Suite" << "C:\\Suite\\Program\\Plugins" << false << true << true
                                     << "Uninstall: 'C:\\Suite'..." << false;
        QTest::newRow("file in use") << "C:\\Suite" << "C:\\Suite\\Program" << true << false << false
                                     << "Uninstall: 'C:\\Suite'..." << true;
        QTest::newRow("relative path") << "Suite\\Program" << "C:\\Suite\\Program" << false << false << false
                                       << "" << true;
        QTest::newRow("drive root") << "C:\\" << "C:\\Suite\\Program" << false << false << false << "" << true;
        QTest::newRow("drive without backslash") << "C:" << "C:\\Suite\\Program" << false << false << false << ""
                                                 << true;
        QTest::newRow("program files folder") << "C:\\Program Files" << "C:\\Program Files\\Other" << false
                                              << false << false << "" << true;
        QTest::newRow("other drive's root") << "D:\\" << "" << false << false << false << "" << true;
        QTest::newRow("parent of the desktops") << "C:\\Users" << "C:\\Users\\Public\\Documents\\Keep" << false
                                                << false << false << "" << true;
        QTest::newRow("parent of the start menu") << "c:\\programdata\\microsoft" << "C:\\ProgramData\\Microsoft\\Keep"
                                                  << false << false << false << "" << true;
        QTest::newRow("windows folder") << "C:\\Windows" << "C:\\Windows\\Keep" << false << false << false << ""
                                        << true;
        QTest::newRow("below the windows folder") << "C:\\Windows\\System32" << "C:\\Windows\\System32\\Keep" << false
                                                  << false << false << "" << true;
        QTest::newRow("another user's profile") << "C:\\Users\\Other" << "C:\\Users\\Other\\Documents" << false
                                                << false << false << "" << true;
        QTest::newRow("parent path into a profile") << "C:\\Suite\\..\\Users\\Other" << "C:\\Users\\Other\\Documents"
                                                    << false << false << false << "" << true;
        QTest::newRow("product folder in the public documents")
            << "C:\\Users\\Public\\Documents\\ValdorinOffice" << "C:\\Users\\Public\\Documents\\ValdorinOffice\\AppData"
            << false << true << true << "Uninstall: 'C:\\Users\\Public\\Documents\\ValdorinOffice'..." << false;
        QTest::newRow("common documents, other case") << "c:\\users\\public\\documents\\"
                                                      << "C:\\Users\\Public\\Documents\\Keep" << false << false
                                                      << false << "" << true;
    }

    void deleteDirectory()
    {
        QFETCH(QString, path);
        QFETCH(QString, create);
        QFETCH(bool, inUse);
        QFETCH(bool, result);
        QFETCH(bool, gone);
        QFETCH(QString, line);
        QFETCH(bool, warning);
        QString file;
        if (!create.isEmpty()) {
            QVERIFY(WinFileSystem::createDirectory(create));
            // A file inside the tree makes the deletion work through the contents, and it is what
            // the "in use" row holds open.
            file = WinPath::join(create, QStringLiteral("a.txt"));
            QVERIFY(WinFileSystem::writeFileAtomic(file, "data"));
            if (inUse)
                WinFileSystem::setInUse(file, true);
        }

        QCOMPARE(m_page->deleteDirectory(path), result);

        // Rows without a tree skip this; their false in the "gone" column has no meaning.
        if (!create.isEmpty())
            QCOMPARE(!WinFileSystem::exists(create), gone);
        QCOMPARE(logLines(), line.isEmpty() ? QStringList() : QStringList{line});
        const QStringList errors = errorEntries();
        QCOMPARE(errors.size(), warning ? 1 : 0);
        if (warning)
            QVERIFY(errors.first().startsWith(QStringLiteral("[Warning]: ")));
        QVERIFY(VdDialogService::instance().shown().isEmpty());   // logged, not shown
        // Ends the hold before cleanup() resets the test root.
        if (inUse)
            WinFileSystem::setInUse(file, false);
    }

    void deleteDirectoryFromAWorkerReportsOnTheGuiThread()
    {
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Program")));
        TestProcessPage* page = m_page.get();
        // Both hold return values and start with the opposite of what is expected, so a call that
        // never ran would fail the test. For the drive root, false means the deletion was refused.
        bool refused = true, deleted = false;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            refused = page->deleteDirectory(QStringLiteral("C:\\"));
            deleted = page->deleteDirectory(QStringLiteral("C:\\Suite"));
        }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QVERIFY(!refused);
        QVERIFY(deleted);
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Suite")));
        // The folder is already gone, but the warning and the log line are still queued: wait()
        // did not run the event loop of this thread.
        QVERIFY(errorEntries().isEmpty());
        QVERIFY(logLines().isEmpty());
        // The single entry belongs to the refused drive root. The folder that was deleted adds
        // only its log line.
        QTRY_COMPARE(errorEntries().size(), 1);
        QCOMPARE(logLines(), QStringList{QStringLiteral("Uninstall: 'C:\\Suite'...")});
    }

    void extractorSignalsReachTheErrorHandler()
    {
        Q_EMIT m_page->extractor().warning(QStringLiteral("File can't be created."));
        QCOMPARE(shownOfKind(VdDialogService::Kind::Warning).size(), 1);
        // A warning is shown to the user but does not mark the installation as failed; only the
        // error below does that and asks for the abort.
        QVERIFY(!m_settings->hasError());

        QSignalSpy aborted(m_settings.get(), &VdSettings::abortInstall);
        Q_EMIT m_page->extractor().error(QStringLiteral("Invalid crc."));
        const auto critical = shownOfKind(VdDialogService::Kind::Critical);
        QCOMPARE(critical.size(), 1);
        QCOMPARE(critical.first().text, QStringLiteral("Invalid crc."));
        QVERIFY(m_settings->hasError());
        QCOMPARE(aborted.count(), 1);

        // Wired to another page, this page no longer hears the extractor.
        TestProcessPage other(true, m_settings.get(), &m_texts, m_log.get(), QString(), QString(), nullptr);
        // Moves the wiring from this page to the other one. The emit below still comes from this
        // page's extractor, so the line must appear in the other page's log alone.
        m_page->connectFileExtractor(&other);
        Q_EMIT m_page->extractor().extracting(QStringLiteral("C:\\x"), 0);
        QTRY_COMPARE(other.detailLog()->toPlainText(), QStringLiteral("Extracting: C:\\x"));
        // Checked after the other page has its line, so the event loop has run and a line for this
        // page would have arrived too.
        QVERIFY(logLines().isEmpty());
        // The other page is a local that ends with this test, while the extractor lives on in
        // m_page, so the wiring is taken back first.
        m_page->disconnectFileExtractor(&other);
        m_page->connectFileExtractor(m_page.get());
        Q_EMIT m_page->extractor().extracting(QStringLiteral("C:\\y"), 2);
        QTRY_COMPARE(logLines(), QStringList{QStringLiteral("Update: C:\\y")});
        QCOMPARE(other.detailLog()->toPlainText(), QStringLiteral("Extracting: C:\\x"));
    }

    void writeRegistryKey_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("written");
        QTest::newRow("string") << 1 << "C:\\Suite\\Program" << true;
        // The text goes in as Unicode and must be stored with one byte per character, so ü and ß
        // become FC and DF instead of two UTF-8 bytes each.
        QTest::newRow("bytes in Windows-1252") << 3 << QString::fromUtf8("Gr\u00fc\u00dfe") << true;
        QTest::newRow("number") << 4 << "3051" << true;
        // The whole text has to be a number. Nothing may be written for the leading 30.
        QTest::newRow("no number") << 4 << "30x1" << false;
    }

    void writeRegistryKey()
    {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(bool, written);
        const QString path = QStringLiteral("SOFTWARE\\Valdorin\\Test");
        QCOMPARE(m_page->writeRegistryKey(HKEY_LOCAL_MACHINE, path, QStringLiteral("Value"), value, type), written);
        // Reads back through a separate registry object, so the check sees what was stored and not
        // what the page returned.
        const VdRegistry key(HKEY_LOCAL_MACHINE, path);
        QCOMPARE(key.valueExists(QStringLiteral("Value")), written);
        if (!written)
            return;
        switch (type) {
        case 1: QCOMPARE(key.readString(QStringLiteral("Value")), value); break;
        // The literal is split because a hex escape takes every hex digit that follows: without
        // the gap, the e would be read as part of \xdf.
        case 3: QCOMPARE(key.readBinary(QStringLiteral("Value")), QByteArray("Gr\xfc\xdf" "e")); break;
        default: QCOMPARE(key.readInt32(QStringLiteral("Value")), 3051); break;
        }
    }

    // An unsupported type is a mistake in the calling code, so it throws, unlike a bad value,
    // which returns false. The second check shows that the throw comes before anything is stored.
    void writeRegistryKeyOfAnotherTypeThrows()
    {
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 m_page->writeRegistryKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Valdorin"),
                                                          QStringLiteral("Value"), QStringLiteral("x"), 7));
        QVERIFY(!VdRegistry(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Valdorin")).valueExists(QStringLiteral("Value")));
    }
};

// Both Q_OBJECT classes are defined in this .cpp and not in a header, which is why their moc
// output is included after this line.
VD_TEST_MAIN(TestProcessPageBase)
#include "tst_processpage.moc"
