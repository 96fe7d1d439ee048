#include "VdErrorHandler.h"

#include "VdCodePage.h"
#include "VdCommandWindow.h"
#include "VdDialogService.h"
#include "VdMessageBox.h"
#include "VdSystemFunctions.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinSystem.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcErrors, "vd.wizard.errors")

namespace {

// The choices of the report window, counted from the last button added.
enum ReportChoice { ReportNone = 0, ReportSave = 1, ReportMail = 2 };

// The encoded text is plain ASCII, so Latin-1 loses nothing. "a&b" becomes "a%26b", which keeps
// the ampersand from starting a new field of the mail link.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// "2026-12-19T03:04:05": date, the letter T, the time to the second.
QString isoMoment(const QDateTime& moment)
{
    // Milliseconds are dropped, so entries under different keys within one second print the same
    // moment.
    return moment.date().toString(Qt::ISODate) + QLatin1Char('T')
           + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// addEntry calls the clock unchecked, so whatever setClock puts in its place must be callable.
VdErrorHandler::VdErrorHandler(QObject* parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

// The result tells the caller whether to go on: true for a warning, false for a critical error. A
// silent call gives the same answer without a box and without abortInstallation, so its caller has
// to act on the result.
bool VdErrorHandler::handleError(VdErrorLevel level, const QString& text, QWidget* parent, bool silent)
{
    // Filed before the box opens, so the time is that of the problem and the line is already there
    // when abortInstallation is emitted.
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
    // One reading serves as key and as m_lastTime. Two readings could differ by a millisecond, and
    // mailUrl would then find no lines for its subject. Lines of the same moment share one list in
    // the order reported.
    const QDateTime now = m_clock();
    m_entries[now].append(levelPrefix(level) + text);
    m_lastTime = now;
}

QString VdErrorHandler::levelPrefix(VdErrorLevel level)
{
    // The word is translated when the entry is added and stored with it, so a later change of
    // language leaves older lines as they are.
    const QString word = level == VdErrorCritical ? tr("Error") : tr("Warning");
    return QStringLiteral("[%1]: ").arg(word);
}

QString VdErrorHandler::reportRecipient()
{
    // A value of blanks only counts as not set.
    const QString configured = qEnvironmentVariable("VD_REPORT_RECIPIENT").trimmed();
    return configured.isEmpty() ? QStringLiteral("support@valdorin.de") : configured;
}

QString VdErrorHandler::mailUrl() const
{
    const QString subject = m_entries.value(m_lastTime).join(QStringLiteral("\r\n"));
    QString body;
    for (const QStringList& lines : m_entries) {
        for (const QString& line : lines)
            body += line + QLatin1Char('\n');
    }
    // All three values go into one arg call, which replaces in a single pass. Chained calls would
    // take the "%20" of an encoded blank for a place marker.
    return QStringLiteral("mailto:%1?subject=%2&body=%3").arg(reportRecipient(), encoded(subject), encoded(body));
}

QByteArray VdErrorHandler::reportFileContent() const
{
    QByteArray content;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        const QString moment = isoMoment(it.key());
        for (const QString& line : it.value()) {
            content += VdCodePage::toAnsi(moment + QLatin1Char(' ') + line);
            content += "\r\n";
        }
    }
    return content;
}

bool VdErrorHandler::saveReport(const QString& file)
{
    // A path that is not absolute fails before a write is tried.
    if (!WinPath::isAbsolute(file) || !WinFileSystem::writeFileAtomic(file, reportFileContent())) {
        qCWarning(lcErrors) << "The error report cannot be written to" << file << WinFileSystem::lastError();
        return false;
    }
    Q_EMIT writeLogFile(WinPath::clean(file));
    return true;
}

void VdErrorHandler::sendErrorReport(QWidget* parent)
{
    if (m_entries.isEmpty())
        return;

    VdCommandWindow window;
    window.setCaption(tr("Installation errors"));
    window.setDescription(tr("Some errors occurred during the installation process! Your log would help us to fix "
                             "the errors. Would you like to send us a log file with a detailed error description?"),
                          true);
    window.addButton(tr("Yes, via E-Mail"), QStringLiteral("email"), QString(), true);
    window.addButton(tr("Save log as file"), QStringLiteral("action-save"),
                     tr("Recommended if you work with an online webmailer."), true);
    window.addButton(tr("No, I wouldn't."), QStringLiteral("action-cancel"), QString(), true);

    switch (window.execute(parent, 2)) {
    case ReportMail:
        // Handed to the default mail program; whether one that took it sent
        // it is not known.
        if (OpenFileInProgram(mailUrl(), QStringLiteral("open"), {}))
            break;
        qCWarning(lcErrors) << "No mail program took the error report.";
        if (VdQuestion(parent, tr("No e-mail program could be opened for the error report. Would you like to save "
                                  "the report as a file instead?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
            saveReportAs(parent);
        break;
    case ReportSave:
        saveReportAs(parent);
        break;
    default:
        break;
    }
}

void VdErrorHandler::saveReportAs(QWidget* parent)
{
    const QString home = QStringLiteral("C:\\Users\\") + WinSystem::userName();
    const QString file = VdDialogService::instance().fileDialog(VdDialogService::Kind::SaveFile, parent,
                                                                tr("Save File"), home, tr("Text (*.txt)"));
    if (file.isEmpty())
        return;
    if (!saveReport(file))
        VdCritical(parent, tr("File '%1' can't be created.").arg(file), QMessageBox::Ok, QMessageBox::Ok);
}
