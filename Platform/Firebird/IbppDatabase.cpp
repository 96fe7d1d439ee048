/*
 * Opens, creates, drops and queries one Firebird attachment. Connect and Create both go through
 * open, which builds the target and parameter block, takes a client lease and then calls the
 * client. The handle tells whether the connection is open, and the lease keeps the client loaded
 * for as long as it is. Disconnect and Drop first let the registered children give up their
 * handles, then end the attachment, and release the lease last. Errors pass through fail, which
 * needs the lease to read the status.
 */
#include "IbppDatabase.h"

#include "FirebirdLogging.h"
#include "IbppCharacterSet.h"
#include "IbppConnectionString.h"
#include "IbppException.h"
#include "IbppParameterBuffer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace IBPP {

namespace {

// Puts the lowest byte first: 00 20 gives 0x2000, or 8192. The cast to quint8 keeps bytes from
// 0x80 up from being sign-extended over the higher ones. The length may be at most 4, the size of
// the result.
quint32 littleEndian(const char* data, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value |= quint32(quint8(data[i])) << (8 * i);
    return value;
}

} // namespace

// Only builds the object; no connection is made until Connect or Create is called.
Database DatabaseFactory(const QString& server, const QString& database, const QString& user,
                         const QString& password, const QString& role, const QString& charSet,
                         const QString& processName)
{
    return std::make_shared<IDatabase>(server, database, user, password, role, charSet, processName);
}

IDatabase::IDatabase(const QString& server, const QString& database, const QString& user,
                     const QString& password, const QString& role, const QString& charSet,
                     const QString& processName)
    : m_server(server.trimmed()),
      m_database(database),
      m_user(user),
      m_password(password),
      m_role(role),
      m_charSet(charSet.trimmed().isEmpty() ? QStringLiteral("NONE") : charSet.trimmed().toUpper()),
      m_processName(processName)
{
    // An unknown name gives -1 and does not throw here; parameterBlock refuses it when a
    // connection is opened.
    m_charSetId = CharacterSet::idOf(m_charSet);
}

IDatabase::~IDatabase()
{
    // Disconnect can throw, and an exception leaving a destructor would end the program, so the
    // failure is only logged.
    try {
        Disconnect();
    } catch (const Exception& e) {
        qCWarning(lcFirebird) << "disconnect on release failed:" << e.what();
    }
}

// Gives transactions and statements the entry points through the connection's own lease, so they
// cannot be used once it is released.
const ClientApi& IDatabase::api() const
{
    if (!m_lease)
        throw Exception(QStringLiteral("The database \"%1\" is not connected.").arg(m_database));
    return m_lease->api();
}

QByteArray IDatabase::parameterBlock(bool create, int pageSize, const QString& defaultCharSet,
                                     int dialect) const
{
    if (m_charSetId < 0)
        throw Exception(QStringLiteral("The character set \"%1\" is not supported.").arg(m_charSet));
    ParameterBuffer dpb(isc_dpb_version1);
    // Every text of the block, the file name included, is UTF-8.
    dpb.addString(isc_dpb_utf8_filename, QByteArray());
    // Empty user, password and role are left out of the block rather than sent as empty values.
    if (!m_user.isEmpty())
        dpb.addString(isc_dpb_user_name, m_user.toUtf8());
    if (!m_password.isEmpty())
        dpb.addString(isc_dpb_password, m_password.toUtf8());
    if (!m_role.isEmpty())
        dpb.addString(isc_dpb_sql_role_name, m_role.toUtf8());
    dpb.addString(isc_dpb_lc_ctype, m_charSet.toUtf8());
    const QString process = m_processName.isEmpty()
                                ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                : m_processName;
    // The length of an item in a version 1 block is a single byte, hence the limit of 255 bytes,
    // counted after the conversion to UTF-8.
    if (!process.isEmpty())
        dpb.addString(isc_dpb_process_name, process.toUtf8().left(255));
    // A path without a host is for the embedded engine only, a host for the
    // network client only: never a fall-back to some other server.
    dpb.addString(isc_dpb_config, ConnectionString::isEmbedded(m_server)
                                      ? QByteArrayLiteral("Providers = Engine12")
                                      : QByteArrayLiteral("Providers = Remote"));
    // These items matter only for a new database. Without a default character set the connection's
    // own is used, which is NONE when that was not given either.
    if (create) {
        if (pageSize > 0)
            dpb.addNumber(isc_dpb_page_size, quint32(pageSize));
        dpb.addNumber(isc_dpb_sql_dialect, quint32(dialect));
        const QString charSet = defaultCharSet.isEmpty() ? m_charSet : defaultCharSet;
        dpb.addString(isc_dpb_set_db_charset, charSet.toUtf8());
    }
    return dpb.data();
}

// Must be called while m_lease is set, because the client's own functions turn the status into
// text. Callers that release the lease do so afterwards.
void IDatabase::fail(const QString& action, const ISC_STATUS* status) const
{
    throw Exception(QStringLiteral("%1 \"%2\" failed.").arg(action, ConnectionString::isEmbedded(m_server)
                                                                     ? m_database
                                                                     : m_server + QLatin1Char(':') + m_database),
                    status, m_lease->api());
}

// Connecting twice does nothing. The page size, character set and dialect passed to open are
// placeholders, as parameterBlock reads them only when creating.
void IDatabase::Connect()
{
    if (Connected())
        return;
    open(false, 0, QString(), 3);
    qCDebug(lcFirebird) << "connected to" << m_server << m_database;
}

void IDatabase::Create(int pageSize, const QString& defaultCharSet, int dialect)
{
    // Unlike Connect, this refuses an open connection: returning quietly would suggest that a new
    // file had been created.
    if (Connected())
        throw Exception(QStringLiteral("The database \"%1\" is already connected.").arg(m_database));
    open(true, pageSize, defaultCharSet, dialect);
    qCDebug(lcFirebird) << "created" << m_server << m_database;
}

void IDatabase::open(bool create, int pageSize, const QString& defaultCharSet, int dialect)
{
    // Target and block are built before the lease is taken, so an unmappable path or unsupported
    // character set throws without loading the client.
    const QByteArray target = ConnectionString::database(m_server, m_database).toUtf8();
    const QByteArray dpb = parameterBlock(create, pageSize, defaultCharSet, dialect);
    m_lease.emplace();
    ISC_STATUS_ARRAY status;
    const ISC_STATUS failed =
        create ? m_lease->api().createDatabase(status, short(target.size()), target.constData(), &m_handle,
                                               short(dpb.size()), dpb.constData(), 0)
               : m_lease->api().attachDatabase(status, short(target.size()), target.constData(), &m_handle,
                                               short(dpb.size()), dpb.constData());
    if (failed) {
        // Connected goes by the handle, so it must be zero after a failed attempt.
        m_handle = 0;
        try {
            fail(create ? QStringLiteral("Creating the database") : QStringLiteral("Connecting to the database"),
                 status);
        } catch (...) {
            // fail has already built the exception with the client's functions, so the lease can
            // go now. Keeping it would count as a live handle and block unload.
            m_lease.reset();
            throw;
        }
    }
}

void IDatabase::Drop()
{
    // Dropping works on an attachment, so a closed connection is opened first; if that fails, its
    // exception goes to the caller.
    if (!Connected())
        Connect();
    // Loops over a copy of the set, so a child may call removeChild while it closes without
    // disturbing the loop.
    for (DatabaseChild* child : QSet<DatabaseChild*>(m_children))
        child->databaseClosing();
    ISC_STATUS_ARRAY status;
    // On failure this throws before the handle and lease are cleared, so the object still counts
    // as connected, though its children have been told to close.
    if (m_lease->api().dropDatabase(status, &m_handle))
        fail(QStringLiteral("Dropping the database"), status);
    m_handle = 0;
    m_lease.reset();
}

void IDatabase::Disconnect()
{
    if (!Connected())
        return;
    // Children go first, while the handle and entry points they need to close their own handles
    // are still valid.
    for (DatabaseChild* child : QSet<DatabaseChild*>(m_children))
        child->databaseClosing();
    ISC_STATUS_ARRAY status;
    if (m_lease->api().detachDatabase(status, &m_handle)) {
        // The attachment is gone for us either way: a detach that fails
        // leaves no handle that could be used again.
        m_handle = 0;
        try {
            fail(QStringLiteral("Disconnecting from the database"), status);
        } catch (...) {
            m_lease.reset();
            throw;
        }
    }
    m_handle = 0;
    m_lease.reset();
}

QByteArray IDatabase::info(char item)
{
    if (!Connected())
        throw Exception(QStringLiteral("The database \"%1\" is not connected.").arg(m_database));
    // The client takes the buffer length as a short, so the size must stay below 32768.
    QByteArray buffer(32000, '\0');
    ISC_STATUS_ARRAY status;
    if (m_lease->api().databaseInfo(status, &m_handle, 1, &item, short(buffer.size()), buffer.data()))
        fail(QStringLiteral("Reading information of the database"), status);
    if (buffer.at(0) == isc_info_truncated)
        throw Exception(QStringLiteral("The information of the database \"%1\" does not fit.").arg(m_database));
    return buffer;
}

QStringList IDatabase::Users()
{
    const QByteArray buffer = info(isc_info_user_names);
    QStringList users;
    int pos = 0;
    // Each user is one item: code, two length bytes, one byte of name length, then the name.
    // "SYSDBA" has length 7 and name length 6, so pos moves on by 3 + 7 = 10. The first byte with
    // another code ends the list.
    while (pos + 3 <= buffer.size() && buffer.at(pos) == char(isc_info_user_names)) {
        const int length = int(littleEndian(buffer.constData() + pos + 1, 2));
        const int nameLength = quint8(buffer.at(pos + 3));
        // The item's length includes the name's length byte, so length - 1 bounds the name to its
        // own item.
        users << QString::fromUtf8(buffer.constData() + pos + 4, qMin(nameLength, length - 1));
        pos += 3 + length;
    }
    return users;
}

int IDatabase::PageSize()
{
    const QByteArray buffer = info(isc_info_page_size);
    if (buffer.at(0) != char(isc_info_page_size))
        throw Exception(QStringLiteral("The page size of the database \"%1\" is not known.").arg(m_database));
    const int length = int(littleEndian(buffer.constData() + 1, 2));
    // The value follows the code and two length bytes: 04 00 and then 00 20 00 00 gives 8192.
    return int(littleEndian(buffer.constData() + 3, length));
}

} // namespace IBPP
