/*
 * Decodes header fields straight from the caller's 512-byte block, without copying it. The size
 * and the stored checksum go through the same octal parser, and the checksum is compared with a
 * sum computed afresh.
 */
#include "VdTarHeader.h"

bool VdTarHeader::isEndBlock() const
{
    return m_block[0] == '\0' && m_block[TypeFlagOffset] == '\0';
}

bool VdTarHeader::checksumValid() const
{
    qint64 stored = 0;
    if (!parseOctal(m_block + ChecksumOffset, ChecksumWidth, stored))
        return false;
    return stored == static_cast<qint64>(computeChecksum(m_block));
}

QByteArray VdTarHeader::name() const
{
    return QByteArray(m_block, static_cast<int>(qstrnlen(m_block, NameSize)));
}

bool VdTarHeader::size(qint64& size) const
{
    return parseOctal(m_block + SizeOffset, SizeWidth, size);
}

quint32 VdTarHeader::computeChecksum(const char* block)
{
    quint32 sum = 0;
    for (int i = 0; i < BlockSize; ++i) {
        // The eight blanks add 8 * 32 = 256, so a block of zeros sums to 256.
        if (i >= ChecksumOffset && i < ChecksumOffset + ChecksumWidth)
            sum += 0x20;
        else
            sum += static_cast<unsigned char>(block[i]);
    }
    return sum;
}

bool VdTarHeader::parseOctal(const char* field, int width, qint64& value)
{
    int i = 0;
    while (i < width && (field[i] == ' ' || field[i] == '\t' || field[i] == '\n'
                         || field[i] == '\v' || field[i] == '\f' || field[i] == '\r'))
        ++i;
    qint64 result = 0;
    bool digits = false;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
        // "644" gives 6, then 52, then 420; twelve digits need 36 bits and fit.
        result = result * 8 + (field[i] - '0');
        digits = true;
    }
    // Without a digit the caller's value stays untouched.
    if (digits)
        value = result;
    return digits;
}
