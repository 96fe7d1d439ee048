#pragma once
// The CAD program's "rk.ini" of a first installation: written into the
// program-data folder, its project and library folders pointing at that
// folder (on a server at the program-data share, so that workstations reach
// them).

#include <QByteArray>
#include <QCoreApplication>

class VdStepSink;
class VdSettings;

class VdCadIni
{
    Q_DECLARE_TR_FUNCTIONS(VdCadIni)

public:
    struct Values {
        QByteArray iniFolder;      // Windows-1252, native separators
        QByteArray baseFolder;
        QByteArray startProject;
        int installVariant = 0;
        int appType = 0;
    };

    // What the settings give for writeRkIni.
    static Values gather(VdSettings& settings);

    // Writes the file; a failure is reported to the sink as a warning (the
    // installation goes on). The writeRkIni result.
    static int write(VdSettings& settings, VdStepSink* sink);
};
