/*
 * Checks a runner that collects tasks with append() and works through them on a worker thread when
 * exec() is called. exec() returns after the last task and reports whether they all succeeded,
 * while the calling thread keeps handling its events. A failed task does not stop the ones behind
 * it, and the list is empty again afterwards. The locals that tasks capture by reference therefore
 * outlive their use.
 */
#include <QtTest>

#include "VdAsyncRun.h"

#include <QSemaphore>
#include <QThread>
#include <stdexcept>

class TestAsyncRun : public QObject
{
    Q_OBJECT
private slots:
    void runsInOrderOnOneWorkerThread();
    void queuedCallsReachTheGuiThreadMeanwhile();
    void exceptionsAreCaught_data();
    void exceptionsAreCaught();
    void reusableAfterExec();
    void nestedExecRunsNothing();
};

void TestAsyncRun::runsInOrderOnOneWorkerThread()
{
    VdAsyncRun runner;
    QList<int> order;
    QSet<QThread*> threads;
    for (int i = 0; i < 20; ++i) {
        // The containers need no lock: one worker thread fills them, and they are read only after
        // exec() has returned.
        runner.append([&order, &threads, i] {
            // Later tasks must not overtake a slow one.
            if (i == 3)
                QThread::msleep(50);
            order.append(i);
            threads.insert(QThread::currentThread());
        });
    }
    QCOMPARE(runner.count(), 20);
    QVERIFY(runner.exec());

    QList<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.append(i);
    QCOMPARE(order, expected);     // exec returned after the last task
    QCOMPARE(threads.size(), 1);
    QVERIFY(!threads.contains(QThread::currentThread()));
    QVERIFY(!runner.failed());
}

void TestAsyncRun::queuedCallsReachTheGuiThreadMeanwhile()
{
    VdAsyncRun runner;
    QObject guiObject;
    QSemaphore handled;
    bool ranOnGui = false;
    bool answered = false;

    runner.append([&] {
        // The worker waits for an answer that only the GUI thread can give. If exec() blocked that
        // thread, tryAcquire() would give up after 10 seconds and the test would fail instead of
        // hanging.
        QMetaObject::invokeMethod(&guiObject, [&] {
            ranOnGui = QThread::currentThread() == guiObject.thread();
            handled.release();
        }, Qt::QueuedConnection);
        // Blocks unless the GUI thread handles events while exec() waits.
        answered = handled.tryAcquire(1, 10000);
    });
    QVERIFY(runner.exec());
    QVERIFY(answered);
    QVERIFY(ranOnGui);
}

void TestAsyncRun::exceptionsAreCaught_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("std::exception") << 0 << QStringLiteral("disk full");
    QTest::newRow("anything else") << 1 << QString();
}

void TestAsyncRun::exceptionsAreCaught()
{
    QFETCH(int, kind);
    QFETCH(QString, message);

    VdAsyncRun runner;
    QSignalSpy spy(&runner, &VdAsyncRun::taskFailed);
    QStringList ran;
    runner.append([&] { ran << "first"; });
    runner.append([&, kind] {
        ran << "thrower";
        if (kind == 0)
            throw std::runtime_error("disk full");
        // An int has no what(), so this row leaves the message column empty and only asks for some
        // error text.
        throw 42;
    });
    runner.append([&] { ran << "after"; });

    QVERIFY(!runner.exec());
    QCOMPARE(ran, (QStringList{"first", "thrower", "after"}));
    QVERIFY(runner.failed());
    QVERIFY(!runner.lastError().isEmpty());
    if (!message.isEmpty())
        QCOMPARE(runner.lastError(), message);
    // The signal may need the event loop to arrive, so it is awaited; one failing task gives one
    // signal.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), runner.lastError());
}

void TestAsyncRun::reusableAfterExec()
{
    VdAsyncRun runner;
    int first = 0;
    int second = 0;
    runner.append([&] { ++first; throw std::runtime_error("once"); });
    QVERIFY(!runner.exec());
    // The list is emptied even though the run failed.
    QCOMPARE(runner.count(), 0);

    runner.append([&] { ++second; });
    QVERIFY(runner.exec());
    QCOMPARE(first, 1);       // the earlier task does not run again
    QCOMPARE(second, 1);
    QVERIFY(!runner.failed());
    QVERIFY(runner.lastError().isEmpty());

    QVERIFY(runner.exec());   // nothing appended: returns at once
}

void TestAsyncRun::nestedExecRunsNothing()
{
    VdAsyncRun runner;
    bool nestedResult = true;
    bool nestedRan = false;
    QSemaphore nestedDone;
    runner.append([&] {
        QMetaObject::invokeMethod(&runner, [&] {
            runner.append([&] { nestedRan = true; });
            nestedResult = runner.exec();
            nestedDone.release();
        }, Qt::QueuedConnection);
        // Keeps the outer exec() busy until the nested one has returned; otherwise the two would
        // not overlap.
        QVERIFY(nestedDone.tryAcquire(1, 10000));
    });
    QVERIFY(runner.exec());
    // The nested exec() refuses with false at once, and the task appended during the run stays in
    // the list.
    QVERIFY(!nestedResult);
    QVERIFY(!nestedRan);
    QCOMPARE(runner.count(), 1);   // kept for the next exec
}

QTEST_GUILESS_MAIN(TestAsyncRun)
#include "tst_asyncrun.moc"
