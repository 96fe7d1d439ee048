/*
 * Keeps a login twice, cut into fixed buffers and whole. handOver() lends a library pointers into
 * the whole one, so the destructor takes them back before it wipes.
 */
#include "VdLoginBuffers.h"

#include "VdCodePage.h"
#include "WinLibrary.h"

#include <cstring>

namespace {

void fill(char* buffer, int size, const QByteArray& text)
{
    std::memset(buffer, 0, size_t(size));
    // At most size - 1 bytes are copied, so the last byte stays zero: of a 10-byte user name 7
    // bytes remain.
    std::memcpy(buffer, text.constData(), size_t(qMin<qsizetype>(text.size(), size - 1)));
}

void wipe(char* buffer, int size)
{
    // Without volatile the compiler may drop writes to memory that is not read again.
    volatile char* p = buffer;
    for (int i = 0; i < size; ++i)
        p[i] = 0;
}

} // namespace

VdLoginBuffers::VdLoginBuffers(const QString& user, const QString& password)
{
    m_wholeUser = VdCodePage::toAnsi(user);
    m_wholePassword = VdCodePage::toAnsi(password);
    fill(m_user, kUserSize, m_wholeUser);
    QByteArray cut = VdCodePage::toAnsi(password.left(kPasswordCharacters));
    fill(m_password, kPasswordSize, cut);
    cut.fill('\0');
}

VdLoginBuffers::~VdLoginBuffers()
{
    if (m_handedTo)
        m_handedTo(nullptr, nullptr);
    wipe(m_wholePassword.data(), int(m_wholePassword.size()));
    wipe(m_user, kUserSize);
    wipe(m_password, kPasswordSize);
}

void VdLoginBuffers::handOver(WinLibrary& library)
{
    if (m_handedTo)
        m_handedTo(nullptr, nullptr);
    m_handedTo = reinterpret_cast<UseLogin>(library.resolve(kHandOverEntryPoint));
    if (m_handedTo)
        m_handedTo(m_wholeUser.constData(), m_wholePassword.constData());
}
