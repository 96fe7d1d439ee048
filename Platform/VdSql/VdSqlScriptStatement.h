#pragma once
// One statement of an SQL script: its text (without the terminator), the
// line it begins on (counted from 1) and whether it is SQL for the server or
// the script's own "commit work" / "rollback work".

#include <QMetaType>
#include <QString>

struct VdSqlScriptStatement
{
    enum Kind { Sql, Commit, Rollback };

    QString text;
    int line = 0;
    Kind kind = Sql;

    bool operator==(const VdSqlScriptStatement& other) const
    {
        return text == other.text && line == other.line && kind == other.kind;
    }
};

Q_DECLARE_METATYPE(VdSqlScriptStatement)
