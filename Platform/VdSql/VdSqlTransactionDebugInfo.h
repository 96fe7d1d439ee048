#pragma once
// Where a transaction was made (source file, function, line), for the log
// lines about transactions that were left open or failed.
//
//   VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO, 1);

#include <QString>

struct VdSqlTransactionDebugInfo
{
    const char* file = nullptr;
    const char* function = nullptr;
    int line = 0;

    QString toString() const
    {
        if (!file)
            return QStringLiteral("(unknown place)");
        return QStringLiteral("%1:%2 (%3)")
            .arg(QString::fromUtf8(file))
            .arg(line)
            .arg(function ? QString::fromUtf8(function) : QString());
    }
};

#define VD_SQL_DEBUG_INFO (VdSqlTransactionDebugInfo{__FILE__, Q_FUNC_INFO, __LINE__})
