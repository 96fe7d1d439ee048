#include "VdSamplePe.h"

#include <QDataStream>
#include <QFile>
#include <QStringList>

namespace {

constexpr quint32 kSectionRva = 0x1000;
constexpr quint32 kFileAlignment = 0x200;

void pad(QByteArray& data, int size)
{
    if (data.size() < size)
        data.append(QByteArray(size - data.size(), '\0'));
}

void put16(QByteArray& data, quint16 v)
{
    data.append(char(v & 0xFF));
    data.append(char(v >> 8));
}

void put32(QByteArray& data, quint32 v)
{
    put16(data, quint16(v & 0xFFFF));
    put16(data, quint16(v >> 16));
}

// The .rsrc section: the three directory levels (type RT_VERSION, name 1,
// language 1033), the data entry and VS_VERSIONINFO with its fixed block.
QByteArray resourceSection(const VdSamplePe::Version& v)
{
    QByteArray s;
    auto directory = [&s](quint32 id, quint32 offset) {
        put32(s, 0);     // characteristics
        put32(s, 0);     // time stamp
        put32(s, 0);     // major, minor version
        put16(s, 0);     // named entries
        put16(s, 1);     // id entries
        put32(s, id);
        put32(s, offset);
    };
    directory(16, 0x80000000u | 24);
    directory(1, 0x80000000u | 48);
    directory(1033, 72);

    QByteArray info;
    put16(info, 0);                    // length, set below
    put16(info, 52);                   // value length
    put16(info, 0);                    // binary
    for (QChar c : QStringLiteral("VS_VERSION_INFO"))
        put16(info, c.unicode());
    put16(info, 0);
    pad(info, (info.size() + 3) & ~3);
    const quint32 ms = (quint32(v[0]) << 16) | v[1];
    const quint32 ls = (quint32(v[2]) << 16) | v[3];
    put32(info, 0xFEEF04BD);           // signature
    put32(info, 0x00010000);           // structure version
    put32(info, ms);                   // file version
    put32(info, ls);
    put32(info, ms);                   // product version
    put32(info, ls);
    put32(info, 0x3F);                 // flags mask
    put32(info, 0);                    // flags
    put32(info, 0x00040004);           // VOS_NT_WINDOWS32
    put32(info, 1);                    // VFT_APP
    put32(info, 0);                    // subtype
    put32(info, 0);                    // date
    put32(info, 0);
    info[0] = char(info.size() & 0xFF);
    info[1] = char(info.size() >> 8);

    const quint32 dataOffset = 88;
    put32(s, kSectionRva + dataOffset); // data entry: address, size, code page, reserved
    put32(s, quint32(info.size()));
    put32(s, 0);
    put32(s, 0);
    s.append(info);
    return s;
}

} // namespace

QByteArray VdSamplePe::image(const Version& version)
{
    const QByteArray resources = resourceSection(version);
    const quint32 rawSize = (quint32(resources.size()) + kFileAlignment - 1) & ~(kFileAlignment - 1);

    QByteArray pe;
    put16(pe, 0x5A4D);                 // "MZ"
    pad(pe, 0x3C);
    put32(pe, 0x40);                   // e_lfanew
    pe.append("PE\0\0", 4);
    put16(pe, 0x014C);                 // i386
    put16(pe, 1);                      // sections
    put32(pe, 0);                      // time stamp
    put32(pe, 0);                      // symbols
    put32(pe, 0);
    put16(pe, 224);                    // optional header size
    put16(pe, 0x0102);                 // executable, 32-bit

    const int optional = pe.size();
    put16(pe, 0x010B);                 // PE32
    pad(pe, optional + 16);
    put32(pe, 0);                      // entry point: none, the image holds no code
    pad(pe, optional + 28);
    put32(pe, 0x00400000);             // image base
    put32(pe, 0x1000);                 // section alignment
    put32(pe, kFileAlignment);
    put16(pe, 4);                      // operating system 4.0
    put16(pe, 0);
    pad(pe, optional + 48);
    put16(pe, 4);                      // subsystem 4.0
    put16(pe, 0);
    put32(pe, 0);
    put32(pe, kSectionRva + 0x1000);   // size of image
    put32(pe, kFileAlignment);         // size of headers
    put32(pe, 0);                      // checksum
    put16(pe, 2);                      // Windows GUI
    pad(pe, optional + 92);
    put32(pe, 16);                     // data directories
    for (int i = 0; i < 16; ++i) {
        put32(pe, i == 2 ? kSectionRva : 0);
        put32(pe, i == 2 ? quint32(resources.size()) : 0);
    }

    pe.append(".rsrc\0\0\0", 8);
    put32(pe, quint32(resources.size()));
    put32(pe, kSectionRva);
    put32(pe, rawSize);
    put32(pe, kFileAlignment);
    put32(pe, 0);
    put32(pe, 0);
    put16(pe, 0);
    put16(pe, 0);
    put32(pe, 0x40000040);             // initialised data, readable

    pad(pe, int(kFileAlignment));
    pe.append(resources);
    pad(pe, int(kFileAlignment + rawSize));
    return pe;
}

bool VdSamplePe::parseVersion(const QString& text, Version& version)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = parts.at(i).toUInt(&ok);
        if (!ok || value > 0xFFFF)
            return false;
        version[i] = quint16(value);
    }
    return true;
}

bool VdSamplePe::write(const QString& hostPath, const Version& version)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = image(version);
    return file.write(data) == data.size() && file.flush();
}
