#include "SyncSynchroniser.h"

#include "SyncHostPath.h"
#include "SyncHostedFiles.h"
#include "SyncPathFunctions.h"
#include "SyncWalk.h"

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace Sync {

Synchroniser::Synchroniser(const Configuration& configuration)
    : m_configuration(configuration)
{
}

Synchroniser::~Synchroniser() = default;

void Synchroniser::set_error_handler(const ErrorHandler& handler)
{
    m_errorHandler = handler;
}

void Synchroniser::add(ListenerList& list, const Listener& listener)
{
    // The list is created with its first listener; notify() takes a null list as having no
    // listeners.
    if (!list)
        list = std::make_unique<std::vector<Listener>>();
    list->push_back(listener);
}

void Synchroniser::on_file_copied(const Listener& listener) { add(m_fileCopied, listener); }
void Synchroniser::on_file_renamed(const Listener& listener) { add(m_fileRenamed, listener); }
void Synchroniser::on_file_skipped(const Listener& listener) { add(m_fileSkipped, listener); }
void Synchroniser::on_file_removed(const Listener& listener) { add(m_fileRemoved, listener); }
void Synchroniser::on_directory_skipped(const Listener& listener) { add(m_directorySkipped, listener); }
void Synchroniser::on_directory_made(const Listener& listener) { add(m_directoryMade, listener); }

void Synchroniser::notify(const ListenerList& list, const String& path)
{
    if (!list)
        return;
    for (const auto& listener : *list) {
        // Empty listeners may be in the list, because add() does not refuse them; they are passed
        // over here.
        if (listener)
            listener(path);
    }
}

int Synchroniser::report_error(const Exceptions::Synchronisation& error) const
{
    // Without a handler the answer is 0, which does not stop the walk.
    return m_errorHandler ? m_errorHandler(error) : 0;
}

RecursiveDirectoryWalkerIterator Synchroniser::stop_if_asked(int operation,
                                                             const Exceptions::Filesystem& cause) const
{
    // Exactly 1 stops the walk; any other answer continues with the next entry.
    return report_error(Exceptions::Synchronisation(operation, cause)) == 1
               ? RecursiveDirectoryWalkerIterator::stop
               : RecursiveDirectoryWalkerIterator::next;
}

// Nothing is written through a link in the destination tree: a link on the
// way to `target` (or at it) is a failure of the entry. Empty when there is
// none.
std::optional<RecursiveDirectoryWalkerIterator> Synchroniser::refuse_destination_link(int operation,
                                                                                   const String& target) const
{
    const fs::path link = detail::link_below(detail::to_host_path(normalise_separators(m_configuration.destination())),
                                             detail::to_host_path(target));
    if (link.empty())
        return std::nullopt;
    return stop_if_asked(operation, make_filesystem_error(link_not_followed, detail::from_host_path(link), target));
}

void Synchroniser::run()
{
    // Must precede the cleaning: with a source inside the destination, the cleaning would delete
    // the files to be copied.
    if (!m_configuration.is_valid())
        throw Exception(u"Configuration is not valid.");
    if (m_configuration.is_clean_destination())
        clean_destination();
    try {
        walk_recursive(m_configuration.source(),
                       [this](const fs::path& entry) { return on_source_entry(entry); }, false);
    } catch (const Exceptions::Filesystem& error) {
        // Reached when a failure escapes the walk itself. The handler's answer is ignored, since
        // there is no walk left to stop.
        report_error(Exceptions::Synchronisation(0, error));
    } catch (const fs::filesystem_error&) {
    }
}

// Cleaning is best effort: a failure that ends this walk is dropped, and run() still goes on to
// copy.
void Synchroniser::clean_destination()
{
    try {
        walk_recursive(m_configuration.destination(),
                       [this](const fs::path& entry) { return on_destination_entry(entry); }, false);
    } catch (...) {
    }
}

RecursiveDirectoryWalkerIterator Synchroniser::on_destination_entry(const fs::path& entry)
{
    try {
        const String path = detail::from_host_path(entry);
        // Folders are kept. A held file makes remove_file return false, so it stays without a
        // notification; an unreadable status throws despite the flag, which the catch below
        // absorbs so that the walk continues.
        if (!is_directory(path, true) && remove_file(path, true))
            notify(m_fileRemoved, path);
    } catch (...) {
    }
    return RecursiveDirectoryWalkerIterator::next;
}

RecursiveDirectoryWalkerIterator Synchroniser::on_source_entry(const fs::path& entry)
{
    const String path = detail::from_host_path(entry);
    if (m_configuration.has_filters()) {
        const Filter& filter = m_configuration.filter();
        if (is_directory(path, true) && filter.is_excluded_directory(path)) {
            notify(m_directorySkipped, path);
            return RecursiveDirectoryWalkerIterator::skip_subtree;
        }
        boost::system::error_code ec;
        if (fs::is_regular_file(fs::status(entry, ec)) && filter.is_excluded_file(path)) {
            notify(m_fileSkipped, path);
            return RecursiveDirectoryWalkerIterator::next;
        }
    }

    // A link on the source leads elsewhere, maybe off both machines: it is
    // neither copied nor entered.
    boost::system::error_code ec;
    if (fs::is_symlink(fs::symlink_status(entry, ec))) {
        const auto next = stop_if_asked(copy_file_from_source_to_dest, make_filesystem_error(link_not_followed, path));
        return next == RecursiveDirectoryWalkerIterator::stop ? next : RecursiveDirectoryWalkerIterator::skip_subtree;
    }

    bool directory = false;
    try {
        directory = is_directory(path, false);
    } catch (const Exceptions::Filesystem& error) {
        if (stop_if_asked(0, error) == RecursiveDirectoryWalkerIterator::stop)
            return RecursiveDirectoryWalkerIterator::stop;
    }
    return directory ? on_source_directory(path) : on_source_file(path);
}

RecursiveDirectoryWalkerIterator Synchroniser::on_source_directory(const String& entry)
{
    String target;
    try {
        target = make_absolute_target(m_configuration.destination(),
                                      make_relative_path(m_configuration.source(), entry));
    } catch (const Exceptions::Filesystem& error) {
        return stop_if_asked(make_relative_path_to_build_absolute_target, error);
    }
    if (const auto next = refuse_destination_link(build_dest_directory, target))
        return *next == RecursiveDirectoryWalkerIterator::stop ? *next : RecursiveDirectoryWalkerIterator::skip_subtree;
    try {
        if (create_directories(target, false))
            notify(m_directoryMade, target);
    } catch (const Exceptions::Filesystem& error) {
        if (stop_if_asked(build_dest_directory, error) == RecursiveDirectoryWalkerIterator::stop)
            return RecursiveDirectoryWalkerIterator::stop;
    }
    return RecursiveDirectoryWalkerIterator::next;
}

RecursiveDirectoryWalkerIterator Synchroniser::on_source_file(const String& entry)
{
    String target;
    try {
        target = make_absolute_target(m_configuration.destination(),
                                      make_relative_path(m_configuration.source(), entry));
    } catch (const Exceptions::Filesystem& error) {
        return stop_if_asked(make_relative_path_to_build_absolute_target, error);
    }
    if (const auto next = refuse_destination_link(copy_file_from_source_to_dest, target))
        return *next;
    try {
        copy_file(entry, target, false);
        notify(m_fileCopied, target);
        return RecursiveDirectoryWalkerIterator::next;
    } catch (const Exceptions::Filesystem& error) {
        if (error.code() == remove_failed) {
            // The old copy is held open: move it aside and copy again.
            const String aside = target + u".del";
            bool copied = false;
            try {
                if (rename_file(target, aside, true)) {
                    notify(m_fileRenamed, aside);
                    copied = copy_file(entry, target, true);
                }
            } catch (const Exceptions::Filesystem&) {
                copied = false;
            }
            if (copied) {
                notify(m_fileCopied, target);
                return RecursiveDirectoryWalkerIterator::next;
            }
        }
        return stop_if_asked(copy_file_from_source_to_dest, error);
    }
}

} // namespace Sync
