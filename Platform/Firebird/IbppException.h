#pragma once
// A failed Firebird call: the action that failed and the text of Firebird's
// status vector (one line per entry), with the SQL code and the engine's
// error code. Texts never hold a password: they are made from the status
// vector and the layer's own description of the action.

#include <QString>

#include <ibase.h>
#include <exception>
#include <string>

namespace IBPP {

struct ClientApi;

class Exception : public std::exception
{
public:
    // A failure of the layer itself (wrong use, a value that does not fit).
    explicit Exception(const QString& context, const QString& message = QString());
    // A failure reported by Firebird in the status vector.
    Exception(const QString& context, const ISC_STATUS* status, const ClientApi& api);

    // Context, message and SQL code in one text (UTF-8).
    const char* what() const noexcept override { return m_what.c_str(); }
    QString context() const { return m_context; }
    // The status vector's text, or the layer's message.
    QString ErrorMessage() const { return m_message; }
    int SqlCode() const { return m_sqlCode; }
    int EngineCode() const { return m_engineCode; }
    QString SqlState() const { return m_sqlState; }

private:
    void compose();

    QString m_context;
    QString m_message;
    QString m_sqlState;
    int m_sqlCode = 0;
    int m_engineCode = 0;
    std::string m_what;
};

} // namespace IBPP
