/*
 * Holds an ini file as its list of lines and changes single lines in place, so that the rest of
 * the text survives a round trip. The constructor splits the text and text() joins it again; in
 * between nothing is kept in parsed form. Lookups and setValue() first ask findSection() for the
 * line range of the section, then read the lines in it with keyValueOf().
 */
#include "VdIniDocument.h"

namespace {

QString withoutCr(const QString& line)
{
    return line.endsWith(QLatin1Char('\r')) ? line.left(line.size() - 1) : line;
}

// The section name of a header line, or nothing.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = withoutCr(line).trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    // Text after the closing bracket is ignored and a missing bracket is tolerated: "[ Main ] x"
    // and "[Main" both give Main.
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// Splits at the first "=", so a="x=1" gives the key a and the value x=1. The two output strings
// mean something only when the result is true.
bool keyValueOf(const QString& line, QString& key, QString& value)
{
    const QString t = withoutCr(line);
    const QString trimmed = t.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype equals = t.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    key = t.left(equals).trimmed();
    value = t.mid(equals + 1).trimmed();
    // A lone quote mark is its own first and last character; the length test keeps it as the
    // value.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return !key.isEmpty();
}

// Lets callers pass the section name with or without its brackets.
QString normalSection(const QString& section)
{
    QString s = section.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s = s.mid(1, s.size() - 2).trimmed();
    return s;
}

} // namespace

VdIniDocument::VdIniDocument(const QString& text)
{
    // Without this return an empty text would split into one empty piece and come back from text()
    // as a line break.
    if (text.isEmpty())
        return;
    m_lines = text.split(QLatin1Char('\n'));
    // A text ending in a line break splits into a last empty piece, which is remembered as a flag
    // instead of being kept as a line.
    m_finalNewline = m_lines.last().isEmpty();
    if (m_finalNewline)
        m_lines.removeLast();
}

// The range runs to the line before the next header, whatever its name, so a second section of the
// same name is not looked at. A header with no lines below it gets an end equal to header.
bool VdIniDocument::findSection(const QString& section, int& header, int& end) const
{
    const QString wanted = normalSection(section);
    header = end = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionOf(m_lines.at(i));
        if (!name)
            continue;
        if (header >= 0) {
            end = i - 1;
            return true;
        }
        if (name->compare(wanted, Qt::CaseInsensitive) == 0)
            header = i;
    }
    if (header < 0)
        return false;
    end = int(m_lines.size()) - 1;
    return true;
}

std::optional<QString> VdIniDocument::value(const QString& section, const QString& key) const
{
    int header = -1;
    int end = -1;
    if (!findSection(section, header, end))
        return std::nullopt;
    QString k;
    QString v;
    for (int i = header + 1; i <= end; ++i) {
        if (keyValueOf(m_lines.at(i), k, v) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}

QList<QPair<QString, QString>> VdIniDocument::entries(const QString& section) const
{
    QList<QPair<QString, QString>> result;
    int header = -1;
    int end = -1;
    if (!findSection(section, header, end))
        return result;
    QString k;
    QString v;
    for (int i = header + 1; i <= end; ++i) {
        if (keyValueOf(m_lines.at(i), k, v))
            result.append({k, v});
    }
    return result;
}

bool VdIniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString name = normalSection(section);
    const QString k = key.trimmed();
    auto hasBreak = [](const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); };
    if (name.isEmpty() || k.isEmpty() || hasBreak(name) || hasBreak(k) || hasBreak(value)
        || name.contains(QLatin1Char(']')) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char(';'))
        || k.startsWith(QLatin1Char('[')))
        return false;

    const QString cr = QStringLiteral("\r");
    int header = -1;
    int end = -1;
    if (!findSection(name, header, end)) {
        // A last line without its line end gets one before the new section.
        if (!m_lines.isEmpty() && !m_finalNewline && !m_lines.last().endsWith(QLatin1Char('\r')))
            m_lines.last().append(cr);
        m_lines << QLatin1Char('[') + name + QLatin1Char(']') + cr << k + QLatin1Char('=') + value + cr;
        m_finalNewline = true;
        return true;
    }

    QString lineKey;
    QString lineValue;
    // A new key goes after the last non-blank line of the section, so blank lines before the next
    // header stay there. With [A], x=1, a blank line and [B], lastEntry ends at 1 and the new line
    // gets index 2.
    int lastEntry = header;
    for (int i = header + 1; i <= end; ++i) {
        if (!keyValueOf(m_lines.at(i), lineKey, lineValue)) {
            if (!withoutCr(m_lines.at(i)).trimmed().isEmpty())
                lastEntry = i;   // comments stay with the section
            continue;
        }
        lastEntry = i;
        if (lineKey.compare(k, Qt::CaseInsensitive) == 0) {
            // The key keeps the spelling it has in the file, not the caller's.
            m_lines[i] = lineKey + QLatin1Char('=') + value + cr;
            return true;
        }
    }
    // The last line has no line end yet and needs one before another line can follow.
    if (lastEntry == int(m_lines.size()) - 1 && !m_finalNewline) {
        m_lines[lastEntry].append(cr);
        m_finalNewline = true;
    }
    m_lines.insert(lastEntry + 1, k + QLatin1Char('=') + value + cr);
    return true;
}

QString VdIniDocument::text() const
{
    QString text = m_lines.join(QLatin1Char('\n'));
    if (m_finalNewline)
        text.append(QLatin1Char('\n'));
    return text;
}
