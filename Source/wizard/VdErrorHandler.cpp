#include "VdErrorHandler.h"

#include "VdMessageBox.h"

VdErrorHandler::VdErrorHandler(QObject* parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

bool VdErrorHandler::handleError(VdErrorLevel level, const QString& text, QWidget* parent, bool silent)
{
    addEntry(level, text);
    if (silent)
        return level == VdErrorWarning;
    if (level == VdErrorCritical) {
        VdCritical(parent, text, QMessageBox::Ok, QMessageBox::Ok);
        Q_EMIT abortInstallation();
        return false;
    }
    if (level == VdErrorWarning) {
        VdWarning(parent, text, QMessageBox::Ok, QMessageBox::Ok);
        return true;
    }
    return false;
}

void VdErrorHandler::addEntry(VdErrorLevel level, const QString& text)
{
    const QDateTime now = m_clock();
    m_entries[now].append(levelPrefix(level) + text);
    m_lastTime = now;
}

QString VdErrorHandler::levelPrefix(VdErrorLevel level)
{
    const QString word = level == VdErrorCritical ? tr("Error") : tr("Warning");
    return QStringLiteral("[%1]: ").arg(word);
}

void VdErrorHandler::sendErrorReport(QWidget* parent)
{
    Q_UNUSED(parent);
    // The end-of-run report (mail or text file) is offered by the finish page.
}
