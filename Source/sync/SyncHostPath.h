#pragma once
// Internal: between the namespace's text paths ("\" separators, UTF-16) and
// Boost paths of the host ("/" separators, UTF-8 file names).

#include "SyncTypes.h"

#include <boost/filesystem/path.hpp>

namespace Sync {
namespace detail {

boost::filesystem::path to_host_path(const String& path);
// Normalised text ("\" separators).
String from_host_path(const boost::filesystem::path& path);

} // namespace detail
} // namespace Sync
