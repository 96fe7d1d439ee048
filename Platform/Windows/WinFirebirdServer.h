#pragma once
// The Firebird server of the hosted machine. The Firebird distribution an
// installation brings is a Windows one; its service programs run here as
// follows:
//
// - "bin\fbserver.exe" (service "FirebirdServer<instance>") runs Debian's
//   Firebird 3 server with a host configuration derived from the
//   distribution's "firebird.conf": its RemoteServicePort (3050 when unset)
//   and RemoteAuxPort, bound to 127.0.0.1, a security database of its own
//   whose SYSDBA password is administratorPassword() (made on the first
//   start), lock and temporary files in the folder "host" of the Firebird
//   folder. A service port already in use fails the start (Windows error
//   1067); the start returns once the server accepts connections.
// - "bin\fbguard.exe" (service "FirebirdGuardian<instance>") starts the
//   server service of its instance with itself and stops it with itself.
//
// Both take the instance name from "-s <instance>" in the image path.

#include <QString>

class WinFirebirdServer
{
public:
    static const QString& serverProgram();     // "fbserver.exe"
    static const QString& guardianProgram();   // "fbguard.exe"
    static QString serverServiceName(const QString& instance);     // "FirebirdServer" + instance
    static QString guardianServiceName(const QString& instance);   // "FirebirdGuardian" + instance

    // The SYSDBA password of the servers this machine sets up: the setting
    // VD_DATABASE_PASSWORD, else Firebird's documented default.
    static QString administratorPassword();

    // Host folder of the server state of a Firebird folder (Windows path).
    static QString hostFolder(const QString& firebirdFolder);

    // Registers both service programs with WinServices.
    static void registerPrograms();
};
