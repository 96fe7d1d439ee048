#pragma once
// An SQL script as isql reads it: statements end with the terminator (";"
// until a "SET TERM <new> <old>" changes it, so that procedure and trigger
// bodies can hold ";"); "--" and "/* */" comments and quoted texts are
// skipped when looking for the terminator; "commit [work]" and "rollback
// [work]" end the running transaction.
//
// executeWaiting runs the statements in order in one transaction of the
// script's connection, commits after each statement that changes the
// database's structure (so later statements see it) and at the end. A
// failing statement rolls back what is not committed and throws a
// VdSqlException that names the statement's line and text.

#include "VdSqlScriptStatement.h"

#include <QList>
#include <QString>

class QIODevice;
class VdSqlDatabase;

class VdSqlScript
{
public:
    explicit VdSqlScript(VdSqlDatabase& database);

    // Reads the script (UTF-8) from an open or openable device. False when
    // it cannot be read; a script that ends inside a comment or a quoted
    // text throws VdSqlException.
    bool parse(QIODevice& device);
    void parse(const QString& text);

    const QList<VdSqlScriptStatement>& statements() const { return m_statements; }

    void executeWaiting();

    // The statements of a script text (what parse keeps).
    static QList<VdSqlScriptStatement> split(const QString& text);

private:
    VdSqlDatabase& m_database;
    QList<VdSqlScriptStatement> m_statements;
};
