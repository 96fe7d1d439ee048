/*
 * Checks the dialog service in scripted mode, where queued answers stand in for the user, and once
 * with real message boxes. Most tests push answers, call a box function and compare both its
 * result and the record the service keeps of what was shown. The service is a single instance
 * shared by all tests, so init() and cleanup() empty it around each of them. The last test starts
 * this same binary as a second process, which takes its answers from a script file and writes a
 * log; main() picks between the two roles by a command line flag.
 */
#include <QtTest>

#include "VdDialogService.h"
#include "VdMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QThread>

// The child mode of this test binary: a process that reads VD_DIALOG_SCRIPT.
static int runScriptedChild()
{
    // The order of these calls is fixed by the script of the parent test: its three lines answer
    // the question, the retry box and the file dialog in turn, and the last two boxes find no
    // answer left.
    const int question = VdQuestion(nullptr, QStringLiteral("Install the framework?\nNow?"));
    const int retry = VdCriticalTitled(nullptr, QStringLiteral("Files in use"), QStringLiteral("Retry?"),
                                       QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Abort,
                                       QMessageBox::Retry);
    const QString file = VdDialogService::instance().fileDialog(
        VdDialogService::Kind::SaveFile, nullptr, QStringLiteral("Save File"), QStringLiteral("C:\\Users"));
    const int unanswered = VdWarning(nullptr, QStringLiteral("Last one"));
    // The same box as the second one, now unanswered: the parent expects Abort here, although the
    // default button is Retry.
    const int unansweredRetry = VdCriticalTitled(nullptr, QStringLiteral("Files in use"), QStringLiteral("Again?"),
                                                 QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Abort,
                                                 QMessageBox::Retry);
    // One line with blanks between the values, numbers in hexadecimal without a prefix; the parent
    // compares it as a whole, so order and format must match there.
    QTextStream out(stdout);
    out << Qt::hex << question << ' ' << retry << ' ' << file << ' ' << unanswered << ' ' << unansweredRetry
        << Qt::endl;
    return 0;
}

class TestDialogService : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void scriptedMessageBox_data();
    void scriptedMessageBox();
    void fileAndCommandAnswers_data();
    void fileAndCommandAnswers();
    void titleIsApplicationName();
    void boxShowsOutsideTextAsText_data();
    void boxShowsOutsideTextAsText();
    void recordingFromManyThreads();
    void scriptFileOfAnotherProcess();

private:
    VdDialogService& service() { return VdDialogService::instance(); }
};

void TestDialogService::init()
{
    // Set again before each test and row, because boxShowsOutsideTextAsText() switches scripting
    // off and does not switch it back.
    service().setScripted(true);
    service().clear();
}

void TestDialogService::cleanup()
{
    service().clear();
}

void TestDialogService::scriptedMessageBox_data()
{
    QTest::addColumn<QStringList>("answers");   // pushed as text; empty: none
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("expected");
    // Tells a box that took its pushed answer from one that fell back to the closing choice; the
    // result alone can be the same in both cases.
    QTest::addColumn<bool>("answered");

    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int retryIgnoreAbort = QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Abort;
    // The default is Yes, so a result of No can't come from the default button.
    QTest::newRow("name") << QStringList{"No"} << yesNo << int(QMessageBox::Yes) << int(QMessageBox::No) << true;
    QTest::newRow("name without case") << QStringList{"rEtRy"} << retryIgnoreAbort << 0
                                       << int(QMessageBox::Retry) << true;
    // An answer may also be the number of a Qt standard button; 0x40000 is QMessageBox::Abort.
    QTest::newRow("hex code") << QStringList{"0x40000"} << retryIgnoreAbort << 0 << int(QMessageBox::Abort) << true;
    // Unanswered boxes take what closing them would choose, never Retry.
    const int yesNoCancel = yesNo | QMessageBox::Cancel;
    QTest::newRow("unanswered yes/no takes No, whatever the default")
        << QStringList{} << yesNo << int(QMessageBox::Yes) << int(QMessageBox::No) << false;
    QTest::newRow("unanswered retry box takes Abort, not its default Retry")
        << QStringList{} << retryIgnoreAbort << int(QMessageBox::Retry) << int(QMessageBox::Abort) << false;
    // With both No and Cancel in the box, Cancel wins.
    QTest::newRow("unanswered yes/no/cancel takes Cancel")
        << QStringList{} << yesNoCancel << int(QMessageBox::Yes) << int(QMessageBox::Cancel) << false;
    QTest::newRow("unanswered OK/cancel takes Cancel")
        << QStringList{} << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Ok)
        << int(QMessageBox::Cancel) << false;
    QTest::newRow("unanswered one-button box takes OK")
        << QStringList{} << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Ok) << false;
    QTest::newRow("unanswered box without buttons takes OK")
        << QStringList{} << 0 << 0 << int(QMessageBox::Ok) << false;
    // There is no Abort here, so Ignore is next in line. Retry is passed over even as the default,
    // since a caller that loops on Retry would never end without a user.
    QTest::newRow("unanswered retry/ignore takes Ignore")
        << QStringList{} << int(QMessageBox::Retry | QMessageBox::Ignore) << int(QMessageBox::Retry)
        << int(QMessageBox::Ignore) << false;
    // Answers that are no button of the box count as unanswered.
    QTest::newRow("unknown name") << QStringList{"Maybe"} << yesNo << int(QMessageBox::Yes)
                                  << int(QMessageBox::No) << false;
    // Retry is a valid button name, but this box has only Yes and No, so the answer is dropped and
    // the closing choice No is returned.
    QTest::newRow("button the box lacks") << QStringList{"Retry"} << yesNo << int(QMessageBox::Yes)
                                          << int(QMessageBox::No) << false;
    // 0x400 is QMessageBox::Ok, a real button that the retry box does not have.
    QTest::newRow("code the box lacks") << QStringList{"0x400"} << retryIgnoreAbort << int(QMessageBox::Retry)
                                        << int(QMessageBox::Abort) << false;
    // 0 reads as a number but stands for no button in Qt, so it must not come back as a result.
    QTest::newRow("code 0") << QStringList{"0"} << yesNo << int(QMessageBox::Yes) << int(QMessageBox::No)
                            << false;
    // A box created with buttons 0 counts as having OK, so here the answer fits and the box is
    // recorded as answered.
    QTest::newRow("OK of a box without buttons") << QStringList{"Ok"} << 0 << 0 << int(QMessageBox::Ok) << true;
}

void TestDialogService::scriptedMessageBox()
{
    QFETCH(QStringList, answers);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, expected);
    QFETCH(bool, answered);

    for (const QString& a : answers)
        service().pushAnswer(a);
    QCOMPARE(VdQuestion(nullptr, QStringLiteral("Go on?"), buttons, defaultButton), expected);
    // Also holds for the rows with an unfit answer: it is used up by the box that refused it and
    // can't slip through to the next one.
    QCOMPARE(service().remainingAnswers(), 0);

    const auto shown = service().shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, VdDialogService::Kind::Question);
    QCOMPARE(shown.at(0).text, QStringLiteral("Go on?"));
    // The record keeps the buttons as the caller passed them, so 0 stays 0 even though the box
    // acts as an OK box.
    QCOMPARE(shown.at(0).buttons, buttons);
    QCOMPARE(shown.at(0).answered, answered);
}

void TestDialogService::fileAndCommandAnswers_data()
{
    QTest::addColumn<QString>("answer");     // "-" pushes nothing
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("choice");

    // 2 is the last index of the three choices used below, the upper edge of what is accepted.
    QTest::newRow("path and index") << "C:\\Temp\\log.txt" << "C:\\Temp\\log.txt" << 2;
    QTest::newRow("cancel") << "Cancel" << "" << -1;
    QTest::newRow("unanswered") << "-" << "" << -1;
}

void TestDialogService::fileAndCommandAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, file);
    QFETCH(int, choice);

    const QStringList choices{"Yes, via E-Mail", "Save log as file", "No, I wouldn't."};
    // Two calls follow and each takes one answer. The first row pushes the path and then "2"; the
    // cancel row has choice -1 and therefore pushes "Cancel" twice.
    if (answer != "-") {
        service().pushAnswer(answer);
        service().pushAnswer(choice >= 0 ? QString::number(choice) : answer);
    }
    // A cancelled and an unanswered file dialog both return an empty path.
    QCOMPARE(service().fileDialog(VdDialogService::Kind::SaveFile, nullptr, "Save File", "C:\\"), file);
    QCOMPARE(service().command(nullptr, "Installation errors", "Send?", choices, {}), choice);

    // A choice can also be given by its text.
    service().pushAnswer(QStringLiteral("save LOG as file"));
    // The text is matched without regard to case, and the result is the index of the choice, here
    // 1.
    QCOMPARE(service().command(nullptr, "Installation errors", "Send?", choices, {}), 1);
    // An index outside the choices is not taken.
    service().pushAnswer(QStringLiteral("3"));
    // Three choices have the indexes 0 to 2, so 3 is just past the end. It gives -1 as a cancel
    // does, but the record says unanswered.
    QCOMPARE(service().command(nullptr, "Installation errors", "Send?", choices, {}), -1);
    QVERIFY(!service().shown().last().answered);
}

void TestDialogService::titleIsApplicationName()
{
    // The name belongs to the whole process. It is put back before the checks, because a failing
    // QCOMPARE leaves the function at once.
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Setup"));
    // A box without a title of its own takes the application name; the next call brings its own
    // title, which wins.
    VdInformation(nullptr, QStringLiteral("a"));
    VdCriticalTitled(nullptr, QStringLiteral("Administrator privileges"), QStringLiteral("b"));
    QCoreApplication::setApplicationName(saved);

    const auto shown = service().shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).title, QStringLiteral("Setup"));
    QCOMPARE(shown.at(0).kind, VdDialogService::Kind::Information);
    QCOMPARE(shown.at(1).title, QStringLiteral("Administrator privileges"));
    QCOMPARE(shown.at(1).kind, VdDialogService::Kind::Critical);
}

void TestDialogService::boxShowsOutsideTextAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("shown");
    const QString longName(70000, QLatin1Char('n'));
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("markup on the first line")
        << QStringLiteral("<b>Entry</b> <img src=\"x\"> &amp; <a href=\"y\">z</a>\ncannot be written.") << false
        << QStringLiteral("<b>Entry</b> <img src=\"x\"> &amp; <a href=\"y\">z</a>\ncannot be written.");
    QTest::newRow("a path with markup") << QStringLiteral("C:\\Data\\<h1>x</h1> is missing.") << false
                                        << QStringLiteral("C:\\Data\\<h1>x</h1> is missing.");
    // A long line is cut to 300 characters with the ellipsis in the middle: 9 of "The file " and
    // 140 n make 149 in front, then 1 ellipsis, then 138 n and the 12 of " is missing." make 150
    // behind.
    QTest::newRow("a 70,000-character name")
        << QStringLiteral("The file %1 is missing.").arg(longName) << false
        << QStringLiteral("The file ") + QString(140, QLatin1Char('n')) + ellipsis + QString(138, QLatin1Char('n'))
               + QStringLiteral(" is missing.");
    QStringList many;
    for (int i = 0; i < 1000; ++i)
        many << QString::number(i);
    QStringList kept = many.mid(0, 20) + QStringList{ellipsis} + many.mid(981);
    QTest::newRow("a thousand lines") << many.join(u'\n') << false << kept.join(u'\n');
    // escaped() shortens before it escapes. The 6 characters of "C:\<b>" and 143 n make the 149 in
    // front, so "&lt;" counts as one character and no entity is cut in two. The list tags stay
    // outside that limit.
    QTest::newRow("markup of the box's own")
        << QStringLiteral("Folders:<ul><li>") + VdDialogService::escaped(QStringLiteral("C:\\<b>") + longName)
               + QStringLiteral("</li></ul>")
        << true
        << QStringLiteral("Folders:<ul><li>C:\\&lt;b&gt;") + QString(143, QLatin1Char('n')) + ellipsis
               + QString(150, QLatin1Char('n')) + QStringLiteral("</li></ul>");
}

// The real box (not scripted) shows what the record holds, as plain text
// unless the box asks for its own markup.
void TestDialogService::boxShowsOutsideTextAsText()
{
    QFETCH(QString, text);
    QFETCH(bool, rich);
    QFETCH(QString, shown);
    // From here a real QMessageBox opens, and messageBox() does not return until it is closed.
    service().setScripted(false);
    // Neither expected format is AutoText, so the comparison fails if the timer never got to read
    // a box.
    Qt::TextFormat format = Qt::AutoText;
    QString boxText;
    QTimer closer;
    // Runs inside the event loop of the open box. Until the box is the active modal widget the
    // timer just fires again; then it stops, reads format and text, and clicks OK to let
    // messageBox() return.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            closer.stop();
            format = box->textFormat();
            boxText = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    // Must be started before the call below, which blocks.
    closer.start(10);
    QCOMPARE(service().messageBox(VdDialogService::Kind::Warning, nullptr, QStringLiteral("Title"), text,
                                  QMessageBox::Ok, QMessageBox::Ok, rich ? Qt::RichText : Qt::PlainText),
             int(QMessageBox::Ok));
    QCOMPARE(format, rich ? Qt::RichText : Qt::PlainText);
    QCOMPARE(boxText, shown);
    QCOMPARE(service().shown().last().text, shown);
}

void TestDialogService::recordingFromManyThreads()
{
    constexpr int threads = 8;
    constexpr int perThread = 50;
    // 400 answers in turn No and Yes, so exactly 200 of them are Yes.
    for (int i = 0; i < threads * perThread; ++i)
        service().pushAnswer(i % 2 ? QMessageBox::Yes : QMessageBox::No);

    std::vector<std::unique_ptr<QThread>> workers;
    QAtomicInt yes;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop changes it while the threads run; the counter is
        // shared by reference and is therefore atomic.
        workers.emplace_back(QThread::create([&yes, t] {
            for (int i = 0; i < perThread; ++i) {
                // The text "thread/number" is different for each box, which lets the record be
                // checked for lost or doubled entries.
                if (VdQuestion(nullptr, QStringLiteral("%1/%2").arg(t).arg(i)) == QMessageBox::Yes)
                    yes.fetchAndAddRelaxed(1);
            }
        }));
        workers.back()->start();
    }
    for (auto& w : workers)
        QVERIFY(w->wait(30000));

    // Every answer was taken exactly once, every box recorded.
    QCOMPARE(service().remainingAnswers(), 0);
    // Which thread gets which answer is left to chance, so only the total is checked. The relaxed
    // read is enough because all threads have been waited for.
    QCOMPARE(yes.loadRelaxed(), threads * perThread / 2);
    const auto shown = service().shown();
    QCOMPARE(shown.size(), threads * perThread);
    QSet<QString> texts;
    for (const auto& s : shown) {
        QVERIFY(s.answered);
        texts.insert(s.text);
    }
    QCOMPARE(texts.size(), threads * perThread);
}

void TestDialogService::scriptFileOfAnotherProcess()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script = dir.filePath("answers.txt");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three answers for five boxes, one per line; 0x80000 is QMessageBox::Retry. The file is
    // closed before the child starts, so the child finds all of it.
    file.write("No\n0x80000\nC:\\Temp\\report.txt\n");
    file.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the child gets these variables. It has its own system root in the temporary folder, and
    // the offscreen platform lets it run without a display.
    env.insert("VD_DIALOG_SCRIPT", script);
    env.insert("VD_SYSTEM_ROOT", dir.filePath("root"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--scripted-child"});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // Amounts to "10000 80000 C:\Temp\report.txt 400 40000": No, Retry, the path, then Ok and
    // Abort for the two unanswered boxes.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             QStringLiteral("%1 %2 C:\\Temp\\report.txt %3 %4")
                 .arg(QMessageBox::No, 0, 16)
                 .arg(QMessageBox::Retry, 0, 16)
                 .arg(QMessageBox::Ok, 0, 16)
                 .arg(QMessageBox::Abort, 0, 16));

    QFile log(script + ".log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log has one line per box, with kind, title, text and answer separated by tabs.
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    // The line break in the question is logged as a backslash and an n, so that a box never takes
    // more than one line.
    QCOMPARE(lines.at(0).split('\t').mid(1), (QStringList{"Setup", "Install the framework?\\nNow?", "No"}));
    QCOMPARE(lines.at(0).split('\t').first(), QStringLiteral("Question"));
    QCOMPARE(lines.at(1), QStringLiteral("Critical\tFiles in use\tRetry?\tRetry"));
    // For a file dialog the third field is the start folder and the fourth the chosen path.
    QCOMPARE(lines.at(2), QStringLiteral("SaveFile\tSave File\tC:\\Users\tC:\\Temp\\report.txt"));
    // An unanswered box logs the button it fell back to and a fifth field that says so.
    QCOMPARE(lines.at(3), QStringLiteral("Warning\tSetup\tLast one\tOk\tunanswered"));
    QCOMPARE(lines.at(4), QStringLiteral("Critical\tFiles in use\tAgain?\tAbort\tunanswered"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The flag is looked at before qExec(), which does not know it. The application name set here
    // is the "Setup" that the parent expects as title in the log.
    if (app.arguments().contains(QStringLiteral("--scripted-child"))) {
        QCoreApplication::setApplicationName(QStringLiteral("Setup"));
        return runScriptedChild();
    }
    TestDialogService test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogservice.moc"
