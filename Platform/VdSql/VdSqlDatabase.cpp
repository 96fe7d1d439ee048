/*
 * Wraps an IBPP database client for Qt code: calls go to m_client, and IBPP errors are rethrown as
 * VdSqlException through exception(). Closing is different, as it only logs them.
 */
#include "VdSqlDatabase.h"

#include "IbppConnectionString.h"
#include "IbppDatabase.h"
#include "IbppException.h"
#include "VdSqlException.h"
#include "VdSqlLogging.h"

#include <QFileInfo>

// The factory takes role before characterSet, the reverse of this constructor; both are strings,
// so a swap would compile unnoticed.
VdSqlDatabase::VdSqlDatabase(const QString& server, const QString& database, const QString& user,
                             const QString& password, const QString& characterSet, const QString& role,
                             const QString& defaultCharacterSet, const QString& processName, bool createIfMissing,
                             QObject* parent)
    : QObject(parent),
      m_server(server),
      m_database(database),
      m_user(user),
      m_password(password),
      m_characterSet(characterSet),
      m_role(role),
      m_defaultCharacterSet(defaultCharacterSet),
      m_createIfMissing(createIfMissing),
      m_client(IBPP::DatabaseFactory(server, database, user, password, role, characterSet, processName))
{
}

VdSqlDatabase::~VdSqlDatabase()
{
    // closeWaiting() catches IBPP errors itself, so a failed disconnect does not throw out of the
    // destructor.
    closeWaiting();
}

VdSqlException VdSqlDatabase::exception(const IBPP::Exception& error) const
{
    return VdSqlException(error, m_password);
}

void VdSqlDatabase::openWaiting()
{
    try {
        // Makes a repeated call harmless: an open connection is kept.
        if (m_client->Connected())
            return;
        // Creation is limited to embedded and loopback servers because the existence test below
        // looks at this machine's file system, which says nothing about a remote server's files.
        if (m_createIfMissing && (IBPP::ConnectionString::isEmbedded(m_server)
                                  || IBPP::ConnectionString::isLoopback(m_server))) {
            const QString file = IBPP::ConnectionString::file(m_server, m_database);
            if (!QFileInfo::exists(file)) {
                m_client->Create(0, m_defaultCharacterSet);
                qCInfo(lcVdSql) << "created database" << m_server << m_database;
                return;
            }
        }
        m_client->Connect();
    } catch (const IBPP::Exception& e) {
        throw exception(e);
    }
}

void VdSqlDatabase::createWaiting(int pageSize)
{
    try {
        // Unlike openWaiting(), this neither looks for an existing file nor depends on
        // m_createIfMissing.
        m_client->Create(pageSize, m_defaultCharacterSet);
        qCInfo(lcVdSql) << "created database" << m_server << m_database;
    } catch (const IBPP::Exception& e) {
        throw exception(e);
    }
}

void VdSqlDatabase::closeWaiting()
{
    try {
        m_client->Disconnect();
    } catch (const IBPP::Exception& e) {
        qCWarning(lcVdSql).noquote() << exception(e).detailedMessage();
    }
}

bool VdSqlDatabase::isOpen() const
{
    return m_client->Connected();
}

QStringList VdSqlDatabase::attachedUsers()
{
    try {
        return m_client->Users();
    } catch (const IBPP::Exception& e) {
        throw exception(e);
    }
}

int VdSqlDatabase::pageSize()
{
    try {
        return m_client->PageSize();
    } catch (const IBPP::Exception& e) {
        throw exception(e);
    }
}
