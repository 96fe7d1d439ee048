#pragma once
// Path and file functions of the Sync namespace. They work on host paths
// (see SyncTypes.h); each first turns every "/" into "\".
//
// Functions with a `no_throw` flag throw a Sync::Exceptions::Filesystem when
// it is false and return false when it is true, on every failure. Inside
// copy_file, remove_file and rename_file the status tests and parent_path
// always throw, so codes 14 and 15 come out even with the flag set.
//
// Files held open by another process on the hosted Windows machine
// (WinFileSystem::isInUse) cannot be removed or overwritten (remove_failed),
// but can be renamed; the mark moves with the file.

#include "SyncFilesystemException.h"

namespace Sync {

String normalise_separators(const String& path);
// Up to the last "\"; no "\" is path_invalid (or empty text with no_throw).
String parent_path(const String& path, bool no_throw);
// The text after the last "." anywhere in the path, or empty text.
String suffix(const String& path);
bool has_suffix(const String& path, const String& text);
// base + "\" (unless it ends with one) + relative without one leading "\".
String make_absolute_target(const String& base, const String& relative);
// The rest of `full_path` after the base folder and its separator; the base
// itself gives empty text. base_path_does_not_match when the base is not in it.
String make_relative_path(const String& base, const String& full_path);

bool is_file(const String& path, bool no_throw);
bool is_directory(const String& path, bool no_throw);
bool directory_exists(const String& path, bool no_throw);
bool is_accessible_file(const String& path);

bool create_directories(const String& path, bool no_throw);
bool remove_file(const String& path, bool no_throw);
bool remove_tree(const String& path, bool no_throw);
// Replaces a regular file at `to`.
bool rename_file(const String& from, const String& to, bool no_throw);
// Replaces a regular file at `target`; creates the target's parent folders.
bool copy_file(const String& source, const String& target, bool no_throw);

} // namespace Sync
