/*
 * Computes the MD5 or SHA-1 digest of a file, either in the calling thread or on a worker with
 * progress signals. Both ways run compute(), which hands digest and error back through its
 * parameters instead of storing them. The worker posts its progress and outcome to the object's
 * own thread, where the members are set and the signals emitted. An asynchronous run therefore
 * ends only when that thread handles events.
 */
#include "VdCryptographicHash.h"

#include "VdCoreLogging.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QFile>
#include <QThread>

#ifdef VD_HAVE_OPENSSL
#include <openssl/evp.h>
#endif

namespace {

// Returns false for an unknown code and leaves the output parameter unset.
bool algorithmOf(int code, QCryptographicHash::Algorithm& algorithm)
{
    switch (code) {
    case VdCryptographicHash::Md5: algorithm = QCryptographicHash::Md5; return true;
    case VdCryptographicHash::Sha1: algorithm = QCryptographicHash::Sha1; return true;
    default: return false;
    }
}

// Upper limit of the progress steps, however many blocks a file has.
constexpr qint64 kMaxSteps = 1000;

// The file is read in pieces of this size, whatever the block size of the
// progress count.
constexpr qint64 kReadSize = 1024 * 1024;

// The digest of one file: OpenSSL's where the build has it (the faster of
// the two on our machines), else Qt's.
class Digest
{
public:
    explicit Digest(QCryptographicHash::Algorithm algorithm)
        : m_qt(algorithm)
    {
#ifdef VD_HAVE_OPENSSL
        m_context = EVP_MD_CTX_new();
        const EVP_MD* md = algorithm == QCryptographicHash::Md5 ? EVP_md5() : EVP_sha1();
        // A context that cannot be set up is dropped, and the null pointer makes add() and
        // result() use Qt's hash.
        if (m_context && EVP_DigestInit_ex(m_context, md, nullptr) != 1) {
            EVP_MD_CTX_free(m_context);
            m_context = nullptr;
        }
#endif
    }
    ~Digest()
    {
#ifdef VD_HAVE_OPENSSL
        EVP_MD_CTX_free(m_context);
#endif
    }
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void add(const char* data, qint64 length)
    {
#ifdef VD_HAVE_OPENSSL
        if (m_context) {
            EVP_DigestUpdate(m_context, data, size_t(length));
            return;
        }
#endif
        m_qt.addData(QByteArrayView(data, length));
    }

    // Finishes the digest, so it is called once, after the last add().
    QByteArray result()
    {
#ifdef VD_HAVE_OPENSSL
        if (m_context) {
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            if (EVP_DigestFinal_ex(m_context, digest, &length) == 1)
                return QByteArray(reinterpret_cast<const char*>(digest), int(length));
            return QByteArray();
        }
#endif
        return m_qt.result();
    }

private:
    QCryptographicHash m_qt;
#ifdef VD_HAVE_OPENSSL
    EVP_MD_CTX* m_context = nullptr;
#endif
};

} // namespace

// Reports progress from the hashing loop; only changes are passed on.
struct VdCryptographicHash::Progress
{
    std::function<void(int)> started;
    std::function<void(int)> advanced;
    qint64 blocks = 0;
    int steps = 0;
    int last = 0;   // calcHashStarted stands for 0

    void begin(qint64 size, int blockSize)
    {
        // Rounds up: 10000 bytes in blocks of 4096 give 3. An empty file counts as one block,
        // which also keeps the division in done() valid.
        blocks = qMax<qint64>(1, (size + blockSize - 1) / blockSize);
        steps = int(qMin(blocks, kMaxSteps));
        started(steps);
    }
    void done(qint64 blocksDone)
    {
        // Above 1000 blocks the count is scaled: with 5000 blocks, block 4 still gives 0 and block
        // 5 gives 1, so every fifth block is reported.
        const int value = blocks <= kMaxSteps ? int(blocksDone) : int(blocksDone * kMaxSteps / blocks);
        if (value != last) {
            last = value;
            advanced(qMin(value, steps));
        }
    }
};

VdCryptographicHash::VdCryptographicHash(int algorithm, QObject* parent)
    : QObject(parent)
    , m_algorithm(algorithm)
{
}

VdCryptographicHash::~VdCryptographicHash()
{
    // The worker's function uses this object, so the destructor has to wait for it; the flag makes
    // the reading loop leave before its next piece.
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

bool VdCryptographicHash::isRunning() const
{
    // Stays true after the worker is done until the posted end call has run in this object's
    // thread.
    return m_busy;
}

QByteArray VdCryptographicHash::result() const { return m_result; }
QString VdCryptographicHash::resultAsHex() const { return QString::fromLatin1(m_result.toHex()); }
QString VdCryptographicHash::errorString() const { return m_error; }

// Reads the file piece by piece into the digest. It leaves the result members alone, so the worker
// can run it; a null progress means no reporting.
bool VdCryptographicHash::compute(const QString& path, int blockSize, Progress* progress,
                                  QByteArray& digest, QString& error) const
{
    QCryptographicHash::Algorithm algorithm;
    if (!algorithmOf(m_algorithm, algorithm)) {
        error = tr("Unknown hash algorithm %1.").arg(m_algorithm);
        return false;
    }
    if (blockSize <= 0)
        blockSize = 4096;

    QFile file;
    bool opened = false;
    // A path starting with "/" is opened as it stands; any other goes through WinFileSystem.
    if (path.startsWith(QLatin1Char('/'))) {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    } else {
        opened = WinFileSystem::openForRead(path, file);
    }
    if (!opened) {
        error = tr("The file '%1' cannot be opened for the checksum.").arg(path);
        return false;
    }

    Digest hash(algorithm);
    if (progress)
        progress->begin(file.size(), blockSize);
    // A block size above 1 MiB enlarges the buffer to one whole block.
    QByteArray piece(int(qMax<qint64>(kReadSize, blockSize)), Qt::Uninitialized);
    qint64 bytesDone = 0;
    qint64 blocksDone = 0;
    while (!file.atEnd()) {
        if (m_stop) {
            error = tr("The checksum of '%1' was cancelled.").arg(path);
            return false;
        }
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0) {
            error = tr("The file '%1' cannot be read: %2").arg(path, file.errorString());
            return false;
        }
        if (n == 0)
            break;
        hash.add(piece.constData(), n);
        bytesDone += n;
        // Progress block by block, as if the file were read in blocks.
        const qint64 blocks = (bytesDone + blockSize - 1) / blockSize;
        // One read may finish many blocks, 256 for 1 MiB in blocks of 4096, and each is counted
        // singly. A partial last block counts as a whole one.
        while (progress && blocksDone < blocks)
            progress->done(++blocksDone);
    }
    // Brings an empty file, for which the loop never runs, to its full count; otherwise a repeated
    // value is dropped by done().
    if (progress)
        progress->done(progress->blocks);
    digest = hash.result();
    return true;
}

// Returns false without touching result or error while an asynchronous run is busy. A failed
// computation clears the old result and sets the error text.
bool VdCryptographicHash::hashFileSync(const QString& path, int blockSize)
{
    if (isRunning())
        return false;
    QByteArray digest;
    QString error;
    m_stop = false;
    if (!compute(path, blockSize, nullptr, digest, error)) {
        m_error = error;
        m_result.clear();
        return false;
    }
    m_error.clear();
    m_result = digest;
    return true;
}

bool VdCryptographicHash::hashFileAsync(const QString& path, int blockSize)
{
    QCryptographicHash::Algorithm algorithm;
    // A refusal here starts no thread and emits no signal, so the caller has to check the return
    // value.
    if (isRunning() || !algorithmOf(m_algorithm, algorithm))
        return false;
    // The previous worker may still be winding down although m_busy is already false; its QThread
    // must have ended before reset() deletes it.
    if (m_thread)
        m_thread->wait();
    m_stop = false;
    m_busy = true;
    m_result.clear();
    m_error.clear();

    m_thread.reset(QThread::create([this, path, blockSize] {
        Progress progress;
        // The signals are posted, so they arrive in the object's thread in the order start,
        // progress, end.
        progress.started = [this](int steps) {
            QMetaObject::invokeMethod(this, [this, steps] { emit calcHashStarted(steps); }, Qt::QueuedConnection);
        };
        progress.advanced = [this](int done) {
            QMetaObject::invokeMethod(this, [this, done] { emit calcHashProgress(done); }, Qt::QueuedConnection);
        };
        QByteArray digest;
        QString error;
        const bool ok = compute(path, blockSize, &progress, digest, error);
        QMetaObject::invokeMethod(this, [this, ok, digest, error] {
            // Cleared before the signals, so that a slot of calcHashEnd() can start the next file.
            m_busy = false;
            if (ok) {
                m_result = digest;
            } else {
                m_error = error;
                qCWarning(lcVdCore) << error;
                emit errorMessage(error);
            }
            emit calcHashEnd(ok);
        }, Qt::QueuedConnection);
    }));
    m_thread->setObjectName(QStringLiteral("VdCryptographicHash"));
    m_thread->start();
    return true;
}
