#pragma once
// A worker object on a QThread of its own: the thread's started() runs the
// worker's slot, the worker reports through its signals (queued to their
// receivers on the GUI thread). finish() ends the thread's event loop, waits
// for the thread and deletes the worker and the thread, so nothing of a step
// outlives it; the destructor does the same.
//
//   m_conversion.start(std::move(converter), &VdUTF8DatabaseConverter::execute);
//   ... in the slot of the worker's last signal:
//   m_conversion.finish();

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

class VdWorkerThread
{
public:
    VdWorkerThread() = default;
    ~VdWorkerThread() { finish(); }

    VdWorkerThread(const VdWorkerThread&) = delete;
    VdWorkerThread& operator=(const VdWorkerThread&) = delete;

    // Moves the worker to a new thread and starts it (with the priority of
    // the calling thread); a worker still held is finished first.
    template <class Worker>
    Worker* start(std::unique_ptr<Worker> worker, void (Worker::*run)())
    {
        finish();
        m_thread = std::make_unique<QThread>();
        Worker* started = worker.get();
        started->moveToThread(m_thread.get());
        QObject::connect(m_thread.get(), &QThread::started, started, run);
        m_worker = std::move(worker);
        m_thread->start(QThread::InheritPriority);
        return started;
    }

    // Quits the thread, waits for it and deletes worker and thread; nothing
    // when none is held. `stopWork` runs first while the work may still run
    // (a worker that can be asked to stop early is asked there).
    void finish(const std::function<void()>& stopWork = {})
    {
        if (!m_thread)
            return;
        if (stopWork && m_thread->isRunning())
            stopWork();
        m_thread->quit();
        m_thread->wait();
        // The thread has ended: the worker processes no event any more and is
        // deleted here, before its thread.
        m_worker.reset();
        m_thread.reset();
    }

    bool isHeld() const { return m_thread != nullptr; }
    QObject* worker() const { return m_worker.get(); }

private:
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_worker;
};
