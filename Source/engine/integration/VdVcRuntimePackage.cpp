/*
 * Installs the runtime package by running msiexec on the package file in the given folder, and
 * turns each failure into an exception whose text can be shown to the user.
 */
#include "VdVcRuntimePackage.h"

#include "VdEngineLogging.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"

#include <QCoreApplication>

#include <stdexcept>

bool InstallVcRuntimePackage(const QString& folder)
{
    const QString package = WinPath::join(folder, QStringLiteral("vccrt8_win32.msi"));
    // Checked beforehand so that the user reads which file is missing instead of getting a bare
    // msiexec exit code.
    if (!WinFileSystem::isFile(package)) {
        throw std::runtime_error(
            QCoreApplication::translate("VdFirebirdSteps", "File \"%1\" not found!").arg(package).toStdString());
    }
    // /norestart keeps msiexec from restarting Windows in the middle of the surrounding setup.
    const int exitCode = WinProcess::execute(QStringLiteral("msiexec.exe"),
                                             {QStringLiteral("/norestart"), QStringLiteral("/i"), package});
    if (exitCode == 0 || exitCode == 3010 || exitCode == 3011) {
        qCInfo(lcVdEngine) << "Runtime package installed, msiexec ended with" << exitCode;
        return true;
    }
    qCWarning(lcVdEngine) << "msiexec ended with" << exitCode << "for" << package;
    // There is no false result: the function returns true or throws, so a caller has to catch.
    throw std::runtime_error(QCoreApplication::translate("VdFirebirdSteps",
                                                         "Please perform this step manually by using the following "
                                                         "command:\nmsiexec.exe /i %1")
                                 .arg(package)
                                 .toStdString());
}
