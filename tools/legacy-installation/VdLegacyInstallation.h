#pragma once
// What version 6.3 of the suite left on a server, set up on the current
// hosted machine (VD_SYSTEM_ROOT): its uninstall entry and InstallLog.xml,
// the program, program-data and database folders with their shares, the
// find server and mail agent services, Workstation.ini and
// WorkstationDemo.ini, a desktop shortcut, the database tool's server key,
// its own Firebird folder with the instance "ValdorinOffice" and a running
// server on its own port, and the two WIN1252 databases (VdLegacyDatabase)
// with the version table of 6.3.27 and the suite's tables in their shape of
// 6.3 (customers with their rows, project tables, CAD document filters,
// plug-ins and settings in the main database, documents in the files one).
//
//   VdLegacyInstallation legacy;            // the defaults of Options
//   if (!legacy.create())
//       qWarning() << legacy.lastError();
//   ... legacy.server(), legacy.mainDatabase() ...
//   // the destructor stops the server it started, unless leaveRunning()
//
// SYSDBA's password of the server is the machine's administrator password
// (VD_DATABASE_PASSWORD, WinFirebirdServer::administratorPassword).

#include <QString>
#include <QStringList>

class VdLegacyInstallation
{
public:
    struct Options
    {
        // Program, AppData and Database lie below it.
        QString baseFolder = QStringLiteral("C:\\Valdorin");
        QString firebirdFolder = QStringLiteral("C:\\Program Files\\Firebird\\Firebird_2_5");
        // The server's port; 0 takes the first free one from 3050.
        int port = 0;
        // Page size of both databases (the previous version's is 16384).
        int pageSize = 16384;
        // Adds to the main database a row the conversion's first check refuses.
        bool refusedRow = false;
    };

    VdLegacyInstallation();
    explicit VdLegacyInstallation(const Options& options);
    ~VdLegacyInstallation();
    VdLegacyInstallation(const VdLegacyInstallation&) = delete;
    VdLegacyInstallation& operator=(const VdLegacyInstallation&) = delete;

    // Sets the installation up. False with lastError() when something could
    // not be made (what was made until then stays) or the machine already
    // records an installation of the suite.
    bool create();
    // Only the Firebird folder and the instance with its running server, for
    // tests and benchmarks that need a server of their own. False with
    // lastError().
    bool createServer();
    QString lastError() const { return m_error; }

    // Stops the server of the instance when it runs (the one this fixture
    // started, or one a former run left running) from the fixture's
    // Firebird folder; an instance of the same name that runs from another
    // folder (the new installation's, after an upgrade) is left alone.
    void tearDown();
    // The server goes on running when the fixture goes (the command-line tool).
    void leaveRunning() { m_leaveRunning = true; }

    // For tests of interruptions: the server's host process is killed as a
    // crash would end it, and started again.
    bool killServer();
    bool startServer();
    qint64 serverProcessId() const;

    static const QString& instanceName();   // "ValdorinOffice"
    static const QString& version();        // "6.3"
    QString programFolder() const;
    QString appDataFolder() const;
    QString databaseFolder() const;
    QString mainDatabase() const;            // <Database>\Data\Data1.fdb
    QString filesDatabase() const;           // <Database>\Data\Files.fdb
    QString firebirdFolder() const { return m_options.firebirdFolder; }
    int port() const { return m_port; }
    // "localhost/<port>" for the connections of tests and tools.
    QString server() const;
    // The host of Workstation.ini: the computer name, "/" and the port
    // unless it is 3050.
    QString configuredHost() const;
    QString workstationIni() const;
    // The key of the uninstall entry.
    static QString entryKey();
    QStringList serviceNames() const;        // find server, mail agent

private:
    bool fail(const QString& text);
    bool runsFromOwnFolder(const QString& service) const;
    bool choosePort();
    bool writeFile(const QString& path, const QByteArray& content);
    bool createProgram();
    bool createAppData();
    bool createDatabases();
    bool createServices();
    bool createShares();
    bool createShellAndRegistry();
    bool createInstallLog();
    bool createUninstallEntry();
    QByteArray workstationIniContent(const QString& kind) const;

    Options m_options;
    int m_port = 0;
    bool m_started = false;
    bool m_leaveRunning = false;
    QString m_error;
    QStringList m_programFiles;
    QStringList m_appDataFiles;
    QString m_desktopLink;
    QString m_databaseToolKey;
};
