#pragma once
// "ValdorinFindServer.ini" in the program folder: the search server's index
// folder, port and log file, and its full-text settings. The folders are the
// local program-data folder, also on a server. Latin-1, lines joined by
// CR LF (none after the last), the file replaced whole.

#include <QByteArray>
#include <QString>
#include <QStringList>

class VdStepSink;
class VdSettings;

class VdFindServerIni
{
public:
    static QString fileName(VdSettings& settings);   // Windows path
    static QStringList lines(VdSettings& settings);
    static QByteArray content(VdSettings& settings);

    // Writes the file; a failure is reported to the sink as a warning (the
    // installation goes on). True when the file was written.
    static bool write(VdSettings& settings, VdStepSink* sink);
};
