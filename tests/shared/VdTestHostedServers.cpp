#include "VdTestHostedServers.h"

#include "WinHostProcess.h"
#include "WinMachineState.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kServices = QStringLiteral("Services");   // name -> "running [<pid> <start time>]"

struct Recorded
{
    qint64 pid = 0;
    QByteArray startTime;
};

// The processes a state file's value records: "running <pid> <start time>".
bool parseRecord(const QString& value, Recorded& record)
{
    const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts.at(0) != QLatin1String("running"))
        return false;
    record.pid = parts.at(1).toLongLong();
    record.startTime = parts.at(2).toLatin1();
    return record.pid > 0;
}

bool stillRuns(const Recorded& record)
{
    char state = 0;
    QByteArray startTime;
    return WinHostProcess::info(record.pid, &state, &startTime) && state != 'Z' && state != 'X' && state != 'x'
           && startTime == record.startTime;
}

// ---------------------------------------------------------------------------
// The signal handler's side: only async-signal-safe calls, no allocation.

constexpr int kMaxMachines = 16;
constexpr int kMaxProcesses = 64;
constexpr int kPathSize = PATH_MAX;

// State files of the watched machines; a slot is in use while its flag is 1.
char g_stateFiles[kMaxMachines][kPathSize];
std::atomic<int> g_inUse[kMaxMachines];

const int kSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
struct sigaction g_previous[kSignalCount];
std::atomic<bool> g_installed{false};

char g_fileBuffer[1 << 16];
char g_statBuffer[1024];

struct Process
{
    pid_t pid;
    char startTime[32];
};
Process g_processes[kMaxProcesses];

// Reads a whole (small) file into buffer; its length, or -1.
ssize_t readWhole(const char* path, char* buffer, size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    size_t used = 0;
    while (used + 1 < size) {
        const ssize_t n = ::read(fd, buffer + used, size - 1 - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        used += size_t(n);
    }
    ::close(fd);
    buffer[used] = '\0';
    return ssize_t(used);
}

// Whether the process runs and started at startTime (from /proc/<pid>/stat).
bool runsAsRecorded(pid_t pid, const char* startTime)
{
    char path[64] = "/proc/";
    char digits[24];
    int n = 0;
    for (long value = long(pid); value > 0 && n < 23; value /= 10)
        digits[n++] = char('0' + value % 10);
    size_t at = std::strlen(path);
    while (n > 0)
        path[at++] = digits[--n];
    std::memcpy(path + at, "/stat", 6);
    if (readWhole(path, g_statBuffer, sizeof g_statBuffer) <= 0)
        return false;
    const char* p = std::strrchr(g_statBuffer, ')');
    if (!p || p[1] != ' ')
        return false;
    p += 2;
    const char state = *p;
    if (state == 'Z' || state == 'X' || state == 'x')
        return false;
    // The start time is the 20th field after the name.
    for (int field = 0; field < 19 && *p; ++field) {
        while (*p && *p != ' ')
            ++p;
        while (*p == ' ')
            ++p;
    }
    const size_t length = std::strlen(startTime);
    return std::strncmp(p, startTime, length) == 0 && (p[length] == ' ' || p[length] == '\0' || p[length] == '\n');
}

bool startsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix) {
        const char a = (*text >= 'A' && *text <= 'Z') ? char(*text - 'A' + 'a') : *text;
        if (a != *prefix)
            return false;
    }
    return true;
}

// Collects the processes the state file records in its [Services] section.
int collect(const char* stateFile, int count)
{
    if (readWhole(stateFile, g_fileBuffer, sizeof g_fileBuffer) <= 0)
        return count;
    bool inServices = false;
    for (char* line = g_fileBuffer; *line && count < kMaxProcesses;) {
        char* end = line;
        while (*end && *end != '\n')
            ++end;
        const bool last = *end == '\0';
        *end = '\0';
        if (*line == '[') {
            inServices = startsWithNoCase(line, "[services]");
        } else if (inServices) {
            const char* value = std::strchr(line, '=');
            if (value && startsWithNoCase(value + 1, "running ")) {
                const char* p = value + 1 + 8;
                long pid = 0;
                while (*p >= '0' && *p <= '9')
                    pid = pid * 10 + (*p++ - '0');
                while (*p == ' ')
                    ++p;
                size_t n = 0;
                Process& process = g_processes[count];
                while (p[n] >= '0' && p[n] <= '9' && n + 1 < sizeof process.startTime) {
                    process.startTime[n] = p[n];
                    ++n;
                }
                process.startTime[n] = '\0';
                process.pid = pid_t(pid);
                if (pid > 0 && n > 0 && runsAsRecorded(process.pid, process.startTime))
                    ++count;
            }
        }
        if (last)
            break;
        line = end + 1;
    }
    return count;
}

void pause20ms()
{
    timespec delay{0, 20 * 1000 * 1000};
    while (::nanosleep(&delay, &delay) < 0 && errno == EINTR) {
    }
}

void stopWatchedMachines()
{
    int count = 0;
    for (int i = 0; i < kMaxMachines; ++i)
        if (g_inUse[i].load() == 1)
            count = collect(g_stateFiles[i], count);
    for (int i = 0; i < count; ++i)
        ::kill(g_processes[i].pid, SIGTERM);
    // Up to five seconds for all of them, then the rest is killed.
    for (int round = 0; round < 250; ++round) {
        bool any = false;
        for (int i = 0; i < count && !any; ++i)
            any = runsAsRecorded(g_processes[i].pid, g_processes[i].startTime);
        if (!any)
            return;
        pause20ms();
    }
    for (int i = 0; i < count; ++i)
        if (runsAsRecorded(g_processes[i].pid, g_processes[i].startTime))
            ::kill(g_processes[i].pid, SIGKILL);
}

void onFatalSignal(int signal)
{
    const int saved = errno;
    stopWatchedMachines();
    // The process ends as it would have: the handler found before (the test
    // framework's report) or the default action.
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    errno = saved;
    ::raise(signal);
}

void installHandlers()
{
    if (g_installed.exchange(true))
        return;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

} // namespace

void VdTestHostedServers::watch(const QString& root)
{
    const QByteArray file = (root + QStringLiteral("/machine.ini")).toLocal8Bit();
    if (file.size() >= kPathSize)
        return;
    installHandlers();
    for (int i = 0; i < kMaxMachines; ++i) {
        if (g_inUse[i].load() != 0)
            continue;
        std::memcpy(g_stateFiles[i], file.constData(), size_t(file.size()) + 1);
        g_inUse[i].store(1);
        return;
    }
    qWarning("VdTestHostedServers: more than %d machines at once; %s is not watched", kMaxMachines, file.constData());
}

void VdTestHostedServers::unwatch(const QString& root)
{
    const QByteArray file = (root + QStringLiteral("/machine.ini")).toLocal8Bit();
    for (int i = 0; i < kMaxMachines; ++i)
        if (g_inUse[i].load() == 1 && file == g_stateFiles[i])
            g_inUse[i].store(0);
}

void VdTestHostedServers::stop(const QString& root)
{
    QList<Recorded> asked;
    for (const auto& entry : WinMachineState::entries(kServices, root)) {
        Recorded record;
        if (!parseRecord(entry.second, record) || !stillRuns(record))
            continue;
        ::kill(pid_t(record.pid), SIGTERM);
        asked << record;
    }
    for (const Recorded& record : std::as_const(asked)) {
        if (!WinHostProcess::waitForEnd(record.pid, 10000) && stillRuns(record)) {
            qWarning("VdTestHostedServers: process %lld did not end on request; killed", record.pid);
            ::kill(pid_t(record.pid), SIGKILL);
            WinHostProcess::waitForEnd(record.pid, 5000);
        }
    }
}
