/*
 * Reads the whole file into a VdIniDocument at open() and answers lookups from memory, so later
 * changes to the file show only after another open().
 */
#include "VdIniFile.h"

#include "VdCodePage.h"
#include "WinFileSystem.h"

#include <cstring>

int VdIniFile::open(const QString& path)
{
    // Closing first means that a failed open leaves the reader empty, not with the values of the
    // previous file.
    close();
    QByteArray bytes;
    if (!WinFileSystem::isFile(path) || !WinFileSystem::readFile(path, bytes))
        return 0;
    m_document = VdIniDocument(VdCodePage::fromAnsi(bytes));
    m_open = true;
    return 1;
}

void VdIniFile::close()
{
    m_document = VdIniDocument();
    m_open = false;
}

int VdIniFile::GetString(const QString& section, const QString& key, const QString& defaultValue,
                         char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (!m_open)
        return 0;
    const QByteArray text = VdCodePage::toAnsi(GetString(section, key, defaultValue));
    // With size 4 the value "Office" gives "Off" and the result 3.
    const int n = qMin(int(text.size()), size - 1);
    std::memcpy(buffer, text.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}

QString VdIniFile::GetString(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (!m_open)
        return defaultValue;
    return m_document.value(section, key).value_or(defaultValue);
}
