/*
 * Makes a temporary folder the hosted Windows machine of the whole process, and undoes that again.
 * The constructor remembers VD_SYSTEM_ROOT before replacing it; the destructor stops what still
 * runs on the machine and only then puts the old value back. Both reset WinPath and WinEnvironment
 * after changing the variable. Since the variable belongs to the process, nested fixtures must end
 * in reverse order.
 */
#include "VdTestSystemRoot.h"

#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "VdTestHostedServers.h"
#include "VdTestServices.h"

#include <QDir>

VdTestSystemRoot::VdTestSystemRoot()
{
    // qgetenv gives the same empty array for an unset and an empty variable; this flag lets the
    // destructor tell them apart.
    m_hadPrevious = qEnvironmentVariableIsSet("VD_SYSTEM_ROOT");
    m_previous = qgetenv("VD_SYSTEM_ROOT");
    QDir().mkpath(scratch());
    qputenv("VD_SYSTEM_ROOT", path().toLocal8Bit());
    WinPath::reset();
    WinEnvironment::reset();
    VdTestHostedServers::watch(path());
}

VdTestSystemRoot::~VdTestSystemRoot()
{
    // Service programs that really run (the Firebird server) end with the
    // test's machine, also those its services no longer name.
    stopRunningServices();
    VdTestHostedServers::stop(path());
    VdTestHostedServers::unwatch(path());
    if (m_hadPrevious)
        qputenv("VD_SYSTEM_ROOT", m_previous);
    else
        qunsetenv("VD_SYSTEM_ROOT");
    WinPath::reset();
    WinEnvironment::reset();
}

QString VdTestSystemRoot::host(const QString& windowsPath) const
{
    return WinPath::toHost(windowsPath);
}

QByteArray VdTestSystemRoot::fileBytes(const QString& windowsPath)
{
    QByteArray bytes;
    WinFileSystem::readFile(windowsPath, bytes);
    return bytes;
}
