#pragma once
// Internal: files held open by another process on the hosted Windows machine
// (WinFileSystem's "in use" marks). Such a file cannot be removed or
// overwritten, but it can be renamed, and it stays held under its new name.

#include <boost/filesystem/path.hpp>

namespace Sync {
namespace detail {

bool is_in_use(const boost::filesystem::path& hostPath);
// The first file at or below `hostPath` that is in use, or an empty path.
boost::filesystem::path in_use_below(const boost::filesystem::path& hostPath);
// After a rename on the host: a mark of `from` moves to `to`.
void carry_in_use_mark(const boost::filesystem::path& from, const boost::filesystem::path& to);

// The first link on the way from the folder `base` to `hostPath` below it
// (`hostPath` itself included), or an empty path (WinLinks::linkBelow).
boost::filesystem::path link_below(const boost::filesystem::path& base, const boost::filesystem::path& hostPath);

} // namespace detail
} // namespace Sync
