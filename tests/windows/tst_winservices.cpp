// Services of the hosted machine: result codes, registry values, host
// programs that really run, and services that must survive their neighbours.

#include "WinEnvironment.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinSystem.h"
#include "WinTestRoot.h"
#include "VdTestHostedServers.h"
#include "VdTestProcess.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Checks a machine's services through the WinServices calls, looking at result codes, at what
// lands in the registry and state file, and at real processes started from shell scripts. init()
// sets up a new WinTestRoot and environment before each test function or data row, and cleanup()
// stops the services before that root goes away. Functions ending in _data supply rows to the test
// of the same name; codes() plays its rows as named steps through run(). The binary also starts
// itself as a child process, handled by runChild(), so that one test can watch a service being
// created from outside.
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\");

// Polls about every 20 ms until the condition holds or the time is up. The condition is tested
// before the clock, so one that already holds returns at once, and one that turns true during the
// last sleep still counts.
bool waitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The quotes part the program path from its argument -s.
const QString kImage = QStringLiteral("\"C:\\Suite\\Program\\VdServer.exe\" -s");

// Helper mode of this binary: "--child create <name>" creates a service with
// every value against VD_SYSTEM_ROOT.
int runChild(const QStringList& args)
{
    // Description and dependencies are filled in here because creationIsOneRewrite() expects
    // Description and DependOnService among the stored values. The result of create is returned as
    // it is, 0 on success.
    if (args.value(0) == QLatin1String("create"))
        return WinServices::create(args.value(1), QStringLiteral("Vd Server"), kImage, QStringLiteral("d"),
                                   {"A", "B"}, WinServices::Automatic);
    // 100 lies outside the codes 0 to 7, so an unknown helper command cannot pass for a service
    // result.
    return 100;
}

} // namespace

// QtTest calls the private slots as tests, so a new test must be declared among them. script() and
// run() are plain private methods and are therefore not run on their own.
class TestWinServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codes_data();
    void codes();
    void registryValues();
    void preExistingServiceSurvives();
    void creationIsOneRewrite();
    void hostProgramRuns();
    void hostProgramEndingAtOnceFails();
    void hostProgramIsRecordedWhileItStarts_data();
    void hostProgramIsRecordedWhileItStarts();
    void processGoneMeansStopped();
    void stoppedByRecordedProcessId_data();
    void stoppedByRecordedProcessId();
    void serviceForExecutable_data();
    void serviceForExecutable();
    void errorTexts();

private:
    QString script(const QString& relative, const QByteArray& body);
    int run(const QString& op);

    // Holds a root only between init() and cleanup(), so helpers that use it must be called from
    // within a test.
    std::unique_ptr<WinTestRoot> m_root;
};

void TestWinServices::init()
{
    m_root = std::make_unique<WinTestRoot>();
    WinEnvironment::reset();
    // Starting a service needs its program file to exist: with this file in place "start" gives 0,
    // while the absent C:\none.exe gives 6. The content is not a program the host could run, and
    // the start is still expected to succeed.
    m_root->writeC(QStringLiteral("Suite/Program/VdServer.exe"), "MZ\x90\x00 a Windows program");
}

void TestWinServices::cleanup()
{
    // Stop before the root is reset, because the services are looked up in the machine below it;
    // otherwise the scripts' sleep processes could outlive their test. The codes are ignored,
    // since a service that is already stopped just gives 4.
    for (const QString& name : WinServices::names())
        WinServices::stop(name);
    m_root.reset();
}

// Writes a shell script below drive C: and returns its host path. The owner's execute right is
// needed for the host to start the file through its #! line. Most scripts end in "exec sleep 60":
// exec replaces the shell, so the process id stays the same and no child is left behind when it is
// ended.
QString TestWinServices::script(const QString& relative, const QByteArray& body)
{
    const QString host = m_root->writeC(relative, "#!/bin/sh\n" + body);
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return host;
}

// One step of a scenario; returns its result code.
int TestWinServices::run(const QString& op)
{
    const QString image = QStringLiteral("\"C:\\Suite\\Program\\VdServer.exe\" -s");
    if (op == QLatin1String("create"))
        return WinServices::create(QStringLiteral("VdServer"), QStringLiteral("Vd Server"), image,
                                   QStringLiteral("d"), {}, WinServices::Automatic);
    // Differs from "create" in the case of the name only. After "create" it must give 2, which
    // shows that both spellings mean one service.
    if (op == QLatin1String("createLowerCase"))
        return WinServices::create(QStringLiteral("vdserver"), QString(), image, QString(), {}, WinServices::Manual);
    if (op == QLatin1String("createDisabled"))
        return WinServices::create(QStringLiteral("VdServer"), QString(), image, QString(), {}, WinServices::Disabled);
    // create accepts a path with no file behind it; the missing program shows only at start.
    if (op == QLatin1String("createMissingImage"))
        return WinServices::create(QStringLiteral("VdServer"), QString(), QStringLiteral("C:\\none.exe"),
                                   QString(), {}, WinServices::Manual);
    if (op == QLatin1String("createEmptyName"))
        return WinServices::create(QString(), QString(), image, QString(), {}, WinServices::Manual);
    if (op == QLatin1String("createEmptyPath"))
        return WinServices::create(QStringLiteral("VdServer"), QString(), QString(), QString(), {}, WinServices::Manual);
    // A backslash in the name would make the path lead away from the service's own key below
    // Services, so it is refused with 7.
    if (op == QLatin1String("createKeyName"))
        return WinServices::create(QStringLiteral("..\\Control"), QString(), image, QString(), {}, WinServices::Manual);
    if (op == QLatin1String("createBadStartType"))
        return WinServices::create(QStringLiteral("VdServer"), QString(), image, QString(), {}, 9);
    if (op == QLatin1String("start"))
        return WinServices::start(QStringLiteral("VdServer"));
    if (op == QLatin1String("stop"))
        return WinServices::stop(QStringLiteral("VdServer"));
    // Another spelling again: remove has to find the service that was created as VdServer.
    if (op == QLatin1String("remove"))
        return WinServices::remove(QStringLiteral("vdSERVER"));
    // Returns 0 so that it can serve as a preparing step, since codes() demands 0 from each of
    // those.
    if (op == QLatin1String("noAdmin")) {
        WinSystem::setAdministrator(false);
        return 0;
    }
    // No service call is expected to give -100, so a misspelled step name fails the test instead
    // of passing unnoticed.
    return -100;
}

void TestWinServices::codes_data()
{
    // The steps in "before" must each give 0; only "op" may give another code. As the rows use
    // them, 1 is missing rights, 2 a name already taken, 3 no such service, 4 not running or
    // already marked for removal, 5 already running, 6 a start that failed and 7 a bad argument.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("installedAfter");
    QTest::addColumn<bool>("runningAfter");

    QTest::newRow("create") << QStringList() << "create" << 0 << true << false;
    QTest::newRow("create twice") << QStringList{"create"} << "create" << 2 << true << false;
    QTest::newRow("create twice other case") << QStringList{"create"} << "createLowerCase" << 2 << true << false;
    QTest::newRow("create empty name") << QStringList() << "createEmptyName" << 7 << false << false;
    QTest::newRow("create empty path") << QStringList() << "createEmptyPath" << 7 << false << false;
    QTest::newRow("create name with separator") << QStringList() << "createKeyName" << 7 << false << false;
    QTest::newRow("create bad start type") << QStringList() << "createBadStartType" << 7 << false << false;
    QTest::newRow("create without rights") << QStringList{"noAdmin"} << "create" << 1 << false << false;
    QTest::newRow("start") << QStringList{"create"} << "start" << 0 << true << true;
    QTest::newRow("start missing") << QStringList() << "start" << 3 << false << false;
    QTest::newRow("start running") << QStringList{"create", "start"} << "start" << 5 << true << true;
    QTest::newRow("start disabled") << QStringList{"createDisabled"} << "start" << 6 << true << false;
    QTest::newRow("start missing program") << QStringList{"createMissingImage"} << "start" << 6 << true << false;
    QTest::newRow("start without rights") << QStringList{"create", "noAdmin"} << "start" << 1 << true << false;
    QTest::newRow("stop running") << QStringList{"create", "start"} << "stop" << 0 << true << false;
    QTest::newRow("stop stopped") << QStringList{"create"} << "stop" << 4 << true << false;
    QTest::newRow("stop twice") << QStringList{"create", "start", "stop"} << "stop" << 4 << true << false;
    QTest::newRow("stop missing") << QStringList() << "stop" << 3 << false << false;
    // noAdmin comes last among the steps because create and start need the rights themselves. The
    // refused stop must leave the service running.
    QTest::newRow("stop without rights") << QStringList{"create", "start", "noAdmin"} << "stop" << 1 << true << true;
    QTest::newRow("remove stopped") << QStringList{"create"} << "remove" << 0 << false << false;
    QTest::newRow("remove missing") << QStringList() << "remove" << 3 << false << false;
    // Removing a running service succeeds but only marks it, so it stays installed and running
    // until it is stopped.
    QTest::newRow("remove running marks it") << QStringList{"create", "start"} << "remove" << 0 << true << true;
    QTest::newRow("remove marked") << QStringList{"create", "start", "remove"} << "remove" << 4 << true << true;
    // The stop among the steps already completes the removal, so start finds no service and gives
    // 3, the same as for a name that was never created.
    QTest::newRow("start marked") << QStringList{"create", "start", "remove", "stop"} << "start" << 3 << false << false;
    // create, start and remove leave a marked service that still runs; stop then gives 0 and takes
    // the service itself away, so isInstalled() turns false.
    QTest::newRow("marked goes on stop") << QStringList{"create", "start", "remove"} << "stop" << 0 << false << false;
    QTest::newRow("remove without rights") << QStringList{"create", "noAdmin"} << "remove" << 1 << true << false;
}

void TestWinServices::codes()
{
    QFETCH(QStringList, before);
    QFETCH(QString, op);
    QFETCH(int, code);
    QFETCH(bool, installedAfter);
    QFETCH(bool, runningAfter);
    for (const QString& step : before) {
        const int c = run(step);
        // A failed preparing step is reported by its name and code, so it is not mistaken for a
        // wrong result of the step under test.
        QVERIFY2(c == 0, qPrintable(step + QStringLiteral(" gave ") + QString::number(c)));
    }
    QCOMPARE(run(op), code);
    QCOMPARE(WinServices::isInstalled(QStringLiteral("VdServer")), installedAfter);
    QCOMPARE(WinServices::isRunning(QStringLiteral("VdServer")), runningAfter);
    // Give the rights back, or cleanup() could not stop the service that "stop without rights"
    // leaves running; its stop would give 1 as well.
    WinSystem::setAdministrator(true);
}

void TestWinServices::registryValues()
{
    // No firebird.exe is written for this test: the values are stored without looking for the
    // program.
    QCOMPARE(WinServices::create(QStringLiteral("FirebirdServerVd"), QStringLiteral("Firebird Server - Vd"),
                                 QStringLiteral("\"C:\\Suite\\Firebird\\bin\\firebird.exe\" -s Vd"),
                                 QStringLiteral("Database server"), {"Tcpip", "Afd"}, WinServices::Automatic), 0);
    const QString key = kKey + QStringLiteral("FirebirdServerVd");
    const auto image = WinRegistry::value(key, QStringLiteral("ImagePath"));
    // The expandable type fits paths such as %SystemRoot%\System32\svc.exe, which
    // serviceForExecutable() has to resolve.
    QCOMPARE(int(image->type), int(WinRegType::ExpandString));
    QCOMPARE(image->data.toString(), QStringLiteral("\"C:\\Suite\\Firebird\\bin\\firebird.exe\" -s Vd"));
    QCOMPARE(WinRegistry::value(key, QStringLiteral("DisplayName"))->data.toString(), QStringLiteral("Firebird Server - Vd"));
    QCOMPARE(WinRegistry::value(key, QStringLiteral("Description"))->data.toString(), QStringLiteral("Database server"));
    QCOMPARE(WinRegistry::value(key, QStringLiteral("DependOnService"))->data.toStringList(), (QStringList{"Tcpip", "Afd"}));
    QCOMPARE(WinRegistry::value(key, QStringLiteral("Start"))->data.toUInt(), 2u);
    QCOMPARE(WinRegistry::value(key, QStringLiteral("Type"))->data.toUInt(), 0x10u);
    QCOMPARE(WinRegistry::value(key, QStringLiteral("ObjectName"))->data.toString(), QStringLiteral("LocalSystem"));
    // The lookup ignores case, and the number is the stored Start value. A missing service gives
    // -1, which no unsigned Start value can equal.
    QCOMPARE(WinServices::startType(QStringLiteral("firebirdservervd")), 2);
    QCOMPARE(WinServices::startType(QStringLiteral("Missing")), -1);
    QCOMPARE(WinServices::imagePath(QStringLiteral("FirebirdServerVd")), image->data.toString());
}

void TestWinServices::preExistingServiceSurvives()
{
    // Neighbours in the Services key that are not services (the share table).
    QVERIFY(WinRegistry::setValue(kKey + QStringLiteral("LanmanServer\\Shares"), QStringLiteral("X"),
                                  WinRegValue::multiString({"Path=C:\\"})));
    QCOMPARE(WinServices::create(QStringLiteral("Other"), QStringLiteral("Other service"),
                                 QStringLiteral("C:\\Suite\\Program\\VdServer.exe"), QString(), {}, WinServices::Manual), 0);
    QCOMPARE(WinServices::start(QStringLiteral("Other")), 0);
    // Taken after Other was started, so the later comparison covers its values and the
    // LanmanServer key as well as the rest of the registry.
    const QString before = WinRegistry::exportText();

    QCOMPARE(run(QStringLiteral("create")), 0);
    QCOMPARE(run(QStringLiteral("start")), 0);
    // Stop comes before remove, since removing a running service would only mark it and leave its
    // key in the exported text.
    QCOMPARE(run(QStringLiteral("stop")), 0);
    QCOMPARE(run(QStringLiteral("remove")), 0);

    QVERIFY(WinServices::isRunning(QStringLiteral("Other")));
    QCOMPARE(WinRegistry::exportText(), before);
    // LanmanServer has a Shares subkey but was never created as a service, so names() must not
    // list it.
    QCOMPARE(WinServices::names(), QStringList{"Other"});
}

void TestWinServices::creationIsOneRewrite()
{
    // A second process creating a service is frozen the moment its service
    // first shows in the registry file: the service is complete by then, so
    // a kill at any moment would leave all of it or nothing.
    const QString regFile = m_root->root() + QStringLiteral("/system.reg");
    // The order counts as well as the names, because the stored list is compared with this one as
    // a whole.
    const QStringList values{"Type", "Start", "ImagePath", "DisplayName", "ObjectName", "Description",
                             "DependOnService"};
    // Where the child gets frozen varies from run to run, so the check is repeated. Each round
    // needs its own name; creating the same one again would give 2.
    for (int round = 0; round < 5; ++round) {
        const QString name = QStringLiteral("Half%1").arg(round);
        // The closing bracket makes the marker match the end of a key's header line: for round 0
        // it is \Services\Half0], which a subkey or a longer name does not match.
        const QByteArray marker = (QStringLiteral("\\Services\\") + name + u']').toUtf8();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", "create", name});
        QVERIFY(child.waitForStarted());
        const pid_t pid = pid_t(child.processId());
        QElapsedTimer timer;
        timer.start();
        bool seen = false;
        // Loops without a sleep so that the child is caught as soon as possible after its write. A
        // file that cannot be opened counts as not written yet, and 20 seconds bound the wait.
        while (!seen && timer.elapsed() < 20000) {
            QFile f(regFile);
            seen = f.open(QIODevice::ReadOnly) && f.readAll().contains(marker);
        }
        ::kill(pid, SIGSTOP);
        QVERIFY2(seen, "the child never wrote its service");
        // Read while the child stands still, but compared only after it has gone on and ended. A
        // failing check leaves the function at once and would otherwise leave the child frozen.
        const QStringList stored = WinRegistry::valueNames(kKey + name);
        ::kill(pid, SIGCONT);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(stored, values);
        QVERIFY(WinServices::isInstalled(name));
    }
}

void TestWinServices::hostProgramRuns()
{
    const QString out = m_root->driveC() + QStringLiteral("/Suite/Firebird/out.txt");
    // The script reports its process id, argument count, first argument and FIREBIRD. Writing to
    // ../out.txt also shows the working directory: only from the program's own bin folder does
    // this land in Suite/Firebird.
    script(QStringLiteral("Suite/Firebird/bin/fbserver.sh"),
           "echo \"$$ $# $1 $FIREBIRD\" > ../out.txt\nexec sleep 60\n");
    WinEnvironment::setValue(QStringLiteral("FIREBIRD"), QStringLiteral("C:\\Suite\\Firebird"));
    QCOMPARE(WinServices::create(QStringLiteral("FirebirdServerVd"), QString(),
                                 QStringLiteral("\"C:\\Suite\\Firebird\\bin\\fbserver.sh\" -p \"30 50\""),
                                 QString(), {}, WinServices::Automatic), 0);
    QCOMPARE(WinServices::start(QStringLiteral("FirebirdServerVd")), 0);
    // The file exists before its line is complete, so wait for the line break rather than for the
    // file.
    QVERIFY(waitFor([&] { return WinTestRoot::read(out).endsWith('\n'); }));
    const QList<QByteArray> fields = WinTestRoot::read(out).trimmed().split(' ');
    const qint64 pid = fields.value(0).toLongLong();
    QCOMPARE(fields.value(1), QByteArray("2"));    // "30 50" stays one argument
    QCOMPARE(fields.value(2), QByteArray("-p"));
    // The variable was set as a C: path, but a host program must receive it as a host path it can
    // open.
    QCOMPARE(QString::fromUtf8(fields.value(3)), m_root->driveC() + QStringLiteral("/Suite/Firebird"));
    QVERIFY(VdTestProcess::running(pid));
    QVERIFY(WinServices::isRunning(QStringLiteral("FirebirdServerVd")));
    // The state file has to name the very process the script reported, not a shell or launcher in
    // between.
    QVERIFY(WinMachineState::value(QStringLiteral("Services"), QStringLiteral("FirebirdServerVd"))
                .contains(QString::number(pid)));
    QCOMPARE(WinServices::start(QStringLiteral("FirebirdServerVd")), 5);

    QCOMPARE(WinServices::stop(QStringLiteral("FirebirdServerVd")), 0);
    QVERIFY(VdTestProcess::waitForEnd(pid));
    QVERIFY(!WinServices::isRunning(QStringLiteral("FirebirdServerVd")));
    QCOMPARE(WinServices::stop(QStringLiteral("FirebirdServerVd")), 4);
}

// A program that ends straight away must make start itself fail with 6, so start has to notice the
// end before it returns, not report success for a service that is already gone.
void TestWinServices::hostProgramEndingAtOnceFails()
{
    script(QStringLiteral("Suite/bin/broken.sh"), "exit 1\n");
    QCOMPARE(WinServices::create(QStringLiteral("Broken"), QString(), QStringLiteral("C:\\Suite\\bin\\broken.sh"),
                                 QString(), {}, WinServices::Manual), 0);
    QCOMPARE(WinServices::start(QStringLiteral("Broken")), 6);
    QVERIFY(!WinServices::isRunning(QStringLiteral("Broken")));
}

// The process is the service's from the moment it runs: a setup killed
// while it waits for the program to serve leaves a service that can be
// stopped. A start that fails takes the process and its record back.
void TestWinServices::hostProgramIsRecordedWhileItStarts_data()
{
    QTest::addColumn<bool>("serves");
    QTest::newRow("serves") << true;
    QTest::newRow("never serves") << false;
}

void TestWinServices::hostProgramIsRecordedWhileItStarts()
{
    QFETCH(bool, serves);
    const QString host = script(QStringLiteral("Suite/bin/slow.sh"), "exec sleep 60\n");
    qint64 pidWhileWaiting = 0;
    WinServices::HostProgram slow;
    // The hook only describes the launch: which program to run, how long to wait, and how to ask
    // whether it serves yet. It refers to locals of this test, so it must not stay registered
    // after the test returns.
    slow.start = [&](const QString&, const QString&, const QStringList&, WinServices::HostLaunch& launch) {
        launch.program = host;
        // The row "never serves" waits this limit out in full, so it is kept short.
        launch.startTimeoutMs = 300;
        launch.serving = [&] {
            // Called from inside start(), so an id above 0 here proves that the process was
            // recorded before the start was decided.
            pidWhileWaiting = WinServices::processId(QStringLiteral("Slow"));
            return serves;
        };
        return 0;
    };
    WinServices::registerHostProgram(QStringLiteral("slow.sh"), slow);
    QCOMPARE(WinServices::create(QStringLiteral("Slow"), QString(), QStringLiteral("C:\\Suite\\bin\\slow.sh"),
                                 QString(), {}, WinServices::Manual), 0);
    const int result = WinServices::start(QStringLiteral("Slow"));
    // Registering an empty host program replaces the hook. This comes before the first check,
    // because a failing check returns early and would leave the hook pointing at dead locals.
    WinServices::registerHostProgram(QStringLiteral("slow.sh"), WinServices::HostProgram());
    QVERIFY(pidWhileWaiting > 0);
    if (serves) {
        QCOMPARE(result, 0);
        QCOMPARE(WinServices::processId(QStringLiteral("Slow")), pidWhileWaiting);
        QCOMPARE(WinServices::stop(QStringLiteral("Slow")), 0);
    } else {
        QCOMPARE(result, 6);
        // Code 6 covers several kinds of failed start; lastStartError() tells this one, where the
        // time ran out, apart.
        QCOMPARE(WinServices::lastStartError(), 1053);
        QVERIFY(WinMachineState::value(QStringLiteral("Services"), QStringLiteral("Slow")).isEmpty());
    }
    // Holds for both rows: the process is ended by stop in one and by the failed start in the
    // other.
    QVERIFY(VdTestProcess::waitForEnd(pidWhileWaiting));
    QVERIFY(!WinServices::isRunning(QStringLiteral("Slow")));
}

// What ends a machine's service processes from outside the program, by the
// process ids its state file records: the script of ./run-demo's exit and the
// tests' fixture. A process whose recorded start time is not its own (its id
// used again) is left alone.
void TestWinServices::stoppedByRecordedProcessId_data()
{
    QTest::addColumn<bool>("byScript");
    QTest::newRow("scripts/stop-hosted-servers.sh") << true;
    QTest::newRow("test fixture") << false;
}

void TestWinServices::stoppedByRecordedProcessId()
{
    QFETCH(bool, byScript);
    script(QStringLiteral("Suite/bin/srv.sh"), "exec sleep 60\n");
    QCOMPARE(WinServices::create(QStringLiteral("Srv"), QString(), QStringLiteral("C:\\Suite\\bin\\srv.sh"),
                                 QString(), {}, WinServices::Manual), 0);
    QCOMPARE(WinServices::start(QStringLiteral("Srv")), 0);
    const qint64 pid = WinServices::processId(QStringLiteral("Srv"));
    QVERIFY(pid > 0);
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(other.waitForStarted());
    // Ends the extra process even when a check below fails and returns early. It waits as well, so
    // that the QProcess is not destroyed while its process runs.
    const auto endOther = qScopeGuard([&other] {
        other.kill();
        other.waitForFinished();
    });
    // A record reads "running", process id, start time. This one names a live process with the
    // start time 1, which is not its own, as if the id had passed to another program.
    QVERIFY(WinMachineState::setValue(QStringLiteral("Services"), QStringLiteral("Stale"),
                                      QStringLiteral("running %1 1").arg(other.processId())));

    if (byScript) {
        QProcess stop;
        stop.start(QStringLiteral(VD_TEST_SOURCE_DIR "/scripts/stop-hosted-servers.sh"), {m_root->root()});
        QVERIFY(stop.waitForFinished(30000));
        QCOMPARE(stop.exitCode(), 0);
    } else {
        VdTestHostedServers::stop(m_root->root());
    }
    // Checked without waiting, so both ways of stopping must return only once the process has
    // ended.
    QVERIFY(!VdTestProcess::running(pid));
    QVERIFY(VdTestProcess::running(other.processId()));
}

void TestWinServices::processGoneMeansStopped()
{
    script(QStringLiteral("Suite/bin/srv.sh"), "exec sleep 60\n");
    QCOMPARE(WinServices::create(QStringLiteral("Srv"), QString(), QStringLiteral("C:\\Suite\\bin\\srv.sh"),
                                 QString(), {}, WinServices::Manual), 0);
    QCOMPARE(WinServices::start(QStringLiteral("Srv")), 0);
    const QString record = WinMachineState::value(QStringLiteral("Services"), QStringLiteral("Srv"));
    // The id is the second field: "running 4711 99" gives 4711. A record without it gives 0 and
    // fails the next check.
    const qint64 pid = record.section(u' ', 1, 1).toLongLong();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGKILL);
    // The record was not taken back by a stop, so isRunning() has to look at the process itself.
    // The wait allows for the kill taking a moment.
    QVERIFY(waitFor([&] { return !WinServices::isRunning(QStringLiteral("Srv")); }));
    // Must give 0 and not 5: a leftover record of the dead process may not block a new start.
    QCOMPARE(WinServices::start(QStringLiteral("Srv")), 0);
    QVERIFY(WinServices::isRunning(QStringLiteral("Srv")));
}

void TestWinServices::serviceForExecutable_data()
{
    QTest::addColumn<QString>("imagePath");
    QTest::addColumn<QString>("planted");      // another program below C:, "" none
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("found");
    // Quotes settle where the path ends, so the planted Program.exe changes nothing, and the
    // comparison ignores case.
    QTest::newRow("quoted with arguments") << "\"C:\\Program Files\\Suite\\fb.exe\" -s x" << "Program.exe"
                                           << "c:\\program files\\suite\\FB.EXE" << true;
    QTest::newRow("unquoted with spaces") << "C:\\Program Files\\Suite\\fb.exe -s x" << ""
                                          << "C:\\Program Files\\Suite\\fb.exe" << true;
    // An unquoted path is tried at each blank in turn. C:\Program comes first and finds
    // Program.exe, so the service runs that file and fb.exe is not its program.
    QTest::newRow("unquoted, C:\\Program.exe there") << "C:\\Program Files\\Suite\\fb.exe -s x" << "Program.exe"
                                                    << "C:\\Program Files\\Suite\\fb.exe" << false;
    QTest::newRow("unquoted runs C:\\Program.exe") << "C:\\Program Files\\Suite\\fb.exe" << "Program.exe"
                                                  << "C:\\Program.exe" << true;
    // The file is named just Program, without .exe, so it does not count as a match and the search
    // goes on to fb.exe.
    QTest::newRow("unquoted, a file without extension") << "C:\\Program Files\\Suite\\fb.exe" << "Program"
                                                        << "C:\\Program Files\\Suite\\fb.exe" << true;
    QTest::newRow("environment") << "%SystemRoot%\\System32\\svc.exe" << "" << "C:\\Windows\\System32\\svc.exe"
                                 << true;
    QTest::newRow("other program") << "\"C:\\Program Files\\Suite\\fb.exe\"" << "" << "C:\\Suite\\fb.exe" << false;
}

void TestWinServices::serviceForExecutable()
{
    QFETCH(QString, imagePath);
    QFETCH(QString, planted);
    QFETCH(QString, executable);
    QFETCH(bool, found);
    // Written for each row, so that the unquoted paths have a real file to end at.
    m_root->writeC(QStringLiteral("Program Files/Suite/fb.exe"), "MZ");
    if (!planted.isEmpty())
        m_root->writeC(planted, "MZ");
    QCOMPARE(WinServices::create(QStringLiteral("FbVd"), QString(), imagePath, QString(), {}, WinServices::Manual), 0);
    QCOMPARE(WinServices::serviceForExecutable(executable), found ? QStringLiteral("FbVd") : QString());
}

void TestWinServices::errorTexts()
{
    // 0 to 7 are the codes that codes_data() expects, so a new code needs a text and a wider loop
    // here.
    for (int code = 0; code <= 7; ++code)
        QVERIFY(!WinServices::errorText(code).isEmpty());
    QVERIFY(WinServices::errorText(3) != WinServices::errorText(4));
}

// Besides running the tests, the binary must answer to --child through runChild(), because
// creationIsOneRewrite() starts this same file.
WIN_TEST_MAIN_WITH_CHILD(TestWinServices, runChild)
#include "tst_winservices.moc"
