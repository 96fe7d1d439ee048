#include "VdBaseProcessPage.h"

#include "VdCodePage.h"
#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdFileLinkFunctions.h"
#include "VdFirebirdSteps.h"
#include "VdPermissionSteps.h"
#include "VdProgressBar.h"
#include "VdRegistrationSteps.h"
#include "VdRemovalGuard.h"
#include "VdServiceSteps.h"
#include "VdSettings.h"
#include "VdShellLinks.h"
#include "VdShellRegistration.h"
#include "VdSystemFunctions.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinSystem.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <utility>
#include <stdexcept>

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

VdBaseProcessPage::VdBaseProcessPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                     VdInstallLog* installLog, const QString& title,
                                     const QString& subTitle, QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_extractor(texts)
    , m_detailButton(new QPushButton(this))
    , m_detailLog(new QTextEdit(this))
    , m_currentAction(new QLabel(this))
    , m_progressBar(new VdProgressBar(this))
{
    m_detailLog->setReadOnly(true);
    // A log is never edited: no undo history of its lines.
    m_detailLog->setUndoRedoEnabled(false);
    m_detailLog->setMinimumHeight(200);
    m_detailLog->setVisible(m_detailsVisible);
    // The line never widens the page: its text is elided to the width it is
    // given, again whenever that width changes.
    m_currentAction->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_currentAction->installEventFilter(this);
    // One log line is one line on screen, so a path is never broken (not
    // after its drive's colon either); the log follows its end while the
    // user has not scrolled away from it.
    m_detailLog->setLineWrapMode(QTextEdit::NoWrap);
    QScrollBar* logBar = m_detailLog->verticalScrollBar();
    connect(logBar, &QScrollBar::rangeChanged, this, [this, logBar](int, int maximum) {
        if (m_followLog)
            logBar->setValue(maximum);
    });
    connect(logBar, &QScrollBar::valueChanged, this,
            [this, logBar](int value) { m_followLog = value >= logBar->maximum(); });
    // The lines name archive entries, paths and machine values: text from
    // outside that is shown as it is, never read as markup.
    m_currentAction->setTextFormat(Qt::PlainText);
    m_detailButton->setMinimumWidth(100);
    m_detailButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    m_pageLayout->addItem(new QSpacerItem(0, 30, QSizePolicy::Expanding, QSizePolicy::Preferred));
    m_pageLayout->addWidget(m_currentAction);
    m_pageLayout->addWidget(m_progressBar);
    m_pageLayout->addWidget(m_detailButton);
    m_pageLayout->addWidget(m_detailLog);
    m_pageLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));

    connect(m_detailButton, &QPushButton::clicked, this, &VdBaseProcessPage::showDetail);
    connect(m_progressBar, &QProgressBar::valueChanged, this, &VdBaseProcessPage::checkFinish);
    if (m_settings)
        connect(this, &VdBaseProcessPage::triggeredEnabledCloseMenue, m_settings, &VdSettings::setCloseMenuEnabled);

    qRegisterMetaType<VdOutputMessageType>("VdOutputMessageType");
    qRegisterMetaType<VdErrorLevel>("VdErrorLevel");

    // Not on screen, the log's lines are not laid out (see suspendLogLayout).
    m_detailLog->installEventFilter(this);
    suspendLogLayout(!m_detailsVisible);

    m_showHeldLines.setSingleShot(true);
    m_showHeldLines.setInterval(0);
    connect(&m_showHeldLines, &QTimer::timeout, this, &VdBaseProcessPage::flushHeldLines);

    connectFileExtractor(this);
    updateDetailButtonText();
}

VdBaseProcessPage::~VdBaseProcessPage() = default;

// ---------------------------------------------------------------------------
// Extractor wiring

void VdBaseProcessPage::connectFileExtractor(QObject* receiver)
{
    disconnectFileExtractor(this);
    if (!receiver)
        return;
    connect(&m_extractor, SIGNAL(extracting(QString,int)), receiver, SLOT(__writeFileExtractingInfo(QString,int)));
    connect(&m_extractor, SIGNAL(progMeter(int)), receiver, SLOT(changeStatus(int)));
    connect(&m_extractor, SIGNAL(setLimit(int)), receiver, SLOT(setLimit(int)));
    connect(&m_extractor, SIGNAL(error(QString)), receiver, SLOT(asyncFileError(QString)));
    connect(&m_extractor, SIGNAL(warning(QString)), receiver, SLOT(asyncFileWarning(QString)));
}

void VdBaseProcessPage::disconnectFileExtractor(QObject* receiver)
{
    if (!receiver)
        return;
    disconnect(&m_extractor, SIGNAL(extracting(QString,int)), receiver, SLOT(__writeFileExtractingInfo(QString,int)));
    disconnect(&m_extractor, SIGNAL(progMeter(int)), receiver, SLOT(changeStatus(int)));
    disconnect(&m_extractor, SIGNAL(setLimit(int)), receiver, SLOT(setLimit(int)));
    disconnect(&m_extractor, SIGNAL(error(QString)), receiver, SLOT(asyncFileError(QString)));
    disconnect(&m_extractor, SIGNAL(warning(QString)), receiver, SLOT(asyncFileWarning(QString)));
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

// ---------------------------------------------------------------------------
// Checksum of Setup.dat

bool VdBaseProcessPage::waitForInstallationFileValidation()
{
    if (!m_settings)
        return true;
    if (m_settings->validationState() == VdValidationRunning) {
        __displayInfo(tr("Validate installation file..."), VdOutputPlain);
        flushProgress();
        m_progressBar->setRange(0, 0);
        do {
            m_progressBar->setValue(1);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            VdSleep(500);
        } while (m_settings->validationState() == VdValidationRunning);
    }
    if (m_settings->validationState() == VdValidationFailed) {
        Q_EMIT abortInstallation();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Generic operations

bool VdBaseProcessPage::deleteDirectory(const QString& path)
{
    if (path.isEmpty())
        return true;
    if (!WinPath::isAbsolute(path) || VdRemovalGuard::isSystemFolder(path)) {
        QMetaObject::invokeMethod(
            this, "__logError", Qt::AutoConnection,
            Q_ARG(QString, tr("The folder '%1' was not deleted: a relative path, a drive root or a "
                              "system folder is never removed.").arg(path)),
            Q_ARG(VdErrorLevel, VdErrorWarning));
        return false;
    }
    if (!WinFileSystem::exists(VdRemovalGuard::normalized(path)))
        return true;

    asyncDisplayInfo(tr("'%1'...").arg(path), VdOutputUninstall);
    try {
        DeleteDirectory(VdRemovalGuard::normalized(path), true);
    } catch (const std::exception& e) {
        QMetaObject::invokeMethod(this, "__logError", Qt::AutoConnection,
                                  Q_ARG(QString, QString::fromUtf8(e.what())),
                                  Q_ARG(VdErrorLevel, VdErrorWarning));
        return false;
    }
    return true;
}

bool VdBaseProcessPage::writeRegistryKey(VdKeyRoot root, const QString& path, const QString& name,
                                         const QString& value, int type)
{
    if (type != 1 && type != 3 && type != 4)
        throw std::logic_error("Not implemented");
    VdRegistry key(root, path, VdRegistry::Write);
    switch (type) {
    case 1:
        return key.writeString(name, value);
    case 3:
        return key.writeBinary(name, VdCodePage::toAnsi(value));
    default: {
        bool ok = false;
        const qint32 number = value.trimmed().toInt(&ok, 10);
        if (!ok) {
            qCWarning(lcVdEngine) << "Registry value" << name << "is no decimal number:" << value;
            return false;
        }
        return key.writeInt32(name, number);
    }
    }
}

void VdBaseProcessPage::runStep(const char* name, const std::function<void()>& step)
{
    if (isAborted()) {
        qCDebug(lcVdEngine) << "Step" << name << "skipped: the run was aborted";
        return;
    }
    try {
        step();
    } catch (const std::exception& e) {
        qCWarning(lcVdEngine) << "Step" << name << "failed:" << e.what();
        asyncError(QString::fromUtf8(e.what()), VdErrorWarning);
    } catch (...) {
        qCWarning(lcVdEngine) << "Step" << name << "failed with an unknown error";
        asyncError(QCoreApplication::translate("VdInstallPage", "The step '%1' of the installation failed with an unknown error.")
                       .arg(QString::fromLatin1(name)),
                   VdErrorWarning);
    }
}

void VdBaseProcessPage::announce(const char* step, const QString& text, VdOutputMessageType type)
{
    if (hasStep(step) && !isAborted())
        asyncDisplayInfo(text, type);
}

QString VdBaseProcessPage::targetFolder(const QString& part) const
{
    if (!m_settings)
        return QString();
    if (part.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
        return m_settings->databasePath();
    if (part.compare(QLatin1String("Program"), Qt::CaseInsensitive) == 0)
        return m_settings->programPath();
    if (part.compare(QLatin1String("AppData"), Qt::CaseInsensitive) == 0)
        return m_settings->appDataPath();
    return QString();
}

int VdBaseProcessPage::extractArchiveParts()
{
    setLimit(m_extractor.selectedBlockCount(m_archiveParts));
    __setProgressValue(m_progressBar->minimum());

    int result = 0;
    for (const QString& part : std::as_const(m_archiveParts)) {
        const QString target = targetFolder(part);
        if (target.isEmpty())
            continue;
        result = m_extractor.extractArchive(part, target);
        if (result != 0)
            break;
    }
    m_extractor.closeArchiveFile();
    flushProgress();
    flushHeldLines();
    return result;
}

bool VdBaseProcessPage::isAborted() const
{
    return m_criticalReported || (m_settings && m_settings->hasError());
}

// ---------------------------------------------------------------------------
// Page protocol

void VdBaseProcessPage::startProcess() {}
void VdBaseProcessPage::showEvent(QShowEvent*) {}
void VdBaseProcessPage::hideEvent(QHideEvent*) {}

// ---------------------------------------------------------------------------
// Shared Windows integration steps not part of this build

void VdBaseProcessPage::stepNotBuilt(const char* step)
{
    qCDebug(lcVdEngine) << "Step" << step << "is not part of this build; nothing was changed.";
}

bool VdBaseProcessPage::hasStep(const char* step) const
{
    static const QSet<QByteArray> notBuilt = {};
    return !notBuilt.contains(QByteArray(step));
}

void VdBaseProcessPage::installFirebird() { VdFirebirdSteps(this, m_settings, m_installLog).installFirebird(); }
bool VdBaseProcessPage::installVcRuntime(const QString& folder)
{
    return VdFirebirdSteps(this, m_settings, m_installLog).installVcRuntime(folder);
}
void VdBaseProcessPage::updateFirebirdFiles() { VdFirebirdSteps(this, m_settings, m_installLog).updateFirebirdFiles(); }
void VdBaseProcessPage::writeUninstallInformations()
{
    VdFirebirdSteps(this, m_settings, m_installLog).writeUninstallInformations();
}
void VdBaseProcessPage::registerServices(bool flag) { VdServiceSteps(this, m_settings, m_installLog).registerServices(flag); }
void VdBaseProcessPage::registerTextControlServer(bool flag)
{
    VdServiceSteps(this, m_settings, m_installLog).registerTextControlServer(flag);
}
void VdBaseProcessPage::registerMobileAgent(bool flag)
{
    VdServiceSteps(this, m_settings, m_installLog).registerMobileAgent(flag);
}
void VdBaseProcessPage::unregisterServices(VdErrorLevel level)
{
    VdServiceSteps(this, m_settings, m_installLog).unregisterServices(level);
}
void VdBaseProcessPage::registerServicesToWindows() { VdServiceSteps(this, m_settings, m_installLog).registerServicesToWindows(); }
void VdBaseProcessPage::registerEventLogSource(const QString& source, const QString& executable,
                                               const QString& programPath, VdInstallLog* log)
{
    VdServiceSteps(this, m_settings, m_installLog).registerEventLogSource(source, executable, programPath, log);
}
void VdBaseProcessPage::calcMobileAgentPorts(int& first, int& second)
{
    VdServiceSteps(this, m_settings, m_installLog).calcMobileAgentPorts(first, second);
}

int VdBaseProcessPage::calcTextControlServerPort(int& first, int& second, int offset)
{
    return VdServiceSteps(this, m_settings, m_installLog).calcTextControlServerPort(first, second, offset);
}
bool VdBaseProcessPage::startServices()
{
    VdServiceSteps(this, m_settings, m_installLog).announceStart();
    return VdBasePage::startServices();
}
bool VdBaseProcessPage::stopServices()
{
    VdServiceSteps(this, m_settings, m_installLog).announceStop();
    return VdBasePage::stopServices();
}

void VdBaseProcessPage::registerTxTextControl(const QString& folder)
{
    VdShellRegistration(this, m_installLog).registerTxTextControl(folder);
}
void VdBaseProcessPage::registerFileExtentions(const QString& programPath, const QString& filesDatabase)
{
    VdShellRegistration(this, m_installLog).registerFileExtentions(programPath, filesDatabase);
}
void VdBaseProcessPage::createFileLinks(const QString& programPath)
{
    VdShellLinks(this, m_settings, m_installLog).createFileLinks(programPath);
}
bool VdBaseProcessPage::createFileLinkAndRepaint(const QString& target, const QString& link, const QString& workingFolder,
                                                 int icon, const QString& arguments, const QString& text)
{
    return CreateFileLink(target, link, icon, workingFolder, arguments, text);
}
QString VdBaseProcessPage::workstationIniArgument(const QString& programPath) const
{
    return VdShellLinks(const_cast<VdBaseProcessPage*>(this), m_settings, m_installLog).workstationIniArgument(programPath);
}
void VdBaseProcessPage::deleteFileLinks(VdInstallLog* log) { VdShellLinks(this, m_settings, m_installLog).deleteFileLinks(log); }
void VdBaseProcessPage::detectSizeOfProgramAndSetToInstallLog(const QString& folder)
{
    VdShellRegistration(this, m_installLog).detectSizeOfProgramAndSetToInstallLog(folder);
}
void VdBaseProcessPage::registerApplication() { VdRegistrationSteps(this, m_settings, m_installLog).registerApplication(); }
void VdBaseProcessPage::configureDatabaseTool() { VdRegistrationSteps(this, m_settings, m_installLog).configureDatabaseTool(); }
QString VdBaseProcessPage::writeDatabaseToolServer(const QString& prefix)
{
    return VdRegistrationSteps(this, m_settings, m_installLog).writeDatabaseToolServer(prefix);
}
void VdBaseProcessPage::registerWorkstation(const QString& word)
{
    VdRegistrationSteps(this, m_settings, m_installLog).registerWorkstation(word);
}
void VdBaseProcessPage::removeRegistryEntries(VdInstallLog* log)
{
    VdRegistrationSteps(this, m_settings, m_installLog).removeRegistryEntries(log);
}
void VdBaseProcessPage::removeRegistryEntry(const QString& entry) { VdRegistrationSteps::removeRegistryEntry(entry); }
void VdBaseProcessPage::createCommonDataFolder() { VdRegistrationSteps(this, m_settings, m_installLog).createCommonDataFolder(); }
void VdBaseProcessPage::updateVersionGuid() { VdRegistrationSteps(this, m_settings, m_installLog).updateVersionGuid(); }

bool VdBaseProcessPage::setFolderPermissions(const QString& folder, int sidIndex, int flags, int inheritance)
{
    return VdPermissionSteps(*this, *m_settings, m_installLog).setFolderPermissions(folder, sidIndex, flags, inheritance);
}
