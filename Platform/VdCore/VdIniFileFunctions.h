#pragma once
// Ini files of the suite: ANSI text (Windows-1252) with CR LF line ends.

#include "VdIIniFile.h"

#include <QString>
#include <memory>

// A reader for one ini file at a time.
std::unique_ptr<VdIIniFile> VdIniFileCreate();

// Sets `key` of `section` in the ini file at `path` (a Windows path; created
// when missing), keeping every other line, comment and the order. The file is
// replaced in one step. False, with the file unchanged, when it cannot be
// read or written, or when the text does not fit an ini line or the ANSI code
// page.
bool WriteIniProfileString(const QString& section, const QString& key, const QString& value,
                           const QString& path);
