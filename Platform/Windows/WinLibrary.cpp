/*
 * Maps a DLL path of the hosted machine to a host shared library and holds that library for the
 * lifetime of the object. The constructor asks hostLibrary() for the file and loads it. A failure
 * throws nothing but leaves its text in m_error, so callers check isLoaded(). The folder searched
 * is one process-wide setting guarded by g_folderMutex.
 */
#include "WinLibrary.h"

#include "WinFileSystem.h"
#include "WinPath.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcWinLibrary, "vd.windows.library")

namespace {

QMutex g_folderMutex;

// Hands out a reference to the shared string, so the caller must hold g_folderMutex for as long as
// it uses the result.
QString& folderSetting()
{
#ifdef VD_HOST_LIBRARY_DIR
    static QString folder = QStringLiteral(VD_HOST_LIBRARY_DIR);
#else
    static QString folder;
#endif
    return folder;
}

} // namespace

QString WinLibrary::hostLibraryFolder()
{
    QMutexLocker locker(&g_folderMutex);
    return folderSetting();
}

void WinLibrary::setHostLibraryFolder(const QString& folder)
{
    QMutexLocker locker(&g_folderMutex);
    folderSetting() = folder;
}

QString WinLibrary::hostLibrary(const QString& windowsPath)
{
    if (!WinPath::isAbsolute(windowsPath) || !WinFileSystem::isFile(windowsPath))
        return QString();
    QString base = WinPath::fileName(windowsPath).toLower();
    if (!base.endsWith(QStringLiteral(".dll")))
        return QString();
    base.chop(4);
    const QString folder = hostLibraryFolder();
    if (folder.isEmpty() || base.isEmpty())
        return QString();
    // With "C:\App\Foo.DLL" the base is "foo" by now, which gives "<folder>/libvd_foo.so".
    const QString host = folder + QStringLiteral("/libvd_") + base + QStringLiteral(".so");
    return QFileInfo(host).isFile() ? host : QString();
}

WinLibrary::WinLibrary(const QString& windowsPath)
{
    const QString host = hostLibrary(windowsPath);
    if (host.isEmpty()) {
        m_error = QStringLiteral("%1 cannot be loaded").arg(windowsPath);
        qCInfo(lcWinLibrary) << m_error;
        return;
    }
    m_library.setFileName(host);
    if (!m_library.load()) {
        m_error = m_library.errorString();
        qCWarning(lcWinLibrary) << "loading" << windowsPath << "failed:" << m_error;
    }
}

WinLibrary::~WinLibrary()
{
    // Pointers obtained from resolve() must not be used after this.
    if (m_library.isLoaded())
        m_library.unload();
}

QFunctionPointer WinLibrary::resolve(const char* symbol)
{
    // QLibrary::resolve() would itself try to load a library that is not loaded, hence the check
    // first.
    return m_library.isLoaded() ? m_library.resolve(symbol) : nullptr;
}
