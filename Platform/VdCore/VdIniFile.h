/*
 * Keeps an opened ini file in memory as a document, with a flag beside it.
 */
#pragma once
// The ini-file reader behind VdIIniFile.

#include "VdIIniFile.h"
#include "VdIniDocument.h"

class VdIniFile : public VdIIniFile
{
public:
    int open(const QString& path) override;
    void close() override;
    int GetString(const QString& section, const QString& key, const QString& defaultValue,
                  char* buffer, int size) const override;
    QString GetString(const QString& section, const QString& key,
                      const QString& defaultValue = QString()) const override;

private:
    VdIniDocument m_document;
    // Tells a closed reader from an open file that lacks the key: only the latter gets the default
    // through the buffer form of GetString().
    bool m_open = false;
};
