/*
 * Builds the error text from a context and either a ready message or a Firebird status vector.
 * Both constructors end in compose, which must run after the message and codes are set.
 */
#include "IbppException.h"

#include "IbppClientLibrary.h"

#include <QStringList>

namespace IBPP {

Exception::Exception(const QString& context, const QString& message)
    : m_context(context), m_message(message)
{
    compose();
}

Exception::Exception(const QString& context, const ISC_STATUS* status, const ClientApi& api)
    : m_context(context)
{
    // A vector that reports an error starts with the isc_arg_gds tag, followed by the engine code.
    if (status && status[0] == isc_arg_gds && status[1] != 0)
        m_engineCode = int(status[1]);
    if (api.sqlcode)
        m_sqlCode = int(api.sqlcode(status));
    if (api.sqlstate) {
        // An SQLSTATE has five characters; the sixth byte is for the terminator.
        char state[6] = {};
        api.sqlstate(state, status);
        m_sqlState = QString::fromLatin1(state, int(qstrnlen(state, 5)));
    }
    QStringList lines;
    const ISC_STATUS* cursor = status;
    char buffer[1024];
    // Each call writes one message and moves the cursor on; zero ends the chain.
    while (api.interpret && api.interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromUtf8(buffer);
    m_message = lines.join(QLatin1Char('\n'));
    compose();
}

void Exception::compose()
{
    QString text = m_context;
    // The line break is added only after a context, so a message alone starts the text.
    if (!m_message.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + m_message;
    if (m_sqlCode != 0)
        text += QStringLiteral("\nSQLCODE: %1").arg(m_sqlCode);
    if (m_engineCode != 0)
        text += QStringLiteral("\nEngine code: %1").arg(m_engineCode);
    m_what = text.toStdString();
}

} // namespace IBPP
