/*
 * Finds, loads, shares and frees the Firebird client and counts its users. Constructing a Lease
 * calls acquire, which loads the module if there is none and raises the count; destroying it calls
 * release, which only lowers the count. Module, entry points, path and count are guarded by one
 * mutex. unload frees the module only at count zero, and the next lease then searches again.
 * instance chooses between this copy's own loader and one handed over through useShared.
 */
#include "IbppClientLibrary.h"

#include "FirebirdLogging.h"
#include "IbppException.h"
#include "WinEnvironment.h"
#include "WinLibrary.h"
#include "WinPath.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <atomic>

#include <dlfcn.h>
#include <link.h>

namespace IBPP {

namespace {

const char kSystemName[] = "libfbclient.so.2";

// Candidates in the order of the search: each folder of the hosted PATH,
// then the system's own search.
QStringList candidates()
{
    QStringList result;
    const QStringList folders = WinEnvironment::value(QStringLiteral("PATH"))
                                    .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QString host = WinPath::toHost(folder.trimmed());
        // Without this check an unmapped folder would be searched as the host's root, giving
        // "/libfbclient.so.2".
        if (host.isEmpty())
            continue;
        for (const char* name : {kSystemName, "libfbclient.so"}) {
            const QString file = host + QLatin1Char('/') + QLatin1String(name);
            if (QFileInfo(file).isFile())
                result << file;
        }
    }
    // A name without a slash makes dlopen use the system's search. It is added unchecked, so the
    // list is never empty.
    result << QString::fromLatin1(kSystemName);
    return result;
}

// Set in a library's copy of this layer: the loader of the process that
// loaded the library.
std::atomic<ClientLibrary*> g_shared{nullptr};

// T is deduced from the ClientApi member, so the symbol gets that member's function type. A
// missing symbol leaves the member null.
template <typename T>
bool resolve(void* module, T& function, const char* name)
{
    function = reinterpret_cast<T>(dlsym(module, name));
    return function != nullptr;
}

using Dispositions = std::array<struct sigaction, NSIG>;

// Reads the current handlers without changing them, as the new action passed is null. The array is
// indexed by signal number, so slot 0 stays unused, and a signal that cannot be queried keeps a
// zeroed entry.
Dispositions signalDispositions()
{
    Dispositions result{};
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, nullptr, &result[std::size_t(signal)]);
    return result;
}

// The two handler members may share storage; SA_SIGINFO tells which one is in use.
const void* handlerOf(const struct sigaction& action)
{
    if (action.sa_flags & SA_SIGINFO)
        return reinterpret_cast<const void*>(action.sa_sigaction);
    return reinterpret_cast<const void*>(action.sa_handler);
}

// Puts back the disposition from before the load for every signal whose
// handler is code of the module, then frees the module.
void closeModule(void* module, const Dispositions& before)
{
    link_map* own = nullptr;
    // The link map identifies the loaded object. Without it no handler can be attributed to the
    // module, and the signals are left as they are.
    if (dlinfo(module, RTLD_DI_LINKMAP, &own) == 0 && own) {
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction current{};
            if (sigaction(signal, nullptr, &current) != 0)
                continue;
            const void* handler = handlerOf(current);
            // SIG_DFL and SIG_IGN are marker values, not addresses of code, so there is no owner
            // to look up.
            if (handler == reinterpret_cast<const void*>(SIG_DFL) || handler == reinterpret_cast<const void*>(SIG_IGN))
                continue;
            Dl_info info{};
            link_map* owner = nullptr;
            // Looks up the object that contains the handler's address. Handlers the process
            // installed from elsewhere after the load have another link map and are kept.
            if (dladdr1(handler, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) && owner == own) {
                sigaction(signal, &before[std::size_t(signal)], nullptr);
                qCDebug(lcFirebird) << "signal handler of the client library removed:" << signal;
            }
        }
    }
    // Must come after the loop: once the code is unmapped, a signal still pointing into it would
    // crash the process.
    dlclose(module);
}

} // namespace

// The shared pointer is read on each call, so a hand-over takes effect for later leases; a lease
// already taken stays with the loader it stored.
ClientLibrary& ClientLibrary::instance()
{
    static ClientLibrary library;
    ClientLibrary* shared = g_shared.load();
    return shared ? *shared : library;
}

void ClientLibrary::useShared(ClientLibrary* host)
{
    g_shared.store(host);
}

void ClientLibrary::shareWith(WinLibrary& library)
{
    using UseShared = void (*)(ClientLibrary*);
    if (const auto use = reinterpret_cast<UseShared>(library.resolve(kShareEntryPoint)))
        use(this);
}

// Relies on m_library being declared before m_api, since members are initialised in that order. If
// acquire throws, no lease exists and the count is unchanged.
ClientLibrary::Lease::Lease() : m_library(&ClientLibrary::instance()), m_api(m_library->acquire()) {}

// The lease being copied already keeps the module loaded, so raising the count is enough and no
// load can be needed.
ClientLibrary::Lease::Lease(const Lease& other) : m_library(other.m_library), m_api(other.m_api)
{
    QMutexLocker lock(&m_library->m_mutex);
    ++m_library->m_leases;
}

ClientLibrary::Lease::~Lease()
{
    m_library->release();
}

// Loading and counting happen under one lock, so unload cannot free the module between the two
// steps. The returned pointer refers to m_api itself and is valid while the lease is counted.
const ClientApi* ClientLibrary::acquire()
{
    QMutexLocker lock(&m_mutex);
    if (!m_module)
        load();
    ++m_leases;
    return &m_api;
}

// Reaching zero does not free the module; that is left to unload, so short-lived leases do not
// reload the client each time.
void ClientLibrary::release()
{
    QMutexLocker lock(&m_mutex);
    --m_leases;
}

// The caller must hold m_mutex. Tries the candidates in order and fills the members only from one
// that has all entry points, so a failed attempt leaves the loader unloaded.
void ClientLibrary::load()
{
    QStringList failures;
    for (const QString& candidate : candidates()) {
        // Taken before dlopen, because code of the library can already run during the load and
        // change handlers.
        const Dispositions before = signalDispositions();
        // RTLD_NOW makes unresolved symbols fail here, where the next candidate can be tried,
        // instead of at a later call. RTLD_LOCAL keeps the client's symbols out of the lookup of
        // libraries loaded later.
        void* module = dlopen(candidate.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            failures << QString::fromLocal8Bit(dlerror());
            continue;
        }
        ClientApi api;
        // The chain stops at the first missing symbol; the local api is then discarded with the
        // module.
        const bool complete =
            resolve(module, api.attachDatabase, "isc_attach_database")
            && resolve(module, api.createDatabase, "isc_create_database")
            && resolve(module, api.detachDatabase, "isc_detach_database")
            && resolve(module, api.dropDatabase, "isc_drop_database")
            && resolve(module, api.databaseInfo, "isc_database_info")
            && resolve(module, api.startMultiple, "isc_start_multiple")
            && resolve(module, api.commitTransaction, "isc_commit_transaction")
            && resolve(module, api.commitRetaining, "isc_commit_retaining")
            && resolve(module, api.rollbackTransaction, "isc_rollback_transaction")
            && resolve(module, api.allocateStatement, "isc_dsql_allocate_statement")
            && resolve(module, api.prepare, "isc_dsql_prepare")
            && resolve(module, api.describe, "isc_dsql_describe")
            && resolve(module, api.describeBind, "isc_dsql_describe_bind")
            && resolve(module, api.execute2, "isc_dsql_execute2")
            && resolve(module, api.fetch, "isc_dsql_fetch")
            && resolve(module, api.freeStatement, "isc_dsql_free_statement")
            && resolve(module, api.sqlInfo, "isc_dsql_sql_info")
            && resolve(module, api.createBlob, "isc_create_blob2")
            && resolve(module, api.openBlob, "isc_open_blob2")
            && resolve(module, api.getSegment, "isc_get_segment")
            && resolve(module, api.putSegment, "isc_put_segment")
            && resolve(module, api.closeBlob, "isc_close_blob")
            && resolve(module, api.cancelBlob, "isc_cancel_blob")
            && resolve(module, api.serviceAttach, "isc_service_attach")
            && resolve(module, api.serviceDetach, "isc_service_detach")
            && resolve(module, api.serviceStart, "isc_service_start")
            && resolve(module, api.serviceQuery, "isc_service_query")
            && resolve(module, api.interpret, "fb_interpret")
            && resolve(module, api.sqlcode, "isc_sqlcode")
            && resolve(module, api.sqlstate, "fb_sqlstate")
            && resolve(module, api.shutdown, "fb_shutdown");
        if (!complete) {
            failures << QStringLiteral("%1: entry points missing").arg(candidate);
            closeModule(module, before);
            continue;
        }
        m_module = module;
        m_dispositions = before;
        m_api = api;
        m_path = candidate;
        qCInfo(lcFirebird) << "client library loaded:" << candidate;
        return;
    }
    // Reached when every candidate failed; the details hold one line for each, in search order.
    throw Exception(QStringLiteral("The Firebird client library could not be loaded."),
                    failures.join(QLatin1Char('\n')));
}

bool ClientLibrary::isLoaded() const
{
    QMutexLocker lock(&m_mutex);
    return m_module != nullptr;
}

QString ClientLibrary::loadedFrom() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

int ClientLibrary::liveHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_leases;
}

bool ClientLibrary::unload()
{
    QMutexLocker lock(&m_mutex);
    if (!m_module)
        return true;
    if (m_leases > 0) {
        qCWarning(lcFirebird) << "client library not unloaded:" << m_leases << "handles still live";
        return false;
    }
    // The client keeps threads of its own (the embedded engine among them):
    // they must end before the code goes.
    m_api.shutdown(0, fb_shutrsn_app_stopped);
    closeModule(m_module, m_dispositions);
    m_module = nullptr;
    // Clears the pointers into the freed code. acquire goes by m_module, so the next lease fills
    // them again.
    m_api = ClientApi();
    qCInfo(lcFirebird) << "client library unloaded:" << m_path;
    m_path.clear();
    return true;
}

} // namespace IBPP
