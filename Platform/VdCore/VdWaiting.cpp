/*
 * Pushes a wait cursor on construction and pops it on destruction, using Qt's override-cursor
 * stack.
 */
#include "VdWaiting.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

VdWaiting::VdWaiting()
{
    // The cursor belongs to the GUI thread.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

VdWaiting::~VdWaiting()
{
    // Restoring without an own push would remove another object's cursor.
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
