#pragma once
// Writes small but complete PDF documents (one empty A4 page) with an
// information dictionary of our choice: the sample documentation of the
// payload and the documents of the tests. Every text goes in as a UTF-16
// hex string, so no text can change the structure of the file.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace VdSamplePdf {

using Info = QList<QPair<QString, QString>>;   // key (a PDF name) and text

// The document's bytes; keys that are no plain PDF name (letters, digits) are
// left out.
QByteArray document(const Info& info);

// Writes the document to a host file; false when it cannot be written.
bool write(const QString& hostPath, const Info& info);

}
