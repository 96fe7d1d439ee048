#include "VdChooseInstallation.h"

#include "VdApplication.h"
#include "VdCheckSelection.h"
#include "VdDialogService.h"
#include "VdDriveFunctions.h"
#include "VdInstallDirectoriesWin.h"
#include "VdInstallLog.h"
#include "VdListView.h"
#include "VdMessageBox.h"
#include "VdSettings.h"
#include "VdWaitingAnimation.h"
#include "WinDrives.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtConcurrent>

Q_LOGGING_CATEGORY(lcChoice, "vd.wizard.choice")

namespace {

bool startupOptionGiven(const char* key)
{
    VdApplication* app = VdApplication::instance();
    return app && app->given(QLatin1String(key));
}

} // namespace

VdChooseInstallation::VdChooseInstallation(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                           VdInstallLog* installLog, const QString& title,
                                           const QString& subTitle, QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_label(new QLabel(this))
    , m_view(new VdListView(this))
    , m_delegate(this)
    , m_model(settings, this)
{
    m_label->setWordWrap(true);
    m_pageLayout->addWidget(m_label);
    m_pageLayout->addItem(new QSpacerItem(-1, 20, QSizePolicy::Preferred, QSizePolicy::Fixed));
    m_pageLayout->addWidget(m_view);
    // The view does not take over the model, which is a member of the page. Setting it also
    // creates the selection model that the connection below needs, so this has to come first.
    m_view->setModel(&m_model);
    m_view->setItemDelegate(&m_delegate);
    // Selected before the connection is made, so this first choice doesn't run the handler.
    m_view->setCurrentIndex(m_model.index(0, 0));
    // Another installation has to pass the checks of its own.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        m_checkNeeded = true;
        m_checkPassed = false;
    });
}

VdChooseInstallation::~VdChooseInstallation()
{
    // Done before the wait below, so that a check ending meanwhile can't call slots of a page
    // being destroyed.
    if (m_checker)
        disconnect(m_checker, nullptr, this, nullptr);
    // A checker goes with its watcher, a child of the page: a check still
    // running is waited for, so its task never works on a deleted checker.
    for (auto* watcher : findChildren<QFutureWatcher<void>*>(Qt::FindDirectChildrenOnly))
        watcher->waitForFinished();
    // The view is a child and is deleted only after the member m_model is gone, so it has to let
    // go of the model here.
    m_view->setModel(nullptr);
}

// Left out only for an uninstallation whose GUID was given at startup; the force flag changes
// nothing.
bool VdChooseInstallation::isPageRequired(bool force)
{
    Q_UNUSED(force);
    return !(m_settings->setupType() == VdSetupUninstall && startupOptionGiven("GUID"));
}

void VdChooseInstallation::enterPage()
{
    emit triggerRenameNextButton(NextButtonNext);
    // Set anew on each entry, so a Yes given in showRetryQuestion lasts only until the page is
    // entered again.
    m_firstCheckDone = startupOptionGiven("IGNOREFIRSTCHECK");
    // Read before the refresh, which may drop the current row. A row that no longer exists falls
    // back to the first: row 3 of a list that now has two entries becomes 0.
    const int row = m_view->currentIndex().row();
    m_model.refresh();
    m_view->setCurrentIndex(m_model.index(row >= 0 && row < m_model.count() ? row : 0, 0));
    // The page before may have left Next disabled (the setup-type page of
    // an upgrade has its own buttons): a listed installation can be chosen.
    emit changeNextButton(m_model.count() > 0);
}

// The label gets its text only here, so a changed setup type shows after the next call. Types
// other than removal and update leave it empty.
void VdChooseInstallation::retranslate()
{
    retranslateHeader();
    switch (m_settings->setupType()) {
    case VdSetupUninstall:
        m_label->setText(tr("Please choose the installation which you want to remove."));
        break;
    case VdSetupUpdate:
        m_label->setText(tr("Please choose the installation which you want to update."));
        break;
    default:
        m_label->clear();
        break;
    }
}

// The list is locked along with the buttons so that the selection stays the installation being
// checked.
void VdChooseInstallation::setControlsEnabled(bool enabled)
{
    m_view->setEnabled(enabled);
    emit changeNextButton(enabled);
    emit changeCancelButton(enabled);
    emit changeBackButton(enabled);
}

void VdChooseInstallation::showWaitingWindow()
{
    if (!m_waitingWindow)
        m_waitingWindow = std::make_unique<VdWaitingAnimation>();
    m_waitingWindow->setWindowModality(Qt::ApplicationModal);
    // A window without a parent would open where the window system puts it
    // (the top left corner of the screen): it goes over the middle of the
    // wizard, which it locks.
    m_waitingWindow->adjustSize();
    const QRect wizard = window()->frameGeometry();
    m_waitingWindow->move(wizard.center() - m_waitingWindow->rect().center());
    m_waitingWindow->show();
}

bool VdChooseInstallation::validatePage()
{
    setControlsEnabled(false);
    if (!m_checkNeeded)
        return m_checkPassed;

    const VdInstallationRecord record = m_model.recordAt(m_view->currentIndex());
    if (record.displayName.isEmpty()) {
        VdCritical(this, tr("For the selected installation we can not found the required information."),
                   QMessageBox::Ok, QMessageBox::Ok);
        setControlsEnabled(true);
        return false;
    }
    if (m_checker) {
        // A check of this page still runs; its outcome decides.
        return false;
    }

    showWaitingWindow();
    m_settings->setCurrentInstallation(record);
    m_settings->setProgramPath(m_model.installLocationAt(m_view->currentIndex().row()));

    // The watcher owns the checker and deletes it once its task has returned,
    // also when the page let go of it earlier.
    auto* watcher = new QFutureWatcher<void>(this);
    auto* checker = new VdCheckSelection(m_settings, m_installLog, watcher);
    checker->setFirstCheckDone(m_firstCheckDone);
    m_checker = checker;
    connect(checker, &VdCheckSelection::emitCriticalError, this, &VdChooseInstallation::showCriticalMessageBox);
    connect(checker, &VdCheckSelection::emitRetryQuestion, this, &VdChooseInstallation::showRetryQuestion);
    connect(checker, &VdCheckSelection::modifiedInstallation, this,
            &VdChooseInstallation::showModifiedInstallationDialog);
    connect(checker, &VdCheckSelection::finished, this, &VdChooseInstallation::finishedCheck);
    connect(checker, &VdCheckSelection::alternativeDiskForTempBackupRestore, this,
            &VdChooseInstallation::chooseAlternateFolderForTemp);
    connect(checker, &VdCheckSelection::abortInstallation, this, &VdChooseInstallation::checkAborted);
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(QtConcurrent::run([checker] { checker->start(); }));
    return m_checkPassed;
}

bool VdChooseInstallation::isFromCurrentCheck() const
{
    // Results of a check the page has let go of are not shown; a direct call
    // (no sender) is always taken.
    const QObject* from = sender();
    return !from || from == m_checker;
}

// Called by each outcome slot after its isFromCurrentCheck test, which needs m_checker, and before
// any dialog, which the modal waiting window would otherwise block.
void VdChooseInstallation::releaseCheck()
{
    setControlsEnabled(true);
    if (m_waitingWindow)
        m_waitingWindow->hide();
    // The checker itself goes with its watcher once its task has returned.
    m_checker = nullptr;
}

void VdChooseInstallation::finishedCheck(bool ok)
{
    if (!isFromCurrentCheck())
        return;
    releaseCheck();
    // The two flags are opposites and must be set before the signal, since validatePage decides by
    // them.
    m_checkPassed = ok;
    m_checkNeeded = !ok;
    emit triggerNextPage();
}

void VdChooseInstallation::showCriticalMessageBox(const QString& text, int buttons, bool rich)
{
    if (!isFromCurrentCheck())
        return;
    releaseCheck();
    // The abort that may follow this message arrives while the box is open;
    // the finish page must not come up behind it.
    m_messageOpen = true;
    if (rich)
        VdRichMessageBox(VdDialogService::Kind::Critical, this, QString(), text, buttons, QMessageBox::Ok);
    else
        VdCritical(this, text, buttons, QMessageBox::Ok);
    m_messageOpen = false;
    if (m_abortPending) {
        m_abortPending = false;
        emit abortInstallation();
    }
}

void VdChooseInstallation::checkAborted()
{
    if (m_messageOpen) {
        m_abortPending = true;
        return;
    }
    emit abortInstallation();
}

void VdChooseInstallation::showRetryQuestion(const QString& text, int buttons)
{
    if (!isFromCurrentCheck())
        return;
    releaseCheck();
    const int answer = VdQuestion(this, text, buttons, QMessageBox::Yes);
    // Yes goes on with the first check marked as done, which the next checker is told. Retry
    // repeats the run with the mark as it was. Any other answer stays on the page.
    if (answer == QMessageBox::Yes) {
        m_firstCheckDone = true;
        emit triggerNextPage();
    } else if (answer == QMessageBox::Retry) {
        emit triggerNextPage();
    }
}

void VdChooseInstallation::showModifiedInstallationDialog(const QString& text)
{
    if (!isFromCurrentCheck())
        return;
    releaseCheck();
    if (VdQuestion(this, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // For an update the folders are edited as those of a non-server installation, whatever the
    // settings say.
    const bool server = m_settings->setupType() == VdSetupUpdate ? false : m_settings->isServer();
    const int row = m_view->currentIndex().row();
    const VdInstallationRecord record = m_model.recordAt(m_view->currentIndex());
    const QString entry = record.keyName.isEmpty() ? record.displayName : record.keyName;
    // The row of the view is used as index into the settings' list, so it is checked against that
    // list's size before the entry is changed.
    if (editInstallationDirectories(this, m_settings->programPath(), m_installLog, server, entry)
        && row >= 0 && row < m_settings->installations().size()) {
        // The next check starts from the folders just stated, as a new look
        // at the uninstall entry would find them.
        VdInstallationRecord& listed = m_settings->installations()[row];
        listed.installLocation = m_installLog->programPath();
        listed.appDataPath = m_installLog->appDataPath();
        listed.databasePath = m_installLog->databasePath();
        m_model.refresh();
        m_view->setCurrentIndex(m_model.index(row, 0));
    }
    emit triggerNextPage();
}

// Asks until a folder fits or the dialog is cancelled. Accepting one stores it as the temporary
// path, by which checkDiskSpaceForConversion judges both drives in the next run.
void VdChooseInstallation::chooseAlternateFolderForTemp(const QString& text)
{
    if (!isFromCurrentCheck())
        return;
    releaseCheck();
    if (VdQuestion(this, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    for (;;) {
        const QString folder =
            VdDialogService::instance().fileDialog(VdDialogService::Kind::Folder, this, tr("Open Folder"), QString());
        if (folder.isEmpty())
            return;
        const QString root = VdGetRootNameQ(folder);
        // Drives are compared by their root without regard to case, so "d:\" and "D:\" are the
        // same drive.
        if (root.compare(VdGetRootNameQ(m_settings->databasePath()), Qt::CaseInsensitive) == 0) {
            VdInformation(this, tr("The selected directory is on the same drive as the database and on that drive is "
                                   "not enough disk space for conversion.\n\nPlease select a directory on another "
                                   "drive."));
            continue;
        }
        if (WinDrives::type(root) == WinDrives::Fixed) {
            m_settings->setTemporaryPath(folder);
            emit triggerNextPage();
            return;
        }
        VdInformation(this, tr("As a temporary directory for the conversion only fixed hard drives may be used.\n\n"
                               "Please select a directory on another drive."));
    }
}

// The task is not stopped, only let go of: its signals no longer reach the page, and its watcher
// still deletes the checker at the end.
void VdChooseInstallation::abortPage()
{
    if (m_checker)
        disconnect(m_checker, nullptr, this, nullptr);
    m_checker = nullptr;
    if (m_waitingWindow)
        m_waitingWindow->hide();
}
