// project.dll: start projects. InitializePaths records the configuration
// file and program folder; ProjectReConstructEx rebuilds a start project in
// its folder from an exported project file: the folder is created, the file
// copied into it and "Project.ini" names its source.

#include "VdProjectLibSupport.h"

#include "VdCodePage.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProject, "vd.projectlibs.project")

VD_PROJECT_EXPORT void InitializePaths(const char* configurationFile, const char* programFolder)
{
    VdProjectLib::attachMachine();
    VdProjectLib::initializePaths(configurationFile, programFolder);
}

VD_PROJECT_EXPORT void ProjectReConstructEx(const char* importFile, const char* startProjectFolder)
{
    VdProjectLib::attachMachine();
    const QString file = VdProjectLib::text(importFile);
    const QString folder = VdProjectLib::text(startProjectFolder);
    if (!WinFileSystem::isFile(file)) {
        qCWarning(lcProject) << "the project file" << file << "is missing";
        return;
    }
    const QString name = WinPath::fileName(file);
    if (!WinFileSystem::createDirectory(folder)
        || !WinFileSystem::copyFile(file, WinPath::join(folder, name), true)) {
        qCWarning(lcProject) << "cannot rebuild the project in" << folder << WinFileSystem::lastError();
        return;
    }
    const QByteArray ini = VdCodePage::toAnsi(QStringLiteral("[Project]\r\nSource=%1\r\nConfiguration=%2\r\n")
                                                  .arg(name, VdProjectLib::paths().configurationFile));
    if (!WinFileSystem::writeFileAtomic(WinPath::join(folder, QStringLiteral("Project.ini")), ini))
        qCWarning(lcProject) << "cannot write Project.ini in" << folder << WinFileSystem::lastError();
}
