/*
 * Copies one section of parsed ini text into a list, which value() and contains() search from the
 * front; readValue() parses afresh and leaves that list alone.
 */
#include "VdSettingsBuffer.h"

#include "VdIniDocument.h"

int VdSettingsBuffer::read(const QString& text, const QString& section)
{
    // Replaces whatever an earlier read() left, so a missing section empties the buffer.
    m_entries = VdIniDocument(text).entries(section);
    return int(m_entries.size());
}

int VdSettingsBuffer::count() const
{
    return int(m_entries.size());
}

QString VdSettingsBuffer::value(const QString& key, const QString& defaultValue) const
{
    for (const auto& entry : m_entries) {
        // The first match wins if a key occurs twice; only the requested key is trimmed here.
        if (entry.first.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return defaultValue;
}

bool VdSettingsBuffer::contains(const QString& key) const
{
    for (const auto& entry : m_entries) {
        if (entry.first.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString VdSettingsBuffer::readValue(const QString& text, const QString& section, const QString& key,
                                    const QString& defaultValue)
{
    return VdIniDocument(text).value(section, key).value_or(defaultValue);
}
