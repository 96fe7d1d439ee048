#pragma once
// "WorkstationSetup.ini" in the program folder of a server: the program
// share through which the workstation setup finds the server. Two lines
// separated by a single LF, Windows-1252, the file replaced whole. The demo
// variant has no workstations and writes none.

#include <QByteArray>
#include <QString>

class VdStepSink;
class VdSettings;

class VdWorkstationSetupIni
{
public:
    static QString fileName(VdSettings& settings);   // Windows path
    static QByteArray content(VdSettings& settings);

    // Writes the file; a failure is reported to the sink as a warning (the
    // installation goes on). True when written, false when it failed or the
    // installation is the demo variant.
    static bool write(VdSettings& settings, VdStepSink* sink);
};
