#include "VdProjectLibSupport.h"

#include "IbppClientLibrary.h"
#include "IbppConnectionString.h"
#include "IbppStatement.h"
#include "VdCodePage.h"
#include "WinFileSystem.h"
#include "WinPath.h"

// The host hands over its Firebird client loader (see
// IBPP::ClientLibrary::shareWith): the process has one client.
VD_PROJECT_EXPORT void VdUseClientLibrary(IBPP::ClientLibrary* host)
{
    IBPP::ClientLibrary::useShared(host);
}

namespace {

struct HandedLogin
{
    QByteArray user;
    QByteArray password;
};

HandedLogin& handedLogin()
{
    static HandedLogin login;
    return login;
}

void wipe(QByteArray& text)
{
    text.fill('\0');
    text.clear();
}

} // namespace

// The host hands over the whole login before it calls the entry points, and
// takes it back (nullptr) afterwards; both in the ANSI code page.
VD_PROJECT_EXPORT void VdUseLogin(const char* user, const char* password)
{
    HandedLogin& login = handedLogin();
    wipe(login.user);
    wipe(login.password);
    if (user && password) {
        login.user = QByteArray(user);
        login.password = QByteArray(password);
    }
}

namespace VdProjectLib {

void attachMachine()
{
    WinPath::reset();
}

Paths& paths()
{
    static Paths current;
    return current;
}

QString text(const char* ansi)
{
    return ansi ? VdCodePage::fromAnsi(QByteArray(ansi)) : QString();
}

void initializePaths(const char* configurationFile, const char* programFolder)
{
    // The text is converted into strings of its own, so the caller's buffers need not outlive the
    // call.
    paths().configurationFile = text(configurationFile);
    paths().programFolder = text(programFolder);
}

IBPP::Database connect(const char* connection, const char* user, const char* password)
{
    QString server, path;
    IBPP::ConnectionString::split(text(connection), server, path);
    const HandedLogin& handed = handedLogin();
    const QByteArray given = password ? QByteArray(password) : QByteArray();
    const bool whole = user && !handed.user.isEmpty() && handed.user.compare(user, Qt::CaseInsensitive) == 0
                       && given == handed.password.left(8);
    IBPP::Database database = IBPP::DatabaseFactory(server, path, text(user),
                                                    whole ? text(handed.password.constData()) : text(password),
                                                    QString(), QStringLiteral("WIN1252"));
    database->Connect();
    return database;
}

void execute(const IBPP::Database& database, const IBPP::Transaction& transaction, const QString& sql,
             const QVariantList& parameters)
{
    IBPP::Statement statement = IBPP::StatementFactory(database, transaction);
    statement->Prepare(sql);
    // The list counts from 0 and parameters from 1, so element 0 fills the first "?". Prepare has
    // to come first, since values are set on a prepared statement.
    for (int i = 0; i < parameters.size(); ++i)
        statement->Set(i + 1, parameters.at(i));
    statement->Execute();
}

QString iniValue(const QString& windowsPath, const QString& section, const QString& key)
{
    QByteArray data;
    if (windowsPath.isEmpty() || !WinFileSystem::readFile(windowsPath, data))
        return QString();
    bool inSection = false;
    const QStringList lines = VdCodePage::fromAnsi(data).split(u'\n');
    for (QString line : lines) {
        // Trimming also removes the carriage return that splitting at the line feed leaves behind.
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inSection = line.compare(u'[' + section + u']', Qt::CaseInsensitive) == 0;
            continue;
        }
        // The first equals sign divides the line: "Path = a=b" gives the key "Path" and the value
        // "a=b". A line starting with "=" has no key and is passed over. The first match in the
        // section wins.
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

} // namespace VdProjectLib
