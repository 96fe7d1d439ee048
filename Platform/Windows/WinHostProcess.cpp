/*
 * Reads a process's state afresh from /proc on each call, and polls that state to wait for its
 * end.
 */
#include "WinHostProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QThread>

bool WinHostProcess::info(qint64 pid, char* state, QByteArray* startTime)
{
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // "<pid> (<name>) <state> ..." - the name may hold blanks and parentheses.
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    // Skipping ") " makes the state, field 3 of the line, index 0; the start time, field 22, is
    // therefore index 19, which needs at least 20 fields.
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return false;
    if (state)
        *state = fields.at(0).isEmpty() ? '?' : fields.at(0).at(0);
    if (startTime)
        *startTime = fields.at(19);
    return true;
}

bool WinHostProcess::isRunning(qint64 pid)
{
    char state = '?';
    return info(pid, &state, nullptr) && state != 'Z' && state != 'X' && state != 'x';
}

bool WinHostProcess::waitForEnd(qint64 pid, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // A pid that is gone, zero or negative counts as ended, so the wait returns true at once.
    while (isRunning(pid)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}
