#pragma once
// Copies the source tree of a configuration into its destination. Every
// source file replaces the destination's copy whatever its date or content;
// a copy that cannot be replaced because another process holds it open is
// renamed to its name followed by ".del" first (the ".del" file stays).
// Excluded folders and files are left out. Folders are never removed.
//
// Listeners get the path of every file copied (the target), renamed aside
// (the ".del" path), skipped or removed and of every folder skipped or made
// (the target, also when it already existed), as host paths with "\"
// separators (see SyncTypes.h), on the thread that runs the synchroniser.
//
// No link is followed: a link on the source is not copied or entered, and
// nothing is written through a link in the destination tree; each is a
// failure (link_not_followed, with the link's path) of its entry.
//
// The failure of one entry goes to the error handler; its result 1 stops the
// run, anything else skips the entry. Without a handler failures are skipped
// silently.

#include "SyncConfiguration.h"
#include "SyncSynchronisationException.h"

#include <memory>
#include <optional>
#include <vector>

namespace Sync {

class Synchroniser
{
public:
    using ErrorHandler = std::function<int(Exceptions::Synchronisation)>;
    using Listener = std::function<void(const String&)>;

    explicit Synchroniser(const Configuration& configuration);
    ~Synchroniser();
    Synchroniser(const Synchroniser&) = delete;
    Synchroniser& operator=(const Synchroniser&) = delete;

    void set_error_handler(const ErrorHandler& handler);

    void on_file_copied(const Listener& listener);
    void on_file_renamed(const Listener& listener);
    void on_file_skipped(const Listener& listener);
    void on_file_removed(const Listener& listener);
    void on_directory_skipped(const Listener& listener);
    void on_directory_made(const Listener& listener);

    // Throws Sync::Exception "Configuration is not valid." for an invalid
    // configuration; nothing else leaves a run.
    void run();

    bool has_filters() const { return m_configuration.has_filters(); }
    bool is_valid() const { return m_configuration.is_valid(); }

private:
    using ListenerList = std::unique_ptr<std::vector<Listener>>;

    static void add(ListenerList& list, const Listener& listener);
    static void notify(const ListenerList& list, const String& path);
    int report_error(const Exceptions::Synchronisation& error) const;

    RecursiveDirectoryWalkerIterator on_source_entry(const boost::filesystem::path& entry);
    RecursiveDirectoryWalkerIterator on_destination_entry(const boost::filesystem::path& entry);
    void clean_destination();

    RecursiveDirectoryWalkerIterator on_source_directory(const String& entry);
    RecursiveDirectoryWalkerIterator on_source_file(const String& entry);
    RecursiveDirectoryWalkerIterator stop_if_asked(int operation, const Exceptions::Filesystem& cause) const;
    std::optional<RecursiveDirectoryWalkerIterator> refuse_destination_link(int operation, const String& target) const;

    ErrorHandler m_errorHandler;
    ListenerList m_fileCopied;
    ListenerList m_fileRenamed;
    ListenerList m_fileSkipped;
    ListenerList m_fileRemoved;
    ListenerList m_directorySkipped;
    ListenerList m_directoryMade;
    Configuration m_configuration;
};

} // namespace Sync
