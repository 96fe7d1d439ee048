/*
 * Backs up the main and files databases of an installation, or restores them, according to the
 * mode given at construction. enterPage() builds a new backup widget, reads the database locations
 * and stops the services; validatePage() starts the operation and lets the wizard go on once
 * m_finishedOrSkipped is set. The widget answers through operationFinished() or
 * operationCanceled(), and a success comes back to validatePage() a second time. The backup names
 * pass from one step to the next through the shared settings, so a restore finds its sources only
 * after they have been stored there.
 */
#include "VdUpdaterBackupPage.h"

#include "IbppException.h"
#include "IbppService.h"
#include "VdApplication.h"
#include "VdBackup.h"
#include "VdBackupHelper.h"
#include "VdCommandWindow.h"
#include "VdDatabaseHelpers.h"
#include "VdDatabaseLocations.h"
#include "VdDatabaseLogging.h"
#include "VdMessageBox.h"
#include "VdPathException.h"
#include "VdSettings.h"
#include "VdSystemHelpers.h"
#include "WinFileSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// Number under which enterPage() asks the application's environment for the path it hands to
// readDatabaseLocations().
const int kConfigurationFile = 16;
}

// Members are initialised in the order of their declaration, so m_skipRow has to stay declared
// ahead of m_skipBox and m_skipLabel, which take it as their parent. The backup widget is not made
// here: it depends on the setup type and is rebuilt in enterPage().
VdUpdaterBackupPage::VdUpdaterBackupPage(VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                                         QWidget* parent, VdBackupMode mode)
    : VdBasePage(true, settings, texts, installLog, QString(), QString(), parent)
    , m_skipRow(new QWidget(this))
    , m_skipBox(new QCheckBox(m_skipRow))
    , m_skipLabel(new QLabel(m_skipRow))
    , m_mode(mode)
{
    // Set through a static function, so the setting is shared by both pages; each of them sets the
    // same function.
    VdClientLibraryPath::setClientLibraryUnloader(&UnloadClientLibrary);
    // A check box cannot wrap its text: the text is a label beside it that
    // wraps within the page and toggles the box when clicked.
    auto* skipLayout = new QHBoxLayout(m_skipRow);
    skipLayout->setContentsMargins(0, 0, 0, 0);
    skipLayout->addWidget(m_skipBox, 0, Qt::AlignTop);
    skipLayout->addWidget(m_skipLabel, 1);
    m_skipLabel->setWordWrap(true);
    m_skipLabel->setTextFormat(Qt::PlainText);
    m_skipLabel->setBuddy(m_skipBox);
    // Mouse clicks on the label arrive in eventFilter(), since a buddy alone serves the keyboard
    // shortcut and not the mouse.
    m_skipLabel->installEventFilter(this);
    m_pageLayout->addWidget(m_skipRow);
    m_pageLayout->addStretch(1);
    connect(m_skipBox, &QCheckBox::stateChanged, this, &VdUpdaterBackupPage::changeState);
    retranslate();
}

VdUpdaterBackupPage::~VdUpdaterBackupPage()
{
    // The override cursor belongs to the whole application and would outlive the page if it were
    // destroyed during an operation.
    if (m_running)
        QApplication::restoreOverrideCursor();
    // As a child the widget would be destroyed by the base class, which happens after
    // m_clientLibraryPath is gone. Deleting it here ends it while the PATH guard still exists.
    delete m_backup;
}

// An upgrade needs both pages. An update needs the backup page, and the restore page just when the
// settings have recorded an error, because then the databases may have to be brought back. The
// argument has no influence.
bool VdUpdaterBackupPage::isPageRequired(bool)
{
    switch (m_settings->setupType()) {
    case VdSetupUpgrade:
        return true;
    case VdSetupUpdate:
        return m_mode == VdBackupModeBackup || m_settings->hasError();
    default:
        return false;
    }
}

// The caption for a step still to be made. The restore of an upgrade is offered as a conversion,
// so the same mode gives two captions.
NextButtonTyp VdUpdaterBackupPage::enteredCaption() const
{
    if (m_mode == VdBackupModeBackup)
        return NextButtonBackup;
    return m_settings->setupType() == VdSetupUpgrade ? NextButtonConvert : NextButtonRestore;
}

NextButtonTyp VdUpdaterBackupPage::doneCaption() const
{
    return m_mode == VdBackupModeBackup ? NextButtonInstall : NextButtonNext;
}

void VdUpdaterBackupPage::enterPage()
{
    const bool upgrade = m_settings->setupType() == VdSetupUpgrade;
    // A skipped page does not count as done: with the box ticked the code runs on, builds a new
    // widget and clears the box.
    if (m_finishedOrSkipped && !m_skipBox->isChecked() && m_backup) {
        // Entered again from a later page: the backup or restore has been
        // made; it shows its result, and Next goes on.
        emit changeBackButton(false);
        emit triggerRenameNextButton(doneCaption());
        emit changeNextButton(true);
        return;
    }
    // Next stays disabled until the locations are known, so the early returns below leave nothing
    // that could be started.
    emit changeNextButton(false);
    // The upgrade page before the restore cannot be undone by going back.
    if (upgrade && m_mode == VdBackupModeRestore)
        emit changeBackButton(false);
    m_skipRow->setVisible(!upgrade);
    m_confirmOverwrite = !(upgrade && m_mode == VdBackupModeRestore);
    // One guard at a time: the one of an earlier entry gives PATH back first.
    m_clientLibraryPath.reset();
    // Assigning without the reset would construct the new guard before destroying the old one,
    // whose destructor would then write its saved PATH over the new setting.
    m_clientLibraryPath = std::make_unique<VdClientLibraryPath>(m_settings->programPath());
    // If the box was ticked, this runs changeState(0), which clears m_finishedOrSkipped. If it was
    // not, the flag is already false, or the early return above would have been taken.
    m_skipBox->setChecked(false);

    delete m_backup;
    m_backup = new VdBackup(this, true, true);
    m_backup->setReadOnly(upgrade && m_mode == VdBackupModeRestore);
    connect(m_backup, &VdBackup::operationFinished, this, &VdUpdaterBackupPage::operationFinished);
    connect(m_backup, &VdBackup::operationCancelled, this, &VdUpdaterBackupPage::operationCanceled);
    m_pageLayout->insertWidget(m_pageLayout->indexOf(m_skipRow), m_backup);

    const QString configuration = VdApplication::instance()
        ? VdApplication::instance()->environmentValue(kConfigurationFile).toString()
        : QString();
    QString mainHost;
    QString filesHost;
    if (!VdDatabaseLocations::readDatabaseLocations(this, configuration, mainHost, m_mainDatabasePath, filesHost,
                                                    m_filesDatabasePath)) {
        m_clientLibraryPath.reset();
        emit abortInstallation();
        return;
    }
    // One server serves both databases; the host of the main database is the one used here and for
    // the user check.
    m_backup->setServer(mainHost);
    m_settings->setMainDatabaseFile(m_mainDatabasePath);
    configureBackup();
    emit changeNextButton(true);

    if (m_settings->setupType() == VdSetupUpdate || upgrade) {
        // The services stop before the check for users, as their own connections would otherwise
        // be among those it looks for.
        if (!stopServices()) {
            // Nothing may go on while the suite's services still work in the
            // databases.
            emit changeNextButton(false);
            VdCritical(this, QObject::tr("Failed to stop services! Please manually stop the services."));
            return;
        }
        if (!checkDatabaseUsersWithRetry(this, mainHost, m_mainDatabasePath, m_settings->databasePassword())) {
            m_clientLibraryPath.reset();
            emit abortInstallation();
            return;
        }
    }
    // Comes last because clearing the skip box may have set the caption through changeState(),
    // which does not know the caption of an upgrade's restore.
    emit triggerRenameNextButton(enteredCaption());
}

// The two modes mirror each other. A backup reads the installed paths and writes to newly made
// names; a restore reads the backup names kept in the settings and writes to the installed paths.
// Both need the paths enterPage() has just read.
void VdUpdaterBackupPage::configureBackup()
{
    m_backup->setMode(m_mode);
    if (m_mode == VdBackupModeRestore) {
        m_backup->setSource(m_settings->mainDatabaseBackupFile(), VdDatabaseTypeMain);
        m_backup->setSource(m_settings->filesDatabaseBackupFile(), VdDatabaseTypeFiles);
        m_backup->setDestination(m_mainDatabasePath, VdDatabaseTypeMain);
        m_backup->setDestination(m_filesDatabasePath, VdDatabaseTypeFiles);
    } else {
        m_backup->setSource(m_mainDatabasePath, VdDatabaseTypeMain);
        m_backup->setDestination(VdBackupHelper::makeBackupFileName(m_mainDatabasePath, QString()),
                                 VdDatabaseTypeMain);
        m_backup->setSource(m_filesDatabasePath, VdDatabaseTypeFiles);
        m_backup->setDestination(VdBackupHelper::makeBackupFileName(m_filesDatabasePath, QString()),
                                 VdDatabaseTypeFiles);
    }
}

// Ticking the box counts as finishing the step. Qt sends 0 for an empty box and 2 for a ticked
// one, hence the test against 0.
void VdUpdaterBackupPage::changeState(int state)
{
    m_finishedOrSkipped = state != 0;
    if (state != 0)
        emit triggerRenameNextButton(doneCaption());
    else
        emit triggerRenameNextButton(m_mode == VdBackupModeBackup ? NextButtonBackup : NextButtonRestore);
}

// Tells whether the wizard may leave the page. The first call starts the operation and returns
// false as long as no result has arrived; operationFinished() sets the flag and calls again.
bool VdUpdaterBackupPage::validatePage()
{
    if (!m_backup)
        return false;
    if (!m_finishedOrSkipped && !m_skipBox->isChecked()) {
        start();
        return m_finishedOrSkipped;
    }
    emit triggerRenameNextButton(doneCaption());
    return m_finishedOrSkipped;
}

bool VdUpdaterBackupPage::confirmOverwriting()
{
    QStringList existing;
    for (VdDatabaseType type : {VdDatabaseTypeMain, VdDatabaseTypeFiles}) {
        // Escaped just for the list, after the file test: a name with an ampersand would be
        // misread in the HTML description, but the test needs the real path.
        const QString path = QDir::toNativeSeparators(m_backup->destination(type));
        if (!path.isEmpty() && WinFileSystem::isFile(path))
            existing << path.toHtmlEscaped();
    }
    if (existing.isEmpty())
        return true;
    VdCommandWindow window;
    if (m_mode == VdBackupModeBackup) {
        window.setCaption(tr("Backup-Database"));
        window.setDescription(tr("Are you sure to override the following existing backup files?")
                                  + QStringLiteral("<p><br/>") + existing.join(QStringLiteral("<br/>"))
                                  + QStringLiteral("</p><br/><p><b style='color: green;'>")
                                  + tr("All data in this backup files will be lost.") + QStringLiteral("</b></p>"),
                              true);
        window.addButton(tr("Yes, override backup files"), QString(), QString(), true);
    } else {
        window.setCaption(tr("Restore-Database"));
        window.setDescription(
            tr("Are you sure to override the following existing databases by restoring the backups?")
                + QStringLiteral("<p style='font-family: \"Courier New\";font-size: 10px;'><br/><br/>")
                + existing.join(QStringLiteral("<br/>")) + QStringLiteral("</p><br/><br/><p><b style='color: red;'>")
                + tr("All data in this Databases will be lost.") + QStringLiteral("</b></p>"),
            true);
        window.addButton(tr("Yes, override Databases"), QString(), QString(), true);
    }
    // Has to stay the last button added, because a result above 0 is read as consent.
    window.addButton(tr("Cancel"), QString(), tr("Please choose a new name for the files!"), true);
    // 0 is the last button: Cancel (closing the window counts the same).
    return window.execute(this, 2) > 0;
}

// Switches both source databases to forced writes and a cache of 20000 pages; with pages of 8192
// bytes that is 163,840,000 bytes. One try block covers both, so an error at the first database
// leaves the second unchanged. The user gets a warning and the backup still goes ahead.
void VdUpdaterBackupPage::prepareUpgradeBackup()
{
    try {
        IBPP::Service service =
            IBPP::ServiceFactory(m_backup->server(), QStringLiteral("SYSDBA"), m_settings->databasePassword());
        service->Connect();
        for (VdDatabaseType type : {VdDatabaseTypeMain, VdDatabaseTypeFiles}) {
            service->SetSyncWrite(m_backup->source(type), true);
            service->SetPageBuffers(m_backup->source(type), 20000);
        }
        service->Disconnect();
    } catch (const IBPP::Exception& e) {
        m_settings->error(QStringLiteral("%1\r\n\r\n%2")
                              .arg(QString::fromUtf8(e.what()),
                                   tr("Please set manuelly the write mode to synchronized (forced-writes)!")),
                          VdErrorWarning, this);
    }
}

// The type is ignored: one operation handles both databases.
void VdUpdaterBackupPage::start(VdDatabaseType)
{
    start();
}

void VdUpdaterBackupPage::start()
{
    if (m_running || !m_backup)
        return;
    if (m_confirmOverwrite && !confirmOverwriting())
        return;
    // Placed after the overwrite question, so that a Cancel there leaves the settings of the
    // databases untouched.
    if (m_settings->setupType() == VdSetupUpgrade && m_mode == VdBackupModeBackup)
        prepareUpgradeBackup();

    // Flag and cursor are set before the widget starts, since its signals lead to endOperation(),
    // which undoes both.
    m_running = true;
    m_backup->setLoginData(QStringLiteral("SYSDBA"), m_settings->databasePassword(), QStringLiteral("NONE"));
    emit changeNextButton(false);
    emit changeBackButton(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_backup->start(m_mode);
    } catch (const VdPathException& e) {
        // Covers errors thrown while starting; later ones arrive through operationCanceled(). With
        // flag, cursor and buttons reset, Next can start again.
        endOperation();
        emit changeNextButton(true);
        emit changeBackButton(true);
        VdWarning(this, e.message());
    } catch (const std::exception& e) {
        qCWarning(lcVdDatabase) << "backup not started:" << e.what();
        endOperation();
        emit changeNextButton(true);
        emit changeBackButton(true);
    }
}

// Qt keeps override cursors on a stack, so this must run exactly once for each start().
void VdUpdaterBackupPage::endOperation()
{
    QApplication::restoreOverrideCursor();
    m_running = false;
}

void VdUpdaterBackupPage::operationFinished(int result)
{
    // Leaves before endOperation(), because operationCanceled() calls it itself.
    if (result != 0) {
        // Only 0 is a success; anything else is reported as the failure it is.
        operationCanceled(tr("The operation ended with the result %1.").arg(result));
        return;
    }
    endOperation();
    m_backup->setReadOnly(true);
    QString text;
    if (m_mode == VdBackupModeBackup) {
        m_settings->setMainDatabaseBackupFile(m_backup->destination(VdDatabaseTypeMain));
        m_settings->setFilesDatabaseBackupFile(m_backup->destination(VdDatabaseTypeFiles));
        text = tr("The database backup finished.");
    } else {
        m_settings->setMainDatabaseFile(m_backup->destination(VdDatabaseTypeMain));
        m_settings->setFilesDatabaseFile(m_backup->destination(VdDatabaseTypeFiles));
        text = tr("The database restore finished");
    }
    VdInformationTitled(this, tr("Finished"), text);
    emit changeNextButton(true);
    // What was backed up or restored cannot be undone by going back.
    emit changeBackButton(false);
    // Must be true before validatePage() below. With the flag false and m_running already cleared,
    // that call would start the operation again; as it is, it just renames the Next button.
    m_finishedOrSkipped = true;
    m_clientLibraryPath.reset();
    validatePage();
}

// m_finishedOrSkipped stays false and the PATH guard stays in place, so Next makes another attempt
// with the same client library folder. The message is escaped because the box shows rich text.
void VdUpdaterBackupPage::operationCanceled(const QString& message)
{
    const QString text = QStringLiteral("<h3>%1</h3><br/>Message: %2")
                             .arg(m_mode == VdBackupModeBackup ? tr("Error while backing up a database.")
                                                               : tr("Error while restoring a database."),
                                  VdDialogService::escaped(message));
    endOperation();
    VdRichMessageBox(VdDialogService::Kind::Critical, this, QCoreApplication::applicationName(), text);
    UnloadClientLibrary();
    emit changeNextButton(true);
    emit changeBackButton(true);
    emit triggerRenameNextButton(enteredCaption());
}

void VdUpdaterBackupPage::abortPage()
{
    // The wizard ends: a running operation is cancelled without a message
    // box on top of the finish page, and nothing it wrote is put in place.
    if (m_running && m_backup) {
        // The signals are cut before cancel(), or operationCanceled() would open its message box.
        // endOperation() is then called by hand in its place.
        disconnect(m_backup, nullptr, this, nullptr);
        m_backup->cancel();
        endOperation();
    }
    m_clientLibraryPath.reset();
}

bool VdUpdaterBackupPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_skipLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_skipBox->isEnabled()) {
        // click() rather than setChecked(), so the box behaves as if it had been clicked itself
        // and changeState() follows.
        m_skipBox->click();
        return true;
    }
    return VdBasePage::eventFilter(watched, event);
}

void VdUpdaterBackupPage::retranslate()
{
    retranslateHeader();
    const QString text = m_mode == VdBackupModeBackup
        ? tr("I don't need to do a backup, I already have a backup of all databases.")
        : tr("I don't want to restore the database. I will restore databases themselves.");
    m_skipLabel->setText(text);
    // The box has no text of its own, so a screen reader gets the label's text from here.
    m_skipBox->setAccessibleName(text);
}
