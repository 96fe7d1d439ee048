/*
 * Builds a server machine, then a workstation machine, and leaves the workstation current. A
 * Network entry in the workstation's state links the two by mapping SERVER1 to the server's root
 * folder. Later work on the server points VD_SYSTEM_ROOT there for one step and back again,
 * because the Win* helpers act on the machine that variable names.
 */
#include "VdTestServerShare.h"

#include "VdSamplePe.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"
#include "WinSystem.h"

namespace {

// Both resets must follow the change of the variable, or path and environment lookups could still
// answer for the machine left behind.
void switchTo(const QString& root)
{
    qputenv("VD_SYSTEM_ROOT", root.toLocal8Bit());
    WinPath::reset();
    WinEnvironment::reset();
}

} // namespace

// The server's name, files and share are written while it is still current, before the second
// fixture takes over. An early return leaves m_valid false and possibly m_workstation null, so
// check isValid() before using workstation().
VdTestServerShare::VdTestServerShare(const QString& version)
    : m_server(std::make_unique<VdTestSystemRoot>())
{
    if (!m_server->isValid())
        return;
    WinSystem::setComputerName(serverName());
    if (!buildServer(version))
        return;
    // The workstation becomes the machine of the process.
    m_workstation = std::make_unique<VdTestSystemRoot>();
    if (!m_workstation->isValid())
        return;
    WinSystem::setComputerName(workstationName());
    m_valid = WinMachineState::setValue(QStringLiteral("Network"), serverName(), m_server->path());
}

// The workstation fixture saved the server's root as its previous one and puts it back, so the
// server's services are then stopped with the server current.
VdTestServerShare::~VdTestServerShare()
{
    m_workstation.reset();
    m_server.reset();
}

QStringList VdTestServerShare::workstationFiles()
{
    return {QStringLiteral("ValdorinOffice.exe"), QStringLiteral("VdCore.dll"), QStringLiteral("VdControls.dll"),
            QStringLiteral("Workstation.ini"), QStringLiteral("ValdorinOffice.ico"),
            QStringLiteral("Plugins\\Firebird\\fbembed.dll"), QStringLiteral("Plugins\\Reports\\Invoice.rpt")};
}

QStringList VdTestServerShare::serverOnlyFiles()
{
    return {QStringLiteral("Firebird\\bin\\fbserver.exe"), QStringLiteral("Updates\\Update1.sql"),
            QStringLiteral("ValdorinFindServer.exe"), QStringLiteral("ValdorinMailAgent.exe"),
            QStringLiteral("Uninstall.exe"), QStringLiteral("WorkstationSetup.exe"),
            QStringLiteral("WorkstationSetup.ini")};
}

void VdTestServerShare::onServer(const std::function<void()>& step)
{
    // Reading the variable instead of assuming the workstation lets nested calls return to the
    // machine they came from.
    const QByteArray previous = qgetenv("VD_SYSTEM_ROOT");
    switchTo(m_server->path());
    step();
    switchTo(QString::fromLocal8Bit(previous));
}

bool VdTestServerShare::writeOnServer(const QString& relative, const QByteArray& content)
{
    bool ok = false;
    onServer([&] {
        const QString path = WinPath::join(serverProgram(), relative);
        ok = WinFileSystem::createDirectory(WinPath::parent(path)) && WinFileSystem::writeFileAtomic(path, content);
    });
    return ok;
}

bool VdTestServerShare::buildServer(const QString& version)
{
    VdSamplePe::Version fields{};
    if (!VdSamplePe::parseVersion(version, fields) || !WinFileSystem::createDirectory(serverProgram()))
        return false;
    if (!VdSamplePe::write(WinPath::toHost(WinPath::join(serverProgram(), QStringLiteral("ValdorinOffice.exe"))),
                           fields))
        return false;
    // With the names filled in, the last line reads AppData=\\SERVER1\ValdorinAppData.
    const QByteArray ini = QStringLiteral("[Directories]\r\nDocuments=%1\r\nFiles=%2\r\n"
                                          "AppData=\\\\%3\\ValdorinAppData\r\n")
                               .arg(mainDatabase(), filesDatabase(), serverName())
                               .toLatin1();
    for (const QString& file : workstationFiles() + serverOnlyFiles()) {
        // Already written above with its version fields, which the plain text would overwrite.
        if (file == QLatin1String("ValdorinOffice.exe"))
            continue;
        const QString path = WinPath::join(serverProgram(), file);
        const QByteArray content = file == QLatin1String("Workstation.ini") ? ini : ("server " + file.toUtf8());
        if (!WinFileSystem::createDirectory(WinPath::parent(path)) || !WinFileSystem::writeFileAtomic(path, content))
            return false;
    }
    return WinShares::add(QStringLiteral("ValdorinProgram"), serverProgram());
}
