#pragma once
// Writes new files of the hosted machine on a few threads of its own, so that
// unpacking many small files does not wait for each file in turn.
//
// It takes only a file whose folder exists and holds no such name yet, whose
// name the host accepts, and that it is not writing already: nothing has to be
// removed first and no other process can hold the file. Every other file the
// caller writes itself, after finish(). A file that could not be written
// (a full disk, a file made meanwhile by someone else) is handed back by
// finish(), with its content and in the order the files were given, for the
// caller to write as it writes the others, with its questions and errors.
//
// One thread gives the files (takes, write, isWriting, finish); the writing
// threads only create, fill and close them.

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class WinFileWriter
{
public:
    struct Unwritten
    {
        QString path;      // Windows path, as given
        QByteArray data;
    };

    static constexpr int DefaultThreads = 3;
    // Content waiting to be written at most; write() waits for room.
    // (Small enough that waiting for all of it stays far below a tenth of a
    // second, which the window may pause at most.)
    static constexpr qint64 MaxQueuedBytes = 4 * 1024 * 1024;
    static constexpr int MaxQueuedFiles = 512;

    explicit WinFileWriter(int threads = DefaultThreads);
    ~WinFileWriter();   // waits for the files given; what failed is dropped
    WinFileWriter(const WinFileWriter&) = delete;
    WinFileWriter& operator=(const WinFileWriter&) = delete;

    // Whether the writer takes the new file `path` (see above); the next
    // write() then writes it.
    bool takes(const QString& path);
    // Starts writing `data` to the file that takes() accepted last.
    void write(const QByteArray& data);
    // `path` is one of the files given since the last finish().
    bool isWriting(const QString& path) const;
    // A file given could not be written (no waiting).
    bool hasUnwritten() const;
    // Waits until every file given has been written or has failed; the
    // failed ones, in the order given.
    QList<Unwritten> finish();

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
};
