/*
 * Implements the path arithmetic as pure text work and the file operations on top of Boost. A file
 * operation normalises its paths, tests their status, converts them to host form and then acts
 * through error codes, which fail() turns into an exception or false. Replacing a file is built
 * from the smaller steps: rename_file and copy_file first call remove_file on an existing target,
 * so a held target stops them before anything is moved or copied.
 */
#include "SyncPathFunctions.h"

#include "SyncHostPath.h"
#include "SyncHostedFiles.h"

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace Sync {

using detail::from_host_path;
using detail::to_host_path;

namespace {

// Lets callers write "return fail(...)" for both modes: it throws when no_throw is false and
// otherwise supplies the false result.
bool fail(bool no_throw, int code, const String& path, const String& second = String())
{
    if (!no_throw)
        throw make_filesystem_error(code, path, second);
    return false;
}

bool ends_with_separator(const String& path)
{
    return !path.empty() && path.back() == u'\\';
}

// The Boost status of `path`; false when it cannot be read.
bool read_status(const String& path, fs::file_status& status)
{
    // A missing path is a status (file_not_found), not a failure to read one.
    boost::system::error_code ec;
    // status() follows symbolic links, so a link to a file counts as a file and a link to a folder
    // as a folder.
    status = fs::status(to_host_path(path), ec);
    return status.type() != fs::status_error;
}

} // namespace

String normalise_separators(const String& path)
{
    String result = path;
    for (auto& c : result) {
        if (c == u'/')
            c = u'\\';
    }
    return result;
}

String parent_path(const String& path, bool no_throw)
{
    const String normalised = normalise_separators(path);
    const auto pos = normalised.rfind(u'\\');
    if (pos == String::npos) {
        fail(no_throw, path_invalid, normalised);
        return String();
    }
    // The separator itself is dropped: "\a\b" gives "\a", "\a" gives empty text, and "\a\" gives
    // "\a".
    return normalised.substr(0, pos);
}

String suffix(const String& path)
{
    const String normalised = normalise_separators(path);
    const auto pos = normalised.rfind(u'.');
    return pos == String::npos ? String() : normalised.substr(pos + 1);
}

bool has_suffix(const String& path, const String& text)
{
    try {
        return suffix(path) == text;
    } catch (...) {
        return false;
    }
}

String make_absolute_target(const String& base, const String& relative)
{
    String result = normalise_separators(base);
    // "\d" with "\x" gives "\d\x". An empty relative part leaves the added separator in place, so
    // "\d" becomes "\d\".
    if (!ends_with_separator(result))
        result += u'\\';
    String rest = normalise_separators(relative);
    if (!rest.empty() && rest.front() == u'\\')
        rest.erase(0, 1);
    return normalise_separators(result + rest);
}

String make_relative_path(const String& base, const String& full_path)
{
    const String normalisedBase = normalise_separators(base);
    const String full = normalise_separators(full_path);
    // The base must end at a separator of the full path: "\a\b" is not the
    // base of "\a\bc\x", and a base written with a trailing "\" does not cost
    // the first letter of the rest.
    for (auto pos = full.find(normalisedBase); pos != String::npos; pos = full.find(normalisedBase, pos + 1)) {
        // For base "\a\b" and path "\a\b\x" the match ends at 4, where the separator stands, and
        // the rest "x" starts at 5. A match that ends inside a name is passed over and the search
        // goes on one character later.
        const auto end = pos + normalisedBase.size();
        if (ends_with_separator(normalisedBase))
            return full.substr(end);
        if (end == full.size())
            return String();
        if (full[end] == u'\\')
            return full.substr(end + 1);
    }
    fail(false, base_path_does_not_match, normalisedBase);
    return String();
}

bool is_file(const String& path, bool no_throw)
{
    fs::file_status status;
    // A missing path gives a plain false; just an unreadable status counts as a failure.
    if (!read_status(path, status))
        return fail(no_throw, permission, normalise_separators(path));
    return fs::is_regular_file(status);
}

bool is_directory(const String& path, bool no_throw)
{
    fs::file_status status;
    if (!read_status(path, status))
        return fail(no_throw, permission, normalise_separators(path));
    return fs::is_directory(status);
}

bool directory_exists(const String& path, bool no_throw)
{
    return is_directory(path, no_throw);
}

bool is_accessible_file(const String& path)
{
    fs::file_status status;
    // An unreadable status gives false here instead of the permission failure that is_file raises.
    return read_status(path, status) && fs::is_regular_file(status);
}

bool create_directories(const String& path, bool no_throw)
{
    const String normalised = normalise_separators(path);
    try {
        const fs::path host = to_host_path(normalised);
        boost::system::error_code ec;
        // An existing folder is a success, so callers may ask for the same path repeatedly.
        if (fs::is_directory(fs::status(host, ec)))
            return true;
        fs::create_directories(host, ec);
        // The error of the creation is tested before status() reuses ec; the second test confirms
        // that a folder really stands at the path.
        if (ec || !fs::is_directory(fs::status(host, ec)))
            return fail(no_throw, create_path_failed, normalised);
        return true;
    } catch (const Exceptions::Filesystem&) {
        // fail() throws from inside the try block. Without this rethrow the handler below would
        // replace its specific code with the unknown one.
        throw;
    } catch (...) {
        return fail(no_throw, create_path_failed_unknown, normalised);
    }
}

bool remove_file(const String& path, bool no_throw)
{
    const String normalised = normalise_separators(path);
    // A missing file is an error here, unlike in remove_tree, which accepts a missing folder.
    if (!is_file(normalised, false))
        return fail(no_throw, no_such_file_or_directory, normalised);
    if (!is_accessible_file(normalised))
        return fail(no_throw, remove_failed_file_not_accessible, normalised);
    try {
        const fs::path host = to_host_path(normalised);
        // Windows refuses to delete a file another process holds open.
        if (detail::is_in_use(host))
            return fail(no_throw, remove_failed, normalised);
        boost::system::error_code ec;
        fs::remove(host, ec);
        // The result of remove() is not needed: a file that vanished in the meantime sets no error
        // and counts as removed.
        if (ec)
            return fail(no_throw, remove_failed, normalised);
        return true;
    } catch (const Exceptions::Filesystem&) {
        throw;
    } catch (...) {
        return fail(no_throw, remove_failed_unknown, normalised);
    }
}

bool remove_tree(const String& path, bool no_throw)
{
    const String normalised = normalise_separators(path);
    fs::file_status status;
    if (!read_status(normalised, status))
        return fail(no_throw, permission, normalised);
    // A missing path, or one that is not a folder, counts as done; a plain file at the path is
    // left alone.
    if (!fs::is_directory(status))
        return true;
    try {
        const fs::path host = to_host_path(normalised);
        // As on Windows nothing is removed while a file below is held open.
        const fs::path busy = detail::in_use_below(host);
        // The failure names the held file, not the folder, so the caller learns what blocks the
        // removal.
        if (!busy.empty())
            return fail(no_throw, remove_failed, from_host_path(busy));
        boost::system::error_code ec;
        fs::remove_all(host, ec);
        if (ec)
            return fail(no_throw, remove_failed, normalised);
        return true;
    } catch (const Exceptions::Filesystem&) {
        throw;
    } catch (...) {
        return fail(no_throw, remove_failed_unknown, normalised);
    }
}

bool rename_file(const String& from, const String& to, bool no_throw)
{
    const String source = normalise_separators(from);
    const String target = normalise_separators(to);
    // Equal paths must leave here: the target test below would otherwise find the source itself
    // and delete it before the rename.
    if (source == target)
        return true;
    if (!is_file(source, false))
        return fail(no_throw, no_such_file_or_directory, source);
    if (is_file(target, false)) {
        if (!is_accessible_file(target))
            return fail(no_throw, rename_failed_destination_file_exists_and_not_accessible, target);
        // With no_throw false a held target leaves as the remove_failed exception of remove_file.
        // The source is not tested for a mark, because a held file may be renamed.
        if (!remove_file(target, no_throw))
            return false;
    }
    try {
        const fs::path hostFrom = to_host_path(source);
        const fs::path hostTo = to_host_path(target);
        boost::system::error_code ec;
        fs::rename(hostFrom, hostTo, ec);
        if (ec)
            return fail(no_throw, rename_failed, source, target);
        // Done after the rename has succeeded; on failure the file keeps its old name, and its
        // mark has to stay there.
        detail::carry_in_use_mark(hostFrom, hostTo);
        return true;
    } catch (const Exceptions::Filesystem&) {
        throw;
    } catch (...) {
        return fail(no_throw, rename_failed_unknown, source, target);
    }
}

bool copy_file(const String& source, const String& target, bool no_throw)
{
    const String from = normalise_separators(source);
    const String to = normalise_separators(target);
    if (!is_file(from, false))
        return fail(no_throw, no_such_file_or_directory, from);
    if (!is_accessible_file(from))
        return fail(no_throw, copy_failed_source_not_accessible, from);
    if (is_file(to, false)) {
        if (!is_accessible_file(to))
            return fail(no_throw, copy_failed_destination_not_accessible, to);
        // A target that cannot be deleted surfaces as remove_failed, the code on which the
        // synchroniser decides to move the old file aside.
        if (!remove_file(to, no_throw))
            return false;
    }
    // A target without any separator ends here with path_invalid, since no parent folder can be
    // derived from it.
    const String parent = parent_path(to, false);
    // Boost's copy_file does not create missing folders, so they must exist before the copy
    // starts.
    if (!is_directory(parent, false) && !create_directories(parent, no_throw))
        return false;
    try {
        const fs::path hostTo = to_host_path(to);
        boost::system::error_code ec;
        // With the option none an existing target is an error instead of being overwritten, which
        // lets the cleanup below recognise a file that is not its own.
        fs::copy_file(to_host_path(from), hostTo, fs::copy_options::none, ec);
        if (ec) {
            // A copy broken off half way leaves no truncated file behind (the
            // old one was removed above; one that appeared meanwhile stays).
            boost::system::error_code ignored;
            if (ec != boost::system::errc::file_exists && fs::is_regular_file(fs::symlink_status(hostTo, ignored)))
                fs::remove(hostTo, ignored);
            return fail(no_throw, copy_failed, from, to);
        }
        return true;
    } catch (const Exceptions::Filesystem&) {
        throw;
    } catch (...) {
        return fail(no_throw, copy_failed_unknown, from, to);
    }
}

} // namespace Sync
