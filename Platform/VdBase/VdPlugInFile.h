#pragma once
// A plug-in of the suite: a UTF-8 text file (".pli") that brings rows into a
// database. Layout:
//
//   [Valdorin Plug-in]            the header, exactly this first line
//   Format=1                      the file format's version (only 1)
//   Id=CADDOCFILTER               the plug-in's id (letters, digits, "_")
//   Name=CAD-Dokumentfilter       the name the plug-in window shows
//   Version=3                     the plug-in's own version, a positive number
//   [SQL]
//   UPDATE OR INSERT INTO cad_doc_filter (extension, description)
//       VALUES ('dxf', 'Drawing exchange file') MATCHING (extension);
//   ...
//
// After "[SQL]" come the statements, each ending with ";" at the end of a
// line; lines starting with "--" are comments. A plug-in's statements should
// be repeatable (UPDATE OR INSERT ... MATCHING), so that importing it again
// leaves the database as the first import did.

#include <QString>
#include <QStringList>

class VdPlugInFile
{
public:
    // Reads and checks a file of the hosted machine; false with error().
    bool read(const QString& windowsPath);
    bool parse(const QByteArray& data);

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    int version() const { return m_version; }
    QStringList statements() const { return m_statements; }
    QString error() const { return m_error; }

    static constexpr int kFormat = 1;

private:
    bool fail(const QString& error);

    QString m_id;
    QString m_name;
    int m_version = 0;
    QStringList m_statements;
    QString m_error;
};
