#pragma once
// A path that the base library cannot use: the text tells the user why.

#include <QString>
#include <stdexcept>

class VdPathException : public std::runtime_error
{
public:
    explicit VdPathException(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
