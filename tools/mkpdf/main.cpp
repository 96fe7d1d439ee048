// mkpdf <output.pdf> [Key=value ...]
//
// Writes a one-page PDF document whose information dictionary holds the
// given keys. Values are percent-encoded UTF-8 ("%5C" for a backslash, "%07"
// for a control character), so any text can be given on a command line.

#include "VdSamplePdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: mkpdf <output.pdf> [Key=value ...]\n");
        return 2;
    }
    VdSamplePdf::Info info;
    for (const QString& arg : args.mid(1)) {
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            std::fprintf(stderr, "mkpdf: not Key=value: %s\n", qPrintable(arg));
            return 2;
        }
        info.append({arg.left(equals), QString::fromUtf8(QByteArray::fromPercentEncoding(arg.mid(equals + 1).toUtf8()))});
    }
    const QString output = args.first();
    if (!QDir().mkpath(QFileInfo(output).absolutePath()) || !VdSamplePdf::write(output, info)) {
        std::fprintf(stderr, "mkpdf: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
