// The process pages' display: the current-action line, the progress bar
// and the detail log, fed from any thread through the async operations and
// drawn by their twins on the GUI thread.

#include "VdBaseProcessPage.h"

#include "VdSettings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>

namespace {

// Width the current-action line is elided to, so that a stream of long paths
// never relayouts the page.
constexpr int kActionLineWidth = 595;
// Events are processed this often while the extractor reports, so that the
// window answers within a tenth of a second.
constexpr qint64 kEventInterval = 50;

// The bar's format before "Complete" first replaced it; one for all pages.
QString& rememberedFormat()
{
    static QString format;
    return format;
}
bool& formatRemembered()
{
    static bool remembered = false;
    return remembered;
}

}

// ---------------------------------------------------------------------------
// Display operations (any thread) and their twins (GUI thread)

void VdBaseProcessPage::asyncDisplayInfo(const QString& text, VdOutputMessageType type)
{
    QMetaObject::invokeMethod(this, "__displayInfo", Qt::AutoConnection, Q_ARG(QString, text),
                              Q_ARG(VdOutputMessageType, type));
}

void VdBaseProcessPage::asyncError(const QString& text, VdErrorLevel level)
{
    if (level == VdErrorCritical)
        m_criticalReported = true;
    QMetaObject::invokeMethod(this, "__error", Qt::AutoConnection, Q_ARG(QString, text),
                              Q_ARG(VdErrorLevel, level));
}

void VdBaseProcessPage::asyncFileError(const QString& text)
{
    asyncError(text, VdErrorCritical);
}

void VdBaseProcessPage::asyncFileWarning(const QString& text)
{
    asyncError(text, VdErrorWarning);
}

void VdBaseProcessPage::asyncAppendDetail(const QString& text)
{
    QMetaObject::invokeMethod(this, "__appendDetail", Qt::AutoConnection, Q_ARG(QString, text));
}

void VdBaseProcessPage::asyncSetDetailsVisible(bool visible)
{
    QMetaObject::invokeMethod(this, "__setDetailsVisible", Qt::AutoConnection, Q_ARG(bool, visible));
}

void VdBaseProcessPage::asyncSetProgressMinimum(int value)
{
    QMetaObject::invokeMethod(this, "__setProgressMinimum", Qt::AutoConnection, Q_ARG(int, value));
}

void VdBaseProcessPage::asyncSetProgressMaximum(int value)
{
    QMetaObject::invokeMethod(this, "__setProgressMaximum", Qt::AutoConnection, Q_ARG(int, value));
}

void VdBaseProcessPage::asyncSetProgressNonMeasurable()
{
    QMetaObject::invokeMethod(this, "__setNonMeasurableProgress", Qt::AutoConnection);
}

void VdBaseProcessPage::asyncSetProgressValue(int value)
{
    QMetaObject::invokeMethod(this, "__setProgressValue", Qt::AutoConnection, Q_ARG(int, value));
}

void VdBaseProcessPage::asyncSetProgressIncreaseValue()
{
    QMetaObject::invokeMethod(this, "__setProgressIncreaseValue", Qt::AutoConnection);
}

void VdBaseProcessPage::asyncSetProgressDone()
{
    QMetaObject::invokeMethod(this, "__setProgressDone", Qt::AutoConnection);
}

void VdBaseProcessPage::setLimit(int maximum)
{
    QMetaObject::invokeMethod(this, "__setProgressMaximum", Qt::AutoConnection, Q_ARG(int, maximum));
}

QString VdBaseProcessPage::messagePrefix(int type)
{
    switch (type) {
    case VdOutputExtracting: return tr("Extracting");
    case VdOutputUninstall: return tr("Uninstall");
    case VdOutputUpdate: return tr("Update");
    case VdOutputCreate: return tr("Create");
    default: return QString();
    }
}

void VdBaseProcessPage::__displayInfo(const QString& text, VdOutputMessageType type)
{
    flushHeldLines();
    const QString prefix = messagePrefix(type);
    const QString separator = prefix.isEmpty() ? QString() : QStringLiteral(": ");
    m_actionText = prefix + separator + text.simplified();
    showActionLine();
    __appendDetail(prefix + separator + text);
}

void VdBaseProcessPage::showActionLine()
{
    // Until the page is shown the label has no width of its own yet.
    const int width = m_currentAction->isVisible() ? m_currentAction->contentsRect().width() : kActionLineWidth;
    m_currentAction->setText(m_currentAction->fontMetrics().elidedText(m_actionText, Qt::ElideMiddle, width));
}

bool VdBaseProcessPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_currentAction && event->type() == QEvent::Resize)
        showActionLine();
    if (watched == m_detailLog && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        suspendLogLayout(event->type() == QEvent::Hide);
    return VdBasePage::eventFilter(watched, event);
}

// Laying out a line of the log costs tens of microseconds, more than writing
// a small file. While the log is not on screen its document has no page
// size, with which the layout passes over every change; shown again, the
// log gets its page size back and is laid out whole, step by step.
void VdBaseProcessPage::suspendLogLayout(bool suspend)
{
    if (suspend == m_logLayoutSuspended)
        return;
    m_logLayoutSuspended = suspend;
    QTextDocument* document = m_detailLog->document();
    if (suspend) {
        m_logPageSize = document->pageSize();
        document->setPageSize(QSizeF(0, 0));
    } else {
        document->setPageSize(m_logPageSize);
    }
}

// QTextEdit::append would read a line that looks like markup as HTML; the
// line goes in as plain text. Following the end is the scroll bar's business
// (see the constructor): the new line's height is known only once laid out.
void VdBaseProcessPage::__appendDetail(const QString& text)
{
    flushHeldLines();
    QTextCursor cursor(m_detailLog->document());
    cursor.movePosition(QTextCursor::End);
    if (!m_detailLog->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
}

void VdBaseProcessPage::__error(const QString& text, VdErrorLevel level)
{
    if (m_settings)
        m_settings->error(text, level, this, false);
}

void VdBaseProcessPage::__logError(const QString& text, VdErrorLevel level)
{
    if (m_settings)
        m_settings->error(text, level, this, true);
}

void VdBaseProcessPage::__setDetailsVisible(bool visible) { m_detailLog->setVisible(visible); }
// A new range is new work: a full bar is no longer the end of the page.
void VdBaseProcessPage::__setProgressMinimum(int value)
{
    flushProgress();
    m_workDone = false;
    m_progressBar->setMinimum(value);
}

void VdBaseProcessPage::__setProgressMaximum(int value)
{
    flushProgress();
    m_workDone = false;
    m_progressBar->setMaximum(value);
}

// Busy mode: a range of 0..0 makes the bar show activity without a value.
void VdBaseProcessPage::__setNonMeasurableProgress()
{
    flushProgress();
    m_workDone = false;
    m_progressBar->setRange(0, 0);
}

void VdBaseProcessPage::__setProgressValue(int value)
{
    flushProgress();
    m_progressBar->setValue(value);
}

void VdBaseProcessPage::__setProgressIncreaseValue()
{
    flushProgress();
    m_progressBar->setValue(qMax(m_progressBar->value(), m_progressBar->minimum()) + 1);
}

void VdBaseProcessPage::__setProgressDone()
{
    flushProgress();
    if (m_progressBar->maximum() <= 0)
        m_progressBar->setRange(0, 100);
    m_workDone = true;
    m_progressBar->setValue(m_progressBar->maximum());
    // An unchanged value emits nothing.
    checkFinish(m_progressBar->value());
}

// The extractor reports every file. Eliding the line and adding it to the log
// one file at a time would cost more than writing a small file, and nobody
// sees a line before the window is drawn again: the lines are held until the
// event loop next runs (changeStatus, a question box, the end of the
// extraction) and then shown as __displayInfo shows them, in their order.
void VdBaseProcessPage::__writeFileExtractingInfo(const QString& path, int kind)
{
    m_heldLines.append(qMakePair(kind, path));
    if (!m_showHeldLines.isActive())
        m_showHeldLines.start();
}

void VdBaseProcessPage::flushHeldLines()
{
    if (m_heldLines.isEmpty())
        return;
    m_showHeldLines.stop();
    const QList<QPair<int, QString>> lines = std::exchange(m_heldLines, {});
    const auto lead = [](int kind) {
        const QString prefix = messagePrefix(kind);
        return prefix.isEmpty() ? prefix : prefix + QStringLiteral(": ");
    };
    const QString leads[] = {lead(VdOutputExtracting), lead(VdOutputUninstall), lead(VdOutputUpdate)};
    const int known = int(sizeof leads / sizeof leads[0]);
    QString text;
    bool first = m_detailLog->document()->isEmpty();
    for (const auto& line : lines) {
        if (!first)
            text += QLatin1Char('\n');
        first = false;
        text += line.first >= 0 && line.first < known ? leads[line.first] : lead(line.first);
        text += line.second;
    }
    const auto& last = lines.last();
    m_actionText = lead(last.first) + last.second.simplified();
    showActionLine();
    // One insertion for all lines: each line break starts a block, as
    // __appendDetail does for each of its lines.
    QTextCursor cursor(m_detailLog->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// ---------------------------------------------------------------------------
// Progress

void VdBaseProcessPage::changeStatus(int delta)
{
    // A reset bar holds minimum - 1; counting starts at the minimum.
    const qint64 current = qMax(m_pendingProgress >= 0 ? m_pendingProgress : m_progressBar->value(),
                                m_progressBar->minimum());
    const qint64 next = current + delta;
    const int maximum = m_progressBar->maximum();
    if (next <= maximum)
        m_pendingProgress = static_cast<int>(next);

    const bool processEvents = !m_lastEvents.isValid() || m_lastEvents.elapsed() >= kEventInterval;
    // Setting the bar's value costs several microseconds (its text is measured
    // anew), which for one call per 512-byte block would take longer than the
    // extraction itself. The count is handed to the bar whenever the shown
    // percentage changes, at the maximum and before events are processed, so
    // every picture of the bar shows the exact count.
    if (m_pendingProgress >= 0
        && (processEvents || m_pendingProgress >= maximum || percentOf(m_pendingProgress) != percentOf(m_progressBar->value())))
        flushProgress();

    if (!processEvents)
        return;
    flushHeldLines();
    m_lastEvents.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void VdBaseProcessPage::flushProgress()
{
    if (m_pendingProgress < 0)
        return;
    const int value = m_pendingProgress;
    m_pendingProgress = -1;
    // A new value makes QProgressBar repaint at once, which takes
    // milliseconds; the bar is drawn with the window's next pass instead.
    m_progressBar->setUpdatesEnabled(false);
    m_progressBar->setValue(value);
    m_progressBar->setUpdatesEnabled(true);
}

int VdBaseProcessPage::percentOf(int value) const
{
    const qint64 range = qint64(m_progressBar->maximum()) - m_progressBar->minimum();
    if (range <= 0)
        return 0;
    return static_cast<int>((qint64(value) - m_progressBar->minimum()) * 100 / range);
}

void VdBaseProcessPage::checkFinish(int value)
{
    if (!formatRemembered()) {
        rememberedFormat() = m_progressBar->format();
        formatRemembered() = true;
    }
    const int maximum = m_progressBar->maximum();
    if (maximum <= 0)
        return;
    const qint64 percent = qint64(value) * 100 / maximum;
    if (percent == 100 && m_workDone) {
        // Not the setup type's word "Complete": the bar says the work is done.
        m_progressBar->setFormat(tr("Done"));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        m_progressBar->setFormat(rememberedFormat());
    }
}

// ---------------------------------------------------------------------------
// Detail log

void VdBaseProcessPage::showDetail()
{
    m_detailsVisible = !m_detailsVisible;
    m_detailLog->setVisible(m_detailsVisible);
    updateDetailButtonText();
}

void VdBaseProcessPage::updateDetailButtonText()
{
    m_detailButton->setText(m_detailsVisible ? tr("Hide &detail") : tr("Show &detail"));
}
