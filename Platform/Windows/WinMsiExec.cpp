/*
 * Plays the part of an installer program inside this process: registerTool() hands run() to
 * WinProcess under the name "msiexec.exe". run() parses the arguments, checks that the package
 * file exists and writes three values under the uninstall key. Nothing is unpacked from the
 * package, whose content is not read here.
 */
#include "WinMsiExec.h"

#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWinMsiExec, "vd.windows.msiexec")

namespace {

const QString kUninstall = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

bool isQuietOption(const QString& argument)
{
    static const QStringList options = {QStringLiteral("/norestart"), QStringLiteral("/passive"),
                                        QStringLiteral("/quiet"), QStringLiteral("/qn"), QStringLiteral("/qb")};
    return options.contains(argument, Qt::CaseInsensitive);
}

}

const QString& WinMsiExec::fileName()
{
    static const QString name = QStringLiteral("msiexec.exe");
    return name;
}

QString WinMsiExec::productKey(const QString& package)
{
    QString base = WinPath::fileName(package);
    const int dot = base.lastIndexOf(u'.');
    // Only the last extension goes: "Setup.1.2.msi" gives "Setup.1.2". A name whose only dot is
    // the first character is kept whole. The folder plays no part, so packages of equal base name
    // share one key.
    if (dot > 0)
        base.truncate(dot);
    return kUninstall + u'\\' + base;
}

void WinMsiExec::registerTool()
{
    WinProcess::registerTool(fileName(), &WinMsiExec::run);
}

int WinMsiExec::run(const QStringList& arguments)
{
    QString package;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Takes the following argument as the package, whatever it looks like. A "/i" at the end
        // of the line, or a second one, fails this condition, is no quiet option either, and so
        // ends as an invalid command line.
        if (argument.compare(QLatin1String("/i"), Qt::CaseInsensitive) == 0 && i + 1 < arguments.size()
            && package.isEmpty()) {
            package = arguments.at(++i);
        } else if (!isQuietOption(argument)) {
            qCWarning(lcWinMsiExec) << "msiexec: option not understood:" << argument;
            return InvalidCommandLine;
        }
    }
    if (package.isEmpty())
        return InvalidCommandLine;
    if (!WinPath::isAbsolute(package) || !WinFileSystem::isFile(package)) {
        qCWarning(lcWinMsiExec) << "msiexec: the package cannot be opened:" << package;
        return PackageOpenFailed;
    }
    const QString key = productKey(package);
    // The chain stops at the first value that cannot be written; values written before it stay in
    // the registry.
    const bool recorded =
        WinRegistry::setValue(key, QStringLiteral("DisplayName"), WinRegValue::string(WinPath::fileName(package)))
        && WinRegistry::setValue(key, QStringLiteral("InstallSource"), WinRegValue::string(WinPath::parent(package)))
        && WinRegistry::setValue(key, QStringLiteral("WindowsInstaller"), WinRegValue::dword(1));
    if (!recorded)
        return FatalError;
    // Shared runtime files are replaced at the restart the machine waits for.
    return WinRebootMoves::isRebootPending() ? SuccessRebootRequired : Success;
}
