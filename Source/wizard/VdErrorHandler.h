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
    // Offers the collected lines by e-mail or as a text file (nothing when
    // there are none). When no mail program takes the report, the user is
    // told and offered the text file instead.
    void sendErrorReport(QWidget* parent);

    // The support address error reports go to: VD_REPORT_RECIPIENT, else
    // "support@valdorin.de".
    static QString reportRecipient();
    // The "mailto:" link of the report: the lines of the latest moment as the
    // subject, every line as the body, both percent-encoded.
    QString mailUrl() const;
    // The report as a text file: per line the moment (ISO date and time), a
    // blank and the line, in Windows-1252, each ended by CR LF.
    QByteArray reportFileContent() const;
    // Writes the report to a Windows path (atomically) and emits
    // writeLogFile; false when it could not be written.
    bool saveReport(const QString& file);

    const QMap<QDateTime, QStringList>& entries() const { return m_entries; }
    QDateTime lastTime() const { return m_lastTime; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The clock, replaceable in tests.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

Q_SIGNALS:
    void writeLogFile(QString file);
    void abortInstallation();

private:
    // Asks for a file and saves the report there; a file that cannot be
    // written is reported.
    void saveReportAs(QWidget* parent);

    QMap<QDateTime, QStringList> m_entries;
    QDateTime m_lastTime;
    std::function<QDateTime()> m_clock;
};
