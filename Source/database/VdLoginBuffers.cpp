/*
 * Copies the login into fixed char arrays and overwrites them in the destructor, so a pointer from
 * user() or password() holds only as long as the object lives.
 */
#include "VdLoginBuffers.h"

#include "VdCodePage.h"

#include <cstring>

namespace {

void fill(char* buffer, int size, const QByteArray& text)
{
    std::memset(buffer, 0, size_t(size));
    std::memcpy(buffer, text.constData(), size_t(qMin<qsizetype>(text.size(), size - 1)));
}

void wipe(char* buffer, int size)
{
    // Writing through volatile keeps the compiler from dropping stores to memory that is about to
    // go.
    volatile char* p = buffer;
    for (int i = 0; i < size; ++i)
        p[i] = 0;
}

} // namespace

VdLoginBuffers::VdLoginBuffers(const QString& user, const QString& password)
{
    fill(m_user, kUserSize, VdCodePage::toAnsi(user));
    QByteArray cut = VdCodePage::toAnsi(password.left(kPasswordCharacters));
    fill(m_password, kPasswordSize, cut);
    cut.fill('\0');
}

VdLoginBuffers::~VdLoginBuffers()
{
    wipe(m_user, kUserSize);
    wipe(m_password, kPasswordSize);
}
