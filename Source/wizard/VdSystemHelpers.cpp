/*
 * Reaches the hosted machine's files, folders, PATH and reboot list for the rest of the wizard.
 * Most functions hand Windows paths to the Win* layer and turn a failure into false or an empty
 * text; the copying functions log it and carry on with the next item. The PATH guard and the
 * registration of an unloader share one function object behind a mutex, and a guard runs whatever
 * is registered at the moment it ends. Copying runtime files goes through the names first and
 * schedules whole sub-folders last, by way of the recursive tree deletion.
 */
#include "VdSystemHelpers.h"

#include "IbppClientLibrary.h"
#include "VdCodePage.h"
#include "VdFileFunctions.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinPath.h"
#include "WinRebootMoves.h"
#include "WinSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcHelpers, "vd.wizard.helpers")

namespace {

const QString kPath = QStringLiteral("PATH");

QMutex& unloaderMutex()
{
    // Built on first use, so a registration made during another file's static initialisation
    // already finds the mutex, and likewise the function below.
    static QMutex mutex;
    return mutex;
}

std::function<void()>& unloader()
{
    static std::function<void()> function;
    return function;
}

} // namespace

// ---------------------------------------------------------------------------
// Client-library path

VdClientLibraryPath::VdClientLibraryPath(const QString& path)
    : m_hadPrevious(WinEnvironment::contains(kPath))
{
    if (m_hadPrevious)
        m_previous = WinEnvironment::value(kPath);
    WinEnvironment::setValue(kPath, path);
}

VdClientLibraryPath::~VdClientLibraryPath()
{
    // The flag keeps an unset PATH apart from an empty one, which m_previous alone could not.
    // Nested guards must end in reverse order, since each puts back the value it found.
    if (m_hadPrevious)
        WinEnvironment::setValue(kPath, m_previous);
    else
        WinEnvironment::remove(kPath);

    std::function<void()> unload;
    {
        // The function is copied under the lock and called after its release. The mutex is not
        // recursive, so an unloader that registered another one from inside the call would
        // otherwise block forever.
        QMutexLocker lock(&unloaderMutex());
        unload = unloader();
    }
    // Also before any database layer has registered its own: the next
    // database call must load the client of the folder it then names.
    if (unload)
        unload();
    else
        IBPP::ClientLibrary::instance().unload();
}

void VdClientLibraryPath::setClientLibraryUnloader(std::function<void()> function)
{
    QMutexLocker lock(&unloaderMutex());
    unloader() = std::move(function);
}

// ---------------------------------------------------------------------------
// Files

QString ReadTextFile(const QString& path)
{
    QByteArray data;
    // A leading colon marks a Qt resource, which QFile can open; other paths are Windows paths and
    // go through the hosted file system.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return QString();
        data = resource.readAll();
    } else if (!WinFileSystem::readFile(path, data)) {
        return QString();
    }
    return QString::fromUtf8(data);
}

bool FileExists(const QString& path)
{
    if (path.isNull())
        return false;
    return WinFileSystem::exists(path);
}

bool IsFileWritable(const QString& path)
{
    const QString host = WinPath::toHost(path);
    if (host.isEmpty())
        return false;                                   // the path cannot be found
    if (WinFileSystem::isDirectory(path))
        return false;                                   // a folder is no file to write
    // With no file there yet, the answer comes from the parent folder alone; nothing is created to
    // find out.
    if (!WinFileSystem::isFile(path))
        return WinFileSystem::isDirectory(WinPath::parent(path));   // not found, or its folder missing
    if (WinFileSystem::isInUse(path))
        return false;
    QFile file(host);
    // ExistingOnly keeps the test from creating the file should it vanish after the check above,
    // and ReadWrite opens it without truncating its content.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    file.close();
    return true;
}

bool IsValidFileName(const QByteArray& path)
{
    for (const char c : path) {
        // The cast makes the range tests independent of whether char is signed: the byte 0xE4
        // counts as 228, not as -28.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == 0)
            break;
        if (byte < 32 || byte >= 0x80)
            return false;
        switch (byte) {
        case '<': case '>': case '"': case '|': case '~': case '?':
            return false;
        default:
            break;
        }
    }
    return true;
}

bool IsValidFileName(const QString& path)
{
    bool encoded = true;
    const QByteArray bytes = VdCodePage::toAnsi(path, &encoded);
    // Both tests are needed: "ä" has a place in Windows-1252 and so converts, but its byte 0xE4 is
    // then refused by the byte version.
    return encoded && IsValidFileName(bytes);
}

QString splitServerAndPath(QString& connection)
{
    const qsizetype colon = connection.indexOf(QLatin1Char(':'));
    // Covers a missing colon (-1) as well as a drive letter's. "db01/3050:C:\x.fdb" has its first
    // colon at 9, so the result is "db01/3050", port included, and "C:\x.fdb" stays in the
    // connection.
    if (colon < 2)
        return QStringLiteral("localhost");
    const QString host = connection.left(colon);
    connection = connection.mid(colon + 1);
    return host;
}

bool QuerySpecialFolderPath(QString& path, int csidl)
{
    const QString folder = WinSystem::specialFolder(csidl);
    if (folder.isEmpty())
        return false;
    path = folder;
    return true;
}

// ---------------------------------------------------------------------------
// User folders

QStringList CopyDefaultUserData(const QString& folder, bool overwrite)
{
    // Listed before anything is copied, so an exception from here leaves the user folders
    // untouched.
    const QStringList users = UserFolderList(folder, QDir::NoSort);
    const QString defaultFolder = WinPath::join(folder, QStringLiteral("UserData\\default"));
    const QString defaultLink = WinLinks::linkBelow(folder, defaultFolder);
    // A source reached through a link rules out every copy, so that link is the whole result.
    if (!defaultLink.isEmpty())
        return {defaultLink};
    QStringList links;
    for (const QString& user : users) {
        // The list of users can contain the default folder, which must not be copied onto itself.
        if (WinPath::same(user, defaultFolder))
            continue;
        const QString link = WinLinks::linkBelow(folder, user);
        if (!link.isEmpty()) {
            links << link;
            continue;
        }
        if (!CopyDirectory(defaultFolder, user, overwrite))
            qCInfo(lcHelpers) << "The default user's data was not copied completely into" << user;
    }
    links.removeDuplicates();
    return links;
}

// ---------------------------------------------------------------------------
// Runtime files

QStringList RuntimeFileList()
{
    return {};
}

void CopyRuntimeFiles(const QString& sourceFolder, const QString& targetFolder, bool deleteAtReboot)
{
    CopyRuntimeFiles(sourceFolder, targetFolder, deleteAtReboot, RuntimeFileList());
}

void CopyRuntimeFiles(const QString& sourceFolder, const QString& targetFolder, bool deleteAtReboot,
                      const QStringList& names)
{
    // Files in sub-folders are scheduled together with their top folder once
    // everything is copied, so that each folder's deletion comes after its
    // content's.
    QStringList topFolders;
    for (const QString& name : names) {
        const QString target = WinPath::join(targetFolder, name);
        // A copy that cannot be removed is only logged; the copying below is still tried and
        // decides whether the name counts as failed.
        if (WinFileSystem::exists(target) && !WinFileSystem::removeFile(target))
            qCInfo(lcHelpers) << "Cannot replace" << target << WinFileSystem::lastError();

        const int last = name.lastIndexOf(QLatin1Char('\\'));
        // For "Plugins\imageformats\x.dll" the last backslash is at 20: the folder
        // "Plugins\imageformats" is created and "Plugins" is noted as the top folder. A plain file
        // name gives -1 and skips this.
        if (last > 0) {
            WinFileSystem::createDirectory(WinPath::join(targetFolder, name.left(last)));
            const QString top = name.left(name.indexOf(QLatin1Char('\\')));
            // Windows folder names ignore case, so "plugins" and "Plugins" are one folder and are
            // scheduled once.
            if (!topFolders.contains(top, Qt::CaseInsensitive))
                topFolders.append(top);
        }

        if (!WinFileSystem::copyFile(WinPath::join(sourceFolder, name), target, true)) {
            qCInfo(lcHelpers) << "Cannot copy" << name << "to" << targetFolder << WinFileSystem::lastError();
            continue;
        }
        // Only files directly in the target folder are scheduled here; those in sub-folders follow
        // with their tree. A top folder is noted before its file is copied, so it is scheduled
        // even if that copy fails.
        if (deleteAtReboot && last <= 0)
            WinRebootMoves::schedule(target);
    }
    if (deleteAtReboot) {
        for (const QString& top : std::as_const(topFolders))
            DeleteTreeAtReboot(WinPath::join(targetFolder, top));
    }
}

bool DeleteTreeAtReboot(const QString& folder)
{
    // The sub-folders come first through the recursion, then the files, then the folder. For
    // "Plugins" holding "imageformats\x.dll" the order is x.dll, imageformats, Plugins. Failures
    // further down do not change the result.
    const QStringList folders = WinFileSystem::entries(folder, WinFileSystem::Directories, true);
    for (const QString& sub : folders)
        DeleteTreeAtReboot(WinPath::join(folder, sub));
    const QStringList files = WinFileSystem::entries(folder, WinFileSystem::Files, true);
    for (const QString& file : files)
        WinRebootMoves::schedule(WinPath::join(folder, file));
    return WinRebootMoves::schedule(folder);
}
