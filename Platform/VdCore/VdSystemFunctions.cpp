/*
 * Answers the wizard's questions about the hosted Windows machine (rights, restart state,
 * versions) and starts programs and help pages on it, mostly by delegating to the Win* helpers.
 * The functions do not depend on each other's results and need no order of calls. Failure is
 * normally a return value, in several cases with an entry in the lcVdCore log; ExecuteProgram()
 * throws instead. Mind the return conventions: GetApplicationVersionInfo() gives 0 for success,
 * while the bool functions give true.
 */
#include "VdSystemFunctions.h"

#include "VdCoreLogging.h"
#include "VdIniFileFunctions.h"
#include "VdVersionResource.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinSystem.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <stdexcept>

namespace {

// "mailto:x", "http://x", "FILE:///x" (a drive letter is no scheme).
bool isUrl(const QString& path)
{
    // At least two characters must stand before the colon: "mailto:x" matches, but in "C:\x" the
    // colon follows the first letter directly, so it counts as a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(path).hasMatch();
}

} // namespace

int HasAdminPrivileges()
{
    return WinSystem::hasAdminRights() ? 1 : 0;
}

bool IsDotNetFrameworkInstalled(int version)
{
    // Code 6 is the only one with a check behind it; any other code is logged and reported as not
    // installed.
    if (version != 6) {
        qCWarning(lcVdCore) << "No check for .NET Framework code" << version;
        return false;
    }
    const auto install = WinRegistry::value(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full"),
        QStringLiteral("Install"));
    // The type is tested before the data is converted, so a string value "1" does not count. The
    // 4.x releases after 4.0 update it in place and use this same key, so they satisfy the check
    // too.
    return install && install->type == WinRegType::DWord && install->data.toUInt() == 1;
}

bool MustWindowsRestartedBeforeChangeSystem()
{
    // Any one sign is enough: file moves queued for the next start, or either of the keys below.
    if (WinRebootMoves::isRebootPending())
        return true;
    static const char* const keys[] = {
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\RebootPending",
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\Auto Update\\RebootRequired",
    };
    for (const char* key : keys) {
        // The mere existence of the key is the signal; its values are not looked at.
        if (WinRegistry::keyExists(QString::fromLatin1(key)))
            return true;
    }
    return false;
}

int GetOsSystemVersion()
{
    return WinSystem::osVersion();
}

void VdSleep(int milliseconds)
{
    // A negative number would turn into a huge unsigned wait, so zero and below return at once.
    // The calling thread is blocked and handles no events meanwhile.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool OpenFileInProgram(const QString& path, const QString& verb, const QStringList& arguments)
{
    // An empty verb, "open" and "runas" pass in any case and share the same start below; a verb
    // such as "print" is refused before anything is started.
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0
        && verb.compare(QLatin1String("runas"), Qt::CaseInsensitive) != 0) {
        qCWarning(lcVdCore) << "OpenFileInProgram: verb" << verb << "is not supported;" << path << "not opened";
        return false;
    }
    if (isUrl(path)) {
        // The hosted machine has no program registered for URLs.
        qCInfo(lcVdCore) << "OpenFileInProgram: no program for the URL scheme of" << path.section(QLatin1Char(':'), 0, 0);
        return false;
    }
    // The program's own folder becomes its working folder. True means only that the start
    // succeeded, as nothing waits for the program to end.
    const bool started = WinProcess::startDetached(path, arguments, WinPath::parent(path));
    if (!started)
        qCWarning(lcVdCore) << "OpenFileInProgram: cannot start" << path;
    return started;
}

int ExecuteProgram(const QString& path, const QStringList& arguments, const QString& workingFolder)
{
    const int exitCode = WinProcess::execute(path, arguments, workingFolder);
    // -1 is taken as the sign that the program did not run, so callers never receive it as an exit
    // code; every other code, including non-zero ones, is returned for them to judge.
    if (exitCode == -1)
        throw std::runtime_error(QCoreApplication::translate("VdSystemFunctions", "The program '%1' could not be run.").arg(path).toStdString());
    return exitCode;
}

bool ShowHelpExt(const QString& topic, int mode, int flags, const QString& folder)
{
    // Both parameters are accepted but have no effect on which page is shown or how.
    Q_UNUSED(mode);
    Q_UNUSED(flags);
    if (topic.isEmpty() || folder.isEmpty())
        return false;
    const QString helpFolder = WinPath::join(folder, QStringLiteral("Help"));
    // The order matters when both pages exist: topic "Intro" opens Help\Intro.htm, and Intro.html
    // is tried only if the first is no file.
    for (const QString& suffix : {QStringLiteral(".htm"), QStringLiteral(".html")}) {
        const QString page = WinPath::join(helpFolder, topic + suffix);
        if (!WinFileSystem::isFile(page))
            continue;
        // Help pages are shown by the Windows help viewer.
        const QString viewer = WinPath::join(WinSystem::specialFolder(36), QStringLiteral("hh.exe"));
        const bool started = WinProcess::startDetached(viewer, {page}, helpFolder);
        if (!started)
            qCWarning(lcVdCore) << "ShowHelpExt: the help viewer cannot be started for" << page;
        // The first page found decides the result; a viewer that fails to start does not lead on
        // to the other suffix.
        return started;
    }
    qCWarning(lcVdCore) << "ShowHelpExt: no help page for" << topic << "in" << helpFolder;
    return false;
}

QString SysErrorMessage(int code)
{
    // A fixed, translatable table of Windows error codes, independent of the system's own message
    // texts. A code outside it keeps its number in the text: 1234 gives "Unknown error 1234."
    switch (code) {
    case 0: return QCoreApplication::translate("VdSystemFunctions", "The operation completed successfully.");
    case 2: return QCoreApplication::translate("VdSystemFunctions", "The system cannot find the file specified.");
    case 3: return QCoreApplication::translate("VdSystemFunctions", "The system cannot find the path specified.");
    case 5: return QCoreApplication::translate("VdSystemFunctions", "Access is denied.");
    case 32: return QCoreApplication::translate("VdSystemFunctions", "The process cannot access the file because it is being used by another process.");
    case 53: return QCoreApplication::translate("VdSystemFunctions", "The network path was not found.");
    case 80: return QCoreApplication::translate("VdSystemFunctions", "The file exists.");
    case 87: return QCoreApplication::translate("VdSystemFunctions", "The parameter is incorrect.");
    case 112: return QCoreApplication::translate("VdSystemFunctions", "There is not enough space on the disk.");
    case 183: return QCoreApplication::translate("VdSystemFunctions", "Cannot create a file when that file already exists.");
    case 1060: return QCoreApplication::translate("VdSystemFunctions", "The specified service does not exist as an installed service.");
    case 1073: return QCoreApplication::translate("VdSystemFunctions", "The specified service already exists.");
    case 2310: return QCoreApplication::translate("VdSystemFunctions", "This shared resource does not exist.");
    default: return QCoreApplication::translate("VdSystemFunctions", "Unknown error %1.").arg(code);
    }
}

int VdCoreApplication::exec()
{
    // Runs the loop of the application object, which must have been created beforehand; this class
    // creates none.
    return QCoreApplication::exec();
}

bool SetUserLoginSuggestion(const QString& login, const QString& configFile)
{
    return WriteIniProfileString(QStringLiteral("Login"), QStringLiteral("UserSuggestion"), login, configFile);
}

int GetApplicationVersionInfo(const QString& path, quint16& major, quint16& minor, quint16& build,
                              quint16& revision)
{
    // Cleared before the file is read, so the caller's old numbers cannot survive a failure.
    major = minor = build = revision = 0;
    const std::optional<VdVersionResource::Fields> fields = VdVersionResource::fromFile(path);
    if (!fields)
        return 1;
    major = (*fields)[0];
    minor = (*fields)[1];
    build = (*fields)[2];
    revision = (*fields)[3];
    return 0;
}
