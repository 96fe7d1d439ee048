#pragma once
// The entries of one section of ini text that is already in memory (for
// example the setup's own settings file). Sections may be given with or
// without their brackets ("[GlobalSettings]" or "GlobalSettings"); keys are
// found without regard to case.

#include <QList>
#include <QPair>
#include <QString>

class VdSettingsBuffer
{
public:
    // Takes the entries of `section` from `text`; their number (0 when the
    // section is missing or empty).
    int read(const QString& text, const QString& section);
    int count() const;

    QString value(const QString& key, const QString& defaultValue = QString()) const;
    bool contains(const QString& key) const;

    // One value of ini text, without keeping a buffer.
    static QString readValue(const QString& text, const QString& section, const QString& key,
                             const QString& defaultValue = QString());

private:
    QList<QPair<QString, QString>> m_entries;
};
