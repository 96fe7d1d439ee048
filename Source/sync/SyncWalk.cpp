/*
 * Walks a folder tree depth first with a stack of open directory iterators instead of recursion.
 * The top iterator supplies the next entry, which goes to the callback; the iterator then moves
 * on, and only after that is an accepted folder opened and pushed. An empty stack or a stop from
 * the callback ends the walk.
 */
#include "SyncWalk.h"

#include "SyncFilesystemException.h"
#include "SyncHostPath.h"
#include "SyncPathFunctions.h"

#include <boost/filesystem/operations.hpp>

#include <vector>

namespace fs = boost::filesystem;

namespace Sync {

// A stop from the callback also returns true; false means only that the root could not be opened.
bool walk_recursive(const String& root, const WalkCallback& callback, bool no_throw)
{
    const String normalised = normalise_separators(root);
    if (!directory_exists(normalised, no_throw) || !callback)
        return true;

    // One directory iterator per level, so a failure at one entry costs only
    // that entry and not the rest of its folder.
    std::vector<fs::directory_iterator> stack;
    {
        boost::system::error_code ec;
        fs::directory_iterator first(detail::to_host_path(normalised), ec);
        if (ec) {
            if (!no_throw)
                throw make_filesystem_error(permission, normalised);
            return false;
        }
        stack.push_back(std::move(first));
    }

    const fs::directory_iterator end;
    while (!stack.empty()) {
        fs::directory_iterator& current = stack.back();
        if (current == end) {
            stack.pop_back();
            continue;
        }
        bool descend = false;
        fs::path entry;
        try {
            entry = current->path();
            boost::system::error_code ec;
            const fs::file_status status = current->status(ec);
            if ((fs::is_directory(status) || fs::is_regular_file(status))) {
                const auto result = callback(entry);
                if (result == RecursiveDirectoryWalkerIterator::stop)
                    return true;
                // status() follows links and symlink_status() does not, so a link to a folder is
                // told apart here; entering it could send the walk round in a circle.
                descend = result == RecursiveDirectoryWalkerIterator::next && fs::is_directory(status)
                          && !fs::is_symlink(current->symlink_status(ec));
            }
        } catch (...) {
            descend = false;
        }

        boost::system::error_code ec;
        // Moves on before the push below, because push_back may reallocate the stack and leave
        // `current` dangling. `entry` is a copy and outlives this step.
        current.increment(ec);
        if (ec) {
            // This folder cannot be read any further: go on in its parent.
            stack.pop_back();
        }
        if (descend) {
            fs::directory_iterator below(entry, ec);
            if (!ec)
                stack.push_back(std::move(below));
        }
    }
    return true;
}

} // namespace Sync
