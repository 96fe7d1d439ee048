#pragma once
// Ownership of files, a file function of the suite's core library.

#include <QString>

// Makes the account with the SID string the owner of the file (Windows path).
// False when the file is missing, the SID is invalid or the owner could not
// be recorded.
bool TakePossessionOfFile(const QString& path, const QString& sid);
