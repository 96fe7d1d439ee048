/*
 * Registers two service programs with WinServices and prepares what they need to run. Starting the
 * server service reads the distribution's firebird.conf, checks the port, fills the host folder
 * with configuration, INTL module and security database, and then describes the Linux process in
 * the launch structure without starting it. Starting or stopping the guardian only starts or stops
 * the server service of the same instance. The start functions return 0 or a Windows error code.
 * The state that lasts between starts lies on disk in the host folder.
 */
#include "WinFirebirdServer.h"

#include "WinErrorCodes.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QProcess>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcWinFirebird, "vd.windows.firebird")

namespace {

const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
const QString kSecuritySchema = QStringLiteral("/usr/share/firebird/3.0/security.sql");

// Debian's Firebird 3 folder with the message file and the INTL module.
QString debianRoot()
{
    // Searched once per run of the program, and an empty result is kept too, so a Firebird
    // installed later is seen only after a restart. A match is, for example,
    // "/usr/lib/x86_64-linux-gnu/firebird/3.0".
    static const QString root = [] {
        const QStringList arches = QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& arch : arches) {
            const QString candidate = QStringLiteral("/usr/lib/%1/firebird/3.0").arg(arch);
            if (QFileInfo::exists(candidate + QStringLiteral("/intl/libfbintl.so")))
                return candidate;
        }
        return QString();
    }();
    return root;
}

// The instance of "-s <instance>".
QString instanceOf(const QStringList& arguments)
{
    // Without "-s", or with "-s" as the last argument, the instance is empty and the service name
    // is the bare prefix.
    const int at = arguments.indexOf(QStringLiteral("-s"));
    return at >= 0 ? arguments.value(at + 1) : QString();
}

// The Firebird folder of "<folder>\bin\<program>".
QString firebirdFolderOf(const QString& program)
{
    return WinPath::parent(WinPath::parent(program));
}

// An active "name = value" setting of a firebird.conf (names without case).
QString setting(const QByteArray& conf, const char* name)
{
    QString value;
    for (const QByteArray& raw : conf.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('#'))
            continue;
        const int equals = line.indexOf('=');
        // A line without "=" or without a name before it is skipped. The split is at the first
        // "=", so a value may hold further ones. Of several active lines with the same name the
        // last wins; with none the result is a null string.
        if (equals > 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            value = QString::fromLatin1(line.mid(equals + 1).trimmed());
    }
    return value;
}

int portSetting(const QByteArray& conf, const char* name, int fallback)
{
    bool ok = false;
    const int port = setting(conf, name).toInt(&ok);
    // "3051" gives 3051; a missing setting, text or "70000" gives the fallback. 0 passes, so a
    // caller that cannot use it has to test for it.
    return ok && port >= 0 && port < 65536 ? port : fallback;
}

bool writeText(const QString& hostPath, const QByteArray& text)
{
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves
    // the former file as it was.
    QSaveFile file(hostPath);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// A string literal of Firebird SQL.
QByteArray sqlLiteral(const QString& text)
{
    // Doubling the quotes keeps the text inside the literal: O'Neil becomes 'O''Neil'.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return '\'' + quoted.toUtf8() + '\'';
}

// Shared by isql and the server, so both work on the same root, lock and temporary folders. Since
// FIREBIRD names the host folder, the configuration is read from there and not from Debian's own.
// The login variables are taken out so that neither process inherits a user or password.
QProcessEnvironment serverEnvironment(QProcessEnvironment environment, const QString& host)
{
    environment.insert(QStringLiteral("FIREBIRD"), host);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), host + QStringLiteral("/lock"));
    environment.insert(QStringLiteral("FIREBIRD_TMP"), host + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("FIREBIRD_MSG"), debianRoot());
    environment.remove(QStringLiteral("ISC_USER"));
    environment.remove(QStringLiteral("ISC_PASSWORD"));
    environment.remove(QStringLiteral("VD_DATABASE_PASSWORD"));
    return environment;
}

// Makes the security database with the administrator and its password, in
// the embedded engine. The password goes to isql on its standard input,
// never onto a command line or into a file. The server takes the Srp login
// only, so the legacy administrator the schema brings cannot log in.
bool createSecurityDatabase(const QString& host, const QProcessEnvironment& environment)
{
    const QString database = host + QStringLiteral("/security3.fdb");
    const QByteArray password = sqlLiteral(WinFirebirdServer::administratorPassword());
    // Needs the firebird.conf of the host folder to be written already: it names this same file as
    // SecurityDatabase, which is where "create user" puts the account. The path and the password
    // both pass through sqlLiteral(), as either may hold a quote.
    const QByteArray script = "create database " + sqlLiteral(database) + ";\n"
                              "input " + kSecuritySchema.toUtf8() + ";\n"
                              "commit;\n"
                              "create user SYSDBA password " + password + " using plugin Srp;\n"
                              "commit;\n";
    QProcess isql;
    isql.setProcessEnvironment(environment);
    isql.setProgram(kIsql);
    isql.setArguments({QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start();
    if (!isql.waitForStarted(10000)) {
        qCWarning(lcWinFirebird) << "cannot run" << kIsql << isql.errorString();
        return false;
    }
    isql.write(script);
    // The end of input is what makes isql finish; left open, it would wait for more statements
    // until the timeout below.
    isql.closeWriteChannel();
    const bool finished = isql.waitForFinished(60000);
    QByteArray output = isql.readAll();
    // isql does not echo its input; should a message quote it, the password stays out of the log.
    output.replace(WinFirebirdServer::administratorPassword().toUtf8(), "***");
    if (!finished || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
        if (!finished)
            isql.kill();
        qCWarning(lcWinFirebird) << "the security database was not made:" << output.left(2000);
        // startServer() tests only whether the file exists, so a half-made database left here
        // would be taken as complete on the next start.
        QFile::remove(database);
        return false;
    }
    return true;
}

// One attempt to connect over loopback, waiting at most 200 ms; false means only that nothing has
// accepted yet.
bool serving(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    const bool connected = socket.waitForConnected(200);
    socket.abort();
    return connected;
}

// Each check runs before the steps that rely on it, and the launch structure is filled only after
// all have passed, so a failed start leaves it unchanged. Files already made in the host folder
// stay and are used by the next start.
int startServer(const QString& name, const QString& program, const QStringList& arguments,
                WinServices::HostLaunch& launch)
{
    Q_UNUSED(arguments);
    if (debianRoot().isEmpty() || !QFileInfo(kServerBinary).isExecutable() || !QFileInfo(kIsql).isExecutable()
        || !QFileInfo::exists(kSecuritySchema)) {
        qCWarning(lcWinFirebird) << "Debian's Firebird 3 server is not installed; service" << name << "cannot run";
        return WinError::FileNotFound;
    }
    const QString folder = firebirdFolderOf(program);
    QByteArray conf;
    if (!WinFileSystem::readFile(WinPath::join(folder, QStringLiteral("firebird.conf")), conf)) {
        qCWarning(lcWinFirebird) << "no firebird.conf in" << folder;
        return WinError::FileNotFound;
    }
    const int servicePort = portSetting(conf, "RemoteServicePort", 3050);
    const int auxPort = portSetting(conf, "RemoteAuxPort", 0);
    // portSetting() lets 0 through, and listening on port 0 makes the system choose a free port,
    // so the probe below would succeed without telling anything.
    if (servicePort == 0) {
        qCWarning(lcWinFirebird) << "service" << name << "has no service port";
        return WinError::ProcessAborted;
    }
    {
        // The server could not listen and would end: as on Windows, the
        // service stops while starting.
        QTcpServer probe;
        // The probe is closed at the end of this block, which frees the port again before the
        // server is launched.
        if (!probe.listen(QHostAddress::LocalHost, quint16(servicePort))) {
            qCWarning(lcWinFirebird) << "port" << servicePort << "of service" << name << "is in use";
            return WinError::ProcessAborted;
        }
    }

    const QString host = WinPath::toHost(WinFirebirdServer::hostFolder(folder));
    // The path is written into firebird.conf, where a line break in it would end the setting and
    // begin another one.
    const bool lineSafe = std::none_of(host.cbegin(), host.cend(), [](QChar c) { return c.unicode() < 0x20; });
    if (host.isEmpty() || !lineSafe || !QDir().mkpath(host + QStringLiteral("/lock")) || !QDir().mkpath(host + QStringLiteral("/tmp"))
        || !QDir().mkpath(host + QStringLiteral("/intl"))) {
        qCWarning(lcWinFirebird) << "cannot make the server folder of" << folder;
        return WinError::AccessDenied;
    }
    const QString intl = host + QStringLiteral("/intl/libfbintl.so");
    // Copied only when absent; a module already in the folder is kept, even if Debian's has
    // changed since.
    if (!QFileInfo::exists(intl) && !QFile::copy(debianRoot() + QStringLiteral("/intl/libfbintl.so"), intl)) {
        qCWarning(lcWinFirebird) << "cannot copy the INTL module to" << host;
        return WinError::AccessDenied;
    }
    // Written anew on each start, so a port changed in the distribution's firebird.conf takes
    // effect at the next start, while edits made to this copy are lost. Only the two ports are
    // carried over from there. The bind address has to stay one that serving() can reach, as it
    // connects over loopback.
    const QByteArray hostConf = "# Server configuration of a hosted Firebird service, derived from its firebird.conf"
                                "\nRemoteServicePort = " + QByteArray::number(servicePort)
                                + "\nRemoteAuxPort = " + QByteArray::number(auxPort)
                                + "\nRemoteBindAddress = 127.0.0.1"
                                  "\nSecurityDatabase = " + host.toUtf8() + "/security3.fdb"
                                + "\nAuthServer = Srp"
                                  "\nUserManager = Srp"
                                  "\nWireCrypt = Required"
                                + "\nTempDirectories = " + host.toUtf8() + "/tmp"
                                + "\nServerMode = Super\n";
    if (!writeText(host + QStringLiteral("/firebird.conf"), hostConf)
        || !writeText(host + QStringLiteral("/databases.conf"), QByteArray("# No aliases.\n"))) {
        qCWarning(lcWinFirebird) << "cannot write the server configuration in" << host;
        return WinError::AccessDenied;
    }
    const QProcessEnvironment environment = serverEnvironment(launch.environment, host);
    // An existing database is kept with its users, so a password configured later does not change
    // the one set on the first start.
    if (!QFileInfo::exists(host + QStringLiteral("/security3.fdb")) && !createSecurityDatabase(host, environment))
        return WinError::ProcessAborted;

    launch.program = kServerBinary;
    // "-d" keeps the standard channels (the service log, no input). Without
    // it the server closes its standard input and output on start, their
    // numbers go to the next file or connection it opens, and what it prints
    // there (gbak of a restore asking for the next volume of a backup file cut
    // short) overwrites a lock or monitoring file, a database or a client's
    // data.
    launch.arguments = {QStringLiteral("-d")};
    launch.environment = environment;
    launch.workingFolder = host;
    // The port is captured by value because the function outlives this call.
    launch.serving = [servicePort] { return serving(servicePort); };
    return 0;
}

// Leaves the launch structure untouched, since the guardian has no host process of its own.
int startGuardian(const QString& name, const QString&, const QStringList& arguments, WinServices::HostLaunch&)
{
    const QString server = WinFirebirdServer::serverServiceName(instanceOf(arguments));
    const int result = WinServices::start(server);
    if (result == 0 || result == 5)
        return 0;   // recorded as running; the server is its process
    qCWarning(lcWinFirebird) << "guardian" << name << "could not start" << server << "- service error" << result;
    // Passes on the error of the server's own start, so a server port in use makes the guardian
    // fail with 1067 too. The fallback covers a start that recorded no error.
    const int code = WinServices::lastStartError();
    return code != 0 ? code : WinError::ServiceDoesNotExist;
}

void guardianStopped(const QString&, const QString&, const QStringList& arguments)
{
    // Finds the server by the same "-s" argument as startGuardian(), so both act on the same
    // service.
    WinServices::stop(WinFirebirdServer::serverServiceName(instanceOf(arguments)));
}

} // namespace

const QString& WinFirebirdServer::serverProgram()
{
    // Static, because the caller gets a reference that must stay valid after the return.
    static const QString name = QStringLiteral("fbserver.exe");
    return name;
}

const QString& WinFirebirdServer::guardianProgram()
{
    static const QString name = QStringLiteral("fbguard.exe");
    return name;
}

QString WinFirebirdServer::serverServiceName(const QString& instance)
{
    return QStringLiteral("FirebirdServer") + instance;
}

QString WinFirebirdServer::guardianServiceName(const QString& instance)
{
    return QStringLiteral("FirebirdGuardian") + instance;
}

QString WinFirebirdServer::administratorPassword()
{
    // A variable that is set but empty counts as unset. It is read from this program's own
    // environment, so its removal in serverEnvironment() does not affect it.
    const QByteArray configured = qgetenv("VD_DATABASE_PASSWORD");
    if (!configured.isEmpty())
        return QString::fromUtf8(configured);
    return QStringLiteral("masterkey");
}

QString WinFirebirdServer::hostFolder(const QString& firebirdFolder)
{
    return WinPath::join(firebirdFolder, QStringLiteral("host"));
}

// The programs are registered by file name, so one entry serves every instance, and the handlers
// tell instances apart by their arguments. The server gets no stopped handler, as it has no other
// service to take down.
void WinFirebirdServer::registerPrograms()
{
    WinServices::HostProgram server;
    server.start = &startServer;
    WinServices::registerHostProgram(serverProgram(), server);
    WinServices::HostProgram guardian;
    guardian.start = &startGuardian;
    guardian.stopped = &guardianStopped;
    WinServices::registerHostProgram(guardianProgram(), guardian);
}
