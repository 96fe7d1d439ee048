// mkexe <version> <output.exe>...
//
// Writes each named file as a small Windows executable whose version
// resource carries the given file version ("6.4.0.3").

#include "VdSamplePe.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    VdSamplePe::Version version{};
    if (args.size() < 2 || !VdSamplePe::parseVersion(args.first(), version)) {
        std::fprintf(stderr, "usage: mkexe <a.b.c.d> <output.exe>...\n");
        return 2;
    }
    for (const QString& output : args.mid(1)) {
        if (!VdSamplePe::write(output, version)) {
            std::fprintf(stderr, "mkexe: cannot write %s\n", qPrintable(output));
            return 1;
        }
    }
    return 0;
}
