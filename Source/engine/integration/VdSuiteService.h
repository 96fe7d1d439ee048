#pragma once
// The four Windows services of one installation of the suite (find server,
// text-control server, mail agent, mobile agent): their names, display names,
// programs, start types and dependencies, and their creation and deletion
// through the base library's service functions.
//
// Every service name carries the installation's instance suffix ("_n"), every
// display name its display suffix ("-n"); both are empty for instance 0. The
// program is always the unsuffixed executable in the settings' program folder.

#include <QString>
#include <QStringList>

class VdInstallLog;
class VdSettings;

class VdSuiteService
{
public:
    enum Kind { FindServer, TextControlServer, MailAgent, MobileAgent };

    struct Definition {
        QString name;
        QString displayName;
        QString executablePath;
        QString description;
        QStringList dependencies;
        int startType = 0;
    };

    // Built from the settings: program folder, instance and Firebird instance
    // name; the mobile agent depends on the text-control server name held in
    // the settings.
    static Definition definition(Kind kind, VdSettings* settings);

    // "Valdorin Find Server" etc., without instance suffix.
    static QString baseDisplayName(Kind kind);
    // "ValdorinFindServer.exe" etc.
    static QString executableName(Kind kind);
    // Translated description (context VdBaseProcessPage).
    static QString description(Kind kind);

    // The service name recorded in the settings.
    static QString settingsName(Kind kind, VdSettings* settings);

    // Stores the service name in the settings, creates the service (its image
    // path the quoted executable path) and, when that succeeded, records the
    // name in the installation log. Returns the service error (0 created);
    // `definitionOut` receives what was used.
    static int create(Kind kind, bool flag, VdSettings* settings, VdInstallLog* log,
                      Definition* definitionOut = nullptr);

    // Deletes the service named in the settings: the service error, where 0
    // and 4 mean done. An empty name (no such service recorded) gives 0.
    static int remove(Kind kind, VdSettings* settings);
    static bool isDone(int deleteResult) { return deleteResult == 0 || deleteResult == 4; }
};
