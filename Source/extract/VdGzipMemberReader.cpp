#include "VdGzipMemberReader.h"

#include <QFile>
#include <cstring>

namespace {
constexpr int InputChunk = 64 * 1024;
constexpr int OutputChunk = 256 * 1024;
}

VdGzipMemberReader::VdGzipMemberReader(QFile* file, qint64 start, qint64 end)
    : m_file(file), m_position(start), m_end(end)
{
    m_input.resize(InputChunk);
    m_output.resize(OutputChunk);
    // 16 + MAX_WBITS: gzip wrapper only, header and trailer are checked.
    if (inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK) {
        m_initialised = true;
    } else {
        m_state = State::Failed;
        m_error = QStringLiteral("inflateInit2 failed");
    }
    if (!m_file || start < 0 || end < start) {
        m_state = State::Failed;
        m_error = QStringLiteral("archive lies outside the file");
    }
}

VdGzipMemberReader::~VdGzipMemberReader()
{
    if (m_initialised)
        inflateEnd(&m_stream);
}

QString VdGzipMemberReader::errorString() const
{
    return m_error;
}

qint64 VdGzipMemberReader::read(char* buffer, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        if (m_outputPos == m_outputLen && !fillOutput())
            break;
        const qint64 n = qMin(length - done, m_outputLen - m_outputPos);
        std::memcpy(buffer + done, m_output.constData() + m_outputPos, static_cast<size_t>(n));
        m_outputPos += n;
        done += n;
    }
    return done;
}

// Inflates the next piece of output. False when no more output will come.
bool VdGzipMemberReader::fillOutput()
{
    m_outputPos = 0;
    m_outputLen = 0;
    while (m_state == State::Reading && m_outputLen == 0) {
        if (m_stream.avail_in == 0) {
            const qint64 want = qMin<qint64>(InputChunk, m_end - m_position);
            if (want <= 0) {
                m_state = State::Failed;
                m_error = QStringLiteral("the member is cut short");
                break;
            }
            if (!m_file->seek(m_position)) {
                m_state = State::Failed;
                m_error = m_file->errorString();
                break;
            }
            const qint64 got = m_file->read(m_input.data(), want);
            if (got <= 0) {
                m_state = State::Failed;
                m_error = QStringLiteral("the member is cut short");
                break;
            }
            m_position += got;
            m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data());
            m_stream.avail_in = static_cast<uInt>(got);
        }
        m_stream.next_out = reinterpret_cast<Bytef*>(m_output.data());
        m_stream.avail_out = static_cast<uInt>(m_output.size());
        const int rc = inflate(&m_stream, Z_NO_FLUSH);
        m_outputLen = m_output.size() - static_cast<qint64>(m_stream.avail_out);
        if (rc == Z_STREAM_END) {
            m_state = State::Finished;
        } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && m_stream.avail_in == 0)) {
            m_state = State::Failed;
            m_error = QString::fromLatin1(m_stream.msg ? m_stream.msg : "inflate failed");
        }
    }
    return m_outputLen > 0;
}
