#pragma once
// Loading a library of the hosted machine at run time (LoadLibrary,
// GetProcAddress, FreeLibrary). Windows libraries do not run here: a DLL is
// served by a host library of ours with the same entry points, found as
// "libvd_<base name>.so" in the host library folder, and only when the
// Windows file itself lies at the given path. A library is always named by
// its full Windows path, never by a bare name looked up along the current
// folder or PATH. Freed when the object goes.

#include <QLibrary>
#include <QString>

class WinLibrary
{
public:
    explicit WinLibrary(const QString& windowsPath);
    ~WinLibrary();
    WinLibrary(const WinLibrary&) = delete;
    WinLibrary& operator=(const WinLibrary&) = delete;

    bool isLoaded() const { return m_library.isLoaded(); }
    // The entry point, or nullptr when the library lacks it or is not loaded.
    QFunctionPointer resolve(const char* symbol);
    QString errorString() const { return m_error; }

    // The host library that serves the DLL at windowsPath; empty when the
    // path is not absolute, the Windows file is missing or no host library
    // of that name exists.
    static QString hostLibrary(const QString& windowsPath);
    // Where the host libraries lie (the build's library folder unless set).
    static QString hostLibraryFolder();
    static void setHostLibraryFolder(const QString& folder);

private:
    QLibrary m_library;
    QString m_error;
};
