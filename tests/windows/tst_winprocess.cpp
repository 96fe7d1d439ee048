// Starting programs on the hosted machine: stand-in tools, host programs with
// argument lists, honest failures, the start log and the hosted environment.

#include "WinEnvironment.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinSystem.h"
#include "WinTestRoot.h"

#include <QElapsedTimer>
#include <QtTest>

class TestWinProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tools_data();
    void tools();
    void notRunnable_data();
    void notRunnable();
    void hostProgramGetsArgumentsVerbatim();
    void startDetachedLogsPid();
    void timeoutEndsProgram();
    void bareNameFromHostedPath();
    void passwordNotLogged();

    void environmentStartValues_data();
    void environmentStartValues();
    void environmentStaysHosted();

private:
    QString script(const QString& relative, const QByteArray& body);
    std::unique_ptr<WinTestRoot> m_root;
    QStringList m_toolArguments;
};

void TestWinProcess::init()
{
    // The root comes first, because the file written below goes onto its drive C.
    m_root = std::make_unique<WinTestRoot>();
    WinEnvironment::reset();
    m_toolArguments.clear();
    m_root->writeC(QStringLiteral("Suite/Firebird/bin/instsvc.exe"), "Windows program");
    // Registered in mixed case on purpose: the rows of tools_data() and cleanup() spell the name
    // differently and must still reach this entry.
    WinProcess::registerTool(QStringLiteral("InstSvc.exe"), [this](const QStringList& args) {
        m_toolArguments = args;
        return 3;
    });
}

void TestWinProcess::cleanup()
{
    // The callback captures this, so an empty function replaces it before the test object can go
    // away.
    WinProcess::registerTool(QStringLiteral("instsvc.exe"), {});
    m_root.reset();
}

// Writes a runnable shell script to hosted drive C and returns its host path. The owner's exec bit
// is what sets it apart from plain.sh in notRunnable(), which has the same first line but doesn't
// start.
QString TestWinProcess::script(const QString& relative, const QByteArray& body)
{
    const QString host = m_root->writeC(relative, "#!/bin/sh\n" + body);
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return host;
}

void TestWinProcess::tools_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("full path") << "C:\\Suite\\Firebird\\bin\\instsvc.exe";
    QTest::newRow("other case") << "c:/suite/firebird/BIN/INSTSVC.EXE";
    QTest::newRow("bare name") << "instsvc";
}

void TestWinProcess::tools()
{
    QFETCH(QString, program);
    const QStringList args = {"install", "-z", "-n", "Vd Instance"};
    QCOMPARE(WinProcess::execute(program, args), 3);
    QCOMPARE(m_toolArguments, args);
    m_toolArguments.clear();
    // Starts at -1 so that the 0 expected below must have been written by the call.
    qint64 pid = -1;
    QVERIFY(WinProcess::startDetached(program, args, QString(), &pid));
    QCOMPARE(pid, 0);
    QCOMPARE(m_toolArguments, args);
    const QStringList log = WinProcess::startLog();
    // One entry comes from execute() and one from startDetached(), so both kinds of start are
    // logged, and the log must begin empty for each row.
    QCOMPARE(log.size(), 2);
    // An entry is tab-separated: pid, cleaned program path, then the arguments. The tab keeps "Vd
    // Instance" recognisable as one argument despite its blank.
    QCOMPARE(log.at(0), QStringLiteral("0\t") + WinPath::clean(program) + QStringLiteral("\tinstall\t-z\t-n\tVd Instance"));
}

void TestWinProcess::notRunnable_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("windows program") << "C:\\Suite\\setup.exe";
    QTest::newRow("missing") << "C:\\Suite\\none.exe";
    QTest::newRow("script without exec bit") << "C:\\Suite\\plain.sh";
    QTest::newRow("folder") << "C:\\Suite";
    QTest::newRow("unmapped") << "Q:\\tool";
    QTest::newRow("unknown bare name") << "msiexec";
}

void TestWinProcess::notRunnable()
{
    QFETCH(QString, program);
    m_root->writeC(QStringLiteral("Suite/setup.exe"), "MZ\x90");
    m_root->writeC(QStringLiteral("Suite/plain.sh"), "#!/bin/sh\nexit 0\n");
    QCOMPARE(WinProcess::execute(program, {}), -1);
    QVERIFY(!WinProcess::startDetached(program, {}));
    // A start that fails leaves no entry, so the log lists just programs that ran.
    QVERIFY(WinProcess::startLog().isEmpty());
}

void TestWinProcess::hostProgramGetsArgumentsVerbatim()
{
    // The script writes one argument per line, then its working directory, and ends with 7 to show
    // that the exit code comes through.
    script(QStringLiteral("Suite/bin/args.sh"),
           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUTFILE\"\npwd >> \"$OUTFILE\"\nexit 7\n");
    const QString out = m_root->driveC() + QStringLiteral("/Suite/out.txt");
    // Set as a hosted path, yet the shell can open it, because path values are turned into host
    // paths for the child.
    WinEnvironment::setValue(QStringLiteral("OUTFILE"), QStringLiteral("C:\\Suite\\out.txt"));
    // A shell or a joined command line in between would split, unquote or run these, and would
    // drop the empty one.
    const QStringList args = {"a b", "\"quoted\"", "$(touch /tmp/never)", "x;y", ""};
    QCOMPARE(WinProcess::execute(QStringLiteral("C:\\SUITE\\bin\\ARGS.sh"), args, QStringLiteral("C:\\Windows")), 7);
    // The empty last argument shows up as a blank line: join() ends with "x;y" and a line feed,
    // and the next line feed closes the empty line.
    const QByteArray expected = args.join(u'\n').toUtf8() + '\n' + (m_root->driveC() + QStringLiteral("/Windows")).toUtf8() + '\n';
    QCOMPARE(WinTestRoot::read(out), expected);
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/never")));
    // The program exists here, so -1 is due to the missing working folder.
    QCOMPARE(WinProcess::execute(QStringLiteral("C:\\Suite\\bin\\args.sh"), {}, QStringLiteral("C:\\NoFolder")), -1);
}

void TestWinProcess::startDetachedLogsPid()
{
    script(QStringLiteral("Suite/bin/pid.sh"), "echo $$ > \"$1\"\n");
    const QString out = m_root->driveC() + QStringLiteral("/Suite/pid.txt");
    qint64 pid = 0;
    QVERIFY(WinProcess::startDetached(QStringLiteral("C:\\Suite\\bin\\pid.sh"), {out}, QString(), &pid));
    QVERIFY(pid > 0);
    QElapsedTimer t;
    t.start();
    // The detached script runs on its own, and the shell creates the file before echo fills it, so
    // the loop waits for content and not for existence.
    while (WinTestRoot::read(out).isEmpty() && t.elapsed() < 5000)
        QThread::msleep(20);
    // $$ is the shell's own pid; equality shows that the reported pid belongs to the script itself
    // and not to a helper in between.
    QCOMPARE(WinTestRoot::read(out).trimmed().toLongLong(), pid);
    QCOMPARE(WinProcess::startLog(), QStringList{QStringLiteral("%1\tC:\\Suite\\bin\\pid.sh\t%2").arg(pid).arg(out)});
}

void TestWinProcess::timeoutEndsProgram()
{
    // exec replaces the shell with sleep, so ending the started process ends the sleep too and
    // leaves no child behind.
    script(QStringLiteral("Suite/bin/slow.sh"), "exec sleep 30\n");
    QElapsedTimer t;
    t.start();
    QCOMPARE(WinProcess::execute(QStringLiteral("C:\\Suite\\bin\\slow.sh"), {}, QString(), 300), -1);
    // Far above the limit of 300 but well below the 30 seconds of the sleep, so a slow machine
    // passes and an ignored timeout doesn't.
    QVERIFY(t.elapsed() < 10000);
}

void TestWinProcess::bareNameFromHostedPath()
{
    script(QStringLiteral("Windows/System32/where.exe"), "exit 5\n");
    QCOMPARE(WinProcess::execute(QStringLiteral("where"), {}), 5);
    QCOMPARE(WinProcess::execute(QStringLiteral("WHERE.EXE"), {}), 5);
    // With System32 gone from the hosted PATH the same name must fail, which shows that the folder
    // isn't searched by default.
    WinEnvironment::setValue(QStringLiteral("PATH"), QStringLiteral("C:\\Suite"));
    QCOMPARE(WinProcess::execute(QStringLiteral("where"), {}), -1);
}

void TestWinProcess::passwordNotLogged()
{
    // Three spellings are covered: a switch with its value in the next argument, NAME=value in one
    // argument, and a shortened switch.
    WinProcess::execute(QStringLiteral("instsvc.exe"),
                        {"-user", "SYSDBA", "-password", "s3cret", "PASSWORD=other", "-pas", "third"});
    QCOMPARE(m_toolArguments.value(3), QStringLiteral("s3cret"));   // the tool gets it
    const QString log = WinProcess::startLog().join(u'\n');
    // The user name must survive, so leaving out the arguments altogether would not pass.
    QVERIFY(log.contains(QLatin1String("SYSDBA")));
    QVERIFY2(!log.contains(QLatin1String("s3cret")) && !log.contains(QLatin1String("other"))
                 && !log.contains(QLatin1String("third")), qPrintable(log));
}

void TestWinProcess::environmentStartValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("PATH") << "path" << "C:\\Windows\\system32;C:\\Windows";
    QTest::newRow("SystemRoot") << "SYSTEMROOT" << "C:\\Windows";
    QTest::newRow("TEMP") << "TEMP" << "C:\\Windows\\Temp";
    QTest::newRow("TMP") << "tmp" << "C:\\Windows\\Temp";
    QTest::newRow("COMPUTERNAME") << "ComputerName" << "VDSERVER";
}

void TestWinProcess::environmentStartValues()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    // Given in lower case but expected back as VDSERVER. It is set before reset(), which restores
    // the start values.
    WinSystem::setComputerName(QStringLiteral("vdserver"));
    WinEnvironment::reset();
    QVERIFY(WinEnvironment::contains(name));
    QCOMPARE(WinEnvironment::value(name), value);
}

void TestWinProcess::environmentStaysHosted()
{
    const QByteArray hostPath = qgetenv("PATH");
    // "Path" and "PATH" are one variable, so this extends the start value and adds no second
    // entry.
    WinEnvironment::setValue(QStringLiteral("Path"),
                             WinEnvironment::value(QStringLiteral("PATH")) + QStringLiteral(";C:\\Suite\\Firebird\\bin"));
    WinEnvironment::setValue(QStringLiteral("FIREBIRD"), QStringLiteral("C:\\Suite\\Firebird"));
    WinEnvironment::setValue(QStringLiteral("VD_FLAG"), QStringLiteral("on"));
    QCOMPARE(qgetenv("PATH"), hostPath);
    QVERIFY(qgetenv("FIREBIRD").isEmpty());

    const QProcessEnvironment env = WinEnvironment::processEnvironment();
    const QStringList path = env.value(QStringLiteral("PATH")).split(u':');
    const QStringList hostEntries = QString::fromLocal8Bit(hostPath).split(u':');
    // Host entries keep their order at the front, so host tools are found first; the hosted
    // folders follow, translated and joined with the host's colon.
    QCOMPARE(path.mid(0, hostEntries.size()), hostEntries);
    QVERIFY(path.contains(m_root->driveC() + QStringLiteral("/Suite/Firebird/bin")));
    // The hosted value says "system32"; the translation yields the spelling of the folder on disk,
    // which matters on a case-sensitive host.
    QVERIFY(path.contains(m_root->driveC() + QStringLiteral("/Windows/System32")));
    QCOMPARE(env.value(QStringLiteral("FIREBIRD")), m_root->driveC() + QStringLiteral("/Suite/Firebird"));
    QCOMPARE(env.value(QStringLiteral("VD_FLAG")), QStringLiteral("on"));

    WinEnvironment::remove(QStringLiteral("vd_flag"));
    QVERIFY(!WinEnvironment::contains(QStringLiteral("VD_FLAG")));
    WinEnvironment::reset();
    QVERIFY(!WinEnvironment::contains(QStringLiteral("FIREBIRD")));
    QCOMPARE(WinEnvironment::value(QStringLiteral("PATH")), QStringLiteral("C:\\Windows\\system32;C:\\Windows"));
}

QTEST_GUILESS_MAIN(TestWinProcess)
#include "tst_winprocess.moc"
