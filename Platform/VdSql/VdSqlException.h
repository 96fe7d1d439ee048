#pragma once
// A failure of the SQL library: what failed, Firebird's status vector as
// text, the statement (when one was running) and Firebird's codes. The texts
// never hold the connection's password.

#include <QString>

#include <exception>
#include <string>

namespace IBPP {
class Exception;
}

class VdSqlException : public std::exception
{
public:
    VdSqlException(const QString& message, const QString& details = QString(), int sqlCode = 0,
                   int engineCode = 0);
    // A failure of the client layer; every occurrence of `secret` (the
    // password of the connection) in its texts is masked.
    VdSqlException(const IBPP::Exception& error, const QString& secret);

    // What failed, in one line.
    QString message() const { return m_message; }
    // Firebird's lines and the statement.
    QString details() const { return m_details; }
    // The message followed by the details and the codes.
    QString detailedMessage() const;
    int sqlCode() const { return m_sqlCode; }
    int engineCode() const { return m_engineCode; }

    // The detailed message (UTF-8).
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    QString m_details;
    int m_sqlCode = 0;
    int m_engineCode = 0;
    std::string m_what;
};
