#pragma once
// What a synchronisation leaves out: files and directories by full path (host
// paths, see SyncTypes.h) and files by suffix (without the dot). Lists keep
// their insertion order. Comparisons are exact and case-sensitive.

#include "SyncTypes.h"

#include <vector>

namespace Sync {

class Filter
{
public:
    void add_excluded_file(const String& path);
    void add_excluded_directory(const String& path);
    // Throws Sync::Exceptions::InvalidSuffix for a suffix containing ".".
    void add_excluded_suffix(const String& suffix);

    bool has_filters() const;

    // Call `callback` for each entry until it returns Iterator::stop; true
    // when it never did.
    bool for_each_excluded_file(const ListCallback& callback) const;
    bool for_each_excluded_directory(const ListCallback& callback) const;
    bool for_each_excluded_suffix(const ListCallback& callback) const;

    bool is_excluded_directory(const String& path) const;
    // Its suffix is excluded, or the path is an excluded file.
    bool is_excluded_file(const String& path) const;

private:
    std::vector<String> m_excludedFiles;
    std::vector<String> m_excludedDirectories;
    std::vector<String> m_excludedSuffixes;
};

} // namespace Sync
