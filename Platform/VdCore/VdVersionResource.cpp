/*
 * Digs the file version out of a PE image by following its headers to the resource section, then
 * three directory levels down to the version block. fromFile() loads the bytes and fromImage()
 * does the parsing, using Reader for bounds, fileOffset() to turn load addresses into file
 * positions and directoryEntry() for each level. Ranges are checked as a whole first, and later
 * reads inside them ignore the result of u16() and u32(); moving such a read ahead of its check
 * would leave its variable at zero unnoticed. Any inconsistency ends in nullopt.
 */
#include "VdVersionResource.h"

#include "VdCoreLogging.h"
#include "WinFileSystem.h"

#include <QFile>

namespace {

constexpr quint32 kResourceVersionType = 16;   // RT_VERSION
constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;
constexpr int kFixedInfoSize = 52;
// Bounds the walk over the section table; an image that declares more is rejected.
constexpr int kMaxSections = 96;

// Bounds-checked little-endian reads; every accessor fails for a range that
// does not lie wholly inside the image.
class Reader
{
public:
    // Only a reference is kept, so the byte array must outlive the Reader.
    explicit Reader(const QByteArray& data) : m_data(data) {}

    bool has(quint64 offset, quint64 size) const
    {
        const quint64 total = static_cast<quint64>(m_data.size());
        // Subtracting instead of adding keeps huge values from wrapping round. With 100 bytes,
        // offset 98 and size 4 compare 4 with 2 and fail.
        return offset <= total && size <= total - offset;
    }
    bool u16(quint64 offset, quint16& value) const
    {
        if (!has(offset, 2))
            return false;
        const auto* p = reinterpret_cast<const uchar*>(m_data.constData()) + offset;
        value = static_cast<quint16>(p[0] | (p[1] << 8));
        return true;
    }
    bool u32(quint64 offset, quint32& value) const
    {
        if (!has(offset, 4))
            return false;
        const auto* p = reinterpret_cast<const uchar*>(m_data.constData()) + offset;
        value = static_cast<quint32>(p[0]) | (static_cast<quint32>(p[1]) << 8) | (static_cast<quint32>(p[2]) << 16)
                | (static_cast<quint32>(p[3]) << 24);
        return true;
    }

private:
    const QByteArray& m_data;
};

// The virtual fields describe the section once loaded, the raw fields its bytes in the file; the
// two sizes may differ.
struct Section
{
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

// File offset of an address of the loaded image, for `size` bytes that must
// lie inside one section's raw data.
std::optional<quint64> fileOffset(const Reader& r, const QList<Section>& sections, quint32 rva, quint32 size)
{
    for (const Section& s : sections) {
        // The larger size finds the owning section, even for an address in a tail that has no
        // bytes in the file; the raw-size test below then rejects that address.
        const quint64 extent = qMax(s.virtualSize, s.rawSize);
        if (rva < s.virtualAddress || rva - s.virtualAddress >= extent)
            continue;
        const quint64 inside = rva - s.virtualAddress;
        const quint64 offset = static_cast<quint64>(s.rawOffset) + inside;
        // With virtualAddress 0x1000, rawOffset 0x400 and rawSize 0x200, address 0x1010 gives
        // offset 0x410, while 0x1200 has no raw byte left and fails for any non-zero size.
        if (inside > s.rawSize || size > s.rawSize - inside || !r.has(offset, size))
            return std::nullopt;
        return offset;
    }
    return std::nullopt;
}

// The entry of a resource directory (offset relative to the resource
// section) with the given id, or the first entry when id is 0. Returns the
// entry's OffsetToData field.
std::optional<quint32> directoryEntry(const Reader& r, quint64 base, quint64 limit, quint32 directory, quint32 id)
{
    quint16 named = 0, ids = 0;
    const quint64 at = base + directory;
    if (directory > limit || !r.u16(at + 12, named) || !r.u16(at + 14, ids))
        return std::nullopt;
    const quint32 count = static_cast<quint32>(named) + ids;
    // A 16-byte header is followed by 8 bytes per entry. The whole table is checked here, against
    // both the image and the resource section, so the reads in the loop cannot fail.
    if (!r.has(at + 16, static_cast<quint64>(count) * 8) || directory + 16 + static_cast<quint64>(count) * 8 > limit)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        quint32 name = 0, data = 0;
        r.u32(at + 16 + i * 8, name);
        r.u32(at + 20 + i * 8, data);
        // Named entries come first and hold a string offset in the name field, so an id is
        // compared only from index `named` on.
        if (id == 0 || (i >= named && name == id))
            return data;
    }
    return std::nullopt;
}

} // namespace

std::optional<VdVersionResource::Fields> VdVersionResource::fromImage(const QByteArray& image)
{
    const Reader r(image);
    quint16 magic = 0;
    quint32 peOffset = 0, peSignature = 0;
    // The chain stops at the first failure: "MZ" at the start, then the header offset stored at
    // 0x3C, then "PE" and two zero bytes at that offset.
    if (!r.u16(0, magic) || magic != 0x5A4D || !r.u32(0x3C, peOffset) || !r.u32(peOffset, peSignature)
        || peSignature != 0x00004550)
        return std::nullopt;

    const quint64 coff = static_cast<quint64>(peOffset) + 4;
    quint16 sectionCount = 0, optionalSize = 0, optionalMagic = 0;
    if (!r.u16(coff + 2, sectionCount) || !r.u16(coff + 16, optionalSize) || sectionCount > kMaxSections)
        return std::nullopt;
    const quint64 optional = coff + 20;
    if (!r.has(optional, optionalSize) || !r.u16(optional, optionalMagic))
        return std::nullopt;
    // Position of the directory count in the optional header; it differs because PE32+ has wider
    // address fields.
    quint64 countField = 0;
    if (optionalMagic == 0x10B)
        countField = 92;
    else if (optionalMagic == 0x20B)
        countField = 108;
    else
        return std::nullopt;
    quint32 directoryCount = 0;
    if (countField + 4 > optionalSize || !r.u32(optional + countField, directoryCount) || directoryCount < 3
        || countField + 4 + 3 * 8 > optionalSize)
        return std::nullopt;
    quint32 resourceRva = 0, resourceSize = 0;
    // The resource directory is the third 8-byte entry after the count: at 92 + 4 + 16 = 112 in
    // PE32 and at 128 in PE32+.
    r.u32(optional + countField + 4 + 2 * 8, resourceRva);
    r.u32(optional + countField + 4 + 2 * 8 + 4, resourceSize);
    if (resourceRva == 0 || resourceSize < 16)
        return std::nullopt;

    QList<Section> sections;
    // The section table, 40 bytes per entry, starts after the optional header's declared size, not
    // after a fixed one.
    const quint64 table = optional + optionalSize;
    for (quint16 i = 0; i < sectionCount; ++i) {
        Section s;
        const quint64 at = table + static_cast<quint64>(i) * 40;
        if (!r.u32(at + 8, s.virtualSize) || !r.u32(at + 12, s.virtualAddress) || !r.u32(at + 16, s.rawSize)
            || !r.u32(at + 20, s.rawOffset))
            return std::nullopt;
        sections.append(s);
    }

    // Proves that all resourceSize bytes are in the image; the reads relative to base rely on
    // this.
    const std::optional<quint64> base = fileOffset(r, sections, resourceRva, resourceSize);
    if (!base)
        return std::nullopt;
    const quint64 limit = resourceSize;

    // Type (RT_VERSION), then the first name and the first language.
    std::optional<quint32> entry = directoryEntry(r, *base, limit, 0, kResourceVersionType);
    for (int level = 0; level < 2; ++level) {
        // The high bit marks an offset to another directory, needed at both steps; the remaining
        // 31 bits are the offset.
        if (!entry || !(*entry & 0x80000000u))
            return std::nullopt;
        entry = directoryEntry(r, *base, limit, *entry & 0x7FFFFFFFu, 0);
    }
    // The last level must instead point to a 16-byte data entry inside the section.
    if (!entry || (*entry & 0x80000000u) || *entry + 16ULL > limit)
        return std::nullopt;
    quint32 dataRva = 0, dataSize = 0;
    r.u32(*base + *entry, dataRva);
    r.u32(*base + *entry + 4, dataSize);
    // Unlike the directory offsets, the data entry holds a load address, so it goes through the
    // section table again.
    const std::optional<quint64> data = fileOffset(r, sections, dataRva, dataSize);
    if (!data)
        return std::nullopt;

    // VS_VERSIONINFO: length, value length, type, "VS_VERSION_INFO", padding
    // to 32 bits, then the fixed file-info block.
    quint16 length = 0, valueLength = 0;
    // Once length fits into dataSize, a check against length is enough for the reads that follow.
    if (!r.u16(*data, length) || !r.u16(*data + 2, valueLength) || length > dataSize || valueLength < kFixedInfoSize)
        return std::nullopt;
    static const QString key = QStringLiteral("VS_VERSION_INFO");
    const quint64 keyBytes = (key.size() + 1) * 2;
    if (6 + keyBytes > length)
        return std::nullopt;
    for (int i = 0; i <= key.size(); ++i) {
        quint16 c = 0;
        r.u16(*data + 6 + i * 2, c);
        if (c != (i < key.size() ? key.at(i).unicode() : 0))
            return std::nullopt;
    }
    // The key takes 16 * 2 = 32 bytes, so 6 + 32 = 38 is rounded up to 40, and length must be at
    // least 40 + 52 = 92.
    const quint64 fixed = ((6 + keyBytes) + 3) & ~quint64(3);
    if (fixed + kFixedInfoSize > length)
        return std::nullopt;
    quint32 signature = 0, versionMs = 0, versionLs = 0;
    r.u32(*data + fixed, signature);
    r.u32(*data + fixed + 8, versionMs);
    r.u32(*data + fixed + 12, versionLs);
    if (signature != kFixedInfoSignature)
        return std::nullopt;
    // The high half comes first: 0x00060004 and 0x00000010 give 6, 4, 0, 16.
    return Fields{static_cast<quint16>(versionMs >> 16), static_cast<quint16>(versionMs & 0xFFFF),
                  static_cast<quint16>(versionLs >> 16), static_cast<quint16>(versionLs & 0xFFFF)};
}

std::optional<VdVersionResource::Fields> VdVersionResource::fromFile(const QString& windowsPath)
{
    QFile file;
    if (!WinFileSystem::openForRead(windowsPath, file)) {
        qCInfo(lcVdCore) << "no version information, cannot read" << windowsPath;
        return std::nullopt;
    }
    // Tested before readAll(), which would otherwise load a file of any size into memory.
    if (file.size() > maxImageSize) {
        qCWarning(lcVdCore) << "no version information, file too large:" << windowsPath;
        return std::nullopt;
    }
    const std::optional<Fields> fields = fromImage(file.readAll());
    if (!fields)
        qCInfo(lcVdCore) << "no version resource in" << windowsPath;
    return fields;
}
