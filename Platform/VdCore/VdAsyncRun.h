#pragma once
// Runs functions without arguments one after the other, in the order they
// were appended, on one worker thread. exec() returns after the last; while
// it waits, the calling thread keeps handling events, so calls queued to the
// GUI thread by the tasks arrive meanwhile.
//
// An exception a task throws ends that task only: it is reported through
// taskFailed() and lastError(), and the tasks after it still run. After
// exec() the list is empty and the runner can take new tasks.

#include <QMutex>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class VdAsyncRun : public QObject
{
    Q_OBJECT
public:
    explicit VdAsyncRun(QObject* parent = nullptr);
    ~VdAsyncRun() override;

    void append(std::function<void()> task);
    int count() const;

    // True when every task ran without an exception. False at once when the
    // runner is already executing (a nested call runs nothing).
    bool exec();
    bool isRunning() const;

    // Of the last exec(): whether a task failed, and the text of the last failure.
    bool failed() const;
    QString lastError() const;

signals:
    // Emitted from the worker thread; receivers in other threads get it queued.
    void taskFailed(const QString& message);

private:
    mutable QMutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
    bool m_running = false;
    bool m_failed = false;
    QString m_lastError;
};
