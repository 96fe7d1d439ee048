#pragma once
// Names of the backup files of the base library.

#include <QString>

class VdBackupHelper
{
public:
    // The backup file of a database, beside it: "D:\Db\Data1.fdb" gives
    // "D:\Db\Data1.fbk", and with the suffix "utf8" "D:\Db\Data1_utf8.fbk".
    // Empty for an empty path.
    static QString makeBackupFileName(const QString& database, const QString& suffix);
};
