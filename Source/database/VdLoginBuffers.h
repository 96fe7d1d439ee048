#pragma once
// The login handed to zp.dll: the user in an 8-byte buffer and the password,
// cut to its first 8 characters, in a 10-byte buffer; both in the ANSI code
// page, always NUL-terminated, the rest of each buffer zero. The server takes
// the whole password only, so handOver() gives a library of ours the whole
// login as well (its entry point VdUseLogin), which it uses for a login that
// agrees with the buffers; it is taken back when the object goes. The
// buffers and the whole password are wiped when the object goes.

#include <QByteArray>
#include <QString>

class WinLibrary;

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
    static constexpr const char* kHandOverEntryPoint = "VdUseLogin";

    // Hands the whole login to the library, which must outlive this object;
    // a library without the entry point gets the buffers only.
    void handOver(WinLibrary& library);

private:
    using UseLogin = void (*)(const char*, const char*);

    char m_user[kUserSize];
    char m_password[kPasswordSize];
    QByteArray m_wholeUser;
    QByteArray m_wholePassword;
    UseLogin m_handedTo = nullptr;
};
