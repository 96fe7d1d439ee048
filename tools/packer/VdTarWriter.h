#pragma once
// Writes a tar stream in GNU format: 512-byte header blocks, data padded to
// 512 bytes, GNU long-name records ('L') for names of 100 bytes and more,
// and end blocks. Names are bytes as they go into the archive.

#include <QByteArray>
#include <QString>

class QIODevice;

class VdTarWriter
{
public:
    static constexpr int BlockSize = 512;

    struct Header
    {
        QByteArray name;          // "/" separators; directories end with "/"
        char typeFlag = '0';      // '0' file, '5' directory, or any other flag
        qint64 size = 0;
        qint64 mtime = 0;
        int mode = 0644;
        bool badChecksum = false; // store a checksum that is off by one
        bool ustarName = false;   // a name of up to 100 bytes without long-name record
    };

    explicit VdTarWriter(QIODevice* out);

    // Header (and long-name record); `data` must then hold `header.size` bytes.
    bool writeHeader(const Header& header);
    bool writeData(const QByteArray& data);
    // Streams `size` bytes of `source` as the data of the last header.
    bool writeData(QIODevice& source, qint64 size);

    bool addDirectory(const QByteArray& name, qint64 mtime = 0);
    bool addFile(const QByteArray& name, const QByteArray& data, qint64 mtime = 0);

    // Appends `count` zero blocks (two end an archive).
    bool writeEndBlocks(int count = 2);

    qint64 bytesWritten() const { return m_written; }
    QString errorString() const { return m_error; }

    // The header block itself, for tests that want to tamper with one.
    static QByteArray headerBlock(const Header& header);

private:
    bool put(const char* data, qint64 size);
    bool pad(qint64 dataSize);

    QIODevice* m_out;
    qint64 m_written = 0;
    QString m_error;
};
