/*
 * Inflates one gzip member of an open file on a thread of its own and hands the bytes to the
 * calling thread through a bounded queue of pieces. inflateAll fills the queue; take and read
 * drain it through nextPiece, which waits while the queue is empty and the state is still Reading.
 * m_mutex guards the queue, the state, the error and the stop flag, while m_current and m_position
 * belong to the reading side and are used without it.
 */
#include "VdGzipMemberReader.h"

#include "VdInflater.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr qint64 InputChunk = 256 * 1024;
}

VdGzipMemberReader::VdGzipMemberReader(QFile* file, qint64 start, qint64 end)
{
    // The thread reads through this descriptor, so the file must stay open until the reader is
    // destroyed.
    const int fd = file && file->isOpen() ? file->handle() : -1;
    if (fd < 0 || start < 0 || end < start) {
        m_state = State::Failed;
        m_error = QStringLiteral("archive lies outside the file");
        return;
    }
    m_thread = std::thread([this, fd, start, end] { inflateAll(fd, start, end); });
}

VdGzipMemberReader::~VdGzipMemberReader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void VdGzipMemberReader::finish(State state, const QString& error)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = state;
        m_error = error;
    }
    m_changed.notify_all();
}

// The inflating thread: pieces of PieceSize bytes into the queue, which
// holds at most MaxPieces of them.
void VdGzipMemberReader::inflateAll(int fd, qint64 start, qint64 end)
{
    VdInflater inflater;
    QByteArray input(int(InputChunk), Qt::Uninitialized);
    const char* in = input.constData();
    qint64 inLength = 0;
    qint64 position = start;
    for (;;) {
        QByteArray piece(int(PieceSize), Qt::Uninitialized);
        qint64 filled = 0;
        State state = State::Reading;
        QString error;
        while (filled < PieceSize && state == State::Reading) {
            if (inLength == 0) {
                const qint64 want = qMin(InputChunk, end - position);
                // pread takes its own offset, so the position of the QFile is neither used nor
                // moved.
                const ssize_t got = want > 0 ? ::pread(fd, input.data(), size_t(want), off_t(position)) : 0;
                // Zero means that the range or the file ended before the inflater reported End.
                if (got <= 0) {
                    state = State::Failed;
                    error = got < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                    : QStringLiteral("the member is cut short");
                    break;
                }
                position += got;
                in = input.constData();
                inLength = got;
            }
            qint64 produced = 0;
            const VdInflater::Status status =
                inflater.inflate(in, inLength, piece.data() + filled, PieceSize - filled, produced);
            filled += produced;
            if (status == VdInflater::Status::End) {
                state = State::Finished;
            } else if (status == VdInflater::Status::Failed) {
                state = State::Failed;
                error = inflater.errorString();
            }
        }
        piece.truncate(int(filled));
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Without the test of m_stop, the destructor's join would hang when the queue is full
            // and no one reads.
            m_changed.wait(lock, [this] { return m_stop || int(m_pieces.size()) < MaxPieces; });
            if (m_stop)
                return;
            if (!piece.isEmpty())
                m_pieces.push_back(std::move(piece));
        }
        m_changed.notify_all();
        // The state changes only after the last piece is queued, so bytes inflated before a
        // failure still reach the reader.
        if (state != State::Reading) {
            finish(state, error);
            return;
        }
    }
}

bool VdGzipMemberReader::nextPiece()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pieces.empty() || m_state != State::Reading; });
    if (m_pieces.empty())
        return false;
    m_current = std::move(m_pieces.front());
    m_pieces.pop_front();
    m_position = 0;
    lock.unlock();
    m_changed.notify_all();
    return true;
}

qint64 VdGzipMemberReader::take(const char*& data, qint64 length)
{
    if (m_position == m_current.size() && !nextPiece())
        return 0;
    // Never crosses a piece: with 300 bytes left and 512 asked for, it gives 300, and read calls
    // again for the other 212. The pointer holds only until the next piece replaces m_current.
    const qint64 n = qMin(length, qint64(m_current.size()) - m_position);
    data = m_current.constData() + m_position;
    m_position += n;
    return n;
}

qint64 VdGzipMemberReader::read(char* buffer, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const char* data = nullptr;
        const qint64 n = take(data, length - done);
        if (n == 0)
            break;
        std::memcpy(buffer + done, data, size_t(n));
        done += n;
    }
    // Fewer bytes than asked for mean that the member ended or failed; errorString tells which.
    return done;
}

bool VdGzipMemberReader::atEnd() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Finished;
}

QString VdGzipMemberReader::errorString() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}
