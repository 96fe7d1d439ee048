#pragma once
// Merge of a delivered ini file into the installed one. The archive reader
// writes every ".ini" of an update or upgrade as "<name>.ini.new" and calls
// mergeNewFile with that Windows path once the file is closed.

#include <QString>

// The merge rules are not in place yet: the ".new" file stays beside the
// installed file, which is left untouched.
void mergeNewFile(const QString& newFilePath);
