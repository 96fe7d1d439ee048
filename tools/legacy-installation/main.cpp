// mklegacy: sets up on the hosted machine what version 6.3 of the suite left
// on a server (see VdLegacyInstallation), and leaves its Firebird server
// running; --stop stops that server again.
//
//   mklegacy [--root <folder>] [--port <port>] [--page-size 16384|8192] [--refused-row]
//   mklegacy [--root <folder>] --stop

#include "VdLegacyInstallation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Returns 0 after a setup or a stop, 1 when create() fails, and 2 when there is no hosted machine
// or a number is unusable.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sets up the installation of ValdorinOffice 6.3 on the hosted Windows machine (VD_SYSTEM_ROOT)."));
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Folder of the hosted machine."),
                                  QStringLiteral("folder"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port of the Firebird server (default: the first free from 3050)."),
                                  QStringLiteral("port"));
    const QCommandLineOption pageSize(QStringLiteral("page-size"),
                                      QStringLiteral("Page size of the databases (default 16384)."),
                                      QStringLiteral("bytes"), QStringLiteral("16384"));
    const QCommandLineOption refusedRow(QStringLiteral("refused-row"),
                                        QStringLiteral("Adds a row that the conversion's first check refuses."));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("Stops the Firebird server of 6.3."));
    parser.addOptions({root, port, pageSize, refusedRow, stop});
    // process() ends the program itself on --help or an unknown option, so nothing below has run
    // by then.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Goes into this process's environment before the fixture is built, so --root wins over an
    // inherited value; without either the run ends here.
    if (parser.isSet(root))
        qputenv("VD_SYSTEM_ROOT", parser.value(root).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("VD_SYSTEM_ROOT")) {
        err << "mklegacy: no hosted machine: give --root or set VD_SYSTEM_ROOT\n";
        return 2;
    }

    VdLegacyInstallation::Options options;
    bool ok = true;
    if (parser.isSet(port))
        options.port = parser.value(port).toInt(&ok);
    // toInt() overwrites ok, so the page size is parsed only while ok still holds. With "--port
    // abc" the default 16384 would otherwise turn ok back to true and hide the bad port.
    if (ok)
        options.pageSize = parser.value(pageSize).toInt(&ok);
    // Port 0 passes, since it asks for the first free port; 65535 is the highest TCP port.
    if (!ok || options.port < 0 || options.port > 65535 || options.pageSize <= 0) {
        err << "mklegacy: the port and the page size are numbers\n";
        return 2;
    }
    options.refusedRow = parser.isSet(refusedRow);

    VdLegacyInstallation legacy(options);
    if (parser.isSet(stop)) {
        legacy.tearDown();
        return 0;
    }
    // Keeps the destructor from stopping the server when main returns. That holds on the failure
    // path too, hence the explicit tearDown() there.
    legacy.leaveRunning();
    if (!legacy.create()) {
        err << "mklegacy: " << legacy.lastError() << '\n';
        // What the run started does not stay behind.
        legacy.tearDown();
        return 1;
    }
    out << "ValdorinOffice " << VdLegacyInstallation::version() << " set up in " << legacy.programFolder() << '\n'
        << "Firebird server " << VdLegacyInstallation::instanceName() << " on port " << legacy.port() << '\n'
        << "Databases " << legacy.mainDatabase() << " and " << legacy.filesDatabase() << '\n';
    return 0;
}
