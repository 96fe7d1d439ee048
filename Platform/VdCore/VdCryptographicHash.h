#pragma once
// The digest of a file, computed in a worker thread (hashFileAsync) or in the
// calling thread (hashFileSync). Algorithms: 1 MD5, 2 SHA-1.
//
// Paths are Windows paths of the hosted machine; a path starting with '/' is
// taken as a host path. The signals of an asynchronous run are emitted in the
// thread the object lives in, in this order: calcHashStarted(steps), then
// calcHashProgress(done) rising to steps, then calcHashEnd(true); on failure
// errorMessage(text) and calcHashEnd(false). A step is one block of the file,
// or a thousandth of it for files of more than 1000 blocks, so the counts
// always fit an int.

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

class VdCryptographicHash : public QObject
{
    Q_OBJECT
public:
    enum Algorithm { Md5 = 1, Sha1 = 2 };

    explicit VdCryptographicHash(int algorithm, QObject* parent = nullptr);
    ~VdCryptographicHash() override;   // stops and waits for a running hash

    // False when a hash of this object is still running or the algorithm is
    // unknown (nothing is emitted then).
    bool hashFileAsync(const QString& path, int blockSize = 4096);
    bool hashFileSync(const QString& path, int blockSize = 4096);
    bool isRunning() const;

    QByteArray result() const;
    QString resultAsHex() const;        // lower case
    QString errorString() const;        // of the last failed hash

signals:
    void calcHashStarted(int steps);
    void calcHashProgress(int done);
    void calcHashEnd(bool ok);
    void errorMessage(const QString& message);

private:
    struct Progress;
    bool compute(const QString& path, int blockSize, Progress* progress, QByteArray& digest,
                 QString& error) const;

    int m_algorithm;
    QByteArray m_result;
    QString m_error;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    bool m_busy = false;   // from hashFileAsync until calcHashEnd was emitted
};
