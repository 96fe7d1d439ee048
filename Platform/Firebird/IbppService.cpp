/*
 * Holds one attachment to a service manager and speaks Firebird's services API over it. Connect
 * takes a lease on the client library and attaches; Start sends a request block, and NextLine then
 * asks for output until the action is over. Backup and restore return once the action is started
 * and leave the reading to the caller, while the two property setters read to the end themselves.
 * API failures go through fail, which needs the lease, so the lease is released only after the
 * error has been built.
 */
#include "IbppService.h"

#include "FirebirdLogging.h"
#include "IbppConnectionString.h"
#include "IbppException.h"
#include "IbppParameterBuffer.h"

namespace IBPP {

Service ServiceFactory(const QString& server, const QString& user, const QString& password)
{
    return std::make_shared<IService>(server, user, password);
}

IService::IService(const QString& server, const QString& user, const QString& password)
    : m_server(server.trimmed()), m_user(user), m_password(password)
{
}

IService::~IService()
{
    // An exception leaving a destructor would end the program, so a failed detach is only logged.
    try {
        Disconnect();
    } catch (const Exception& e) {
        qCWarning(lcFirebird) << "service disconnect on release failed:" << e.what();
    }
}

void IService::fail(const QString& action, const ISC_STATUS* status) const
{
    throw Exception(QStringLiteral("%1 (service manager of \"%2\") failed.")
                        .arg(action, m_server.isEmpty() ? QStringLiteral("embedded") : m_server),
                    status, m_lease->api());
}

void IService::requireConnected() const
{
    if (!Connected())
        throw Exception(QStringLiteral("The service manager is not connected."));
}

QString IService::serverFile(const QString& databaseFile) const
{
    return ConnectionString::file(m_server, databaseFile);
}

void IService::Connect()
{
    if (Connected())
        return;
    const QByteArray target = ConnectionString::serviceManager(m_server).toUtf8();
    ParameterBuffer spb(isc_spb_version);
    spb.add(isc_spb_current_version);
    spb.addString(isc_spb_utf8_filename, QByteArray());
    if (!m_user.isEmpty())
        spb.addString(isc_spb_user_name, m_user.toUtf8());
    if (!m_password.isEmpty())
        spb.addString(isc_spb_password, m_password.toUtf8());
    // Names a single provider: an embedded target is opened by the engine in this process, a named
    // server only through the remote client, with no fallback between the two.
    spb.addString(isc_spb_config, ConnectionString::isEmbedded(m_server) ? QByteArrayLiteral("Providers = Engine12")
                                                                         : QByteArrayLiteral("Providers = Remote"));
    m_lease.emplace();
    ISC_STATUS_ARRAY status;
    if (m_lease->api().serviceAttach(status, static_cast<unsigned short>(target.size()), target.constData(),
                                     &m_handle, static_cast<unsigned short>(spb.size()), spb.constData())) {
        // Zero keeps Connected() false. The lease is dropped in the catch block, because fail
        // still reads the client API through it.
        m_handle = 0;
        try {
            fail(QStringLiteral("Connecting"), status);
        } catch (...) {
            m_lease.reset();
            throw;
        }
    }
}

void IService::Disconnect()
{
    if (!Connected())
        return;
    ISC_STATUS_ARRAY status;
    const bool failed = m_lease->api().serviceDetach(status, &m_handle) != 0;
    // Cleared even when the detach failed, so the destructor does not try a second time.
    m_handle = 0;
    if (failed) {
        try {
            fail(QStringLiteral("Disconnecting"), status);
        } catch (...) {
            m_lease.reset();
            throw;
        }
    }
    m_lease.reset();
}

void IService::Start(const QByteArray& request)
{
    requireConnected();
    ISC_STATUS_ARRAY status;
    if (m_lease->api().serviceStart(status, &m_handle, nullptr, static_cast<unsigned short>(request.size()),
                                    request.constData()))
        fail(QStringLiteral("Starting a service action"), status);
}

bool IService::NextLine(QString& line)
{
    for (;;) {
        // A minute without output is not the end: the loop asks again, so this call blocks for as
        // long as the action stays silent.
        switch (NextLine(line, 60)) {
        case Output::Line:
            return true;
        case Output::Ended:
            return false;
        case Output::Waiting:
            break;
        }
    }
}

// Sends one query for the next line and the running state, then walks the reply item by item.
// `line` changes only when Line is returned.
IService::Output IService::NextLine(QString& line, int timeoutSeconds)
{
    requireConnected();
    ParameterBuffer send;
    send.addInt32(isc_info_svc_timeout, quint32(qMax(1, timeoutSeconds)));
    const char items[] = {isc_info_svc_line, isc_info_svc_running};
    QByteArray buffer(16 * 1024, '\0');
    ISC_STATUS_ARRAY status;
    if (m_lease->api().serviceQuery(status, &m_handle, nullptr, static_cast<unsigned short>(send.size()),
                                    send.constData(), sizeof items, items,
                                    static_cast<unsigned short>(buffer.size()), buffer.data()))
        fail(QStringLiteral("Reading the output of a service action"), status);
    const char* p = buffer.constData();
    const char* end = p + buffer.size();
    bool running = false;
    bool gotLine = false;
    while (p < end && *p != char(isc_info_end)) {
        const char item = *p++;
        if (item == char(isc_info_svc_line) && end - p >= 2) {
            // Low byte first: 0x2C, 0x01 is a length of 300. A length that runs past the buffer
            // ends the parsing.
            const int length = quint8(p[0]) | (quint8(p[1]) << 8);
            p += 2;
            if (length > end - p)
                break;
            if (length > 0) {
                line = QString::fromUtf8(p, length);
                gotLine = true;
            }
            p += length;
        } else if (item == char(isc_info_svc_running) && end - p >= 4) {
            running = (quint8(p[0]) | (quint8(p[1]) << 8) | (quint8(p[2]) << 16) | (quint32(quint8(p[3])) << 24)) != 0;
            p += 4;
        } else if (item == char(isc_info_svc_timeout) || item == char(isc_info_data_not_ready)) {
            // Nothing new within the time asked for.
        } else {
            break;
        }
    }
    // A line wins over the running flag, so text that arrives together with the end of the action
    // is still handed out.
    if (gotLine)
        return Output::Line;
    return running ? Output::Waiting : Output::Ended;
}

// Returns once the request is accepted; a failure during the backup itself shows up only while the
// caller reads the output.
void IService::StartBackup(const QString& databaseFile, const QString& backupFile, bool verbose)
{
    ParameterBuffer request;
    request.add(isc_action_svc_backup);
    request.addLongString(isc_spb_dbname, serverFile(databaseFile).toUtf8());
    request.addLongString(isc_spb_bkp_file, serverFile(backupFile).toUtf8());
    if (verbose)
        request.add(isc_spb_verbose);
    Start(request.data());
}

void IService::StartRestore(const QString& backupFile, const QString& databaseFile, bool verbose)
{
    ParameterBuffer request;
    request.add(isc_action_svc_restore);
    request.addLongString(isc_spb_bkp_file, serverFile(backupFile).toUtf8());
    request.addLongString(isc_spb_dbname, serverFile(databaseFile).toUtf8());
    if (verbose)
        request.add(isc_spb_verbose);
    request.addInt32(isc_spb_options, isc_spb_res_create);
    Start(request.data());
}

void IService::SetSyncWrite(const QString& databaseFile, bool sync)
{
    ParameterBuffer request;
    request.add(isc_action_svc_properties);
    request.addLongString(isc_spb_dbname, serverFile(databaseFile).toUtf8());
    // The mode is a single byte after its tag, without a length, so add writes it as if it were
    // another tag.
    request.add(isc_spb_prp_write_mode).add(char(sync ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async));
    Start(request.data());
    QString line;
    // Start returns before the action has ended. Reading to the end waits for it and lets its
    // error surface as an exception.
    while (NextLine(line)) {
    }
}

void IService::SetPageBuffers(const QString& databaseFile, int buffers)
{
    ParameterBuffer request;
    request.add(isc_action_svc_properties);
    request.addLongString(isc_spb_dbname, serverFile(databaseFile).toUtf8());
    request.addInt32(isc_spb_prp_page_buffers, quint32(buffers));
    Start(request.data());
    QString line;
    while (NextLine(line)) {
    }
}

} // namespace IBPP
