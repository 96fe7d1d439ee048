#pragma once
// The login handed to zp.dll: the user in an 8-byte buffer and the password,
// cut to its first 8 characters, in a 10-byte buffer; both in the ANSI code
// page, always NUL-terminated, the rest of each buffer zero. The buffers are
// wiped when the object goes.

#include <QString>

class VdLoginBuffers
{
public:
    VdLoginBuffers(const QString& user, const QString& password);
    ~VdLoginBuffers();
    VdLoginBuffers(const VdLoginBuffers&) = delete;
    VdLoginBuffers& operator=(const VdLoginBuffers&) = delete;

    const char* user() const { return m_user; }
    const char* password() const { return m_password; }
    static constexpr int kUserSize = 8;
    static constexpr int kPasswordSize = 10;
    static constexpr int kPasswordCharacters = 8;

private:
    char m_user[kUserSize];
    char m_password[kPasswordSize];
};
