/*
 * Formats entries as tar headers and sends them, with their data, to a device in one forward pass.
 * The add methods fill a header and hand it to writeHeader; all output passes through put, which
 * keeps the byte count and the error text. Callers write a header, then exactly its size in data,
 * and the end blocks last. After a false return the stream may hold part of an entry.
 */
#include "VdTarWriter.h"

#include <QIODevice>
#include <cstdio>
#include <cstring>

namespace {

void putOctal(char* field, int width, qint64 value)
{
    // width - 1 digits and a NUL, as GNU tar writes them.
    std::snprintf(field, static_cast<size_t>(width), "%0*llo", width - 1,
                  static_cast<unsigned long long>(value));
}

} // namespace

VdTarWriter::VdTarWriter(QIODevice* out) : m_out(out)
{
}

QByteArray VdTarWriter::headerBlock(const Header& header)
{
    QByteArray block(BlockSize, '\0');
    char* b = block.data();
    std::memcpy(b, header.name.constData(), static_cast<size_t>(qMin(header.name.size(), 100)));
    putOctal(b + 100, 8, header.mode);
    putOctal(b + 108, 8, 0);
    putOctal(b + 116, 8, 0);
    putOctal(b + 124, 12, header.size);
    putOctal(b + 136, 12, header.mtime);
    b[156] = header.typeFlag;
    std::memcpy(b + 257, "ustar  ", 8);     // GNU magic and version, NUL-terminated
    // The checksum counts its own field as eight spaces, so they must be in place before the loop
    // and the digits go in after it.
    std::memset(b + 148, ' ', 8);
    unsigned sum = 0;
    for (int i = 0; i < BlockSize; ++i)
        sum += static_cast<unsigned char>(b[i]);
    if (header.badChecksum)
        sum += 1;
    std::snprintf(b + 148, 7, "%06o", sum);
    b[154] = '\0';
    b[155] = ' ';
    return block;
}

bool VdTarWriter::put(const char* data, qint64 size)
{
    // A short write counts as failure, and m_written then omits whatever the device did take.
    if (m_out->write(data, size) != size) {
        m_error = m_out->errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("write failed");
        return false;
    }
    m_written += size;
    return true;
}

bool VdTarWriter::pad(qint64 dataSize)
{
    // For 700 bytes the rest is 188, so 324 zeros follow.
    const qint64 rest = dataSize % BlockSize;
    if (rest == 0)
        return true;
    static const char zeros[BlockSize] = {};
    return put(zeros, BlockSize - rest);
}

bool VdTarWriter::writeHeader(const Header& header)
{
    // The size field has 11 octal digits, so 2^33 - 1 is the largest value it holds.
    if (header.size < 0 || header.size >= (qint64(1) << 33)) {
        m_error = QStringLiteral("entry too large for a tar header: %1")
                      .arg(QString::fromLatin1(header.name));
        return false;
    }
    // A 100-byte name leaves no room for a NUL. A 120-byte name gives an 'L' header of size 121,
    // the name and its NUL padded to 512, then the real header with the name cut to 100 bytes.
    if (header.name.size() >= 100 && !(header.ustarName && header.name.size() == 100)) {
        Header longName;
        longName.name = "././@LongLink";
        longName.typeFlag = 'L';
        longName.size = header.name.size() + 1;
        const QByteArray block = headerBlock(longName);
        QByteArray name = header.name;
        name.append('\0');
        if (!put(block.constData(), BlockSize) || !writeData(name))
            return false;
    }
    const QByteArray block = headerBlock(header);
    return put(block.constData(), BlockSize);
}

bool VdTarWriter::writeData(const QByteArray& data)
{
    return put(data.constData(), data.size()) && pad(data.size());
}

bool VdTarWriter::writeData(QIODevice& source, qint64 size)
{
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 remaining = size;
    while (remaining > 0) {
        const qint64 got = source.read(buffer.data(), qMin<qint64>(remaining, buffer.size()));
        // End of data and a read error both stop here, after the header has already promised the
        // full size.
        if (got <= 0) {
            m_error = QStringLiteral("source shorter than its size");
            return false;
        }
        if (!put(buffer.constData(), got))
            return false;
        remaining -= got;
    }
    return pad(size);
}

bool VdTarWriter::addDirectory(const QByteArray& name, qint64 mtime)
{
    Header header;
    header.name = name.endsWith('/') ? name : name + '/';
    header.typeFlag = '5';
    header.mode = 0755;
    header.mtime = mtime;
    return writeHeader(header);
}

bool VdTarWriter::addFile(const QByteArray& name, const QByteArray& data, qint64 mtime)
{
    Header header;
    header.name = name;
    header.size = data.size();
    header.mtime = mtime;
    return writeHeader(header) && writeData(data);
}

bool VdTarWriter::writeEndBlocks(int count)
{
    static const char zeros[BlockSize] = {};
    for (int i = 0; i < count; ++i) {
        if (!put(zeros, BlockSize))
            return false;
    }
    return true;
}
