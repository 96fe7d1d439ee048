#pragma once
// The Firebird client library, loaded on the first database call and
// unloadable again, so that the next call loads it afresh.
//
// The library is searched in the folders of the hosted PATH (mapped to host
// folders) first, then by the system's own search for "libfbclient.so.2":
// setting PATH to a server's "bin" folder and unloading therefore chooses the
// client of that server. While any Firebird handle lives (an attachment, a
// transaction, a statement, a blob, a service connection, or a call on the
// way) the library stays loaded: unload() refuses and says so.
//
// The process has one Firebird client, and unload() shuts it down for all its
// users. A library of ours loaded at run time (the project libraries) links a
// copy of this layer; it must not load the client a second time through a
// loader of its own, whose reference would outlive the host's unload and
// leave the process with a client that was shut down. The host hands it
// its loader instead (shareWith), and the library's copy then works through
// that one.
//
// The client installs handlers for SIGINT and SIGTERM on its first calls and
// does not remove them when it is shut down: unload() puts back what the
// process had before the load for every signal whose handler lies in the
// library, so that no signal jumps into code that is gone.

#include <QMutex>
#include <QString>

#include <array>
#include <csignal>

#include <ibase.h>

class WinLibrary;

namespace IBPP {

// The entry points the client layer calls.
struct ClientApi
{
    decltype(&::isc_attach_database) attachDatabase = nullptr;
    decltype(&::isc_create_database) createDatabase = nullptr;
    decltype(&::isc_detach_database) detachDatabase = nullptr;
    decltype(&::isc_drop_database) dropDatabase = nullptr;
    decltype(&::isc_database_info) databaseInfo = nullptr;
    decltype(&::isc_start_multiple) startMultiple = nullptr;
    decltype(&::isc_commit_transaction) commitTransaction = nullptr;
    decltype(&::isc_commit_retaining) commitRetaining = nullptr;
    decltype(&::isc_rollback_transaction) rollbackTransaction = nullptr;
    decltype(&::isc_dsql_allocate_statement) allocateStatement = nullptr;
    decltype(&::isc_dsql_prepare) prepare = nullptr;
    decltype(&::isc_dsql_describe) describe = nullptr;
    decltype(&::isc_dsql_describe_bind) describeBind = nullptr;
    decltype(&::isc_dsql_execute2) execute2 = nullptr;
    decltype(&::isc_dsql_fetch) fetch = nullptr;
    decltype(&::isc_dsql_free_statement) freeStatement = nullptr;
    decltype(&::isc_dsql_sql_info) sqlInfo = nullptr;
    decltype(&::isc_create_blob2) createBlob = nullptr;
    decltype(&::isc_open_blob2) openBlob = nullptr;
    decltype(&::isc_get_segment) getSegment = nullptr;
    decltype(&::isc_put_segment) putSegment = nullptr;
    decltype(&::isc_close_blob) closeBlob = nullptr;
    decltype(&::isc_cancel_blob) cancelBlob = nullptr;
    decltype(&::isc_service_attach) serviceAttach = nullptr;
    decltype(&::isc_service_detach) serviceDetach = nullptr;
    decltype(&::isc_service_start) serviceStart = nullptr;
    decltype(&::isc_service_query) serviceQuery = nullptr;
    decltype(&::fb_interpret) interpret = nullptr;
    decltype(&::isc_sqlcode) sqlcode = nullptr;
    decltype(&::fb_sqlstate) sqlstate = nullptr;
    decltype(&::fb_shutdown) shutdown = nullptr;
};

class ClientLibrary
{
public:
    static ClientLibrary& instance();

    // Keeps the library loaded while it lives; loads it when needed. The
    // constructor throws IBPP::Exception when the library or one of its entry
    // points cannot be found.
    class Lease
    {
    public:
        Lease();
        ~Lease();
        Lease(const Lease&);
        Lease& operator=(const Lease&) = delete;
        const ClientApi& api() const { return *m_api; }

    private:
        ClientLibrary* m_library;
        const ClientApi* m_api;
    };

    bool isLoaded() const;
    // Host path of the loaded library (empty when not loaded).
    QString loadedFrom() const;
    // Leases alive right now.
    int liveHandles() const;

    // Shuts the client down and frees it. Refused (false, with a warning in
    // the log) while a lease lives; true when nothing is loaded afterwards,
    // also when nothing was loaded.
    bool unload();

    // Lets a library loaded at run time use this loader; a library without
    // the hand-over entry point keeps its own.
    void shareWith(WinLibrary& library);
    // The library's side of shareWith: from now on instance() is the host's
    // loader (nullptr: its own again).
    static void useShared(ClientLibrary* host);
    // Name of the entry point a library exports for the hand-over, taking
    // the host's ClientLibrary*.
    static constexpr const char* kShareEntryPoint = "VdUseClientLibrary";

private:
    ClientLibrary() = default;
    const ClientApi* acquire();
    void release();
    void load();

    using SignalDispositions = std::array<struct sigaction, NSIG>;

    mutable QMutex m_mutex;
    void* m_module = nullptr;
    // The process's signal dispositions from before the library was loaded.
    SignalDispositions m_dispositions{};
    QString m_path;
    ClientApi m_api;
    int m_leases = 0;
};

} // namespace IBPP
