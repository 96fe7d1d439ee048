#include "VdProgramFolder.h"

#include "WinPath.h"

#include <QCoreApplication>

namespace {

QString& overrideFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString VdProgramFolder::path()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return WinPath::toWindows(QCoreApplication::applicationDirPath());
}

void VdProgramFolder::set(const QString& windowsPath)
{
    overrideFolder() = windowsPath;
}
