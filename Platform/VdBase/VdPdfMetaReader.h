#pragma once
// The information of a PDF document the start menu needs: its title and the
// folder below the documentation entry where its link belongs. Both come
// from the document's information dictionary: "Title", and the suite's own
// key "Path" (a relative folder such as "Handbücher"). The texts are
// returned as the document has them; a caller that makes paths of them
// checks them first.

#include <QString>

class VdPdfMetaReader
{
public:
    // The Windows path of the document.
    explicit VdPdfMetaReader(const QString& path);

    // Opens the document and reads its information. False when the file is
    // missing, no PDF, damaged or locked by a password.
    bool readInformations();

    QString title() const { return m_title; }
    QString path() const { return m_path; }

    // The key of the relative folder in the information dictionary.
    static QString pathKey();

private:
    QString m_file;
    QString m_title;
    QString m_path;
};
