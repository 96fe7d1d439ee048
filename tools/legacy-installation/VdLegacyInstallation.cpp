/*
 * Builds a complete server installation of ValdorinOffice 6.3 on a hosted Windows machine: a
 * running Firebird server, databases, program and data files, services, shares, registry entries
 * and the install log. create() runs the steps in a fixed order and stops at the first that fails,
 * with fail() keeping the reason. The port chosen with the server goes into its configuration, the
 * connections and the workstation files. The file, shortcut and registry steps remember what they
 * made, and the install log is written from that. The uninstall entry comes last. A server that
 * was started is stopped by the destructor unless it is to be left running.
 */
#include "VdLegacyInstallation.h"

#include "VdCodePage.h"
#include "VdDatabaseScript.h"
#include "VdFileLinkFunctions.h"
#include "VdLegacyDatabase.h"
#include "VdSamplePe.h"
#include "WinFileSystem.h"
#include "WinFirebirdServer.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinShares.h"
#include "WinStandardTools.h"
#include "WinSystem.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QThread>
#include <QUuid>
#include <QXmlStreamWriter>

#include <csignal>

Q_LOGGING_CATEGORY(lcLegacyInstallation, "vd.tools.legacy")

namespace {

const QString kUninstallKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
// One name serves as the uninstall key, the display name and the Firebird instance; tearDown()
// finds the two Firebird services through it.
const QString kApplication = QStringLiteral("ValdorinOffice");
const QString kCompany = QStringLiteral("Musterbau Schäfer GmbH");
// The two share names are also the names of their settings in the install log, so a new share name
// renames the setting too.
const QString kProgramShare = QStringLiteral("ValdorinProgram");
const QString kAppDataShare = QStringLiteral("ValdorinAppData");
// createServices() makes the image path from the service name and ".exe", so these names have to
// match the programs that createProgram() writes.
const QString kFindServer = QStringLiteral("ValdorinFindServer");
const QString kMailAgent = QStringLiteral("ValdorinMailAgent");
// The same version is written as 6, 3, 27 into DB_VERSION and as 6.3.27 into system.ini; the three
// places are changed together.
const VdSamplePe::Version kProgramVersion{6, 3, 0, 27};
constexpr int kFirstPort = 3050;
// On this port configuredHost() leaves the port out. It equals kFirstPort, but that one is only
// where the search for a free port begins.
constexpr int kDefaultPort = 3050;
// The find server's port of 6.3: version x 100 + 15000.
constexpr int kFindServerPort = 15630;

QByteArray placeholder(const QString& name)
{
    return name.toUtf8()
           + "\r\nA Windows binary of ValdorinOffice 6.3 on a hosted machine: recorded there, never run on the "
             "host.\r\n";
}

// Ends each line with CR LF, the last one too, and encodes the text in the ANSI code page.
// {"[System]", "Version=6.3.27"} becomes "[System]\r\nVersion=6.3.27\r\n"; an empty entry gives a
// blank line.
QByteArray iniText(const QStringList& lines)
{
    return VdCodePage::toAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString versionScript()
{
    // The table keeps a history: 6.2.14 stands beside 6.3.27, so a reader that takes just any row
    // may get the older version.
    return QStringLiteral("create table DB_VERSION (VERMAJOR integer not null, VERMINOR integer not null, "
                          "VERBUILD integer not null, UPDATED timestamp default current_timestamp);\n"
                          "insert into DB_VERSION (VERMAJOR, VERMINOR, VERBUILD) values (6, 2, 14);\n"
                          "insert into DB_VERSION (VERMAJOR, VERMINOR, VERBUILD) values (6, 3, 27);\n");
}

// The suite's own tables in their shape of 6.3, which the database updates,
// the plug-in import and the project-data refresh of 6.4 work on: customers
// without e-mail and telephone, the project tables, the CAD document filters
// with their generator, the plug-in register and the settings.
QString mainSuiteScript()
{
    // The generator is set to 1 because the filter 'dxf' is inserted with ID 1: the next insert
    // without an ID gets 2 from the trigger. "set term" lets the bodies of the trigger and the
    // procedure contain semicolons without being cut there. MATCHING treats two nulls as equal, so
    // writing a setting without user or project again updates its row instead of adding another.
    // The doubled quote in O''Neill stores a single one.
    return QStringLiteral(R"SQL(
create table CUSTOMER (ID integer not null primary key, NAME varchar(80) not null, CITY varchar(60));
insert into CUSTOMER values (1, 'Müller & Söhne', 'Köln');
insert into CUSTOMER values (2, 'Straßenbau € AG', 'Gießen');
insert into CUSTOMER values (3, 'Bäckerei „Zur Ecke“ O''Neill', null);
create table PRJ_SYMBOL (SYMBOL_KEY varchar(20) not null primary key, CAPTION varchar(80) not null);
create table PRJ_BUSINESS_YEAR (YEAR_ID integer not null primary key, FIRST_DAY date not null, LAST_DAY date not null);
create table PRJ_PATH (PATH_KEY varchar(40) not null primary key, PATH_VALUE varchar(400));
create table PRJ_TEMPLATE (TEMPLATE_KEY varchar(40) not null primary key, CAPTION varchar(80) not null,
  SORT_ORDER integer);
insert into PRJ_TEMPLATE values ('NEWBUILD', 'Neubau', 1);
create table CAD_DOC_FILTER (ID integer not null primary key, EXTENSION varchar(20) not null unique,
  DESCRIPTION varchar(80));
create generator CAD_DOC_FILTER_GEN;
set generator CAD_DOC_FILTER_GEN to 1;
set term ^ ;
create trigger CAD_DOC_FILTER_BI for CAD_DOC_FILTER before insert as
begin
  if (new.ID is null) then new.ID = gen_id(CAD_DOC_FILTER_GEN, 1);
end^
set term ; ^
insert into CAD_DOC_FILTER values (1, 'dxf', 'Zeichnung (Austauschformat)');
create table SYS_PLUGIN (PLUGIN_ID varchar(40) not null primary key, PLUGIN_NAME varchar(200),
  PLUGIN_VERSION integer, IMPORTED timestamp);
insert into SYS_PLUGIN values ('CADDOCFILTER', 'CAD-Dokumentfilter', 2, '2019-03-04 10:00:00');
create table SYS_SETTING (SETTING_KEY varchar(255) not null, USER_ID integer, WORKSTATION varchar(80),
  CLIENT_ID integer, PROJECT_ID integer, VALUE_STRING varchar(4000),
  CHANGED timestamp default current_timestamp not null);
create index IX_SYS_SETTING_KEY on SYS_SETTING (SETTING_KEY);
set term ^ ;
create procedure SYS_SETTING_WRITE_STRING (SETTING_KEY varchar(255), USER_ID integer, WORKSTATION varchar(80),
  CLIENT_ID integer, PROJECT_ID integer, VALUE_STRING varchar(4000))
as
begin
  update or insert into SYS_SETTING (SETTING_KEY, USER_ID, WORKSTATION, CLIENT_ID, PROJECT_ID, VALUE_STRING, CHANGED)
    values (:SETTING_KEY, :USER_ID, :WORKSTATION, :CLIENT_ID, :PROJECT_ID, :VALUE_STRING, current_timestamp)
    matching (SETTING_KEY, USER_ID, WORKSTATION, CLIENT_ID, PROJECT_ID);
end^
set term ; ^
insert into SYS_SETTING (SETTING_KEY, VALUE_STRING) values ('Firma', 'Musterbau Schäfer GmbH');
)SQL");
}

// The documents of the files database.
QString filesSuiteScript()
{
    // CONTENT is not given for the document, so its blob is null and a reader has to cope with
    // that.
    return QStringLiteral(
        "create table DOCUMENT (ID integer not null primary key, FILE_NAME varchar(255) not null, "
        "CONTENT blob sub_type 0);\n"
        "insert into DOCUMENT (ID, FILE_NAME) values (1, 'Angebot Müller €.pdf');\n");
}

} // namespace

VdLegacyInstallation::VdLegacyInstallation() : VdLegacyInstallation(Options()) {}

// Only keeps the options; nothing is made on the machine before create() or createServer() is
// called.
VdLegacyInstallation::VdLegacyInstallation(const Options& options) : m_options(options) {}

VdLegacyInstallation::~VdLegacyInstallation()
{
    // m_started is set as soon as the server runs, so the server is also stopped when a later step
    // of create() has failed. Files, shares and registry entries stay.
    if (m_started && !m_leaveRunning)
        tearDown();
}

const QString& VdLegacyInstallation::instanceName()
{
    return kApplication;
}

const QString& VdLegacyInstallation::version()
{
    // The text is static because the function returns a reference, which has to stay valid after
    // the call.
    static const QString text = QStringLiteral("6.3");
    return text;
}

QString VdLegacyInstallation::programFolder() const
{
    return WinPath::join(m_options.baseFolder, QStringLiteral("Program"));
}

QString VdLegacyInstallation::appDataFolder() const
{
    return WinPath::join(m_options.baseFolder, QStringLiteral("AppData"));
}

QString VdLegacyInstallation::databaseFolder() const
{
    return WinPath::join(m_options.baseFolder, QStringLiteral("Database"));
}

QString VdLegacyInstallation::mainDatabase() const
{
    // The folder "Data" is also the kind that createProgram() passes for Workstation.ini; the path
    // there is put together separately and has to lead to the same file.
    return WinPath::join(databaseFolder(), QStringLiteral("Data\\Data1.fdb"));
}

QString VdLegacyInstallation::filesDatabase() const
{
    return WinPath::join(databaseFolder(), QStringLiteral("Data\\Files.fdb"));
}

QString VdLegacyInstallation::server() const
{
    // The address for this tool's own connections, such as "localhost/3051". It is meaningful only
    // after choosePort() has set m_port.
    return QStringLiteral("localhost/%1").arg(m_port);
}

QString VdLegacyInstallation::configuredHost() const
{
    const QString name = WinSystem::computerName();
    // The host as the installation's files name it: computer WIN1 gives "WIN1" on port 3050 and
    // "WIN1/3051" on port 3051.
    return m_port == kDefaultPort ? name : QStringLiteral("%1/%2").arg(name).arg(m_port);
}

QString VdLegacyInstallation::workstationIni() const
{
    return WinPath::join(programFolder(), QStringLiteral("Workstation.ini"));
}

QString VdLegacyInstallation::entryKey()
{
    return kUninstallKey + QLatin1Char('\\') + kApplication;
}

QStringList VdLegacyInstallation::serviceNames() const
{
    // The suite's own services only; Firebird's guardian and server are looked up through the
    // instance name instead.
    return {kFindServer, kMailAgent};
}

// Returning false lets a step end with "return fail(...)" or "done || fail(...)". A later failure
// replaces the text of an earlier one.
bool VdLegacyInstallation::fail(const QString& text)
{
    m_error = text;
    qCWarning(lcLegacyInstallation) << text;
    return false;
}

bool VdLegacyInstallation::writeFile(const QString& path, const QByteArray& content)
{
    // The parent folder is made first, so callers may pass paths in folders that do not exist yet.
    // The second call is skipped when the first fails, so lastError() belongs to the one that
    // failed.
    if (!WinFileSystem::createDirectory(WinPath::parent(path)) || !WinFileSystem::writeFileAtomic(path, content))
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, WinFileSystem::lastError()));
    return true;
}

bool VdLegacyInstallation::create()
{
    m_error.clear();
    if (WinPath::systemRoot().isEmpty())
        return fail(QStringLiteral("No hosted machine: VD_SYSTEM_ROOT is not usable."));
    // A second installation would mix with the first one's files and services. The entry is
    // written by the last step, so a run that stopped earlier is not recognised here.
    if (WinRegistry::keyExists(entryKey()))
        return fail(QStringLiteral("The machine already records an installation of the suite (%1).").arg(entryKey()));
    // The order matters: the databases need the running server, the workstation files need its
    // port, and the install log lists the files, the shortcut and the registry key that the steps
    // before it remembered. The first failure skips the rest and leaves in place what was already
    // made.
    return createServer() && createDatabases() && createProgram() && createAppData()
           && createServices() && createShares() && createShellAndRegistry() && createInstallLog()
           && createUninstallEntry();
}

bool VdLegacyInstallation::choosePort()
{
    // A port from 1 to 65535 is taken without a test, so one that is in use shows only when the
    // server starts. Other values, such as 0 or 70000, lead to the search from 3050 to 3149.
    if (m_options.port > 0 && m_options.port < 65536) {
        m_port = m_options.port;
        return true;
    }
    for (int port = kFirstPort; port < kFirstPort + 100; ++port) {
        // The probe is destroyed at the end of each round and also on return, which frees the port
        // again for the Firebird server.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(port))) {
            m_port = port;
            return true;
        }
    }
    return fail(QStringLiteral("No free port from %1 for the Firebird server.").arg(kFirstPort));
}

bool VdLegacyInstallation::createServer()
{
    m_error.clear();
    // The instsvc.exe written below is only a text, so the two calls to it depend on the tools
    // being registered first.
    WinStandardTools::registerAll();
    if (!choosePort())
        return false;
    const QString folder = m_options.firebirdFolder;
    for (const QString& program : {QStringLiteral("fbserver.exe"), QStringLiteral("fbguard.exe"),
                                   QStringLiteral("instsvc.exe"), QStringLiteral("gbak.exe"),
                                   QStringLiteral("isql.exe"), QStringLiteral("fbclient.dll")}) {
        if (!writeFile(WinPath::join(folder, QStringLiteral("bin\\") + program), placeholder(program)))
            return false;
    }
    // The configuration has to be complete before the server starts, since the port is read from
    // it. The commented line with 3050 comes before the real one, so a reader that does not skip
    // "#" lines gets the wrong port whenever another was chosen.
    const QByteArray conf = "# Firebird 2.5 server of ValdorinOffice 6.3\r\n"
                            "#RemoteServicePort = 3050\r\n"
                            "RemoteServicePort = " + QByteArray::number(m_port) + "\r\n"
                            "RemoteAuxPort = 0\r\n"
                            "DefaultDbCachePages = 2048\r\n";
    if (!writeFile(WinPath::join(folder, QStringLiteral("firebird.conf")), conf)
        || !writeFile(WinPath::join(folder, QStringLiteral("firebird.msg")), placeholder(QStringLiteral("firebird.msg")))
        || !writeFile(WinPath::join(folder, QStringLiteral("aliases.conf")), "# No aliases.\r\n"))
        return false;

    const QString instsvc = WinPath::join(folder, QStringLiteral("bin\\instsvc.exe"));
    // With -guardian the instance consists of two services, the guardian and the server, which is
    // why tearDown() has to look at both.
    if (WinProcess::execute(instsvc, {QStringLiteral("install"), QStringLiteral("-auto"), QStringLiteral("-guardian"),
                                      QStringLiteral("-name"), instanceName()})
        != 0)
        return fail(QStringLiteral("The Firebird instance %1 could not be installed (instsvc install).").arg(instanceName()));
    if (WinProcess::execute(instsvc, {QStringLiteral("start"), QStringLiteral("-name"), instanceName()}) != 0)
        return fail(QStringLiteral("The Firebird server %1 did not start on port %2 (instsvc start).")
                        .arg(instanceName())
                        .arg(m_port));
    // Set only after a successful start, so that the destructor has nothing to stop when an
    // earlier step failed.
    m_started = true;
    return true;
}

bool VdLegacyInstallation::createDatabases()
{
    const QString srv = server();
    const QString main = mainDatabase();
    const QString files = filesDatabase();
    // Reads lastError() at the moment of the failure, so it has to be called before any other
    // database call. It returns the false of fail().
    auto failed = [this](const QString& path) {
        return fail(QStringLiteral("The database %1 was not made: %2").arg(path, VdDatabaseScript::lastError()));
    };
    // The version script is plain ASCII and runs with WIN1252; the suite's script holds umlauts
    // and the euro sign and runs with UTF8.
    if (!VdLegacyDatabase::create(srv, main, m_options.pageSize)
        || !VdDatabaseScript::run(srv, main, QStringLiteral("WIN1252"), versionScript())
        || !VdDatabaseScript::run(srv, main, QStringLiteral("UTF8"), mainSuiteScript()))
        return failed(main);
    // The row goes into the main database only, so a converter that refuses it can still take the
    // files database.
    if (m_options.refusedRow && !VdLegacyDatabase::addRefusedRow(srv, main))
        return failed(main);
    // The files database gets the whole legacy content too, and the DOCUMENT table on top of it.
    if (!VdLegacyDatabase::create(srv, files, m_options.pageSize)
        || !VdDatabaseScript::run(srv, files, QStringLiteral("WIN1252"), versionScript())
        || !VdDatabaseScript::run(srv, files, QStringLiteral("UTF8"), filesSuiteScript()))
        return failed(files);
    // The demo databases: no data of the customer, only their version.
    for (const QString& name : {QStringLiteral("Data1.fdb"), QStringLiteral("Files.fdb")}) {
        // Folder and file names have to match what workstationIniContent() makes of the kind
        // "Demo".
        const QString demo = WinPath::join(databaseFolder(), QStringLiteral("Demo\\") + name);
        if (!VdDatabaseScript::create(srv, demo, QStringLiteral("WIN1252"), m_options.pageSize)
            || !VdDatabaseScript::run(srv, demo, QStringLiteral("WIN1252"), versionScript()))
            return failed(demo);
    }
    return true;
}

QByteArray VdLegacyInstallation::workstationIniContent(const QString& kind) const
{
    const QString computer = WinSystem::computerName();
    const QString program = QStringLiteral("\\\\%1\\%2").arg(computer, kProgramShare);
    const QString appData = QStringLiteral("\\\\%1\\%2").arg(computer, kAppDataShare);
    // With computer WIN1, port 3051, base folder C:\Vd and kind "Demo" this is
    // "WIN1/3051:C:\Vd\Database\Demo", to which the file names are added. The part after the colon
    // is a path on the server, not a share.
    const QString databases = configuredHost() + QLatin1Char(':') + databaseFolder() + QLatin1Char('\\') + kind;
    // The blank line before PluginPath starts no new section: the entries from there to AppData
    // still belong to [Directories]. Program and data are named through the shares, which
    // createShares() makes only later.
    return iniText({
        QStringLiteral("[Directories]"),
        QStringLiteral("Documents=") + databases + QStringLiteral("\\Data1.fdb"),
        QStringLiteral("Files=") + databases + QStringLiteral("\\Files.fdb"),
        QString(),
        QStringLiteral("PluginPath=") + program + QStringLiteral("\\Plugins"),
        QStringLiteral("Helpfiles=") + appData + QStringLiteral("\\Help"),
        QStringLiteral("Forms=") + appData + QStringLiteral("\\Forms"),
        QStringLiteral("SearchIndex=") + appData + QStringLiteral("\\Textfragments\\") + kind,
        QStringLiteral("Templates=") + appData + QStringLiteral("\\Templates"),
        QStringLiteral("AppData=") + appData,
        QString(),
        QStringLiteral("[FindEngine]"),
        QStringLiteral("ServerPort=%1").arg(kFindServerPort),
        QStringLiteral("ServerIP=") + computer,
        QStringLiteral("Version=Server"),
        QStringLiteral("Database=") + kind,
    });
}

bool VdLegacyInstallation::createProgram()
{
    const QString folder = programFolder();
    const QStringList programs{QStringLiteral("ValdorinOffice.exe"), QStringLiteral("ValdorinFindServer.exe"),
                               QStringLiteral("ValdorinMailAgent.exe"), QStringLiteral("ValdorinNotifier.exe"),
                               QStringLiteral("ValdorinBackupManager.exe"), QStringLiteral("WinRk.exe"),
                               QStringLiteral("uninstall.exe")};
    const QStringList libraries{QStringLiteral("VdCore.dll"), QStringLiteral("VdBase.dll"),
                                QStringLiteral("VdSqlDatabase.dll"), QStringLiteral("QtCore4.dll"),
                                QStringLiteral("QtGui4.dll"), QStringLiteral("QtSql4.dll"),
                                QStringLiteral("Msvcr110.dll"), QStringLiteral("fbclient.dll"),
                                QStringLiteral("gds32.dll"), QStringLiteral("Firebird.msg")};
    // The list is built anew, so that a repeated call does not put a file into the install log
    // twice.
    m_programFiles.clear();
    for (const QString& name : programs) {
        const QString path = WinPath::join(folder, name);
        if (!writeFile(path, VdSamplePe::image(kProgramVersion)))
            return false;
        m_programFiles << path;
    }
    for (const QString& name : libraries) {
        const QString path = WinPath::join(folder, name);
        if (!writeFile(path, placeholder(name)))
            return false;
        m_programFiles << path;
    }
    // VersionGUID is new on each call, so ValdorinOffice.ini differs between two installations and
    // cannot be compared with a fixed content.
    const QList<QPair<QString, QByteArray>> configuration{
        {QStringLiteral("Workstation.ini"), workstationIniContent(QStringLiteral("Data"))},
        {QStringLiteral("WorkstationDemo.ini"), workstationIniContent(QStringLiteral("Demo"))},
        {QStringLiteral("ValdorinOffice.ini"),
         iniText({QStringLiteral("[General]"), QStringLiteral("VersionGUID=") + QUuid::createUuid().toString()})},
    };
    for (const auto& [name, content] : configuration) {
        const QString path = WinPath::join(folder, name);
        if (!writeFile(path, content))
            return false;
        m_programFiles << path;
    }
    // The folder is made even though it stays empty, because PluginPath points to it. It is not
    // added to m_programFiles, which lists files only.
    return WinFileSystem::createDirectory(WinPath::join(folder, QStringLiteral("Plugins")))
           || fail(QStringLiteral("Cannot make the plug-in folder: %1").arg(WinFileSystem::lastError()));
}

bool VdLegacyInstallation::createAppData()
{
    const QString folder = appDataFolder();
    const QList<QPair<QString, QStringList>> files{
        {QStringLiteral("system.ini"), {QStringLiteral("[System]"), QStringLiteral("Version=6.3.27")}},
        {QStringLiteral("Forms\\Standard.ini"), {QStringLiteral("[Standard]"), QStringLiteral("Briefkopf=Schäfer")}},
        {QStringLiteral("UserData\\default\\User.ini"), {QStringLiteral("[User]"), QStringLiteral("Language=de")}},
        {QStringLiteral("UserData\\vd\\User.ini"),
         {QStringLiteral("[User]"), QStringLiteral("Language=de"), QStringLiteral("Signatur=Grüße, Jürgen")}},
    };
    // Holds full paths, as m_programFiles does; createInstallLog() writes them as the section
    // "AppData".
    m_appDataFiles.clear();
    for (const auto& [name, lines] : files) {
        const QString path = WinPath::join(folder, name);
        // iniText() turns the umlauts in Briefkopf and Signatur into ANSI bytes, so reading these
        // files as UTF-8 garbles them.
        if (!writeFile(path, iniText(lines)))
            return false;
        m_appDataFiles << path;
    }
    return true;
}

bool VdLegacyInstallation::createServices()
{
    const QList<QPair<QString, QString>> services{{kFindServer, QStringLiteral("Valdorin Find Server")},
                                                  {kMailAgent, QStringLiteral("Valdorin Mail Agent")}};
    for (const auto& [name, display] : services) {
        // The quotes keep a program path with spaces in one piece; without them the path would
        // seem to end at the first space.
        const QString image = QLatin1Char('"') + WinPath::join(programFolder(), name + QStringLiteral(".exe"))
                              + QLatin1Char('"');
        // Both calls return 0 for success and otherwise a code that errorText() explains. A
        // service that cannot be created or started ends the whole installation.
        const int created = WinServices::create(name, display, image, display, {}, WinServices::Automatic);
        if (created != 0)
            return fail(QStringLiteral("The service %1 was not created: %2").arg(name, WinServices::errorText(created)));
        const int started = WinServices::start(name);
        if (started != 0)
            return fail(QStringLiteral("The service %1 did not start: %2").arg(name, WinServices::errorText(started)));
    }
    return true;
}

bool VdLegacyInstallation::createShares()
{
    // The second share is not tried when the first fails, and the message names both because it
    // does not tell which one it was.
    if (!WinShares::add(kProgramShare, programFolder()) || !WinShares::add(kAppDataShare, appDataFolder()))
        return fail(QStringLiteral("The shares %1 and %2 were not made.").arg(kProgramShare, kAppDataShare));
    return true;
}

bool VdLegacyInstallation::createShellAndRegistry()
{
    // Kept in a member because createInstallLog() records the same path.
    m_desktopLink = WinPath::join(WinSystem::specialFolder(25), QStringLiteral("ValdorinOffice.lnk"));
    if (!CreateFileLink(WinPath::join(programFolder(), QStringLiteral("ValdorinOffice.exe")), m_desktopLink, 0,
                        programFolder(), QString(), QStringLiteral("ValdorinOffice 6.3")))
        return fail(QStringLiteral("The shortcut %1 was not made.").arg(m_desktopLink));

    // The host may contain a slash, as in "WIN1/3051". It still makes a single key, since the
    // registry separates keys by backslashes only.
    m_databaseToolKey =
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Borland\\InterBase\\IBOConsole\\Servers\\") + configuredHost();
    // The database is entered below the server's key and only when the server's own values were
    // written.
    const bool written =
        WinRegistry::setValues(m_databaseToolKey,
                               {{QStringLiteral("ServerName"), WinRegValue::string(configuredHost())},
                                {QStringLiteral("UserName"), WinRegValue::string(QStringLiteral("SYSDBA"))},
                                {QStringLiteral("Description"),
                                 WinRegValue::string(QStringLiteral("Establishes connections to the ValdorinOffice "
                                                                    "databases."))},
                                {QStringLiteral("Protocol"), WinRegValue::dword(0)}})
        && WinRegistry::setValues(m_databaseToolKey + QStringLiteral("\\Databases\\Data"),
                                  {{QStringLiteral("DatabaseFiles"), WinRegValue::string(mainDatabase())},
                                   {QStringLiteral("Username"), WinRegValue::string(QStringLiteral("SYSDBA"))},
                                   {QStringLiteral("Role"), WinRegValue::string(QString())},
                                   {QStringLiteral("CharacterSet"), WinRegValue::string(QStringLiteral("WIN1252"))},
                                   {QStringLiteral("CaseSensitiveRole"), WinRegValue::dword(0)}});
    return written || fail(QStringLiteral("The database tool's entries were not written."));
}

// Describes what the earlier steps made, so it has to run after them: called too early, it would
// write empty file lists and an empty shortcut and key.
bool VdLegacyInstallation::createInstallLog()
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("installlog"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("2"));

    w.writeStartElement(QStringLiteral("settings"));
    // 6.3 spells the database folder "DabasePath".
    const QList<QPair<QString, QString>> settings{
        {QStringLiteral("ApplicationName"), kApplication},
        {QStringLiteral("Version"), version()},
        {QStringLiteral("Company"), kCompany},
        {QStringLiteral("ProgramPath"), programFolder()},
        {QStringLiteral("AppDataPath"), appDataFolder()},
        {QStringLiteral("DabasePath"), databaseFolder()},
        {QStringLiteral("FirebirdPath"), m_options.firebirdFolder},
        {QStringLiteral("FirebirdInstanceName"), instanceName()},
        {kProgramShare, kProgramShare},
        {kAppDataShare, kAppDataShare},
        {QStringLiteral("FindServerName"), kFindServer},
        {QStringLiteral("MailAgentName"), kMailAgent},
        {QStringLiteral("Suffix"), QStringLiteral("0")},
        {QStringLiteral("SetupType"), QStringLiteral("0")},
        {QStringLiteral("IsServer"), QStringLiteral("1")},
    };
    for (const auto& [name, value] : settings) {
        w.writeEmptyElement(QStringLiteral("setting"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeAttribute(QStringLiteral("value"), value);
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("sections"));
    // qMakePair is needed here: the loop cannot deduce a type from pairs written in plain braces.
    for (const auto& [section, files] : {qMakePair(QStringLiteral("Program"), m_programFiles),
                                         qMakePair(QStringLiteral("AppData"), m_appDataFiles)}) {
        w.writeStartElement(QStringLiteral("section"));
        w.writeAttribute(QStringLiteral("name"), section);
        w.writeAttribute(QStringLiteral("needdeinstall"), QStringLiteral("true"));
        for (const QString& file : files) {
            w.writeEmptyElement(QStringLiteral("file"));
            w.writeAttribute(QStringLiteral("name"), file);
        }
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("registry"));
    // Only the server's key is recorded; the subkey Databases\Data below it gets no entry of its
    // own.
    w.writeEmptyElement(QStringLiteral("entry"));
    w.writeAttribute(QStringLiteral("path"), m_databaseToolKey);
    w.writeAttribute(QStringLiteral("key"), QString());
    w.writeAttribute(QStringLiteral("value"), QString());
    // An element made with writeEmptyElement() needs no end, so this closes "registry" and not the
    // entry.
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("filelinks"));
    w.writeEmptyElement(QStringLiteral("filelink"));
    w.writeAttribute(QStringLiteral("name"), m_desktopLink);
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("directoryshare"));
    // The folders and names have to be the pairs that createShares() has added.
    for (const auto& [folder, share] : {qMakePair(programFolder(), kProgramShare),
                                        qMakePair(appDataFolder(), kAppDataShare)}) {
        w.writeEmptyElement(QStringLiteral("share"));
        w.writeAttribute(QStringLiteral("directory"), folder);
        w.writeAttribute(QStringLiteral("sharename"), share);
    }
    w.writeEndElement();

    w.writeEndElement();
    w.writeEndDocument();
    // The log is written after the file lists were put into it, so it does not list itself.
    return writeFile(WinPath::join(programFolder(), QStringLiteral("InstallLog.xml")), xml);
}

bool VdLegacyInstallation::createUninstallEntry()
{
    const QString program = programFolder();
    // Writes the key whose existence create() tests at its start, so a second create() on the same
    // machine is refused from here on.
    const bool written = WinRegistry::setValues(
        entryKey(),
        {{QStringLiteral("DisplayName"), WinRegValue::string(kApplication)},
         {QStringLiteral("DisplayIcon"), WinRegValue::string(WinPath::join(program, QStringLiteral("ValdorinOffice.exe")))},
         {QStringLiteral("Publisher"), WinRegValue::string(QStringLiteral("Valdorin GmbH & Co. KG"))},
         {QStringLiteral("DisplayVersion"), WinRegValue::string(version())},
         {QStringLiteral("NoModify"), WinRegValue::dword(1)},
         {QStringLiteral("NoRepair"), WinRegValue::dword(1)},
         {QStringLiteral("RegCompany"), WinRegValue::string(kCompany)},
         {QStringLiteral("UninstallString"), WinRegValue::string(WinPath::join(program, QStringLiteral("uninstall.exe")))},
         {QStringLiteral("InstallLocation"), WinRegValue::string(program)},
         {QStringLiteral("AppDataPath"), WinRegValue::string(appDataFolder())},
         {QStringLiteral("DatabasePath"), WinRegValue::string(databaseFolder())},
         {QStringLiteral("FirebirdPath"), WinRegValue::string(m_options.firebirdFolder)},
         {QStringLiteral("FirebirdInstanceName"), WinRegValue::string(instanceName())}});
    return written || fail(QStringLiteral("The uninstall entry %1 was not written.").arg(entryKey()));
}

// Asks the service for its process at each call, so the result follows a restart; killServer()
// takes 0 or less as not running.
qint64 VdLegacyInstallation::serverProcessId() const
{
    return WinServices::processId(WinFirebirdServer::serverServiceName(instanceName()));
}

// Ends the server without a shutdown, as a crash would, and returns only when its service no
// longer reports a process. m_started stays set, so the destructor still looks for services to
// stop.
bool VdLegacyInstallation::killServer()
{
    const qint64 pid = serverProcessId();
    // The test also protects the caller: kill() with 0 signals the caller's own process group, and
    // with -1 every process it may signal.
    if (pid <= 0)
        return fail(QStringLiteral("The Firebird server %1 does not run.").arg(instanceName()));
    if (::kill(pid_t(pid), SIGKILL) != 0)
        return fail(QStringLiteral("The Firebird server process %1 could not be killed.").arg(pid));
    QElapsedTimer timer;
    timer.start();
    // SIGKILL returns before the process is gone, so the state is asked every 20 ms, for 10
    // seconds at most. A startServer() right after this call therefore does not meet the old
    // process.
    while (serverProcessId() > 0) {
        if (timer.elapsed() > 10000)
            return fail(QStringLiteral("The Firebird server process %1 did not end.").arg(pid));
        QThread::msleep(20);
    }
    return true;
}

bool VdLegacyInstallation::startServer()
{
    // Starts the server's service directly and not the guardian, so afterwards the server may run
    // without one; tearDown() allows for that.
    const int result = WinServices::start(WinFirebirdServer::serverServiceName(instanceName()));
    if (result != 0)
        return fail(QStringLiteral("The Firebird server %1 did not start: %2")
                        .arg(instanceName(), WinServices::errorText(result)));
    // Hands the server to the destructor again, also after an earlier tearDown() has cleared the
    // flag.
    m_started = true;
    return true;
}

bool VdLegacyInstallation::runsFromOwnFolder(const QString& service) const
{
    // The image path is the program in quotes, then its arguments.
    const QString image = WinServices::imagePath(service);
    // From "C:\Fb\bin\fbguard.exe" in quotes and some arguments, part 1 between the quotes is
    // C:\Fb\bin\fbguard.exe. Without quotes the program ends at the first space.
    const QString program = image.startsWith(QLatin1Char('"')) ? image.section(QLatin1Char('"'), 1, 1)
                                                               : image.section(QLatin1Char(' '), 0, 0);
    // The added backslash keeps a folder that merely begins alike apart: C:\Fb does not match
    // C:\Fb3\bin\fbserver.exe. Case is ignored, as in Windows paths, and an empty image path gives
    // false.
    return program.startsWith(m_options.firebirdFolder + QLatin1Char('\\'), Qt::CaseInsensitive);
}

void VdLegacyInstallation::tearDown()
{
    // Cleared before the early return below, so the destructor does not repeat the work after an
    // explicit call.
    m_started = false;
    const QString guardian = WinFirebirdServer::guardianServiceName(instanceName());
    const QString serverService = WinFirebirdServer::serverServiceName(instanceName());
    // After an upgrade the instance of the same name is the new
    // installation's, which is not 6.3's to stop.
    if (!runsFromOwnFolder(guardian) && !runsFromOwnFolder(serverService))
        return;
    // The guardian stops its server with itself; a server the guardian did
    // not start (after killServer) is stopped on its own.
    if (WinServices::isRunning(guardian))
        WinServices::stop(guardian);
    // Asked only after the guardian was stopped, so a server that ended with it is not stopped a
    // second time.
    if (WinServices::isRunning(serverService))
        WinServices::stop(serverService);
}
