#pragma once
// A failure of the UTF-8 conversion's own (not of the SQL library): carries
// the text shown to the user.

#include <QString>
#include <exception>
#include <string>

class VdUTF8ConversionException : public std::exception
{
public:
    explicit VdUTF8ConversionException(const QString& text) : m_text(text), m_what(text.toUtf8().toStdString()) {}
    QString text() const { return m_text; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_text;
    std::string m_what;
};
