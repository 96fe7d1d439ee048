#include "WinProcess.h"

#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinLockFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcWinProcess, "vd.windows.process")

namespace {

QMutex g_toolsMutex;
QHash<QString, WinProcess::ProgramTool> g_tools;   // by lower-case file name
QMutex g_logMutex;

// A stand-in runs in place of a Windows program only when that program is
// there: a bare name (a tool of the system) or a file of the hosted machine.
WinProcess::ProgramTool findTool(const QString& program)
{
    const QString name = WinPath::fileName(program).toLower();
    if (name.isEmpty())
        return {};
    // A path without extension passes too: "C:\App\instsvc" is accepted when "C:\App\instsvc.exe"
    // exists.
    const bool isPath = program.contains(u'\\') || program.contains(u'/') || program.contains(u':');
    if (isPath && !WinFileSystem::isFile(program) && !WinFileSystem::isFile(program + QStringLiteral(".exe")))
        return {};
    // The lock covers the lookup only. The caller gets a copy and runs it unlocked, so a tool may
    // itself register or start tools without a deadlock.
    QMutexLocker locker(&g_toolsMutex);
    auto it = g_tools.constFind(name);
    // "instsvc" also finds the entry "instsvc.exe"; a name with a dot must match as it stands.
    if (it == g_tools.constEnd() && !name.contains(u'.'))
        it = g_tools.constFind(name + QStringLiteral(".exe"));
    return it == g_tools.constEnd() ? WinProcess::ProgramTool() : it.value();
}

// Tabs separate the fields of a log line and line feeds separate the starts, so either one inside
// an argument would break the format. Each becomes a space.
QString logText(QString s)
{
    s.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return s;
}

// The value after a password option, or in "password=value", is not logged.
QStringList maskSecrets(const QStringList& arguments)
{
    static const QRegularExpression option(QStringLiteral("^[-/](pas|pass|password|pwd|pw)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(QStringLiteral("^([-/]?(password|pwd))[=:]"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    bool maskNext = false;
    // "-pwd", "abc" becomes "-pwd", "***": the option stays and whatever follows it is masked,
    // even if it looks like another option. "PWD:abc" is one argument and becomes "PWD:***", as
    // the match length of 4 includes the separator.
    for (const QString& a : arguments) {
        if (maskNext) {
            out.append(QStringLiteral("***"));
            maskNext = false;
            continue;
        }
        const auto m = assignment.match(a);
        if (m.hasMatch()) {
            out.append(a.left(m.capturedLength(0)) + QStringLiteral("***"));
            continue;
        }
        maskNext = option.match(a).hasMatch();
        out.append(a);
    }
    return out;
}

void appendLog(qint64 pid, const QString& program, const QStringList& arguments)
{
    const QString root = WinPath::systemRoot();
    QStringList fields = {QString::number(pid), logText(program)};
    for (const QString& a : maskSecrets(arguments))
        fields.append(logText(a));
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    QMutexLocker locker(&g_logMutex);
    const QString lockName = root + QStringLiteral("/process.log.lock");
    QLockFile lock(lockName);
    if (!WinLockFile::lock(lock, lockName)) {
        qCWarning(lcWinProcess) << "cannot lock the process log";
        return;
    }
    QFile log(root + QStringLiteral("/process.log"));
    if (!log.open(QIODevice::Append) || log.write(line) != line.size())
        qCWarning(lcWinProcess) << "cannot write the process log" << log.errorString();
}

// Host program and working folder of a start; false (with a warning) when
// the program is no host executable or the folder is missing.
bool prepare(const QString& program, const QString& workingFolder, QString& hostProgram, QString& hostFolder)
{
    hostProgram = WinProcess::hostProgram(program);
    if (hostProgram.isEmpty() || !WinProcess::isHostExecutable(hostProgram)) {
        qCWarning(lcWinProcess) << "cannot run" << program << "- neither a registered tool nor a host program";
        return false;
    }
    // An empty working folder is allowed and leaves hostFolder untouched. The callers then set
    // none, and the child inherits the current folder of this process.
    if (!workingFolder.isEmpty()) {
        hostFolder = WinPath::toHost(workingFolder);
        if (hostFolder.isEmpty() || !QFileInfo(hostFolder).isDir()) {
            qCWarning(lcWinProcess) << "working folder missing:" << workingFolder;
            return false;
        }
    }
    return true;
}

} // namespace

void WinProcess::registerTool(const QString& fileName, Tool tool)
{
    // An empty tool has to be caught before the wrapping below. The lambda would count as a
    // callable tool, so the entry would be stored instead of removed, and calling it would throw.
    if (!tool) {
        registerProgramTool(fileName, ProgramTool());
        return;
    }
    registerProgramTool(fileName, [tool = std::move(tool)](const QString&, const QStringList& arguments) {
        return tool(arguments);
    });
}

// A second registration under the same name replaces the first, and an empty tool removes the
// entry. Keys are lower-cased here because findTool looks up lower-case names.
void WinProcess::registerProgramTool(const QString& fileName, ProgramTool tool)
{
    QMutexLocker locker(&g_toolsMutex);
    if (tool)
        g_tools.insert(fileName.toLower(), std::move(tool));
    else
        g_tools.remove(fileName.toLower());
}

QString WinProcess::hostProgram(const QString& program)
{
    if (program.isEmpty())
        return QString();
    if (WinPath::isAbsolute(program)) {
        const QString host = WinPath::toHost(program);
        return QFileInfo(host).isFile() ? host : QString();
    }
    // What is left here is relative. A relative path with folders or a drive is refused, so only
    // bare names reach the PATH search.
    if (program.contains(u'\\') || program.contains(u'/') || program.contains(u':'))
        return QString();
    QStringList names = {program};
    if (!program.contains(u'.'))
        names.append(program + QStringLiteral(".exe"));
    // Folder order wins over name order: for "tool", a "tool.exe" in the first folder is taken
    // before a plain "tool" in the second. PATH entries that cannot be mapped to the host are
    // skipped.
    for (const QString& folder : WinEnvironment::value(QStringLiteral("PATH")).split(u';', Qt::SkipEmptyParts)) {
        for (const QString& name : names) {
            const QString host = WinPath::toHost(WinPath::join(folder.trimmed(), name));
            if (!host.isEmpty() && QFileInfo(host).isFile())
                return host;
        }
    }
    return QString();
}

bool WinProcess::isHostExecutable(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // The literal is split because "E" is a hex digit and would otherwise be read as part of the
    // \x7f escape. A file shorter than four bytes simply fails the ELF comparison.
    return head == QByteArray("\x7f" "ELF") || head.startsWith("#!");
}

bool WinProcess::startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder, qint64* pid)
{
    if (pid)
        *pid = 0;
    if (const ProgramTool tool = findTool(program)) {
        appendLog(0, WinPath::clean(program), arguments);
        tool(program, arguments);
        return true;
    }
    QString host, folder;
    if (!prepare(program, workingFolder, host, folder))
        return false;
    QProcess process;
    process.setProgram(host);
    process.setArguments(arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessEnvironment(WinEnvironment::processEnvironment());
    qint64 started = 0;
    if (!process.startDetached(&started)) {
        qCWarning(lcWinProcess) << "cannot start" << program << process.errorString();
        return false;
    }
    // Logged only now, because the pid is not known earlier; a start that failed leaves no line.
    appendLog(started, WinPath::clean(program), arguments);
    if (pid)
        *pid = started;
    return true;
}

int WinProcess::execute(const QString& program, const QStringList& arguments,
                        const QString& workingFolder, int timeoutMs)
{
    if (const ProgramTool tool = findTool(program)) {
        appendLog(0, WinPath::clean(program), arguments);
        return tool(program, arguments);
    }
    QString host, folder;
    if (!prepare(program, workingFolder, host, folder))
        return -1;
    QProcess process;
    process.setProgram(host);
    process.setArguments(arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessEnvironment(WinEnvironment::processEnvironment());
    // The child's output goes straight to the output of this process and is not collected here.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) {
        qCWarning(lcWinProcess) << "cannot start" << program << process.errorString();
        return -1;
    }
    appendLog(process.processId(), WinPath::clean(program), arguments);
    // A timeout of -1 waits without limit. Otherwise the child is killed when time runs out, and
    // the short second wait lets it be reaped before the QProcess object is destroyed.
    if (!process.waitForFinished(timeoutMs)) {
        qCWarning(lcWinProcess) << program << "did not finish in time; ended";
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    // A crashed child has no meaningful exit code, so it gives -1 like a failed start.
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QStringList WinProcess::startLog()
{
    const QString root = WinPath::systemRoot();
    QMutexLocker locker(&g_logMutex);
    const QString lockName = root + QStringLiteral("/process.log.lock");
    QLockFile lock(lockName);
    WinLockFile::lock(lock, lockName);
    QFile log(root + QStringLiteral("/process.log"));
    if (!log.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
