/*
 * Takes a QLockFile in slices of at most 100 ms and, before each slice, removes a lock file that
 * is empty and over two seconds old.
 */
#include "WinLockFile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {
// Far longer than a live owner needs to write its few bytes.
constexpr qint64 kEmptyFileStaleMs = 2000;
constexpr int kSliceMs = 100;
}

bool WinLockFile::lock(QLockFile& lock, const QString& fileName, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QFileInfo info(fileName);
        if (info.exists() && info.size() == 0
            && info.lastModified().msecsTo(QDateTime::currentDateTime()) > kEmptyFileStaleMs)
            QFile::remove(fileName);
        // Clamped at zero, so a timeout of 0 still makes one attempt.
        const qint64 left = timeoutMs - timer.elapsed();
        if (lock.tryLock(int(qBound<qint64>(0, left, qint64(kSliceMs)))))
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
    }
}
