#pragma once
// The fields of a tar header block that the archive reader uses:
//
//   0    100  name      entry path, NUL-terminated unless it fills the field
//   124   12  size      octal number of data bytes
//   148    8  chksum    octal header checksum
//   156    1  typeflag  NUL/'0' file, '5' directory, 'L' GNU long name
//
// Octal fields read like sscanf("%o"): leading blanks skipped, then octal
// digits up to the first other character or the end of the field.

#include <QByteArray>
#include <QtGlobal>

class VdTarHeader
{
public:
    static constexpr int BlockSize = 512;
    static constexpr int NameSize = 100;
    static constexpr int SizeOffset = 124;
    static constexpr int SizeWidth = 12;
    static constexpr int ChecksumOffset = 148;
    static constexpr int ChecksumWidth = 8;
    static constexpr int TypeFlagOffset = 156;

    // `block` must hold BlockSize bytes and outlive the header object.
    explicit VdTarHeader(const char* block) : m_block(block) {}

    // First name byte and type flag both NUL.
    bool isEndBlock() const;
    // The stored checksum equals the computed one; false when the field
    // holds no octal digit.
    bool checksumValid() const;
    char typeFlag() const { return m_block[TypeFlagOffset]; }
    // The name field up to its first NUL (all 100 bytes when it has none).
    QByteArray name() const;
    // False when the size field holds no octal digit.
    bool size(qint64& size) const;

    // Sum of the block's bytes as unsigned values, the checksum field counted
    // as eight blanks.
    static quint32 computeChecksum(const char* block);
    static bool parseOctal(const char* field, int width, qint64& value);
    // Number of 512-byte blocks that hold `size` data bytes.
    static qint64 blocksFor(qint64 size) { return (size + BlockSize - 1) / BlockSize; }

private:
    const char* m_block;
};
