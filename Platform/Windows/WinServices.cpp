#include "WinServices.h"

#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinHostProcess.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRegistry.h"
#include "WinRegistryStore.h"
#include "WinSystem.h"

#include "WinErrorCodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

Q_LOGGING_CATEGORY(lcWinServices, "vd.windows.services")

namespace {

const QString kServices = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services");
const QString kState = QStringLiteral("Services");                 // name -> "running [<pid> <start time>]"
const QString kMarked = QStringLiteral("ServicesMarkedForDelete");  // name -> "1"

// Guards g_programs only; it is released before a registered callback runs.
QMutex g_programsMutex;
QHash<QString, WinServices::HostProgram> g_programs;   // by lower-case file name
// Per thread, so that starts on other threads cannot overwrite the reason before the caller asks
// for it.
thread_local int t_lastStartError = 0;

// Looks the program up by bare file name, without regard to folder or case. A name without a dot
// is tried as it is and then with ".exe", so "C:\Tools\Srv" finds "srv.exe". Returns a copy, and a
// default one when nothing is registered, hence the tests of `start` and `stopped` at the callers.
WinServices::HostProgram hostProgramFor(const QString& program)
{
    QMutexLocker locker(&g_programsMutex);
    QString name = WinPath::fileName(program).toLower();
    if (!g_programs.contains(name) && !name.contains(u'.'))
        name += QStringLiteral(".exe");
    return g_programs.value(name);
}

// The start failed with a Windows error code; the service error for it.
int startFailed(int windowsError)
{
    t_lastStartError = windowsError;
    return 6;
}

QString keyOf(const QString& name)
{
    return kServices + u'\\' + name;
}

// The name becomes one part of a registry path and also a log file name, so neither kind of slash
// may occur in it.
bool validName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(u'\\') && !name.contains(u'/') && name.size() <= 256
           && WinRegistryStore::isStorableName(name);
}

// What the machine state says about a service, not yet checked against reality. With `recorded`
// set and pid 0 the service counts as running without a host process.
struct RunState
{
    bool recorded = false;
    qint64 pid = 0;
    QByteArray startTime;
};

RunState runState(const QString& name)
{
    RunState s;
    const QString v = WinMachineState::value(kState, name);
    if (v.isEmpty())
        return s;
    s.recorded = true;
    // "running 1234 56789" gives pid 1234 and start time "56789"; a bare "running" gives pid 0,
    // since value() returns an empty string for missing parts.
    const QStringList parts = v.split(u' ', Qt::SkipEmptyParts);
    s.pid = parts.value(1).toLongLong();
    s.startTime = parts.value(2).toLatin1();
    return s;
}

// The recorded process still runs (and is the one that was started).
bool alive(const RunState& s)
{
    if (!s.recorded)
        return false;
    if (s.pid <= 0)
        return true;   // a Windows service program: recorded only
    QByteArray startTime;
    return WinHostProcess::isRunning(s.pid) && WinHostProcess::info(s.pid, nullptr, &startTime)
           && startTime == s.startTime;
}

// Polls, because the process was started detached and leaves no QProcess to wait on. Meant for
// records with a pid: one without stays alive until it is removed and would always use up the
// time.
bool waitForExit(const RunState& s, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (alive(s)) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// "\"C:\\Program Files\\x.exe\" -s name" -> program and arguments.
void splitImagePath(const QString& imagePath, QString& program, QStringList& arguments)
{
    QString text = imagePath.trimmed();
    // Environment references (REG_EXPAND_SZ) against the hosted environment.
    int start = 0;
    // The search goes on behind an inserted value, so a "%" inside it is not expanded again. After
    // an unknown name it goes on at the closing "%", which may open the next reference: in "%A%B%"
    // with only B set, "%A" stays and "%B%" is replaced.
    while ((start = text.indexOf(u'%', start)) >= 0) {
        const int end = text.indexOf(u'%', start + 1);
        if (end < 0)
            break;
        const QString name = text.mid(start + 1, end - start - 1);
        if (!name.isEmpty() && WinEnvironment::contains(name)) {
            const QString value = WinEnvironment::value(name);
            text.replace(start, end - start + 1, value);
            start += value.size();
        } else {
            start = end;
        }
    }
    QString rest;
    if (text.startsWith(u'"')) {
        const int close = text.indexOf(u'"', 1);
        // Without a closing quote the whole remainder is the program and there are no arguments.
        program = close < 0 ? text.mid(1) : text.mid(1, close - 1);
        rest = close < 0 ? QString() : text.mid(close + 1);
    } else {
        // As Windows does with an unquoted path: each prefix at a blank in
        // turn, shortest first, with ".exe" added when its file name has no
        // extension; the first that names a file is the program. So
        // "C:\Program Files\x\y.exe" runs "C:\Program.exe" when there is one.
        const QStringList words = text.split(u' ');
        // The result when no prefix names a file: the first word, which start() then reports as
        // missing.
        program = words.value(0);
        rest = words.mid(1).join(u' ');
        for (int i = 1; i <= words.size(); ++i) {
            QString candidate = words.mid(0, i).join(u' ');
            if (!WinPath::fileName(candidate).contains(u'.'))
                candidate += QStringLiteral(".exe");
            if (WinFileSystem::isFile(candidate)) {
                program = candidate;
                rest = words.mid(i).join(u' ');
                break;
            }
        }
    }
    arguments = QProcess::splitCommand(rest);
}

// Returns the path as stored, with its environment references; splitImagePath() resolves them.
// Empty when there is no such value.
QString storedImagePath(const QString& name)
{
    const auto v = WinRegistry::value(keyOf(name), QStringLiteral("ImagePath"));
    return v ? v->data.toString() : QString();
}

bool isMarked(const QString& name)
{
    return !WinMachineState::value(kMarked, name).isEmpty();
}

void forget(const QString& name)
{
    WinMachineState::remove(kState, name);
}

// Removes the registry key and every record of the service.
bool deleteNow(const QString& name)
{
    // The state records go along with the key, so that a later service of the same name does not
    // inherit them. Only the removal of the key decides the result.
    forget(name);
    WinMachineState::remove(kMarked, name);
    return WinRegistry::removeKey(keyOf(name));
}

// Runs the host process of a service; its output goes to
// "<root>/services/<name>.log". The process is recorded as the service's the
// moment it runs, before the wait for it to serve: a setup killed during that
// wait leaves a service that its uninstallation can still stop. A start that
// fails ends the process and takes the record back.
int launchHost(const QString& name, const WinServices::HostLaunch& launch)
{
    const QString logFolder = WinPath::systemRoot() + QStringLiteral("/services");
    QDir().mkpath(logFolder);
    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    process.setWorkingDirectory(launch.workingFolder.isEmpty() ? QFileInfo(launch.program).absolutePath()
                                                               : launch.workingFolder);
    process.setProcessEnvironment(launch.environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(logFolder + u'/' + name + QStringLiteral(".log"), QIODevice::Append);
    process.setStandardErrorFile(logFolder + u'/' + name + QStringLiteral(".log"), QIODevice::Append);
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) {
        qCWarning(lcWinServices) << "cannot start the service program" << launch.program << process.errorString();
        return startFailed(WinError::FileNotFound);
    }
    RunState s;
    s.recorded = true;
    s.pid = pid;
    if (!WinHostProcess::info(pid, nullptr, &s.startTime)) {
        qCWarning(lcWinServices) << "the service program" << launch.program << "ended at once";
        return startFailed(WinError::ProcessAborted);
    }
    const QString record = QStringLiteral("running %1 %2").arg(pid).arg(QString::fromLatin1(s.startTime));
    if (!WinMachineState::setValue(kState, name, record)) {
        ::kill(pid_t(pid), SIGKILL);
        waitForExit(s, 5000);
        return 1;
    }
    auto fail = [&](int windowsError) {
        ::kill(pid_t(pid), SIGKILL);
        waitForExit(s, 5000);
        forget(name);
        return startFailed(windowsError);
    };
    // A program that fails on start ends within moments, as a service that
    // never reports "running".
    if (launch.serving) {
        QElapsedTimer timer;
        timer.start();
        while (alive(s) && !launch.serving()) {
            if (timer.elapsed() > launch.startTimeoutMs) {
                qCWarning(lcWinServices) << "the service program" << launch.program << "did not start in time; ended";
                return fail(WinError::ServiceRequestTimeout);
            }
            QThread::msleep(50);
        }
    } else {
        waitForExit(s, 300);
    }
    if (!alive(s)) {
        qCWarning(lcWinServices) << "the service program" << launch.program << "ended at once";
        return fail(WinError::ProcessAborted);
    }
    return 0;
}

} // namespace

// Returns 7 for bad arguments, 1 without admin rights or when writing fails, and 2 when the key
// exists. The last test is on the key alone, so a key without an image path blocks the name
// although isInstalled() does not count it as a service.
int WinServices::create(const QString& name, const QString& displayName, const QString& imagePath,
                        const QString& description, const QStringList& dependencies, int startType)
{
    if (!validName(name) || imagePath.trimmed().isEmpty() || startType < Boot || startType > Disabled)
        return 7;
    if (!WinSystem::hasAdminRights())
        return 1;
    if (WinRegistry::keyExists(keyOf(name)))
        return 2;
    // One rewrite of the registry file: a service is there with all its
    // values or not at all.
    QList<QPair<QString, WinRegValue>> values{
        {QStringLiteral("Type"), WinRegValue::dword(0x10)},
        {QStringLiteral("Start"), WinRegValue::dword(quint32(startType))},
        {QStringLiteral("ImagePath"), WinRegValue::expandString(imagePath)},
        {QStringLiteral("DisplayName"), WinRegValue::string(displayName.isEmpty() ? name : displayName)},
        {QStringLiteral("ObjectName"), WinRegValue::string(QStringLiteral("LocalSystem"))},
    };
    if (!description.isEmpty())
        values.append({QStringLiteral("Description"), WinRegValue::string(description)});
    if (!dependencies.isEmpty())
        values.append({QStringLiteral("DependOnService"), WinRegValue::multiString(dependencies)});
    if (!WinRegistry::setValues(keyOf(name), values)) {
        qCWarning(lcWinServices) << "cannot record the service" << name;
        return 1;
    }
    forget(name);   // a stale record of an earlier service of that name
    return 0;
}

int WinServices::start(const QString& name)
{
    // Stays 0 when a check below refuses the start, so a nonzero value tells that the program
    // itself was the trouble.
    t_lastStartError = 0;
    if (!validName(name))
        return 7;
    if (!WinSystem::hasAdminRights())
        return 1;
    if (!isInstalled(name))
        return 3;
    if (isMarked(name))
        return 6;
    if (alive(runState(name)))
        return 5;
    if (startType(name) == Disabled)
        return 6;

    QString program;
    QStringList arguments;
    splitImagePath(storedImagePath(name), program, arguments);
    QString host = WinPath::toHost(program);
    // An image path may leave out the extension: "C:\Tools\srv" runs srv.exe, but only if no file
    // is called plain srv.
    if (!host.isEmpty() && !QFileInfo(host).isFile() && QFileInfo(host + QStringLiteral(".exe")).isFile())
        host += QStringLiteral(".exe");
    if (host.isEmpty() || !QFileInfo(host).isFile()) {
        qCWarning(lcWinServices) << "service program missing:" << program;
        return startFailed(WinError::FileNotFound);
    }
    // Asked before the test for a host executable, so a registration takes precedence over the
    // file's own content. The file must exist all the same, because of the check above.
    if (const WinServices::HostProgram stand = hostProgramFor(program); stand.start) {
        WinServices::HostLaunch launch;
        launch.environment = WinEnvironment::processEnvironment();
        // The callback fills in `launch` and returns a Windows error code, not a service code;
        // startFailed() keeps the former and returns 6.
        const int code = stand.start(name, program, arguments, launch);
        if (code != 0)
            return startFailed(code);
        // A callback that names no program has nothing to run as a process. The record then has no
        // pid, so alive() holds until stop() drops it.
        if (launch.program.isEmpty())
            return WinMachineState::setValue(kState, name, QStringLiteral("running")) ? 0 : 1;
        return launchHost(name, launch);
    }
    if (!WinProcess::isHostExecutable(host)) {
        // A Windows service program: the machine only records it as running.
        return WinMachineState::setValue(kState, name, QStringLiteral("running")) ? 0 : 1;
    }

    WinServices::HostLaunch launch;
    launch.program = host;
    launch.arguments = arguments;
    launch.environment = WinEnvironment::processEnvironment();
    launch.workingFolder = QFileInfo(host).absolutePath();
    return launchHost(name, launch);
}

// Returns 4 when nothing was running and 1 when the process outlives even SIGKILL; in that case
// the record stays, and a later stop() can try again.
int WinServices::stop(const QString& name)
{
    if (!validName(name))
        return 7;
    if (!WinSystem::hasAdminRights())
        return 1;
    if (!isInstalled(name))
        return 3;
    const RunState s = runState(name);
    if (!alive(s)) {
        // The process may have ended by itself, which leaves a stale record and perhaps a pending
        // deletion; both are settled here, although the caller is told that there was nothing to
        // stop.
        forget(name);
        if (isMarked(name))
            deleteNow(name);
        return 4;
    }
    // A service that is only recorded has no process to signal; dropping its record below is the
    // whole stop.
    if (s.pid > 0) {
        ::kill(pid_t(s.pid), SIGTERM);
        // Ten seconds to shut down in order, then SIGKILL and up to five more, so this call can
        // block for about 15 seconds.
        if (!waitForExit(s, 10000)) {
            qCWarning(lcWinServices) << "service" << name << "did not end on request; killed";
            ::kill(pid_t(s.pid), SIGKILL);
            if (!waitForExit(s, 5000))
                return 1;
        }
    }
    forget(name);
    QString program;
    QStringList arguments;
    // Must come before deleteNow(), which removes the key that holds the image path.
    splitImagePath(storedImagePath(name), program, arguments);
    if (const WinServices::HostProgram stand = hostProgramFor(program); stand.stopped)
        stand.stopped(name, program, arguments);
    if (isMarked(name))
        deleteNow(name);
    return 0;
}

// Returns 4 when a deletion is already pending. A marked service can no longer be started, and its
// key stays until stop() finds the mark.
int WinServices::remove(const QString& name)
{
    if (!validName(name))
        return 7;
    if (!WinSystem::hasAdminRights())
        return 1;
    if (!isInstalled(name))
        return 3;
    if (isMarked(name))
        return 4;
    if (alive(runState(name))) {
        // As on Windows: the service goes when it stops.
        return WinMachineState::setValue(kMarked, name, QStringLiteral("1")) ? 0 : 1;
    }
    return deleteNow(name) ? 0 : 1;
}

// `fileName` is a bare name such as "srv.exe", since lookups drop the folder. A program without a
// `start` function removes the registration, and registering a name again replaces the earlier
// entry.
void WinServices::registerHostProgram(const QString& fileName, HostProgram program)
{
    QMutexLocker locker(&g_programsMutex);
    if (program.start)
        g_programs.insert(fileName.toLower(), std::move(program));
    else
        g_programs.remove(fileName.toLower());
}

// Valid for the last start() on the calling thread; ask on that same thread.
int WinServices::lastStartError()
{
    return t_lastStartError;
}

// The image path makes the service: a key below Services that lacks one does not count, and
// names() applies the same test.
bool WinServices::isInstalled(const QString& name)
{
    return validName(name) && WinRegistry::value(keyOf(name), QStringLiteral("ImagePath")).has_value();
}

bool WinServices::isRunning(const QString& name)
{
    return validName(name) && isInstalled(name) && alive(runState(name));
}

// 0 covers both a service that does not run and one that is recorded as running without a host
// process.
qint64 WinServices::processId(const QString& name)
{
    if (!isRunning(name))
        return 0;
    const RunState s = runState(name);
    return s.pid > 0 ? s.pid : 0;
}

// -1 when there is no such value or it has another type than DWORD, which equals none of the types
// that create() accepts.
int WinServices::startType(const QString& name)
{
    if (!validName(name))
        return -1;
    const auto v = WinRegistry::value(keyOf(name), QStringLiteral("Start"));
    return v && v->type == WinRegType::DWord ? int(v->data.toUInt()) : -1;
}

QString WinServices::imagePath(const QString& name)
{
    return validName(name) ? storedImagePath(name) : QString();
}

// Compares the expanded program without its arguments and returns the first match in the order of
// names(), so of several services sharing one executable only one is found.
QString WinServices::serviceForExecutable(const QString& executable)
{
    for (const QString& name : names()) {
        QString program;
        QStringList arguments;
        splitImagePath(storedImagePath(name), program, arguments);
        if (WinPath::same(program, executable))
            return name;
    }
    return QString();
}

QStringList WinServices::names()
{
    QStringList result;
    for (const QString& name : WinRegistry::subKeys(kServices))
        if (WinRegistry::value(keyOf(name), QStringLiteral("ImagePath")).has_value())
            result.append(name);
    return result;
}

// Code 4 serves two cases, stopping what does not run and removing what is already marked, hence
// the general wording.
QString WinServices::errorText(int code)
{
    switch (code) {
    case 0: return QCoreApplication::translate("WinServices", "The operation completed successfully.");
    case 1: return QCoreApplication::translate("WinServices", "The service control manager cannot be opened.");
    case 2: return QCoreApplication::translate("WinServices", "The service already exists.");
    case 3: return QCoreApplication::translate("WinServices", "The service does not exist.");
    case 4: return QCoreApplication::translate("WinServices", "There is nothing to do for the service.");
    case 5: return QCoreApplication::translate("WinServices", "The service is already running.");
    case 6: return QCoreApplication::translate("WinServices", "The service program could not be started.");
    case 7: return QCoreApplication::translate("WinServices", "The service name or path is invalid.");
    }
    return QCoreApplication::translate("WinServices", "Unknown service error %1.").arg(code);
}
