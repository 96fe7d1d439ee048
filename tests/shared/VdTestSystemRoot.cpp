#include "VdTestSystemRoot.h"

#include "WinEnvironment.h"
#include "WinPath.h"

#include <QDir>

VdTestSystemRoot::VdTestSystemRoot()
{
    m_hadPrevious = qEnvironmentVariableIsSet("VD_SYSTEM_ROOT");
    m_previous = qgetenv("VD_SYSTEM_ROOT");
    QDir().mkpath(scratch());
    qputenv("VD_SYSTEM_ROOT", path().toLocal8Bit());
    WinPath::reset();
    WinEnvironment::reset();
}

VdTestSystemRoot::~VdTestSystemRoot()
{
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
