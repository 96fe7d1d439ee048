#pragma once
// Basic types of the Sync namespace: the directory-tree synchroniser that
// copies one folder tree (the source) into another (the destination).
//
// The namespace has no threads, no Qt types and no user interface. It works
// on HOST paths (Boost.Filesystem): callers hand it paths of the hosted
// Windows machine only after mapping them with WinPath::toHost. Paths are
// text in UTF-16 code units (Sync::String, the same units as QString:
// QString::toStdU16String / QString::fromStdU16String). Every path function
// first turns each "/" into "\", so the paths the namespace hands back (to
// listeners, in exceptions, from the path functions) are host paths written
// with "\" separators ("\tmp\root\drive_c\Suite\Program\a.dll"); turn each
// "\" back into "/" before mapping such a path with WinPath::toWindows.
// Windows file names never contain "\", so the two forms map one to one.
//
// All comparisons of paths and names are exact and case-sensitive.

#include <functional>
#include <string>

#include <boost/filesystem/path.hpp>

namespace Sync {

using String = std::u16string;

// Failures of the path and file functions; the name of a code is the message
// of a Sync::Exceptions::Filesystem (see error_code_name).
enum ErrorCode : int {
    no_such_file_or_directory = 1,
    copy_failed = 2,
    copy_failed_unknown = 3,
    copy_failed_source_not_accessible = 4,
    copy_failed_destination_not_accessible = 5,
    remove_failed = 6,
    remove_failed_unknown = 7,
    remove_failed_file_not_accessible = 8,
    rename_failed = 9,
    rename_failed_unknown = 10,
    rename_failed_destination_file_exists_and_not_accessible = 11,
    create_path_failed = 12,
    create_path_failed_unknown = 13,
    permission = 14,
    path_invalid = 15,
    no_suffix_found = 16,
    base_path_does_not_match = 17,
    // A link (symbolic link or junction) where a file or folder is read or
    // written: never followed.
    link_not_followed = 18
};

// The step of a synchronisation that failed; 0 (testing an entry, walking)
// and every other value are "unknown" (see operation_name).
enum Operation : int {
    copy_file_from_source_to_dest = 1,
    make_relative_path_to_build_absolute_target = 2,
    build_dest_directory = 3
};

// Result of the callbacks of the filter's list iterations.
enum class Iterator : int { next = 0, stop = 1 };

// Result of the callbacks of walk_recursive.
enum class RecursiveDirectoryWalkerIterator : int { next = 0, skip_subtree = 1, stop = 2 };

// "no_such_file_or_directory" ... "base_path_does_not_match", else "unknown_error".
String error_code_name(int code);
// "copy_file_from_source_to_dest", ..., else "unknown".
String operation_name(int operation);

using ListCallback = std::function<Iterator(const String&)>;
using WalkCallback = std::function<RecursiveDirectoryWalkerIterator(const boost::filesystem::path&)>;

} // namespace Sync
