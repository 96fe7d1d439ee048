/*
 * Assembles a PDF in memory as four numbered objects, noting where each begins, then appends the
 * cross-reference table and trailer built from those positions. Saving is a separate step that
 * writes the finished bytes.
 */
#include "VdSamplePdf.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace {

QByteArray hexText(const QString& text)
{
    // The byte order mark FE FF announces big-endian UTF-16, so "A" becomes <FEFF0041> and an
    // empty text <FEFF>.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

bool isPlainName(const QString& key)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    return name.match(key).hasMatch();
}

} // namespace

QByteArray VdSamplePdf::document(const Info& info)
{
    QByteArray dictionary = "<<";
    for (const auto& entry : info) {
        if (isPlainName(entry.first))
            dictionary += " /" + entry.first.toLatin1() + ' ' + hexText(entry.second);
    }
    dictionary += " >>";

    // Objects are numbered by position from 1, and the trailer takes the last as /Info, so the
    // dictionary must stay at the end.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> >>",
        dictionary,
    };
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the space before the line break; object 1 starts
    // at 0000000015.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info "
           + QByteArray::number(objects.size()) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

bool VdSamplePdf::write(const QString& hostPath, const Info& info)
{
    QSaveFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document(info);
    // Without commit, QSaveFile discards its temporary file and leaves an existing target
    // untouched.
    return file.write(bytes) == bytes.size() && file.commit();
}
