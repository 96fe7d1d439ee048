#pragma once
// Inflates exactly one gzip member (RFC 1952) from a region of an open file
// and stops at its end: whatever follows the member (the next archive, the
// index) is never read as data. A member that is cut short or damaged simply
// delivers fewer bytes.
//
// The inflating runs on a thread of its own, ahead of the reader by at most a
// few large pieces, so that inflating and writing the files overlap. Every
// piece but the last holds a whole number of 512-byte blocks.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class QFile;

class VdGzipMemberReader
{
public:
    static constexpr qint64 PieceSize = 1024 * 1024;
    static constexpr int MaxPieces = 8;

    // Reads the member that starts at `start` and lies before `end` (file
    // positions). The file must stay open while the reader is used; it is
    // read with positioned reads, so its own position does not move.
    VdGzipMemberReader(QFile* file, qint64 start, qint64 end);
    ~VdGzipMemberReader();   // stops the inflating thread
    VdGzipMemberReader(const VdGzipMemberReader&) = delete;
    VdGzipMemberReader& operator=(const VdGzipMemberReader&) = delete;

    // Fills `buffer` with up to `length` bytes; fewer only at the end of the
    // member, at the end of the region or after a data error.
    qint64 read(char* buffer, qint64 length);
    // Up to `length` inflated bytes in one piece, without copying: `data`
    // stays valid until the next call. 0 at the end.
    qint64 take(const char*& data, qint64 length);

    // The member ended regularly (its trailer was checked).
    bool atEnd() const;
    // Text of the failure that ended the data early, for the log.
    QString errorString() const;

private:
    enum class State { Reading, Finished, Failed };

    void inflateAll(int fd, qint64 start, qint64 end);
    bool nextPiece();
    void finish(State state, const QString& error);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    State m_state = State::Reading;
    bool m_stop = false;
    QString m_error;

    QByteArray m_current;   // the piece being read, on the reader's thread
    qint64 m_position = 0;
    std::thread m_thread;
};
