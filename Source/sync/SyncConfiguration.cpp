#include "SyncConfiguration.h"

#include "SyncPathFunctions.h"

namespace Sync {

namespace {

String checked_directory(const String& path)
{
    const String normalised = normalise_separators(path);
    if (!directory_exists(normalised, false))
        throw make_filesystem_error(no_such_file_or_directory, normalised);
    return normalised;
}

String without_trailing_separators(String path)
{
    while (path.size() > 1 && path.back() == u'\\')
        path.pop_back();
    return path;
}

// `inner` is `outer` or a path below it.
bool is_within(const String& inner, const String& outer)
{
    if (inner.compare(0, outer.size(), outer) != 0)
        return false;
    return inner.size() == outer.size() || outer.back() == u'\\' || inner[outer.size()] == u'\\';
}

} // namespace

Configuration::Configuration() = default;

Configuration::Configuration(const Filter& filter)
    : m_filter(filter)
{
}

void Configuration::set_source(const String& path)
{
    m_source = checked_directory(path);
}

void Configuration::set_destination(const String& path)
{
    m_destination = checked_directory(path);
}

void Configuration::set_clean_destination(bool clean)
{
    m_cleanDestination = clean;
}

bool Configuration::is_valid() const
{
    if (m_source.empty() || m_destination.empty())
        return false;
    // A destination inside the source would be copied into itself over and
    // over; a source inside the destination would lose its files to the
    // cleaning of the destination.
    const String source = without_trailing_separators(m_source);
    const String destination = without_trailing_separators(m_destination);
    return !is_within(source, destination) && !is_within(destination, source);
}

} // namespace Sync
