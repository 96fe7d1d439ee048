/*
 * Runs the command line of instsvc.exe in-process, turning it into calls on WinServices that
 * create, start, stop or delete the Firebird services of one instance. registerTool() hooks run()
 * into WinProcess; run() parses the arguments into a CommandLine, derives the bin folder from the
 * tool's own path and hands both to the function of the command. Service names and program names
 * come from WinFirebirdServer, so the services created here are the ones its start handlers look
 * for. No state is kept between runs: whether a guardian exists is asked of WinServices each time.
 */
#include "WinFirebirdServiceInstaller.h"

#include "WinErrorCodes.h"
#include "WinFirebirdServer.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinServices.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWinInstsvc, "vd.windows.instsvc")

namespace {

// The real tool accepts every prefix of a word from its short form on.
bool abbreviates(const QString& argument, const char* word, int shortest)
{
    // `shortest` keeps words apart that begin alike: "st" fits neither start nor stop, while "sta"
    // and "sto" each fit one. A lone "-" leaves an empty argument, which is too short for every
    // word.
    const QString full = QString::fromLatin1(word);
    return argument.size() >= shortest && argument.size() <= full.size()
           && full.startsWith(argument, Qt::CaseInsensitive);
}

bool option(const QString& argument, const char* word, int shortest)
{
    return argument.startsWith(u'-') && abbreviates(argument.mid(1), word, shortest);
}

enum class Command { None, Install, Start, Stop, Remove };

struct CommandLine
{
    Command command = Command::None;
    // With a guardian the start type chosen by `demand` goes to the guardian, and the server is
    // made manual.
    bool guardian = false;
    bool demand = false;
    QString instance = QStringLiteral("DefaultInstance");
};

// Fills `line` from the arguments, the command word first and its options after it. False means
// nothing may be run, even though `line` can already be partly filled.
bool parse(const QStringList& arguments, CommandLine& line)
{
    if (arguments.isEmpty())
        return false;
    const QString& word = arguments.first();
    if (abbreviates(word, "install", 1))
        line.command = Command::Install;
    else if (abbreviates(word, "start", 3))
        line.command = Command::Start;
    else if (abbreviates(word, "stop", 3))
        line.command = Command::Stop;
    else if (abbreviates(word, "remove", 1))
        line.command = Command::Remove;
    else
        return false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The value is consumed together with the switch. A "-n" at the end or before a blank
        // value matches no later branch either, so the whole command line is refused instead of
        // falling back to the default instance.
        if (option(a, "name", 1) && i + 1 < arguments.size() && !arguments.at(i + 1).trimmed().isEmpty())
            line.instance = arguments.at(++i);
        else if (line.command == Command::Install && option(a, "guardian", 1))
            line.guardian = true;
        else if (line.command == Command::Install && option(a, "auto", 1))
            line.demand = false;
        else if (line.command == Command::Install && option(a, "demand", 2))
            line.demand = true;
        else if (line.command == Command::Start && option(a, "boostpriority", 1))
            continue;
        else
            return false;
    }
    return true;
}

QString quoted(const QString& text)
{
    return text.contains(u' ') ? u'"' + text + u'"' : text;
}

// Logs the Windows error and returns Failure, so callers can return its result directly; the error
// code itself never becomes the exit code.
int fail(const char* operation, const QString& service, int windowsError)
{
    qCWarning(lcWinInstsvc).noquote() << QStringLiteral("instsvc: error occurred during \"%1\" of %2: Windows error %3")
                                             .arg(QString::fromLatin1(operation), service)
                                             .arg(windowsError);
    return WinFirebirdServiceInstaller::Failure;
}

int install(const QString& bin, const CommandLine& line)
{
    const QString server = WinFirebirdServer::serverServiceName(line.instance);
    const QString guardian = WinFirebirdServer::guardianServiceName(line.instance);
    const int automatic = line.demand ? WinServices::Manual : WinServices::Automatic;
    // The server and guardian handlers read the instance back from this "-s". An instance "My DB"
    // gives `-s "My DB"`, which keeps it one argument.
    const QString switches = QStringLiteral(" -s ") + quoted(line.instance);
    int result = WinServices::create(server, QStringLiteral("Firebird Server - ") + line.instance,
                                     u'"' + WinPath::join(bin, WinFirebirdServer::serverProgram()) + u'"' + switches,
                                     QString(), {}, line.guardian ? WinServices::Manual : automatic);
    if (result != 0)
        return fail("install", server, result == 2 ? WinError::ServiceExists : WinError::AccessDenied);
    if (!line.guardian)
        return WinFirebirdServiceInstaller::Success;
    result = WinServices::create(guardian, QStringLiteral("Firebird Guardian - ") + line.instance,
                                 u'"' + WinPath::join(bin, WinFirebirdServer::guardianProgram()) + u'"' + switches,
                                 QString(), {}, automatic);
    if (result != 0)
        return fail("install", guardian, result == 2 ? WinError::ServiceExists : WinError::AccessDenied);
    return WinFirebirdServiceInstaller::Success;
}

// The guardian when there is one, else the server.
QString controlled(const CommandLine& line)
{
    const QString guardian = WinFirebirdServer::guardianServiceName(line.instance);
    return WinServices::isInstalled(guardian) ? guardian : WinFirebirdServer::serverServiceName(line.instance);
}

int start(const CommandLine& line)
{
    const QString service = controlled(line);
    const int result = WinServices::start(service);
    if (result == 0)
        return WinFirebirdServiceInstaller::Success;
    if (result == 3)
        return fail("start", service, WinError::ServiceDoesNotExist);
    // An already running service is a failure here, whereas the guardian's own start handler
    // accepts the same result as success.
    if (result == 5)
        return fail("start", service, WinError::ServiceAlreadyRunning);
    // Any other result is explained by the error the service left when starting, for example
    // ProcessAborted for a port in use; AccessDenied stands in when none was recorded.
    const int code = WinServices::lastStartError();
    return fail("start", service, code != 0 ? code : WinError::AccessDenied);
}

int stop(const CommandLine& line)
{
    const QString service = controlled(line);
    const int result = WinServices::stop(service);
    if (result == 0)
        return WinFirebirdServiceInstaller::Success;
    return fail("stop", service, result == 3 ? WinError::ServiceDoesNotExist : WinError::ServiceNotActive);
}

// One installed service of the pair is enough. A failed deletion is remembered in the exit code,
// but the loop goes on to the other service.
int remove(const CommandLine& line)
{
    const QString server = WinFirebirdServer::serverServiceName(line.instance);
    const QString guardian = WinFirebirdServer::guardianServiceName(line.instance);
    if (!WinServices::isInstalled(server) && !WinServices::isInstalled(guardian))
        return fail("remove", server, WinError::ServiceDoesNotExist);
    int exitCode = WinFirebirdServiceInstaller::Success;
    // The guardian comes first, since stopping it also stops its server; the server's turn then
    // finds it already down or stops it itself.
    for (const QString& service : {guardian, server}) {
        if (!WinServices::isInstalled(service))
            continue;
        // A running server goes down first, so nothing of it is left running.
        if (WinServices::isRunning(service))
            WinServices::stop(service);
        if (WinServices::remove(service) != 0)
            exitCode = fail("remove", service, WinError::AccessDenied);
    }
    return exitCode;
}

} // namespace

const QString& WinFirebirdServiceInstaller::fileName()
{
    static const QString name = QStringLiteral("instsvc.exe");
    return name;
}

void WinFirebirdServiceInstaller::registerTool()
{
    WinProcess::registerProgramTool(fileName(), &WinFirebirdServiceInstaller::run);
}

int WinFirebirdServiceInstaller::run(const QString& program, const QStringList& arguments)
{
    CommandLine line;
    if (!parse(arguments, line)) {
        qCWarning(lcWinInstsvc) << "instsvc: command line not understood:" << arguments;
        return Failure;
    }
    // For C:\Firebird\bin\instsvc.exe this is C:\Firebird\bin.
    const QString bin = WinPath::parent(WinPath::isAbsolute(program) ? WinPath::clean(program) : program);
    switch (line.command) {
    case Command::Install:
        // The folder becomes part of the stored image path, so it must be absolute; the other
        // commands find their services by name and do not need it.
        return WinPath::isAbsolute(bin) ? install(bin, line) : fail("install", line.instance, WinError::FileNotFound);
    case Command::Start:
        return start(line);
    case Command::Stop:
        return stop(line);
    case Command::Remove:
        return remove(line);
    // parse() succeeds only with a command set, so this case just completes the switch.
    case Command::None:
        break;
    }
    return Failure;
}
