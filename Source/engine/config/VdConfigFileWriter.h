#pragma once
// Replaces a configuration file of the suite as a whole: the new content goes
// to a temporary file beside it and is renamed into place, so a reader never
// sees half a file and a failed write leaves the old file as it was.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class VdStepSink;

class VdConfigFileWriter
{
    Q_DECLARE_TR_FUNCTIONS(VdConfigFileWriter)

public:
    enum Result {
        Written,
        NotCreated,   // the file cannot be opened: folder missing, file in use, a folder of that name
        NotWritten    // opened, but writing or renaming into place failed
    };

    static Result write(const QString& path, const QByteArray& content);

    // Writes the file and reports a failure to the sink as a warning
    // ("Failed to create %1!" or "Failed to write to %1!"); the installation
    // goes on. True when the file was written.
    static bool writeReported(const QString& path, const QByteArray& content, VdStepSink* sink);
};
