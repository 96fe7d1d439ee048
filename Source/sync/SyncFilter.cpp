/*
 * Stores three exclusion lists as they are given and answers whether a path is excluded. Files and
 * directories are matched by whole path, with separators normalised on both sides at comparison
 * time. Suffixes are compared as plain text with the result of suffix().
 */
#include "SyncFilter.h"

#include "SyncInvalidSuffixException.h"
#include "SyncPathFunctions.h"

namespace Sync {

namespace {

bool for_each(const std::vector<String>& list, const ListCallback& callback)
{
    if (!callback)
        return true;
    for (const auto& entry : list) {
        if (callback(entry) == Iterator::stop)
            return false;
    }
    return true;
}

bool contains_path(const std::vector<String>& list, const String& path)
{
    const String normalised = normalise_separators(path);
    for (const auto& entry : list) {
        if (normalise_separators(entry) == normalised)
            return true;
    }
    return false;
}

} // namespace

void Filter::add_excluded_file(const String& path)
{
    m_excludedFiles.push_back(path);
}

void Filter::add_excluded_directory(const String& path)
{
    m_excludedDirectories.push_back(path);
}

void Filter::add_excluded_suffix(const String& suffix)
{
    // suffix() starts after the last dot, so its result never holds one: "a.tar.gz" gives "gz",
    // and an entry "tar.gz" could not match.
    if (suffix.find(u'.') != String::npos)
        throw Exceptions::InvalidSuffix(suffix);
    m_excludedSuffixes.push_back(suffix);
}

bool Filter::has_filters() const
{
    return !m_excludedFiles.empty() || !m_excludedDirectories.empty() || !m_excludedSuffixes.empty();
}

bool Filter::for_each_excluded_file(const ListCallback& callback) const
{
    return for_each(m_excludedFiles, callback);
}

bool Filter::for_each_excluded_directory(const ListCallback& callback) const
{
    return for_each(m_excludedDirectories, callback);
}

bool Filter::for_each_excluded_suffix(const ListCallback& callback) const
{
    return for_each(m_excludedSuffixes, callback);
}

bool Filter::is_excluded_directory(const String& path) const
{
    return contains_path(m_excludedDirectories, path);
}

bool Filter::is_excluded_file(const String& path) const
{
    try {
        // A path without a dot gives empty text here, so an empty excluded suffix matches it.
        const String fileSuffix = suffix(path);
        for (const auto& excluded : m_excludedSuffixes) {
            if (excluded == fileSuffix)
                return true;
        }
    } catch (const Exceptions::InvalidSuffix&) {
    }
    // Reached when no suffix matched; the lists are alternatives, and one hit is enough.
    return contains_path(m_excludedFiles, path);
}

} // namespace Sync
