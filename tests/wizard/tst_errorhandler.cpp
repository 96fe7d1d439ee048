// The error handler: levels, the report window, the saved report, the mail
// link, and reports from a worker thread through the settings object.

#include "VdDialogService.h"
#include "VdErrorHandler.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"

#include <QSignalSpy>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using Kind = VdDialogService::Kind;

namespace {

// A clock that hands out the given moments one after the other.
std::function<QDateTime()> clockOf(QList<QDateTime> moments)
{
    // The list is shared because std::function copies its target, and copies of the clock must
    // draw from the same moments. The last moment is never taken out, so later calls get it again;
    // the list must hold at least one moment, since first() needs an element.
    auto list = std::make_shared<QList<QDateTime>>(std::move(moments));
    return [list] { return list->size() > 1 ? list->takeFirst() : list->first(); };
}

// The text carries no zone, so it is read as local time and the expected strings hold in any time
// zone. Milliseconds may be left out. A malformed text gives an invalid QDateTime, not an error.
QDateTime at(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

// Three moments; the first holds two lines, one with a line break and an
// umlaut, the last one line with characters that mean something in a URL.
void fill(VdErrorHandler& handler)
{
    // The clock has to be in place before the first entry. One reading per entry is assumed: the
    // two equal moments put the first two lines into one group, the other two lines get a group
    // each, so entries() has three elements for four lines.
    handler.setClock(clockOf({at("2026-03-01T10:15:30.250"), at("2026-03-01T10:15:30.250"),
                              at("2026-03-01T10:16:00.000"), at("2026-03-02T08:00:05.999")}));
    handler.addEntry(VdErrorCritical, QStringLiteral("Datei C:\\Programme\\M\u00fcller.ini fehlt\nzweite Zeile"));
    handler.addEntry(VdErrorWarning, QStringLiteral("second of the same moment"));
    // The cast makes a level that is neither error nor warning; its line is still expected to
    // carry the [Warning] prefix.
    handler.addEntry(VdErrorLevel(2), QStringLiteral("only logged"));
    // Unescaped, & and = would split the query, # would start the fragment, and %41 would come
    // back as the letter A.
    handler.addEntry(VdErrorCritical, QStringLiteral("a&b=c?d#e %41 +f"));
}

// The kinds stay in the order in which the dialogs were shown, so comparing this list checks
// number and sequence at once.
QList<Kind> kinds()
{
    QList<Kind> result;
    for (const auto& shown : VdDialogService::instance().shown())
        result.append(shown.kind);
    return result;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a data-driven one. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestErrorHandler : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    void init()
    {
        // The dialog service is one instance for the whole process, so dialogs of an earlier test
        // would be counted in the next one without clear(). The variable is removed because a
        // value from the calling shell would change the address that mailUrl() expects.
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        qunsetenv("VD_REPORT_RECIPIENT");
    }

    void cleanup()
    {
        // A failing QCOMPARE leaves the test function at once, so the variable is removed here,
        // where it also happens after a failure.
        qunsetenv("VD_REPORT_RECIPIENT");
        m_root.reset();
    }

    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<Kind>>("shown");
        QTest::addColumn<bool>("aborts");
        QTest::addColumn<QString>("line");
        // Only a level 0 report that is not silent aborts. Silence drops the dialog and the abort
        // but changes neither the return value nor the logged line.
        QTest::newRow("error") << 0 << false << false << QList<Kind>{Kind::Critical} << true << "[Error]: text";
        QTest::newRow("silent error") << 0 << true << false << QList<Kind>{} << false << "[Error]: text";
        QTest::newRow("warning") << 1 << false << true << QList<Kind>{Kind::Warning} << false << "[Warning]: text";
        QTest::newRow("silent warning") << 1 << true << true << QList<Kind>{} << false << "[Warning]: text";
        // Level 2 shows nothing even though silent is false, and returns false as an error does,
        // yet without an abort.
        QTest::newRow("other level") << 2 << false << false << QList<Kind>{} << false << "[Warning]: text";
    }

    void levels()
    {
        QFETCH(int, level);
        QFETCH(bool, silent);
        QFETCH(bool, result);
        QFETCH(QList<Kind>, shown);
        QFETCH(bool, aborts);
        QFETCH(QString, line);

        VdErrorHandler handler;
        // A spy records only what is emitted after its construction, so it comes before the call.
        QSignalSpy abort(&handler, &VdErrorHandler::abortInstallation);
        QCOMPARE(handler.handleError(VdErrorLevel(level), QStringLiteral("text"), nullptr, silent), result);
        QCOMPARE(kinds(), shown);
        if (!shown.isEmpty())
            QCOMPARE(VdDialogService::instance().shown().first().text, QStringLiteral("text"));
        QCOMPARE(abort.count(), aborts ? 1 : 0);
        QCOMPARE(handler.entries().size(), 1);
        // entries() is a list of groups, one per moment, and each group is a list of lines; one
        // report gives one group with one line.
        QCOMPARE(handler.entries().first(), QStringList{line});
    }

    void settingsMarkTheRunFailedOnErrorsOnly_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("failed");
        QTest::newRow("error") << 0 << false << true;
        // A silent error still marks the run as failed, although it raises no abort.
        QTest::newRow("silent error") << 0 << true << true;
        QTest::newRow("warning") << 1 << false << false;
    }

    void settingsMarkTheRunFailedOnErrorsOnly()
    {
        QFETCH(int, level);
        QFETCH(bool, silent);
        QFETCH(bool, failed);
        // The settings are built anew for each row, so a failure marked in one row can't show up
        // in the next.
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        QSignalSpy abort(&settings, &VdSettings::abortInstall);
        settings.error(QStringLiteral("text"), VdErrorLevel(level), nullptr, silent);
        QCOMPARE(settings.hasError(), failed);
        // The condition groups as (level == 0 && !silent) ? 1 : 0, so the silent error expects no
        // abort while hasError() is true.
        QCOMPARE(abort.count(), level == 0 && !silent ? 1 : 0);
    }

    void workerThreadReportsReachTheGuiThread()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        QThread* handlerThread = nullptr;
        // A direct connection runs the lambda in the thread that emits the signal, which is what
        // the test wants to know. A queued or automatic one would run it in the thread of this
        // object and hide an emission from the worker.
        connect(&settings.errorHandler(), &VdErrorHandler::abortInstallation, this,
                [&] { handlerThread = QThread::currentThread(); }, Qt::DirectConnection);

        // Both start with the opposite of the expected result, so a worker that never got its
        // answers fails the test.
        bool warningResult = false;
        bool errorResult = true;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            warningResult = settings.error(QStringLiteral("from a worker"), VdErrorWarning);
            errorResult = settings.error(QStringLiteral("critical from a worker"), VdErrorCritical);
        }));
        worker->start();
        // The macro keeps processing events while it waits. A blocking wait() would stop the event
        // loop of this thread, which the worker's reports need to get through. The captured locals
        // are read only after the worker has finished.
        QTRY_VERIFY(worker->isFinished());

        QVERIFY(warningResult);
        QVERIFY(!errorResult);
        QCOMPARE(handlerThread, QThread::currentThread());
        // The outer parentheses keep the comma inside the braces from splitting the macro
        // arguments.
        QCOMPARE(kinds(), (QList<Kind>{Kind::Warning, Kind::Critical}));
        QVERIFY(settings.hasError());
    }

    void linesOfOneMomentStayInOrder()
    {
        VdErrorHandler handler;
        handler.setClock([] { return at("2026-03-01T10:15:30.250"); });
        for (int i = 0; i < 3; ++i)
            handler.addEntry(VdErrorWarning, QString::number(i));
        QCOMPARE(handler.entries().size(), 1);
        QCOMPARE(handler.entries().first(),
                 (QStringList{QStringLiteral("[Warning]: 0"), QStringLiteral("[Warning]: 1"),
                              QStringLiteral("[Warning]: 2")}));
    }

    void noEntriesNoReportWindow()
    {
        VdErrorHandler handler;
        // No answer is queued, since an empty log must return before any window is opened.
        handler.sendErrorReport(nullptr);
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void reportWindow()
    {
        VdErrorHandler handler;
        fill(handler);
        // Answers are queued before the call and used up by the dialogs in the order they open.
        VdDialogService::instance().pushAnswer(QStringLiteral("Cancel"));
        handler.sendErrorReport(nullptr);
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, Kind::Command);
        QCOMPARE(shown.first().title, QStringLiteral("Installation errors"));
        QVERIFY(shown.first().text.startsWith(QStringLiteral("Some errors occurred during the installation process!")));
    }

    void choices_data()
    {
        // The answer is the choice in the order the buttons were added.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QList<Kind>>("shown");
        QTest::addColumn<bool>("mailed");
        // This host has no mail program: the user is asked whether to save
        // the report instead (the question is closed here).
        QTest::newRow("e-mail") << "Yes, via E-Mail" << QList<Kind>{Kind::Command, Kind::Question} << true;
        QTest::newRow("save") << "Save log as file" << QList<Kind>{Kind::Command, Kind::SaveFile} << false;
        QTest::newRow("no") << "No, I wouldn't." << QList<Kind>{Kind::Command} << false;
        QTest::newRow("closed") << "Cancel" << QList<Kind>{Kind::Command} << false;
    }

    void choices()
    {
        QFETCH(QString, choice);
        QFETCH(QList<Kind>, shown);
        QFETCH(bool, mailed);
        // The message has to be announced before it appears. Qt Test also fails the test if it
        // never comes, so this checks that the link was really handed over. The dot before mailto
        // matches whatever quote character stands there.
        if (mailed)   // the mail link was handed to the system
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("no program for the URL scheme of .mailto")));
        VdErrorHandler handler;
        fill(handler);
        QSignalSpy written(&handler, &VdErrorHandler::writeLogFile);
        VdDialogService::instance().pushAnswer(choice);
        VdDialogService::instance().pushAnswer(QStringLiteral("Cancel"));   // a file dialog is cancelled
        handler.sendErrorReport(nullptr);
        QCOMPARE(kinds(), shown);
        QCOMPARE(written.count(), 0);
        // Whatever the choice, the log keeps its three groups.
        QCOMPARE(handler.entries().size(), 3);
    }

    // The report that no mail program took is saved as a file when the user
    // wants, and only then.
    void mailThatCannotBeOpenedOffersTheFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<Kind>>("shown");
        QTest::newRow("saved instead") << "Yes" << QList<Kind>{Kind::Command, Kind::Question, Kind::SaveFile};
        QTest::newRow("not saved") << "No" << QList<Kind>{Kind::Command, Kind::Question};
    }

    void mailThatCannotBeOpenedOffersTheFile()
    {
        QFETCH(QString, answer);
        QFETCH(QList<Kind>, shown);
        VdErrorHandler handler;
        fill(handler);
        QSignalSpy written(&handler, &VdErrorHandler::writeLogFile);
        const QString file = QStringLiteral("C:\\Users\\Administrator\\Desktop\\report.txt");
        // The three answers go to the choice window, the question and the file dialog in turn.
        // With "No" the file dialog never opens and the path stays unused.
        VdDialogService::instance().pushAnswer(QStringLiteral("Yes, via E-Mail"));
        VdDialogService::instance().pushAnswer(answer);
        VdDialogService::instance().pushAnswer(file);
        handler.sendErrorReport(nullptr);
        QCOMPARE(kinds(), shown);
        QVERIFY(VdDialogService::instance().shown().at(1).text.contains(QStringLiteral("save the report as a file")));
        const bool saved = shown.contains(Kind::SaveFile);
        QCOMPARE(written.count(), saved ? 1 : 0);
        QByteArray data;
        // The return value is compared with saved, so after "No" the file must not exist. The row
        // before writes the same path, which is why each row needs its own system root from
        // init().
        QCOMPARE(WinFileSystem::readFile(file, data), saved);
        if (saved)
            QCOMPARE(data, handler.reportFileContent());
    }

    void savedReportByteForByte()
    {
        VdErrorHandler handler;
        fill(handler);
        QSignalSpy written(&handler, &VdErrorHandler::writeLogFile);
        const QString file = QStringLiteral("C:\\Users\\Administrator\\Desktop\\report.txt");
        // The target exists beforehand, so saving has to replace it; the comparison of the whole
        // content below would reveal any leftover of the old text.
        QVERIFY(WinFileSystem::writeFileAtomic(file, "an older report that is longer than the new one........"
                                                     "......................................................"
                                                     "......................................................"
                                                     "......................................................"));
        VdDialogService::instance().pushAnswer(QStringLiteral("Save log as file"));
        VdDialogService::instance().pushAnswer(file);

        handler.sendErrorReport(nullptr);

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).title, QStringLiteral("Save File"));
        QCOMPARE(written.count(), 1);
        QCOMPARE(written.first().first().toString(), file);

        QByteArray data;
        QVERIFY(WinFileSystem::readFile(file, data));
        // Each line repeats its own time, even within one moment. Milliseconds are cut, not
        // rounded: 08:00:05.999 becomes 08:00:05. The umlaut is the single byte FC, not a UTF-8
        // pair. An entry ends with CR LF, while the line break inside the first text stays a lone
        // LF.
        QCOMPARE(data, QByteArray("2026-03-01T10:15:30 [Error]: Datei C:\\Programme\\M\xfcller.ini fehlt\nzweite Zeile\r\n"
                                  "2026-03-01T10:15:30 [Warning]: second of the same moment\r\n"
                                  "2026-03-01T10:16:00 [Warning]: only logged\r\n"
                                  "2026-03-02T08:00:05 [Error]: a&b=c?d#e %41 +f\r\n"));
        // The report is offered again unchanged.
        QCOMPARE(handler.entries().size(), 3);
    }

    void reportThatCannotBeWritten()
    {
        VdErrorHandler handler;
        fill(handler);
        QSignalSpy written(&handler, &VdErrorHandler::writeLogFile);
        VdDialogService::instance().pushAnswer(QStringLiteral("Save log as file"));
        // The path lies on a drive the test expects to be unwritable, so the save fails after the
        // file dialog was answered.
        VdDialogService::instance().pushAnswer(QStringLiteral("Q:\\report.txt"));

        handler.sendErrorReport(nullptr);

        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(kinds(), (QList<Kind>{Kind::Command, Kind::SaveFile, Kind::Critical}));
        QCOMPARE(shown.last().text, QStringLiteral("File 'Q:\\report.txt' can't be created."));
        // The signal announces a finished file only, so a failed save must not emit it.
        QCOMPARE(written.count(), 0);
    }

    void mailUrl()
    {
        VdErrorHandler handler;
        // One second apart gives two groups, so the subject holds "two" alone while the body holds
        // both lines.
        handler.setClock(clockOf({at("2026-03-01T10:00:00"), at("2026-03-01T10:00:01")}));
        handler.addEntry(VdErrorWarning, QStringLiteral("one"));
        handler.addEntry(VdErrorCritical, QStringLiteral("two"));
        // Spaces become %20, not a plus sign, and each body line ends with %0A, the last one
        // included. The & between subject and body is the only one left bare.
        QCOMPARE(handler.mailUrl(), QStringLiteral("mailto:support@valdorin.de?subject=%5BError%5D%3A%20two"
                                                   "&body=%5BWarning%5D%3A%20one%0A%5BError%5D%3A%20two%0A"));
    }

    void mailUrlCarriesTheTextsUnchanged()
    {
        qputenv("VD_REPORT_RECIPIENT", "errors@example.org");
        VdErrorHandler handler;
        fill(handler);
        // Strict mode rejects wrongly encoded text; the default tolerant mode would repair it and
        // hide the mistake.
        const QUrl url(handler.mailUrl(), QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(url.errorString()));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("errors@example.org"));
        const QUrlQuery query(url);
        // An unescaped & in the last entry would add a third item here.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        // The subject holds the lines of the latest moment only.
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("[Error]: a&b=c?d#e %41 +f"));
        // The body has the lines of all moments in order, without the times that the saved file
        // puts in front.
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("[Error]: Datei C:\\Programme\\M\u00fcller.ini fehlt\nzweite Zeile\n"
                                "[Warning]: second of the same moment\n"
                                "[Warning]: only logged\n"
                                "[Error]: a&b=c?d#e %41 +f\n"));
    }

    void subjectJoinsTheLinesOfOneMoment()
    {
        VdErrorHandler handler;
        handler.setClock([] { return at("2026-03-01T10:00:00"); });
        handler.addEntry(VdErrorWarning, QStringLiteral("one"));
        handler.addEntry(VdErrorWarning, QStringLiteral("two"));
        const QUrlQuery query(QUrl(handler.mailUrl()));
        // Within the subject the lines are joined by CR LF with none at the end, unlike the body,
        // where a single LF follows each line.
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("[Warning]: one\r\n[Warning]: two"));
    }
};

// The moc output is included below because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same translation unit.
VD_TEST_MAIN(TestErrorHandler)
#include "tst_errorhandler.moc"
