#pragma once
// "Workstation.ini" (kind "Data") and "WorkstationDemo.ini" (kind "Demo") in
// the program folder: where the suite's programs find their databases,
// folders, the search server, the mobile agent and the text-control server.
// On a server the folders are written as the server's shares and the
// database server as the settings' database host, so that workstations can
// use the same file; elsewhere the local folders and "localhost".
// Windows-1252, lines ending in CR LF, the file replaced whole.

#include <QByteArray>
#include <QString>
#include <QStringList>

class VdStepSink;
class VdSettings;

class VdWorkstationIni
{
public:
    // The ports of one kind, found by the installation page.
    struct Ports {
        int mobileAgent = 0;
        int textControlClient = 0;
        int textControlWorker = 0;
    };

    static bool isKnownKind(const QString& kind);

    // The lines of the file (the last one empty, so the file ends in CR LF).
    static QStringList lines(VdSettings& settings, const QString& kind, const Ports& ports);
    static QByteArray content(VdSettings& settings, const QString& kind, const Ports& ports);

    // Writes the file (Windows path). An unknown kind writes nothing; a file
    // that cannot be written is reported to the sink as a warning (the
    // installation goes on). True when the file was written.
    static bool write(VdSettings& settings, const QString& file, const QString& kind, const Ports& ports,
                      VdStepSink* sink);
};
