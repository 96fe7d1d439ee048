#include "VdUserFolders.h"

#include "VdFileFunctions.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <stdexcept>

QStringList UserFolderList(const QString& folder, QDir::SortFlags sort)
{
    const QString userData = WinPath::join(folder, QStringLiteral("UserData"));
    if (folder.isEmpty() || !WinFileSystem::isDirectory(userData)) {
        const QString message =
            QCoreApplication::translate("VdSystemHelpers",
                                        "The user folder does not exist in the given folder!\nGiven folder: %1")
                .arg(folder);
        throw std::runtime_error(message.toUtf8().toStdString());
    }
    return GetEntryList(userData, QStringList(), QDir::Dirs | QDir::NoDotAndDotDot, sort);
}
