#pragma once
// What a synchronisation copies: the source and destination folders (host
// paths, see SyncTypes.h), the filter and whether every file of the
// destination is removed first (its folders stay).

#include "SyncFilter.h"

namespace Sync {

class Configuration
{
public:
    Configuration();
    explicit Configuration(const Filter& filter);

    // The path must be an existing directory: otherwise no_such_file_or_directory
    // (or permission when its status cannot be read) is thrown and the field
    // keeps its value.
    void set_source(const String& path);
    void set_destination(const String& path);

    void set_clean_destination(bool clean);
    bool is_clean_destination() const { return m_cleanDestination; }

    const Filter& filter() const { return m_filter; }
    bool has_filters() const { return m_filter.has_filters(); }
    const String& source() const { return m_source; }
    const String& destination() const { return m_destination; }

    // Source and destination are set and different, and neither lies inside
    // the other.
    bool is_valid() const;

private:
    bool m_cleanDestination = false;
    Filter m_filter;
    String m_source;
    String m_destination;
};

} // namespace Sync
