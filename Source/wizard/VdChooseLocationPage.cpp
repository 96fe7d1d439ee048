#include "VdChooseLocationPage.h"

#include "VdDriveFunctions.h"
#include "VdFileExtractor.h"
#include "VdFirebirdConfigWidget.h"
#include "VdMessageBox.h"
#include "VdPathSelectionWidget.h"
#include "VdSettings.h"
#include "VdSystemHelpers.h"
#include "VdWizardTexts.h"
#include "WinDrives.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <limits>

Q_LOGGING_CATEGORY(lcLocations, "vd.wizard.locations")

namespace {

// These names do double duty: they match the entries of the archive file in requiredSpace, and
// they are the keys by which addPathToDrive finds a folder's amount and its row.
const char* const kProgramArchive = "Program";
const char* const kAppDataArchive = "AppData";
const char* const kDatabaseArchive = "Database";

// Caps the value at the largest qint64, since a greater quint64 would turn negative in the cast.
qint64 asReadable(quint64 bytes)
{
    return qint64(qMin<quint64>(bytes, quint64(std::numeric_limits<qint64>::max())));
}

bool isFixedDrive(const QString& path)
{
    return WinDrives::type(VdGetRootNameQ(path)) == WinDrives::Fixed;
}

}

VdChooseLocationPage::VdChooseLocationPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                           VdInstallLog* installLog, const QString& title,
                                           const QString& subTitle, QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_intro(new QLabel(this))
    , m_pathGroup(new QGroupBox(this))
    , m_programRow(new VdPathSelectionWidget(m_pathGroup))
    , m_appDataRow(new VdPathSelectionWidget(m_pathGroup))
    , m_databaseRow(new VdPathSelectionWidget(m_pathGroup))
    , m_firebirdRow(new VdPathSelectionWidget(m_pathGroup))
    , m_spaceMessage(new QLabel(this))
    , m_defaultPathLink(new QLabel(m_pathGroup))
    , m_firebirdConfig(new VdFirebirdConfigWidget(this))
{
    m_intro->setWordWrap(true);
    m_intro->setContentsMargins(0, 0, 0, 7);

    auto* grid = new QGridLayout(m_pathGroup);
    grid->setSpacing(7);
    m_defaultPathLink->setTextFormat(Qt::RichText);
    m_defaultPathLink->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(m_defaultPathLink, 0, 0, Qt::AlignRight);
    grid->addWidget(m_programRow, 1, 0);
    grid->addWidget(m_appDataRow, 2, 0);
    grid->addWidget(m_databaseRow, 3, 0);
    grid->addWidget(m_firebirdRow, 4, 0);

    m_spaceMessage->setWordWrap(true);
    m_spaceMessage->setTextFormat(Qt::AutoText);
    m_spaceMessage->hide();

    m_firebirdConfig->setPasswordMode(0);
    m_firebirdConfig->hidePasswordWidget();

    m_pageLayout->addWidget(m_intro);
    m_pageLayout->addWidget(m_pathGroup);
    m_pageLayout->addWidget(m_spaceMessage);
    m_pageLayout->addWidget(m_firebirdConfig);
    m_pageLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    connect(m_defaultPathLink, &QLabel::linkActivated, this, [this](const QString&) { setDefaultPath(); });
    for (VdPathSelectionWidget* row : {m_programRow, m_appDataRow, m_databaseRow})
        connect(row, &VdPathSelectionWidget::pathChangeFinished, this, [this](const QString&) {
            reloadPathInformation();
        });
    if (m_settings->isInstallFirebird())
        connect(m_firebirdRow, &VdPathSelectionWidget::pathChangeFinished, this, [this](const QString&) {
            reloadPathInformation();
        });
}

// Can run again on a page already shown, as setDefaultPath does, so it sets every row anew from
// the settings and leaves nothing to an earlier visit.
void VdChooseLocationPage::enterPage()
{
    VdBasePage::enterPage();
    Q_EMIT triggerRenameNextButton(NextButtonNext);
    // Must come before reloadPathInformation below, which adds these amounts up per drive.
    requiredSpace();

    m_programRow->setPath(m_settings->programPath());
    m_appDataRow->setPath(m_settings->appDataPath());
    m_databaseRow->setPath(m_settings->databasePath());

    const bool demoServer = m_settings->isDemoServerMode();
    m_programRow->setReadOnly(demoServer);
    m_appDataRow->setReadOnly(demoServer);
    m_databaseRow->setReadOnly(demoServer);
    m_firebirdConfig->setReadOnly(demoServer);

    m_spaceMessage->hide();
    const bool installFirebird = m_settings->isInstallFirebird();
    m_firebirdConfig->setVisible(installFirebird);
    m_firebirdConfig->setPort(m_settings->firebirdServicePort(), !installFirebird);
    m_firebirdConfig->setAuxPort(m_settings->firebirdAuxPort(), !installFirebird);

    // The Firebird server always goes below the program folder.
    m_firebirdRow->setReadOnly(true);

    reloadPathInformation();

    const int width = captionColumnWidth();
    for (VdPathSelectionWidget* row : {m_programRow, m_appDataRow, m_databaseRow, m_firebirdRow})
        row->setCaptionFixedWidth(width);
}

// Sets the bytes each folder needs: the size of its archive plus a fixed margin. An archive of 60
// MiB for the program gives 60 + 40 = 100 MiB. If the archive file cannot be opened, the amounts
// keep their former values, which are 0 at the start.
void VdChooseLocationPage::requiredSpace()
{
    VdFileExtractor extractor(m_texts);
    if (extractor.openArchiveFile() != VdFileExtractor::Success) {
        qCWarning(lcLocations) << "no archive sizes:" << VdFileExtractor::archiveFileName() << "cannot be read";
        return;
    }
    // Entries with other names are passed over and count towards no folder.
    for (const ArchiveIndexEntry& entry : extractor.entries()) {
        const quint64 size = entry.size;
        if (entry.name == QLatin1String(kProgramArchive))
            m_programRequired = size + ProgramMargin;
        else if (entry.name == QLatin1String(kAppDataArchive))
            m_appDataRequired = size + AppDataMargin;
        else if (entry.name == QLatin1String(kDatabaseArchive))
            m_databaseRequired = size + DatabaseMargin;
    }
    extractor.closeArchiveFile();
}

// Recomputes everything that depends on the folders in the rows. The result tells only whether the
// space suffices; names and emptiness are left to checkRestrictions.
bool VdChooseLocationPage::reloadPathInformation()
{
    // The list is built from nothing each time. Adding to the old one would count a folder twice
    // and keep drives that are no longer chosen.
    m_drives.clear();
    addPathToDrive(m_programRow->path(), QLatin1String(kProgramArchive));
    addPathToDrive(m_appDataRow->path(), QLatin1String(kAppDataArchive));
    addPathToDrive(m_databaseRow->path(), QLatin1String(kDatabaseArchive));
    if (m_settings->isInstallFirebird())
        m_firebirdRow->setPath(m_programRow->path() + QStringLiteral("\\Program\\Firebird"));
    // Corrected rows leave the failed set before checkFreeSpace paints the captions. The other way
    // round, a row would lose the red that a full drive has just given it.
    forgetCorrectedRows();
    return checkFreeSpace();
}

quint64 VdChooseLocationPage::requiredBytesOf(const QString& archive) const
{
    if (archive == QLatin1String(kProgramArchive))
        return m_programRequired;
    if (archive == QLatin1String(kAppDataArchive))
        return m_appDataRequired;
    if (archive == QLatin1String(kDatabaseArchive))
        return m_databaseRequired;
    // An unknown name needs no space, so it can never make a drive fail.
    return 0;
}

VdPathSelectionWidget* VdChooseLocationPage::rowOf(const QString& archive) const
{
    if (archive == QLatin1String(kProgramArchive))
        return m_programRow;
    if (archive == QLatin1String(kAppDataArchive))
        return m_appDataRow;
    if (archive == QLatin1String(kDatabaseArchive))
        return m_databaseRow;
    return nullptr;
}

// Adds one folder to the entry of its drive, or opens a new entry. Folders on the same drive must
// share one sum, because each could fit alone while together they do not.
void VdChooseLocationPage::addPathToDrive(const QString& path, const QString& archive)
{
    const QString root = VdGetRootNameQ(path);
    const quint64 required = requiredBytesOf(archive);
    VdPathSelectionWidget* row = rowOf(archive);
    for (VdDriveInfo& drive : m_drives) {
        if (drive.rootName == root) {
            drive.requiredBytes += required;
            if (row && !drive.rows.contains(row))
                drive.rows.append(row);
            return;
        }
    }
    VdDriveInfo drive;
    // A new entry counts as sufficient; checkFreeSpace only ever clears this flag, so it is set
    // here alone.
    drive.enoughSpace = true;
    drive.rootName = root;
    drive.requiredBytes = required;
    if (row)
        drive.rows.append(row);
    m_drives.append(drive);
}

bool VdChooseLocationPage::checkFreeSpace()
{
    m_spaceMessage->clear();
    m_spaceMessage->hide();
    bool result = true;
    for (VdDriveInfo& drive : m_drives) {
        quint64 available = 0, total = 0, free = 0;
        const bool known = VdGetDiskFreeSpace(drive.rootName, available, total, free);
        quint64 bytes = known ? available : 0;
        if (!known || bytes == 0) {
            if (WinDrives::type(drive.rootName) != WinDrives::Fixed) {
                markDriveRows();
                return false;
            }
            bytes = 0;
        }
        if (bytes <= drive.requiredBytes) {
            result = false;
            drive.enoughSpace = false;
            appendSpaceMessage(tr("<font color='red'>There is not enough space on '%1'!</font> "
                                  "(<b>Required:</b> %2 <b>Available:</b> %3)")
                                   .arg(VdDialogService::escaped(drive.rootName),
                                        BytesToReadableFormat(asReadable(drive.requiredBytes), 0),
                                        BytesToReadableFormat(asReadable(bytes), 0)));
        }
    }
    markDriveRows();
    return result;
}

void VdChooseLocationPage::appendSpaceMessage(const QString& text)
{
    // isHidden asks whether the label itself was hidden. isVisible would also be false while the
    // whole page is not shown.
    if (!text.isEmpty() && m_spaceMessage->isHidden())
        m_spaceMessage->show();
    // Appends instead of replacing, so that two full drives both stay in the text; checkFreeSpace
    // clears it before each round.
    m_spaceMessage->setText(m_spaceMessage->text() + text);
}

// A caption is red if its drive is too small or its row failed the last validation, otherwise it
// returns to the default style. The Firebird row belongs to no drive entry and is not touched
// here.
void VdChooseLocationPage::markDriveRows()
{
    for (const VdDriveInfo& drive : m_drives)
        for (VdPathSelectionWidget* row : drive.rows)
            row->setCaptionStyle(drive.enoughSpace && !m_failedRows.contains(row) ? QString()
                                                                                 : QStringLiteral("color:red"));
}

// Repeats for a single row the tests of checkRestrictions, without the space check, and has to
// change along with them. The Firebird folder need not be empty, and it passes unseen when the
// server is not installed.
bool VdChooseLocationPage::rowPasses(VdPathSelectionWidget* row) const
{
    const QString path = row->path();
    if (row == m_firebirdRow)
        return !m_settings->isInstallFirebird() || (isFixedDrive(path) && IsValidFileName(path));
    return isFixedDrive(path) && IsValidFileName(path) && isEmptyFolder(path);
}

void VdChooseLocationPage::forgetCorrectedRows()
{
    // The loop runs over a copy, because removing from the set while iterating over it would
    // invalidate the iterators.
    const QList<VdPathSelectionWidget*> failed(m_failedRows.cbegin(), m_failedRows.cend());
    for (VdPathSelectionWidget* row : failed) {
        if (!rowPasses(row))
            continue;
        m_failedRows.remove(row);
        row->setCaptionStyle(QString());
    }
}

// Tells whether a folder can be installed into. A path that does not exist yet counts as empty.
bool VdChooseLocationPage::isEmptyFolder(const QString& path)
{
    // A file of that name is no folder to install into.
    if (WinFileSystem::isFile(path))
        return false;
    if (!WinFileSystem::isDirectory(path))
        return true;
    return WinFileSystem::entries(path, WinFileSystem::All, false).isEmpty();
}

bool VdChooseLocationPage::checkRestrictions()
{
    const QList<VdPathSelectionWidget*> rows{m_programRow, m_appDataRow, m_databaseRow, m_firebirdRow};
    const bool installFirebird = m_settings->isInstallFirebird();
    auto styleRows = [this, &rows](const QList<bool>& passed) {
        for (int i = 0; i < rows.size(); ++i) {
            rows.at(i)->setCaptionStyle(passed.at(i) ? QStringLiteral("color:black;") : QStringLiteral("color:red"));
            if (passed.at(i))
                m_failedRows.remove(rows.at(i));
            else
                m_failedRows.insert(rows.at(i));
        }
    };

    // Fixed local drives only. The Firebird folder counts only when this run
    // installs the server there.
    QList<bool> onFixedDrive;
    for (VdPathSelectionWidget* row : rows)
        onFixedDrive << ((row == m_firebirdRow && !installFirebird) || isFixedDrive(row->path()));
    if (onFixedDrive.contains(false)) {
        VdInformation(this, tr("It is only allowed to install on a hard drive."), QMessageBox::Ok, QMessageBox::Ok);
        styleRows(onFixedDrive);
        return false;
    }

    if (!checkFreeSpace()) {
        VdRichMessageBox(VdDialogService::Kind::Information, this, QString(), m_spaceMessage->text());
        return false;
    }

    QList<bool> passed;
    for (VdPathSelectionWidget* row : {m_programRow, m_appDataRow, m_databaseRow})
        passed << (IsValidFileName(row->path()) && isEmptyFolder(row->path()));
    passed << (!installFirebird || IsValidFileName(m_firebirdRow->path()));
    if (passed.contains(false)) {
        VdRichMessageBox(VdDialogService::Kind::Information, this, QString(),
                         tr("There are some restrictions:") + QStringLiteral("<ul><li>")
                             + tr("Umlauts and special characters are not permitted.") + QStringLiteral("</li><li>")
                             + tr("The directory has to be empty.") + QStringLiteral("</li></ul>"));
        styleRows(passed);
        return false;
    }
    styleRows(passed);
    return true;
}

bool VdChooseLocationPage::validatePage()
{
    // Next may come by keyboard while the delay of an edit still runs: the
    // checks see what the user typed.
    for (VdPathSelectionWidget* row : {m_programRow, m_appDataRow, m_databaseRow, m_firebirdRow})
        row->finishPendingEdit();
    if (!checkRestrictions())
        return false;

    // The settings get the cleaned form of the paths, while the rows keep what was typed.
    m_settings->setProgramPath(WinPath::clean(m_programRow->path()));
    m_settings->setAppDataPath(WinPath::clean(m_appDataRow->path()));
    m_settings->setDatabasePath(WinPath::clean(m_databaseRow->path()));
    if (m_settings->isInstallFirebird())
        m_settings->setFirebirdPath(WinPath::clean(m_firebirdRow->path()));

    // Read back from the settings, so that both database files lie below the cleaned folder: D:\Db
    // gives D:\Db\Database\Data\Data1.fdb.
    const QString database = m_settings->databasePath();
    m_settings->setMainDatabaseFile(QStringLiteral("%1\\Database\\Data\\Data1.fdb").arg(database));
    m_settings->setFilesDatabaseFile(QStringLiteral("%1\\Database\\Data\\Files.fdb").arg(database));

    if (m_settings->isInstallFirebird()) {
        // The ports are checked last and only matter when the server is installed; a failure keeps
        // the user on the page.
        if (!m_firebirdConfig->checkInput(true))
            return false;
        m_settings->setFirebirdServicePort(m_firebirdConfig->port());
        m_settings->setFirebirdAuxPort(m_firebirdConfig->auxPort());
    }
    return true;
}

// The rows hold their own copies of the paths, so after the settings are reset the page is entered
// again to show them.
void VdChooseLocationPage::setDefaultPath()
{
    m_settings->reinitInstance();
    enterPage();
}

// The width of the widest caption. Given to all four rows, it makes their path fields start at the
// same position.
int VdChooseLocationPage::captionColumnWidth() const
{
    int width = 0;
    for (const VdPathSelectionWidget* row : {m_programRow, m_appDataRow, m_databaseRow, m_firebirdRow})
        width = qMax(width, row->captionWidth());
    return width;
}

void VdChooseLocationPage::retranslate()
{
    retranslateHeader();
    // The name appears twice in the sentence; arg replaces every occurrence of %1, so one call is
    // enough.
    m_intro->setText(tr("The Setup will install %1 in the following directory. To install %1 into a different "
                        "directory, click Browse and select another directory. Click Next to continue.")
                         .arg(m_settings->applicationName()));
    const VdWizardTexts& texts = *m_texts;
    m_programRow->setCaption(texts[VdWizardTexts::ProgramFolder] + QLatin1Char(':'));
    m_appDataRow->setCaption(texts[VdWizardTexts::ProgramDataFolder] + QLatin1Char(':'));
    m_databaseRow->setCaption(texts[VdWizardTexts::DatabaseFolder] + QLatin1Char(':'));
    m_firebirdRow->setCaption(texts[VdWizardTexts::FirebirdFolder] + QLatin1Char(':'));
    // The link needs a target to be clickable; activating it only resets the
    // folders.
    m_defaultPathLink->setText(QStringLiteral("<a href=\"#default\">%1</a>").arg(tr("Set directory to default")));
    // The captions of another language may be wider.
    const int width = captionColumnWidth();
    for (VdPathSelectionWidget* row : {m_programRow, m_appDataRow, m_databaseRow, m_firebirdRow})
        row->setCaptionFixedWidth(width);
}
