#pragma once
// Collects the errors and warnings of a run with the moment they were
// reported, shows them, aborts the wizard on a critical one and offers the
// collected lines as a report at the end of the run.

#include "VdSetupTypes.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

class VdErrorHandler : public QObject
{
    Q_OBJECT
public:
    explicit VdErrorHandler(QObject* parent = nullptr);

    bool handleError(VdErrorLevel level, const QString& text, QWidget* parent, bool silent);
    void addEntry(VdErrorLevel level, const QString& text);
    static QString levelPrefix(VdErrorLevel level);
    void sendErrorReport(QWidget* parent);

    const QMap<QDateTime, QStringList>& entries() const { return m_entries; }
    QDateTime lastTime() const { return m_lastTime; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The clock, replaceable in tests.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

Q_SIGNALS:
    void writeLogFile(QString file);
    void abortInstallation();

private:
    QMap<QDateTime, QStringList> m_entries;
    QDateTime m_lastTime;
    std::function<QDateTime()> m_clock;
};
