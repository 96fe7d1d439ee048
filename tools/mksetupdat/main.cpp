// mksetupdat --output <folder> <payload folder>
//
// Packs every sub-folder of the payload folder as an archive named after it
// and writes Setup.dat and Setup.md5 into the output folder.

#include "VdSetupDatWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Returns 2 for a wrong call, 1 when packing fails, and 0 once both files are written.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mksetupdat"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Packs each sub-folder of the payload folder as a named archive into Setup.dat "
        "and writes Setup.md5 beside it."));
    parser.addHelpOption();
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Folder that receives Setup.dat and Setup.md5."),
                                    QStringLiteral("folder"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("payload"),
                                 QStringLiteral("Folder whose sub-folders become the archives."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // The parser enforces neither a required option nor the number of positional arguments, so
    // both are checked here; a call with two payload folders, for instance, prints the help to
    // stderr.
    if (args.size() != 1 || !parser.isSet(output)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    QString error;
    // Sets error on each path that returns false, whether collecting, writing or hashing failed,
    // so the text can be printed as it is.
    if (!VdSetupDatWriter::packFolders(args.first(), parser.value(output), &error)) {
        std::fprintf(stderr, "mksetupdat: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
