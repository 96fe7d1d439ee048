/*
 * Common ground of the wizard pages that carry out work: a progress bar, a line for the current
 * action and a log that can be unfolded, plus the helpers a run is built from. The archive
 * extractor reports through signals to the page's slots, which feed the bar and the log. Steps run
 * through runStep(), which turns exceptions into reported warnings and skips everything once
 * isAborted() holds. Some helpers report through asynchronous calls, while
 * waitForInstallationFileValidation() and extractArchiveParts() touch the widgets directly and
 * therefore belong on the thread of the user interface.
 */
#include "VdBaseProcessPage.h"

#include "VdCodePage.h"
#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdProgressBar.h"
#include "VdRemovalGuard.h"
#include "VdSettings.h"
#include "VdSystemFunctions.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

// The settings may be null, here as in the helpers below that test for it.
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
    // The page also becomes the event filter of the log further down, so its eventFilter() has to
    // tell the two watched objects apart.
    m_currentAction->installEventFilter(this);
    // One log line is one line on screen, so a path is never broken (not
    // after its drive's colon either); the log follows its end while the
    // user has not scrolled away from it.
    m_detailLog->setLineWrapMode(QTextEdit::NoWrap);
    QScrollBar* logBar = m_detailLog->verticalScrollBar();
    // Works together with the next connection. At value 100 of 100 the log is followed, so a
    // growth to 120 moves it to 120; after the user scrolls back to 80, the flag is false and
    // later growth leaves the view alone.
    connect(logBar, &QScrollBar::rangeChanged, this, [this, logBar](int, int maximum) {
        if (m_followLog)
            logBar->setValue(maximum);
    });
    // Scrolling back to the very end switches the following on again.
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
    // Each change of the bar's value leads to checkFinish(), so code that sets the value also
    // triggers that check.
    connect(m_progressBar, &QProgressBar::valueChanged, this, &VdBaseProcessPage::checkFinish);
    if (m_settings)
        connect(this, &VdBaseProcessPage::triggeredEnabledCloseMenue, m_settings, &VdSettings::setCloseMenuEnabled);

    // Both types travel as arguments of calls made by name, which Qt can queue between threads
    // only when the types are registered under these names.
    qRegisterMetaType<VdOutputMessageType>("VdOutputMessageType");
    qRegisterMetaType<VdErrorLevel>("VdErrorLevel");

    // Not on screen, the log's lines are not laid out (see suspendLogLayout).
    m_detailLog->installEventFilter(this);
    suspendLogLayout(!m_detailsVisible);

    // Single shot with interval 0: it fires once, as soon as the event loop is free again, so
    // lines that arrive in one burst are shown together rather than one by one.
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
    // Drops only the page's own connections, which also keeps a repeated call for the page from
    // delivering each signal twice. Another receiver stays connected until it is passed to
    // disconnectFileExtractor(). A null receiver leaves the page detached.
    disconnectFileExtractor(this);
    if (!receiver)
        return;
    // Connected by name, so the receiver can be any QObject that has these slots. A missing or
    // misspelt slot shows up only as a warning at run time, not when compiling.
    connect(&m_extractor, SIGNAL(extracting(QString,int)), receiver, SLOT(__writeFileExtractingInfo(QString,int)));
    connect(&m_extractor, SIGNAL(progMeter(int)), receiver, SLOT(changeStatus(int)));
    connect(&m_extractor, SIGNAL(setLimit(int)), receiver, SLOT(setLimit(int)));
    connect(&m_extractor, SIGNAL(error(QString)), receiver, SLOT(asyncFileError(QString)));
    connect(&m_extractor, SIGNAL(warning(QString)), receiver, SLOT(asyncFileWarning(QString)));
}

// Has to mirror the list in connectFileExtractor(): a pair added there and forgotten here would
// stay connected.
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
// Checksum of Setup.dat

bool VdBaseProcessPage::waitForInstallationFileValidation()
{
    if (!m_settings)
        return true;
    // Only a check that is still running is waited for; one that has already ended goes straight
    // to the test of its result.
    if (m_settings->validationState() == VdValidationRunning) {
        __displayInfo(tr("Validate installation file..."), VdOutputPlain);
        flushProgress();
        // A range of 0 to 0 makes the bar show a busy indicator, as the length of the wait is
        // unknown.
        m_progressBar->setRange(0, 0);
        do {
            m_progressBar->setValue(1);
            // Keeps the window painted and lets queued events be delivered between the pauses.
            // User input is handled too, so other slots of the page can run during this wait.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            VdSleep(500);
        } while (m_settings->validationState() == VdValidationRunning);
    }
    // Outside the waiting branch, so that a check that failed before this call stops the
    // installation as well. Any other state lets it go on.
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
    // Nothing to delete counts as success, as does a folder that no longer exists.
    if (path.isEmpty())
        return true;
    if (!WinPath::isAbsolute(path) || VdRemovalGuard::isSystemFolder(path)) {
        // Called by name with an automatic connection: it runs at once on the page's own thread
        // and is queued from any other, so the log widget is not touched from a worker.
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
        // Deletes the same normalized path whose existence was tested, while the messages show the
        // path as it was passed in.
        DeleteDirectory(VdRemovalGuard::normalized(path), true);
    } catch (const std::exception& e) {
        QMetaObject::invokeMethod(this, "__logError", Qt::AutoConnection,
                                  Q_ARG(QString, QString::fromUtf8(e.what())),
                                  Q_ARG(VdErrorLevel, VdErrorWarning));
        return false;
    }
    return true;
}

// The type follows the numbering of Windows: 1 is a string, 3 binary data, 4 a 32-bit number. The
// value always arrives as text and is converted to suit.
bool VdBaseProcessPage::writeRegistryKey(VdKeyRoot root, const QString& path, const QString& name,
                                         const QString& value, int type)
{
    // Refused before the key is opened for writing, so an unsupported type leaves the registry
    // untouched. This also lets the default branch below stand for type 4 alone.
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
        // Decimal and signed: " 42 " gives 42, while "0x10" and 4294967295, which is beyond
        // 2147483647, are refused and nothing is written.
        const qint32 number = value.trimmed().toInt(&ok, 10);
        if (!ok) {
            qCWarning(lcVdEngine) << "Registry value" << name << "is no decimal number:" << value;
            return false;
        }
        return key.writeInt32(name, number);
    }
    }
}

// Reports a failed step as a warning and returns normally, so the steps after it still run. The
// caller does not learn of the failure from this call.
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
        // Catches what is not derived from std::exception. There is no text to show then, so the
        // message names the step instead.
        qCWarning(lcVdEngine) << "Step" << name << "failed with an unknown error";
        asyncError(QCoreApplication::translate("VdInstallPage", "The step '%1' of the installation failed with an unknown error.")
                       .arg(QString::fromLatin1(name)),
                   VdErrorWarning);
    }
}

void VdBaseProcessPage::announce(const char* step, const QString& text, VdOutputMessageType type)
{
    // Stays silent for a step that is not part of this run or will be skipped, so the log does not
    // announce work that never happens.
    if (hasStep(step) && !isAborted())
        asyncDisplayInfo(text, type);
}

// The part's name is matched without regard to case. An unknown name or missing settings give an
// empty string, which extractArchiveParts() takes as a part to pass over.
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
    // The limit comes before the extraction because the extractor's progress signals move the bar
    // within it.
    setLimit(m_extractor.selectedBlockCount(m_archiveParts));
    __setProgressValue(m_progressBar->minimum());

    int result = 0;
    for (const QString& part : std::as_const(m_archiveParts)) {
        const QString target = targetFolder(part);
        if (target.isEmpty())
            continue;
        result = m_extractor.extractArchive(part, target);
        // The first part that fails ends the loop and its code is returned; 0 means that no part
        // failed, also when every part was passed over.
        if (result != 0)
            break;
    }
    // Reached after success and after a failure code alike, so the archive does not stay open
    // behind a failed part.
    m_extractor.closeArchiveFile();
    flushProgress();
    // Brings out the lines still waiting for the timer, so the log is complete before the caller
    // goes on.
    flushHeldLines();
    return result;
}

// Two sources count: a critical error noted by this page and an error held in the settings.
// Without settings, only the first applies.
bool VdBaseProcessPage::isAborted() const
{
    return m_criticalReported || (m_settings && m_settings->hasError());
}

// ---------------------------------------------------------------------------
// Page protocol

void VdBaseProcessPage::startProcess() {}
// Neither handler passes the event on to VdBasePage; a derived page that relies on what the base
// does there has to call it itself.
void VdBaseProcessPage::showEvent(QShowEvent*) {}
void VdBaseProcessPage::hideEvent(QHideEvent*) {}
