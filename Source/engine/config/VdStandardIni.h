#pragma once
// "Standard.ini" in the forms folder of the program data arrives from the
// AppData archive with a placeholder where the program-data folder belongs;
// a first installation puts the folder in its place. A file without the
// placeholder stays as it is.

#include <QCoreApplication>
#include <QString>

class VdStepSink;
class VdSettings;

class VdStandardIni
{
    Q_DECLARE_TR_FUNCTIONS(VdStandardIni)

public:
    enum Result { Patched, Unchanged, Failed };

    static QString fileName(VdSettings& settings);   // Windows path

    // Replaces every occurrence of the placeholder (Windows-1252) by the
    // program-data folder and writes the file back whole. A missing file is
    // created empty. Failures are reported to the sink as warnings (the
    // installation goes on).
    static Result patch(VdSettings& settings, const QString& placeholder, VdStepSink* sink);
};
