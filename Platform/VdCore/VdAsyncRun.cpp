/*
 * Moves the appended tasks into a local list and runs them on a temporary thread, while a local
 * event loop keeps the caller responsive. The mutex guards the list, the running flag and the
 * error state, which both threads use.
 */
#include "VdAsyncRun.h"

#include "VdCoreLogging.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>
#include <exception>
#include <memory>

VdAsyncRun::VdAsyncRun(QObject* parent)
    : QObject(parent)
{
}

VdAsyncRun::~VdAsyncRun() = default;

void VdAsyncRun::append(std::function<void()> task)
{
    QMutexLocker lock(&m_mutex);
    m_tasks.push_back(std::move(task));
}

int VdAsyncRun::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_tasks.size());
}

bool VdAsyncRun::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

bool VdAsyncRun::failed() const
{
    QMutexLocker lock(&m_mutex);
    return m_failed;
}

QString VdAsyncRun::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

bool VdAsyncRun::exec()
{
    std::vector<std::function<void()>> tasks;
    {
        QMutexLocker lock(&m_mutex);
        if (m_running) {
            qCWarning(lcVdCore) << "VdAsyncRun::exec called while the runner is executing; nothing was run.";
            return false;
        }
        m_running = true;
        m_failed = false;
        m_lastError.clear();
        // The swap empties the list, so tasks appended during the run wait for the next exec().
        tasks.swap(m_tasks);
    }

    auto fail = [this](const QString& message) {
        qCWarning(lcVdCore) << "Background task failed:" << message;
        {
            QMutexLocker lock(&m_mutex);
            m_failed = true;
            m_lastError = message;
        }
        // Emitted after the lock is released, because a directly connected slot may call
        // lastError(), which locks the same non-recursive mutex.
        emit taskFailed(message);
    };

    // The worker uses tasks and fail by reference; they stay valid because exec() waits for the
    // thread before it returns.
    std::unique_ptr<QThread> worker(QThread::create([&tasks, &fail] {
        for (auto& task : tasks) {
            if (!task)
                continue;
            try {
                task();
            } catch (const std::exception& e) {
                fail(QString::fromUtf8(e.what()));
            } catch (...) {
                fail(VdAsyncRun::tr("A background task failed with an unknown error."));
            }
        }
    }));
    worker->setObjectName(QStringLiteral("VdAsyncRun"));

    QEventLoop loop;
    // Queued, so that a worker finishing before loop.exec() still ends the loop; a direct quit()
    // at that moment would be lost.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    // finished() is emitted shortly before the thread really ends, and a QThread must not be
    // destroyed while running.
    worker->wait();

    QMutexLocker lock(&m_mutex);
    m_running = false;
    return !m_failed;
}
