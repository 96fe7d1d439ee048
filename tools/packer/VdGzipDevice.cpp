/*
 * Runs written bytes through one zlib stream and hands the compressed output to the target in
 * chunks. open() starts the stream, writeData() feeds it, and finish() flushes the rest with the
 * trailer; m_failed, once set, blocks further writes until the next open().
 */
#include "VdGzipDevice.h"

namespace {
constexpr int OutputChunk = 256 * 1024;
}

VdGzipDevice::VdGzipDevice(QIODevice* target, int level) : m_target(target), m_level(level)
{
    m_buffer.resize(OutputChunk);
}

VdGzipDevice::~VdGzipDevice()
{
    // Only frees zlib's state: a member that was not finished or closed gets no trailer.
    if (m_active)
        deflateEnd(&m_stream);
}

bool VdGzipDevice::open(OpenMode mode)
{
    if ((mode & ReadOnly) || !(mode & WriteOnly) || !m_target || !m_target->isWritable())
        return false;
    m_stream = z_stream();
    // 16 + MAX_WBITS: gzip header and trailer.
    if (deflateInit2(&m_stream, m_level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    m_active = true;
    m_failed = false;
    return QIODevice::open(mode | Unbuffered);
}

void VdGzipDevice::close()
{
    // The result is dropped here, so a caller that must know of a failed write calls finish()
    // first.
    finish();
    QIODevice::close();
}

bool VdGzipDevice::finish()
{
    if (m_active) {
        if (!deflateChunk(nullptr, 0, Z_FINISH))
            m_failed = true;
        deflateEnd(&m_stream);
        m_active = false;
    }
    return !m_failed;
}

qint64 VdGzipDevice::readData(char*, qint64)
{
    return -1;
}

qint64 VdGzipDevice::writeData(const char* data, qint64 size)
{
    if (!m_active || m_failed)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // avail_in is a 32-bit count, so larger input goes in pieces of at most 1 GiB.
        const qint64 piece = qMin<qint64>(size - done, 1 << 30);
        if (!deflateChunk(data + done, piece, Z_NO_FLUSH)) {
            m_failed = true;
            return -1;
        }
        done += piece;
    }
    return size;
}

bool VdGzipDevice::deflateChunk(const char* data, qint64 size, int flush)
{
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    m_stream.avail_in = static_cast<uInt>(size);
    for (;;) {
        m_stream.next_out = reinterpret_cast<Bytef*>(m_buffer.data());
        m_stream.avail_out = static_cast<uInt>(m_buffer.size());
        const int rc = deflate(&m_stream, flush);
        if (rc == Z_STREAM_ERROR)
            return false;
        const qint64 produced = m_buffer.size() - static_cast<qint64>(m_stream.avail_out);
        if (produced > 0 && m_target->write(m_buffer.constData(), produced) != produced)
            return false;
        // A full output buffer may hide pending output, so without Z_FINISH the loop ends only
        // when input is used up and room is left.
        if (flush == Z_FINISH) {
            if (rc == Z_STREAM_END)
                return true;
        } else if (m_stream.avail_in == 0 && m_stream.avail_out != 0) {
            return true;
        }
    }
}
