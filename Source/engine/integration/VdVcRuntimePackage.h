#pragma once
// The Microsoft runtime package the Firebird server needs.

#include <QString>

// Installs "<folder>\vccrt8_win32.msi" with "msiexec.exe /norestart /i".
// True when msiexec ends with 0, 3010 or 3011 (3010 and 3011: success, a
// restart is needed). Throws std::exception (a std::runtime_error with the
// translated text for the user) when the package is missing or msiexec
// fails.
bool InstallVcRuntimePackage(const QString& folder);
