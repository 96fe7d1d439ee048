#pragma once
// Starting programs on the hosted machine. The program is a Windows path; a
// host executable (ELF or script) runs on the host with an argument list,
// never through a shell. Windows tools the setup relies on (the Firebird
// service installer, msiexec, the .NET installer, ActiveX registration) are
// registered stand-ins that change the hosted state as the real tool would and
// return its exit codes. Every start is recorded in "<root>/process.log".

#include <QString>
#include <QStringList>
#include <functional>

class WinProcess
{
public:
    using Tool = std::function<int(const QStringList& arguments)>;
    // A stand-in that needs to know where it was started from (a tool that
    // works on the folder it lies in); `program` is the Windows path started.
    using ProgramTool = std::function<int(const QString& program, const QStringList& arguments)>;

    // Registers a stand-in for a Windows program, by file name without case
    // (for example "instsvc.exe").
    static void registerTool(const QString& fileName, Tool tool);
    static void registerProgramTool(const QString& fileName, ProgramTool tool);

    // Starts without waiting. False when the program is missing or cannot run.
    static bool startDetached(const QString& program, const QStringList& arguments,
                              const QString& workingFolder = QString(), qint64* pid = nullptr);
    // Runs and waits; the exit code, or -1 when it could not run.
    static int execute(const QString& program, const QStringList& arguments,
                       const QString& workingFolder = QString(), int timeoutMs = -1);

    // Lines "<pid>\t<program>\t<arg>\t<arg>..." of every start so far (pid 0
    // for a stand-in tool; the value after a password option is "***").
    static QStringList startLog();

    // The host file a program path names: mapped when absolute, else looked
    // up in the hosted PATH (also with ".exe"); empty when not found.
    static QString hostProgram(const QString& program);
    // An executable host file: ELF binary or "#!" script with the exec bit.
    static bool isHostExecutable(const QString& hostPath);
};
