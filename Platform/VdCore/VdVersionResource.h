#pragma once
// The version of a Windows executable: the fixed file-info block
// (VS_FIXEDFILEINFO) of its version resource. The image is parsed with every
// offset checked against its size, so a truncated or hostile file gives no
// version instead of a read outside the data.

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class VdVersionResource
{
public:
    // File version as four 16-bit fields (6, 4, 0, 16 for "6.4.0.16").
    using Fields = std::array<quint16, 4>;

    // The file version of a PE image (PE32 or PE32+) held in memory.
    static std::optional<Fields> fromImage(const QByteArray& image);
    // The same for a file of the hosted machine (a Windows path).
    static std::optional<Fields> fromFile(const QString& windowsPath);

    // Largest image read from a file.
    static constexpr qint64 maxImageSize = 256LL * 1024 * 1024;
};
