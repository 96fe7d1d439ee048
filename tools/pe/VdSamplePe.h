#pragma once
// Writes small Windows executables for the sample payload and the tests: a
// PE32 image without code whose only section holds a version resource with
// the fixed file-info block, as the suite's programs carry one.

#include <QByteArray>
#include <QString>

#include <array>

class VdSamplePe
{
public:
    using Version = std::array<quint16, 4>;

    // The image of an executable with the given file and product version.
    static QByteArray image(const Version& version);
    // "6.4.0.16" → {6, 4, 0, 16}; false for anything else.
    static bool parseVersion(const QString& text, Version& version);
    // Writes the image to a host file.
    static bool write(const QString& hostPath, const Version& version);
};
