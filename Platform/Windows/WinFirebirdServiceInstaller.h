#pragma once
// Stand-in for the Firebird distribution's service installer
// "<Firebird folder>\bin\instsvc.exe", run through WinProcess with the real
// tool's command line:
//
//   i[nstall] [-a[uto] | -de[mand]] [-g[uardian]] [-n[ame] <instance>]
//   sta[rt] [-b[oostpriority]] [-n[ame] <instance>]
//   sto[p] [-n[ame] <instance>]
//   r[emove] [-n[ame] <instance>]
//
// "install" creates the service "FirebirdServer<instance>" (display name
// "Firebird Server - <instance>", image "<bin>\fbserver.exe" -s <instance>)
// and, with -g, "FirebirdGuardian<instance>" ("<bin>\fbguard.exe"), which
// then starts the server (the server itself on demand). "start" and "stop"
// act on the guardian when there is one, else on the server; "remove" stops
// and deletes both. The instance is "DefaultInstance" without -n. Exit code
// 0 on success and 1 on any failure, as the real tool; the failure and its
// Windows error code are logged.

#include <QString>
#include <QStringList>

class WinFirebirdServiceInstaller
{
public:
    enum ExitCode { Success = 0, Failure = 1 };

    static const QString& fileName();   // "instsvc.exe"
    static void registerTool();
    // A run of the tool at `program` (its Windows path) with the arguments.
    static int run(const QString& program, const QStringList& arguments);
};
