/*
 * Cuts a script into statements in a single pass over its characters and runs them one after
 * another. The pass in split carries the current terminator, the text gathered so far and the line
 * numbers, and addStatement sorts each finished piece and may change the terminator for the text
 * behind it. parse stores the result, so it has to come before executeWaiting, which otherwise has
 * nothing to run. Execution uses one statement object on one transaction, which starts again with
 * the next SQL statement after a commit or rollback.
 */
#include "VdSqlScript.h"

#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlLogging.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"

#include <QIODevice>
#include <QRegularExpression>

namespace {

// What a finished piece of script text is.
void addStatement(QList<VdSqlScriptStatement>& statements, QString& terminator, const QString& text, int line)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString statement = text.trimmed();
    // Two terminators in a row, or blank text after the last one, give an empty piece.
    if (statement.isEmpty())
        return;
    const QRegularExpressionMatch term = setTerm.match(statement);
    if (term.hasMatch()) {
        // In "SET TERM ^ ;" the old terminator ";" ends the piece, so "SET TERM ^" arrives here
        // and "^" becomes the terminator. The command itself is not kept as a statement.
        terminator = term.captured(1);
        return;
    }
    VdSqlScriptStatement entry;
    entry.text = statement;
    entry.line = line;
    if (commit.match(statement).hasMatch())
        entry.kind = VdSqlScriptStatement::Commit;
    else if (rollback.match(statement).hasMatch())
        entry.kind = VdSqlScriptStatement::Rollback;
    statements << entry;
}

} // namespace

VdSqlScript::VdSqlScript(VdSqlDatabase& database) : m_database(database) {}

QList<VdSqlScriptStatement> VdSqlScript::split(const QString& text)
{
    QList<VdSqlScriptStatement> statements;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 0; // line of the statement's first significant character
    const int size = int(text.size());
    int i = 0;

    // Only the first call within a statement has an effect. A startLine of 0 means that no
    // statement has begun, and until then blanks and comments are dropped.
    const auto significant = [&]() {
        if (startLine == 0)
            startLine = line;
    };

    while (i < size) {
        const QChar c = text.at(i);
        // Comments and quoted texts are tested before the terminator, so a ";" inside them never
        // ends a statement.
        if (c == QLatin1Char('-') && i + 1 < size && text.at(i + 1) == QLatin1Char('-')) {
            // A line comment: kept inside a statement, dropped before one.
            int end = int(text.indexOf(QLatin1Char('\n'), i));
            if (end < 0)
                end = size;
            if (startLine != 0)
                current += text.mid(i, end - i);
            // The position stays on the line break, which the general step at the end of the loop
            // then counts.
            i = end;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < size && text.at(i + 1) == QLatin1Char('*')) {
            const int end = int(text.indexOf(QStringLiteral("*/"), i + 2));
            if (end < 0)
                throw VdSqlException(QStringLiteral("The script ends inside a comment that begins on line %1.").arg(line));
            const QString comment = text.mid(i, end + 2 - i);
            if (startLine != 0)
                current += comment;
            // The jump passes over the comment's line breaks, so they are counted here to keep
            // later line numbers right.
            line += int(comment.count(QLatin1Char('\n')));
            i = end + 2;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            significant();
            int end = i + 1;
            for (;;) {
                end = int(text.indexOf(c, end));
                if (end < 0)
                    throw VdSqlException(QStringLiteral("The script ends inside a quoted text that begins on line %1.")
                                             .arg(line));
                // A doubled quote stands for itself.
                if (end + 1 < size && text.at(end + 1) == c) {
                    // For 'it''s' the quote at offset 3 is followed by another, so the search goes
                    // on at offset 5 and finds the end at 6.
                    end += 2;
                    continue;
                }
                break;
            }
            const QString quoted = text.mid(i, end + 1 - i);
            current += quoted;
            line += int(quoted.count(QLatin1Char('\n')));
            i = end + 1;
            continue;
        }
        // The terminator may be a word in either case. It is never empty, as SET TERM captures at
        // least one character, so each match moves the position forward.
        if (QStringView(text).mid(i).startsWith(terminator, Qt::CaseInsensitive)) {
            // SET TERM changes the terminator: step over the one just found.
            i += int(terminator.size());
            addStatement(statements, terminator, current, startLine);
            current.clear();
            startLine = 0;
            continue;
        }
        if (c == QLatin1Char('\n'))
            ++line;
        else if (!c.isSpace())
            significant();
        if (startLine != 0)
            current += c;
        ++i;
    }
    // The last statement needs no terminator; what is left at the end counts as one.
    addStatement(statements, terminator, current, startLine);
    return statements;
}

// Reads from the device's current position and leaves the device open. When it returns false, the
// statements of an earlier parse remain.
bool VdSqlScript::parse(QIODevice& device)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return false;
    if (!device.isReadable())
        return false;
    parse(QString::fromUtf8(device.readAll()));
    return true;
}

void VdSqlScript::parse(const QString& text)
{
    // If split throws, the assignment does not happen and the former statements stay.
    m_statements = split(text);
}

void VdSqlScript::executeWaiting()
{
    VdSqlTransaction transaction(m_database, VD_SQL_DEBUG_INFO);
    VdSqlStatement statement(m_database, transaction);
    for (const VdSqlScriptStatement& entry : m_statements) {
        try {
            switch (entry.kind) {
            case VdSqlScriptStatement::Commit:
                transaction.commitWaiting();
                break;
            case VdSqlScriptStatement::Rollback:
                transaction.rollbackWaiting();
                break;
            case VdSqlScriptStatement::Sql:
                statement.executeWaiting(entry.text);
                // isDdl asks about the statement prepared last, so it must be called before the
                // next entry is prepared.
                if (statement.isDdl())
                    transaction.commitWaiting();
                break;
            }
        } catch (const VdSqlException& e) {
            // A failing rollback is only logged, so that it does not hide the error that led to
            // it.
            try {
                transaction.rollbackWaiting();
            } catch (const VdSqlException& rollbackError) {
                qCWarning(lcVdSql).noquote() << rollbackError.detailedMessage();
            }
            QString details = e.message() + QLatin1Char('\n') + e.details();
            // A client-layer error may already carry the statement in its details; the check keeps
            // it from appearing twice.
            if (!details.contains(entry.text))
                details += QStringLiteral("\nStatement: %1").arg(entry.text);
            throw VdSqlException(QStringLiteral("The script statement on line %1 failed.").arg(entry.line), details,
                                 e.sqlCode(), e.engineCode());
        }
    }
    transaction.commitWaiting();
}
