#pragma once
// Shared by the two project libraries: the paths given by InitializePaths,
// the connection they open from a connection string and a login, and the
// small file helpers of the project import.

#include "IbppDatabase.h"
#include "IbppTransaction.h"

#include <QString>

#define VD_PROJECT_EXPORT extern "C" __attribute__((visibility("default")))

namespace VdProjectLib {

// Called first by every entry point: this library keeps its own copy of
// the hosted machine's cached state, which follows the machine the process
// works on now (VD_SYSTEM_ROOT).
void attachMachine();

struct Paths
{
    QString configurationFile;
    QString programFolder;
};
Paths& paths();
void initializePaths(const char* configurationFile, const char* programFolder);

// 8-bit arguments of the entry points (the machine's ANSI code page).
QString text(const char* ansi);

// Opens "host[/port]:path" with the login (character set WIN1252). The
// entry points take the password in a 10-byte buffer, cut to its first 8
// characters: while the host has handed over the whole login (VdUseLogin),
// a login that agrees with it in the user and those characters uses the
// whole password. Throws IBPP::Exception.
IBPP::Database connect(const char* connection, const char* user, const char* password);

// Runs the statement with its parameters (positional "?") in the transaction.
void execute(const IBPP::Database& database, const IBPP::Transaction& transaction, const QString& sql,
             const QVariantList& parameters = {});

// A value of the configuration file ("[section]" "key=value"), empty when
// missing.
QString iniValue(const QString& windowsPath, const QString& section, const QString& key);

} // namespace VdProjectLib
