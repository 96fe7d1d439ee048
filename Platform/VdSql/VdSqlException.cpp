/*
 * Turns a plain message or a client-layer error into the library's exception and composes the full
 * text once, in the constructor. what() can therefore return a pointer that stays valid as long as
 * the object is unchanged.
 */
#include "VdSqlException.h"

#include "IbppException.h"

namespace {

// An empty secret is left out because replacing an empty text would insert the asterisks between
// all characters.
QString masked(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("********"));
    return text;
}

} // namespace

VdSqlException::VdSqlException(const QString& message, const QString& details, int sqlCode, int engineCode)
    : m_message(message), m_details(details), m_sqlCode(sqlCode), m_engineCode(engineCode)
{
    m_what = detailedMessage().toStdString();
}

VdSqlException::VdSqlException(const IBPP::Exception& error, const QString& secret)
    : m_sqlCode(error.SqlCode()), m_engineCode(error.EngineCode())
{
    // The client layer's context is the action on its first line and, for a
    // statement, the statement on the following ones.
    const QString context = masked(error.context(), secret);
    // A context of "prepare\nselect 1" gives the message "prepare", and "select 1" goes behind
    // Firebird's own text in the details.
    const int lineBreak = context.indexOf(QLatin1Char('\n'));
    m_message = lineBreak < 0 ? context : context.left(lineBreak);
    QString details = masked(error.ErrorMessage(), secret);
    if (lineBreak >= 0)
        details += (details.isEmpty() ? QString() : QStringLiteral("\n")) + context.mid(lineBreak + 1);
    m_details = details;
    m_what = detailedMessage().toStdString();
}

QString VdSqlException::detailedMessage() const
{
    QString text = m_message;
    if (!m_details.isEmpty())
        text += QLatin1Char('\n') + m_details;
    if (m_sqlCode != 0)
        text += QStringLiteral("\nSQLCODE: %1").arg(m_sqlCode);
    if (m_engineCode != 0)
        text += QStringLiteral("\nEngine code: %1").arg(m_engineCode);
    return text;
}
