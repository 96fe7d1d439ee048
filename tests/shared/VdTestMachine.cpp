/*
 * Puts registry values and media files on whichever hosted machine is current, so a machine
 * fixture has to exist before these helpers run. The media helper takes its default checksum from
 * the same digest function that tests can call.
 */
#include "VdTestMachine.h"

#include "VdProgramStart.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRegistry.h"

#include <QCryptographicHash>

namespace VdTestMachine {

void installDotNet()
{
    const QString key = QStringLiteral(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full");
    WinRegistry::setValue(key, QStringLiteral("Install"), WinRegValue::dword(1));
    WinRegistry::setValue(key, QStringLiteral("Version"), WinRegValue::string(QStringLiteral("4.0.30319")));
}

QByteArray md5Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

bool prepareMedia(const QString& windowsFolder, const QByteArray& data, const QByteArray& md5Override,
                  bool writeMd5, bool writeDat)
{
    if (!WinFileSystem::createDirectory(windowsFolder))
        return false;
    // `&=` evaluates both sides, so Setup.md5 is still attempted after Setup.dat has failed.
    bool ok = true;
    if (writeDat)
        ok &= WinFileSystem::writeFileAtomic(WinPath::join(windowsFolder, QStringLiteral("Setup.dat")), data);
    // Only a null override falls back to the real digest; an empty but non-null one writes an
    // empty Setup.md5.
    if (writeMd5)
        ok &= WinFileSystem::writeFileAtomic(WinPath::join(windowsFolder, QStringLiteral("Setup.md5")),
                                             md5Override.isNull() ? md5Hex(data) : md5Override);
    VdProgramStart::setProgramFolder(windowsFolder);
    return ok;
}

}
