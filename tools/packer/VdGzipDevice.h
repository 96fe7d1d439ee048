#pragma once
// A write-only device that compresses everything written to it into one gzip
// member (RFC 1952) on another device. close() (or finish()) writes the
// member's trailer.

#include <QIODevice>
#include <zlib.h>

class VdGzipDevice : public QIODevice
{
public:
    explicit VdGzipDevice(QIODevice* target, int level = Z_DEFAULT_COMPRESSION);
    ~VdGzipDevice() override;

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }

    // Ends the member; false when the target refused a write.
    bool finish();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool deflateChunk(const char* data, qint64 size, int flush);

    QIODevice* m_target;
    int m_level;
    z_stream m_stream {};
    bool m_active = false;
    bool m_failed = false;
    QByteArray m_buffer;
};
