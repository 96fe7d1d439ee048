#pragma once
// Inflates exactly one gzip member (RFC 1952) from a region of an open file
// and stops at its end: whatever follows the member (the next archive, the
// index) is never read as data. A member that is cut short or damaged simply
// delivers fewer bytes.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <zlib.h>

class QFile;

class VdGzipMemberReader
{
public:
    // Reads the member that starts at `start` and lies before `end` (file
    // positions). The file must stay open while the reader is used.
    VdGzipMemberReader(QFile* file, qint64 start, qint64 end);
    ~VdGzipMemberReader();
    VdGzipMemberReader(const VdGzipMemberReader&) = delete;
    VdGzipMemberReader& operator=(const VdGzipMemberReader&) = delete;

    // Fills `buffer` with up to `length` bytes; fewer only at the end of the
    // member, at the end of the region or after a data error.
    qint64 read(char* buffer, qint64 length);

    // The member ended regularly (its trailer was checked).
    bool atEnd() const { return m_state == State::Finished; }
    // Text of the failure that ended the data early, for the log.
    QString errorString() const;

private:
    bool fillOutput();

    enum class State { Reading, Finished, Failed };

    QFile* m_file;
    qint64 m_position;
    qint64 m_end;
    z_stream m_stream {};
    bool m_initialised = false;
    State m_state = State::Reading;
    QByteArray m_input;
    QByteArray m_output;
    qint64 m_outputPos = 0;
    qint64 m_outputLen = 0;
    QString m_error;
};
