#include "VdSystemHelpers.h"

#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRebootMoves.h"

QStringList RuntimeFileList()
{
    // The program is one executable linked with its own libraries; the
    // toolkit's libraries are part of the host.
    return {};
}

void CopyRuntimeFiles(const QString& sourceFolder, const QString& targetFolder, bool deleteAtReboot)
{
    for (const QString& name : RuntimeFileList()) {
        const QString target = WinPath::join(targetFolder, name);
        if (WinFileSystem::exists(target))
            WinFileSystem::removeFile(target);
        const int slash = name.lastIndexOf(QLatin1Char('\\'));
        if (slash > 0)
            WinFileSystem::createDirectory(WinPath::join(targetFolder, name.left(slash)));
        if (!WinFileSystem::copyFile(WinPath::join(sourceFolder, name), target, false))
            continue;
        if (deleteAtReboot)
            WinRebootMoves::schedule(target);
    }
}

bool DeleteTreeAtReboot(const QString& folder)
{
    for (const QString& sub : WinFileSystem::entries(folder, WinFileSystem::Directories, true))
        DeleteTreeAtReboot(WinPath::join(folder, sub));
    return WinRebootMoves::schedule(folder);
}
