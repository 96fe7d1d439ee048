#include "WinFileWriter.h"

#include "WinFolderCache.h"
#include "WinPath.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The writing threads are woken once this many files or bytes wait.
constexpr int AnnounceFiles = 16;
constexpr qint64 AnnounceBytes = 1024 * 1024;
// A writing thread takes at most this many files at a time.
constexpr size_t BatchFiles = 8;

struct Job
{
    quint64 order = 0;
    QString path;     // Windows path
    QString key;      // the same, case-folded
    QString folder;   // host folder and name
    QString name;
    QByteArray data;
};

// Creates the file (never one that is there, never through a link), fills
// and closes it. `created`: the name is in the folder now.
bool writeOut(const Job& job, bool& created)
{
    const QByteArray host = QFile::encodeName(job.folder + QLatin1Char('/') + job.name);
    const int fd = ::open(host.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
    if (fd < 0)
        return false;
    const char* p = job.data.constData();
    qint64 left = job.data.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= n;
    }
    return ::close(fd) == 0 && ok;
}

} // namespace

struct WinFileWriter::Shared
{
    mutable std::mutex mutex;
    std::condition_variable work;   // the writing threads wait for files
    std::condition_variable done;   // the giving thread waits for room or the end
    std::deque<Job> queue;
    qint64 queuedBytes = 0;
    int unannounced = 0;     // files queued since the writing threads were last woken
    int idle = 0;            // writing threads waiting for files
    int busy = 0;            // files being written
    bool waiting = false;    // the giving thread waits on `done`
    bool stop = false;
    quint64 nextOrder = 0;
    // Keys of the files given since the last finish(); only the giving
    // thread uses it.
    QSet<QString> given;
    std::vector<Job> failed;
    std::atomic<bool> anyFailed{false};
    std::vector<std::thread> threads;
    int threadCount = 1;

    Job taken;               // accepted by takes(), not yet written
    bool hasTaken = false;

    // Wakes the writing threads for what was queued (under the mutex).
    void announce()
    {
        if (unannounced > 0 && idle > 0)
            work.notify_all();
        unannounced = 0;
    }

    void run()
    {
        std::vector<Job> batch;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            ++idle;
            work.wait(lock, [this] { return stop || !queue.empty(); });
            --idle;
            if (queue.empty())
                return;
            // A few files at a time, leaving some for the other threads.
            const size_t share = std::max<size_t>(1, queue.size() / size_t(threadCount + 1));
            for (size_t i = 0; i < std::min(share, BatchFiles); ++i) {
                batch.push_back(std::move(queue.front()));
                queue.pop_front();
            }
            busy += int(batch.size());
            lock.unlock();

            qint64 bytes = 0;
            std::vector<bool> written(batch.size());
            for (size_t i = 0; i < batch.size(); ++i) {
                bool created = false;
                written[i] = writeOut(batch[i], created);
                WinFolderCache::finishedCreating(batch[i].folder, created);
                bytes += batch[i].data.size();
            }

            lock.lock();
            busy -= int(batch.size());
            queuedBytes -= bytes;
            for (size_t i = 0; i < batch.size(); ++i) {
                if (!written[i]) {
                    failed.push_back(std::move(batch[i]));
                    anyFailed = true;
                }
            }
            batch.clear();
            if (waiting)
                done.notify_one();
        }
    }
};

WinFileWriter::WinFileWriter(int threads) : m_shared(std::make_unique<Shared>())
{
    m_shared->threadCount = std::max(1, threads);
    for (int i = 0; i < m_shared->threadCount; ++i)
        m_shared->threads.emplace_back([shared = m_shared.get()] { shared->run(); });
}

WinFileWriter::~WinFileWriter()
{
    finish();
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->work.notify_all();
    for (std::thread& thread : m_shared->threads)
        thread.join();
}

bool WinFileWriter::takes(const QString& path)
{
    Shared& s = *m_shared;
    s.hasTaken = false;
    WinPath::Presence presence;
    const QString host = WinPath::toHost(path, presence);
    if (host.isEmpty() || presence != WinPath::Presence::Missing)
        return false;
    const qsizetype slash = host.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return false;
    const QString name = host.mid(slash + 1);
    // A name the host refuses fails here as it fails for the caller.
    if (name.isEmpty() || QFile::encodeName(name).size() > NAME_MAX)
        return false;
    const QString key = path.toCaseFolded();
    if (s.given.contains(key))
        return false;
    s.taken = Job();
    s.taken.path = path;
    s.taken.key = key;
    s.taken.folder = host.left(slash);
    s.taken.name = name;
    s.hasTaken = true;
    return true;
}

void WinFileWriter::write(const QByteArray& data)
{
    Shared& s = *m_shared;
    if (!s.hasTaken)
        return;
    s.hasTaken = false;
    Job job = std::move(s.taken);
    job.data = data;
    s.given.insert(job.key);
    WinFolderCache::creating(job.folder, job.name);
    std::unique_lock<std::mutex> lock(s.mutex);
    const auto room = [&s, &job] {
        return (s.queue.empty() && s.busy == 0)
               || (s.queuedBytes + job.data.size() <= MaxQueuedBytes && int(s.queue.size()) < MaxQueuedFiles);
    };
    if (!room()) {
        s.announce();
        s.waiting = true;
        s.done.wait(lock, room);
        s.waiting = false;
    }
    job.order = s.nextOrder++;
    s.queuedBytes += job.data.size();
    s.queue.push_back(std::move(job));
    // Waking a thread costs about as much as writing a small file: the
    // threads are woken for a few files at a time.
    if (++s.unannounced >= AnnounceFiles || s.queuedBytes >= AnnounceBytes)
        s.announce();
}

bool WinFileWriter::isWriting(const QString& path) const
{
    return m_shared->given.contains(path.toCaseFolded());
}

bool WinFileWriter::hasUnwritten() const
{
    return m_shared->anyFailed;
}

QList<WinFileWriter::Unwritten> WinFileWriter::finish()
{
    Shared& s = *m_shared;
    std::vector<Job> failed;
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        s.announce();
        s.waiting = true;
        s.done.wait(lock, [&s] { return s.queue.empty() && s.busy == 0; });
        s.waiting = false;
        failed.swap(s.failed);
        s.anyFailed = false;
    }
    s.given.clear();
    std::sort(failed.begin(), failed.end(), [](const Job& a, const Job& b) { return a.order < b.order; });
    QList<Unwritten> result;
    for (Job& job : failed)
        result.append({job.path, std::move(job.data)});
    return result;
}
