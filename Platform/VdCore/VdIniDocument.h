#pragma once
// The text of an ini file as the suite's Windows programs read and write it:
// "[Section]" lines, "key=value" lines, ";" comments. Sections and keys are
// found without regard to case; the first occurrence counts. Keys and values
// are trimmed, and a value enclosed in double or single quotes loses them.
//
// Changing a value keeps every other line, comment and blank line as it was;
// changed and added lines end with CR LF.

#include <QString>
#include <QStringList>
#include <optional>

class VdIniDocument
{
public:
    VdIniDocument() = default;
    explicit VdIniDocument(const QString& text);

    std::optional<QString> value(const QString& section, const QString& key) const;
    // The "key=value" entries of a section, in file order.
    QList<QPair<QString, QString>> entries(const QString& section) const;

    // Sets a value, adding the key or the section when missing. False (and
    // nothing changed) for a section, key or value that cannot be stored in
    // an ini line (line breaks, "]" in a section, "=" in a key, empty names).
    bool setValue(const QString& section, const QString& key, const QString& value);

    QString text() const;

private:
    // Line numbers of a section's header and of its last line (-1 when missing).
    bool findSection(const QString& section, int& header, int& end) const;

    QStringList m_lines;            // without '\n', a CR kept at the end
    bool m_finalNewline = false;
};
