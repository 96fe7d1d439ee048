/*
 * Runs the wizard's window: it picks the page sequence for the setup type, moves through it,
 * translates it and decides whether the window may close. After construction init() has to succeed
 * before the window can be used. m_entries owns the pages and their agenda labels, while
 * m_sequence and m_history borrow pointers to the same entries. The stack holds the pages in
 * sequence order, so that a stack index also serves as a sequence index. Pages steer the window
 * through signals of the shared settings object, and the checksum of the setup data is computed
 * asynchronously and reports by signals too.
 */
#include "VdInstaller.h"

#include "VdAgenda.h"
#include "VdApplication.h"
#include "VdBasePage.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdMessageBox.h"
#include "VdPageFactory.h"
#include "VdProgramStart.h"
#include "VdResources.h"
#include "VdSystemFunctions.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTranslator>
#include <QVBoxLayout>

#include <exception>

namespace {
const QString kProductName = QStringLiteral("ValdorinOffice");
const QString kProductVersion = QStringLiteral("6.4");
const QString kCompanyName = QStringLiteral("Valdorin GmbH & Co. KG");
// This has to be the key below which VdInstallLogRegistryWriter writes; with another one
// writeLogFile() would not find the run's own entry and would skip rewriting it.
const QString kUninstallKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// Whether the machine holds the uninstall entry of that name.
bool hasRegisteredUninstallEntry(const QString& entryName)
{
    return WinRegistry::keyExists(WinPath::join(kUninstallKey, entryName));
}
}

const QString& VdInstaller::plainPrefix()
{
    // markAgendaEntry() exchanges this prefix and the current one as whole strings, so a label has
    // to contain exactly this text for the mark to take.
    static const QString prefix = QStringLiteral("<img src=':/bitmaps/dummy.png'>&nbsp;");
    return prefix;
}

const QString& VdInstaller::currentPrefix()
{
    // The bold element opened here is closed at the end of the label by markAgendaEntry(), which
    // also removes the closing tag again. A different tag has to be changed in both places.
    static const QString prefix =
        QStringLiteral("<img src=':/bitmaps/dir_marker.png'><b class='current'>&nbsp;");
    return prefix;
}

// A null setupType stands for VdSetupNone, which has no page sequence, so init() refuses it.
// m_installLog is built from the version held by m_settings, which therefore has to be declared
// before it in the class. Widgets and layouts are just created here; assembleWindow() joins them.
VdInstaller::VdInstaller(int* setupType, QWidget* parent)
    : QWidget(parent)
    , m_settings(kProductName, kProductVersion, static_cast<VdSetupType>(setupType ? *setupType : VdSetupNone), true)
    , m_installLog(m_settings.version())
    , m_mainLayout(new QHBoxLayout)
    , m_agenda(new VdAgenda(&m_texts, this))
    , m_rightColumn(new QVBoxLayout)
    , m_stack(new QStackedWidget(this))
    , m_buttonRow(new QHBoxLayout)
    , m_hashLabel(new QLabel(this))
    , m_hashProgress(new QProgressBar(this))
    , m_back(new QPushButton(this))
    , m_next(new QPushButton(this))
    , m_cancel(new QPushButton(this))
    , m_hash(1)
{
    qRegisterMetaType<VdSetupType>("VdSetupType");
    qRegisterMetaType<NextButtonTyp>("NextButtonTyp");
    qRegisterMetaType<VdErrorLevel>("VdErrorLevel");

    setFixedSize(700, 480);
    setObjectName(QStringLiteral("this"));
    setStyleSheet(VdResources::styleSheet(QStringLiteral(":/styles/install_wizard.css")));
    m_back->setVisible(false);
    m_stack->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_agenda->setFixedWidth(175);
    m_hashLabel->setVisible(false);
    m_hashProgress->setVisible(false);

    // The hash reports through signals; they are connected before any
    // computation can start so that a small file cannot finish unseen.
    connect(&m_hash, &VdCryptographicHash::calcHashStarted, this, &VdInstaller::initialCalcHash);
    connect(&m_hash, &VdCryptographicHash::calcHashProgress, this, &VdInstaller::hashProgress);
    connect(&m_hash, &VdCryptographicHash::calcHashEnd, this, &VdInstaller::finishHashChecking);
    connect(&m_hash, &VdCryptographicHash::errorMessage, this, &VdInstaller::hashErrorMessageAndAbort);
}

VdInstaller::~VdInstaller()
{
    delete m_translator;
    m_translator = nullptr;
    // The pages refer to the settings and the installation log: they go first.
    for (PageEntry* entry : std::as_const(m_entries)) {
        if (entry) {
            // m_settings and m_installLog are destroyed when this body ends, but child widgets not
            // until the QWidget base is destroyed. Left to Qt, the pages would outlive the objects
            // they refer to.
            delete entry->page;
            delete entry->agendaLabel;
        }
        // The sequence and the history hold these same pointers without owning them, so entries
        // are deleted here and nowhere else.
        delete entry;
    }
    m_entries.clear();
    m_sequence.clear();
    m_history.clear();
    if (!layout()) {
        // init() never assembled the window: the layouts have no owner yet.
        delete m_buttonRow;
        delete m_rightColumn;
        delete m_mainLayout;
    }
}

// ---------------------------------------------------------------------------
// Start-up

bool VdInstaller::init()
{
    // The steps below up to assembleWindow() can end init() early. The window then has no layout,
    // which is the case the destructor handles by deleting the three layouts itself.
    if (!CheckOperationSystemCompatibility(this))
        return false;

    const int type = m_settings.setupType();
    if (!buildInitialSequence(type)) {
        VdCriticalTitled(this, tr("Error"), tr("Undefined setup type!"), QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    if (type == VdSetupInstall || type == VdSetupUpgrade) {
        VdBasePage* typePage = page(VdPageInstallType);
        // The rest of the sequence depends on the user's choice on this page. The signal is looked
        // up by name because page() returns the base type. Both objects live in the same thread,
        // so resetSetupType() has finished before the page's emit returns.
        if (typePage && typePage->metaObject()->indexOfSignal("switchSetupType(VdSetupType)") >= 0)
            connect(typePage, SIGNAL(switchSetupType(VdSetupType)), this, SLOT(resetSetupType(VdSetupType)));
    }
    rebuildAgenda();

    m_agenda->setLanguageIndex(0);
    // This has to follow the building of the sequence, because setPageText() skips pages that do
    // not exist yet, and precede the framework check, so that its questions appear translated.
    changedLanguage(0);

    if (!checkRequiredNetFramework())
        return false;

    // True means that the hash computation has started, not that the data is valid; the verdict
    // arrives later in finishHashChecking(). When a file is missing the result is false, yet the
    // window is still assembled and connected. Setup types without a hash check return true.
    bool result = true;
    if (type == VdSetupInstall || type == VdSetupUpdate || type == VdSetupUpgrade)
        result = startHashCheck();

    assembleWindow();
    makeConnections();
    m_next->setEnabled(true);
    updateBackVisibility();
    return result;
}

// For an installation or upgrade this is just the part known before the user has chosen;
// resetSetupType() puts the remaining pages between the type page and the finish page. A setup
// type without a case yields an empty list.
QList<int> VdInstaller::initialSequence(int setupType)
{
    switch (setupType) {
    case VdSetupInstall:
    case VdSetupUpgrade:
        return {VdPageWelcome, VdPageLicense, VdPageInstallType, VdPageFinish};
    case VdSetupUninstall:
        return {VdPageWelcome, VdPageUninstallType, VdPageUninstall, VdPageFinish};
    case VdSetupUpdate:
        return {VdPageWelcome, VdPageLicense, VdPageChooseInstallation, VdPageBackup,
                VdPageUpdateInstall, VdPageDatabaseUpdate, VdPageRestore, VdPageFinish};
    case VdSetupWorkstation:
        return {VdPageWelcome, VdPageLicense, VdPageWorkstationChoose, VdPageWorkstationShare,
                VdPageWorkstationInstall, VdPageFinish};
    case VdSetupWorkstationUninstall:
        return {VdPageWelcome, VdPageWorkstationChoose, VdPageUninstall, VdPageFinish};
    default:
        return {};
    }
}

bool VdInstaller::buildInitialSequence(int setupType)
{
    const QList<int> ids = initialSequence(setupType);
    // An unknown type is rejected before the present sequence is cleared.
    if (ids.isEmpty())
        return false;
    m_sequence.clear();
    for (int id : ids)
        appendToSequence(id);
    return true;
}

bool VdInstaller::checkRequiredNetFramework()
{
    const int type = m_settings.setupType();
    // Updates, removals and workstation setups pass without a look at the framework.
    if (type != VdSetupInstall && type != VdSetupUpgrade)
        return true;

    VdApplication* app = VdApplication::instance();
    // The check is repeated after each installation attempt. An installer that ends without an
    // exception but leaves the framework missing therefore leads back to the question, and the
    // user can leave the loop with No.
    while (!IsDotNetFrameworkInstalled(6)) {
        // A pending restart ends the setup before the framework is offered, unless the program was
        // started with IGNOREREBOOTCHECK. Without an application object the option counts as not
        // given.
        if (MustWindowsRestartedBeforeChangeSystem()
            && !(app && app->given(QStringLiteral("IGNOREREBOOTCHECK")))) {
            VdInformation(this,
                          tr("The are pending changes on your operating system which require a reboot. "
                             "This may happen because of recently installaed Windows Updates or changes in "
                             "system wide settings. This can also happen if you uninstall some kind of "
                             "software.\n\nPlease restart your operation system so that the pending changes "
                             "can take affect. Then you can restart the installation of ValdorinOffice."),
                          QMessageBox::Ok, QMessageBox::Ok);
            return false;
        }
        const int answer = VdQuestion(
            this,
            tr("ValdorinOffice requires the .NET Framework 4.0. That framework is not installed on your "
               "system.\n\nThe installation will not proceed if you do not install it right now. Do you "
               "want to install it now?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return false;
        try {
            const QString installer = WinPath::join(programFolder(), QStringLiteral("dotNetFx40_Full_x86_x64.exe"));
            // The installer runs with progress display but without questions and must not restart
            // Windows by itself, since that would end this setup in the middle.
            ExecuteProgram(installer, {QStringLiteral("/passive"), QStringLiteral("/norestart")}, programFolder());
        } catch (const std::exception& e) {
            VdCritical(this,
                       tr("There was an error durring the installation of the .NET Framework!\n\n"
                          "System message: %1").arg(QString::fromUtf8(e.what())),
                       QMessageBox::Ok, QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

QString VdInstaller::programFolder() const
{
    return VdProgramStart::programFolder();
}

bool VdInstaller::startHashCheck()
{
    const QString base = WinPath::join(programFolder(), QStringLiteral("Setup"));
    const QString md5 = base + QStringLiteral(".md5");
    const QString dat = base + QStringLiteral(".dat");
    // Both files are looked for before the state changes to running. A missing file thus leaves
    // the validation state as it was, because hashErrorMessageAndAbort() turns just a running
    // validation into a failed one.
    if (!WinFileSystem::isFile(md5)) {
        hashErrorMessageAndAbort(tr("Failed to varify checksum! Missing file '%1'.").arg(md5));
        return false;
    }
    if (!WinFileSystem::isFile(dat)) {
        hashErrorMessageAndAbort(tr("Failed to read setup data! Missing file '%1'.").arg(dat));
        return false;
    }
    // The state is set before the computation starts; set afterwards, it could overwrite the
    // verdict of a small file that has already finished.
    m_settings.setValidationState(VdValidationRunning);
    m_hash.hashFileAsync(dat, 4096);
    return true;
}

void VdInstaller::initialCalcHash(int maximum)
{
    m_hashProgress->setMaximum(maximum);
}

void VdInstaller::hashProgress(int value)
{
    m_hashProgress->setValue(value);
}

void VdInstaller::finishHashChecking(bool ok)
{
    // No message is shown here: errors of the computation come through the separate errorMessage
    // signal, which leads to hashErrorMessageAndAbort().
    if (!ok) {
        m_settings.setValidationState(VdValidationFailed);
        return;
    }
    const QString md5 = WinPath::join(programFolder(), QStringLiteral("Setup.md5"));
    QByteArray expected;
    if (!WinFileSystem::readFile(md5, expected)) {
        m_settings.setValidationState(VdValidationFailed);
        hashErrorMessageAndAbort(tr("Failed to open '%1'.").arg(md5));
        return;
    }
    expected.replace("\r\n", "\n");   // read in text mode
    m_hashProgress->setAlignment(Qt::AlignCenter);
    m_hashProgress->setValue(m_hashProgress->maximum());
    // The whole content of the file is compared byte for byte with the computed text, so letter
    // case and a line end count as differences too. Line ends have been reduced to a single
    // newline above.
    if (expected == m_hash.resultAsHex().toLatin1()) {
        m_hashProgress->setFormat(tr("Valid!"));
        m_settings.setValidationState(VdValidationValid);
    } else {
        m_hashProgress->setFormat(tr("Checksum error!"));
        m_hashProgress->setStyleSheet(QStringLiteral("color:red;"));
        m_settings.setValidationState(VdValidationFailed);
        hashErrorMessageAndAbort(tr("This version is corrupt."));
    }
}

void VdInstaller::hashErrorMessageAndAbort(QString text)
{
    // This covers errors reported while the hash is still being computed. Callers that have
    // already set the state to failed, or never started the computation, keep their state.
    if (m_settings.validationState() == VdValidationRunning)
        m_settings.setValidationState(VdValidationFailed);
    m_settings.error(text + QLatin1Char(' ') + tr("Please contact our Hotline and enquire a new volume."),
                     VdErrorCritical, this, false);
}

void VdInstaller::showDebugInfos()
{
    m_hashLabel->setVisible(true);
    m_hashProgress->setVisible(true);
}

void VdInstaller::invisibleDebugInfos()
{
    m_hashLabel->setVisible(false);
    m_hashProgress->setVisible(false);
}

// The text is handed on as the writer's target, which the registry writer does not use: the entry
// is found through the log's "ApplicationName". A failed write is reported to the user and the run
// goes on.
void VdInstaller::writeLogFile(QString text)
{
    // Only a run that has registered an uninstall entry of its own rewrites
    // it; before that (an error early in the run) no entry is created.
    const QString entryName = m_installLog.setting(QStringLiteral("ApplicationName"));
    if (entryName.isEmpty() || !hasRegisteredUninstallEntry(entryName))
        return;
    VdInstallLogRegistryWriter writer;
    if (!writer.write(text, &m_installLog))
        VdCritical(this, tr("Could not write installation information."), QMessageBox::Ok);
}

void VdInstaller::assembleWindow()
{
    m_buttonRow->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_buttonRow->addWidget(m_hashLabel);
    m_buttonRow->addWidget(m_hashProgress);
    m_hashLabel->setVisible(false);
    m_hashProgress->setVisible(false);
    m_buttonRow->addWidget(m_back);
    m_buttonRow->addWidget(m_next);
    m_buttonRow->addWidget(m_cancel);
    m_buttonRow->setContentsMargins(8, 8, 8, 8);

    m_rightColumn->addWidget(m_stack);
    m_rightColumn->addLayout(m_buttonRow);
    m_mainLayout->addWidget(m_agenda);
    m_mainLayout->addLayout(m_rightColumn);
    // From here on the window owns the main layout and, through it, the nested ones. The
    // destructor tests layout() to tell whether this has happened.
    setLayout(m_mainLayout);
}

void VdInstaller::makeConnections()
{
    // A second round of connections would make each click count twice, so that Next would advance
    // by two pages.
    if (m_connected)
        return;
    m_connected = true;
    connect(m_next, &QPushButton::clicked, this, &VdInstaller::nextPage);
    connect(m_back, &QPushButton::clicked, this, &VdInstaller::backPage);
    connect(m_cancel, &QPushButton::clicked, this, &VdInstaller::cancel);

    // Queued: a page that moves on from inside enterPage() must let the
    // window finish recording the page it entered first.
    connect(&m_settings, &VdSettings::sNextPage, this, &VdInstaller::nextPage, Qt::QueuedConnection);
    connect(&m_settings, &VdSettings::abortInstall, this, &VdInstaller::aborted);
    connect(&m_settings, &VdSettings::changeNextEnable, this, &VdInstaller::setNextEnabled);
    connect(&m_settings, &VdSettings::changeCancelEnable, this, &VdInstaller::setAbortEnbled);
    connect(&m_settings, &VdSettings::changeBackEnable, this, &VdInstaller::setBackEnabled);
    connect(&m_settings, &VdSettings::renameNextButton, this, &VdInstaller::setNextButtonTextTyp);
    connect(&m_settings, &VdSettings::setConnectButtonToClose, this, &VdInstaller::setConnectToCloseButton);
    connect(&m_settings, &VdSettings::setCloseMenuEnabled, this, &VdInstaller::setCloseMenueEnabled);
    connect(&m_settings, &VdSettings::triggerWriteLog, this, &VdInstaller::writeLogFile);

    connect(this, &VdInstaller::debugKeyKombiPressed, this, &VdInstaller::showDebugInfos);
    connect(this, &VdInstaller::releaseKeyKombiPressed, this, &VdInstaller::invisibleDebugInfos);
}

// ---------------------------------------------------------------------------
// Pages and the agenda

VdInstaller::PageEntry* VdInstaller::pageEntry(int id)
{
    // A page is created on first use and then kept until the window is destroyed, so it retains
    // its state when the sequence is rebuilt. If the factory has no page for the id, nothing is
    // stored and a later call asks it again.
    PageEntry* entry = m_entries.value(id, nullptr);
    if (!entry) {
        VdBasePage* created = VdPageFactory::create(id, &m_settings, &m_texts, &m_installLog, m_stack);
        if (!created)
            return nullptr;
        entry = new PageEntry;
        entry->page = created;
        entry->agendaLabel = new QLabel(QString(), this);
        // The agenda prefixes are markup, so the label is told so instead of leaving the format to
        // Qt's detection.
        entry->agendaLabel->setTextFormat(Qt::RichText);
        m_entries.insert(id, entry);
    }
    return entry;
}

void VdInstaller::appendToSequence(int id)
{
    // An id without a page is left out, which can make the sequence shorter than the list of ids.
    // The page enters the stack later, in rebuildAgenda().
    if (PageEntry* entry = pageEntry(id))
        m_sequence.append(entry);
}

void VdInstaller::rebuildAgenda()
{
    for (PageEntry* entry : std::as_const(m_sequence)) {
        // Pages kept from the previous sequence are already in the stack and must not be added
        // again. New ones are appended in sequence order, which keeps stack and sequence indexes
        // equal, as nextPage() and markAgendaEntry() require.
        if (m_stack->indexOf(entry->page) < 0)
            m_stack->addWidget(entry->page);
        m_agenda->addAgendaWidget(entry->agendaLabel);
        entry->agendaLabel->show();
    }
    markAgendaEntry(m_stack->currentIndex());
}

void VdInstaller::markAgendaEntry(int index)
{
    // The old mark is searched in all labels instead of being remembered, so the result does not
    // depend on which page was marked before, and marking the same index twice does not nest the
    // bold tags.
    for (PageEntry* entry : std::as_const(m_sequence)) {
        QString text = entry->agendaLabel->text();
        if (text.contains(currentPrefix())) {
            text.replace(currentPrefix(), plainPrefix());
            text.remove(QStringLiteral("</b>"));
            entry->agendaLabel->setText(text);
        }
    }
    // An index outside the sequence, such as the -1 of an empty stack, just clears the mark.
    if (index < 0 || index >= m_sequence.size())
        return;
    QLabel* label = m_sequence.at(index)->agendaLabel;
    QString text = label->text();
    text.replace(plainPrefix(), currentPrefix());
    text.append(QStringLiteral("</b>"));
    label->setText(text);
}

VdBasePage* VdInstaller::currentPage() const
{
    // The result is null for an empty stack or a widget that is not a wizard page.
    return qobject_cast<VdBasePage*>(m_stack->currentWidget());
}

VdBasePage* VdInstaller::page(int id) const
{
    // Unlike pageEntry(), this lookup does not create the page; an id not used so far gives null.
    PageEntry* entry = m_entries.value(id, nullptr);
    return entry ? entry->page : nullptr;
}

QLabel* VdInstaller::agendaLabel(int id) const
{
    PageEntry* entry = m_entries.value(id, nullptr);
    return entry ? entry->agendaLabel : nullptr;
}

QList<int> VdInstaller::sequenceIds() const
{
    QList<int> ids;
    // The ids are found by searching m_entries for the pointer. That is unambiguous because an
    // entry is inserted under a single id.
    for (PageEntry* entry : m_sequence)
        ids.append(m_entries.key(entry));
    return ids;
}

QList<int> VdInstaller::historyIds() const
{
    QList<int> ids;
    for (PageEntry* entry : m_history)
        ids.append(m_entries.key(entry));
    return ids;
}

void VdInstaller::updateBackVisibility()
{
    m_back->setVisible(m_stack->currentIndex() != 0);
}

// ---------------------------------------------------------------------------
// Navigation

void VdInstaller::nextPage()
{
    const int c = m_stack->currentIndex();
    // On the last page, or with no page at all, a request to move on has no effect.
    if (c < 0 || c + 1 >= m_sequence.size())
        return;
    PageEntry* current = m_sequence.at(c);
    // A page that refuses keeps the window where it is, with history and agenda untouched.
    if (!current->page->validatePage())
        return;
    // The start page is shown without passing through this method, so it is recorded on the first
    // move; otherwise Back could not return to it.
    if (m_history.isEmpty())
        m_history.append(current);

    int target = c + 1;
    // Pages that are not required are passed over and their agenda labels greyed. From index 2,
    // with page 3 not required and page 4 required, label 3 is greyed and the loop stops at 4. A
    // page that is required again on a later pass gets its label enabled again.
    for (; target < m_sequence.size(); ++target) {
        PageEntry* candidate = m_sequence.at(target);
        const bool required = candidate->page->isPageRequired(false);
        candidate->agendaLabel->setEnabled(required);
        if (required)
            break;
    }
    // When none of the remaining pages is required, the last one is shown all the same.
    if (target >= m_sequence.size())
        target = m_sequence.size() - 1;

    PageEntry* entry = m_sequence.at(target);
    m_stack->setCurrentIndex(target);
    markAgendaEntry(target);
    // The history lists a page once. backPage() drops the page it leaves, so moving forward again
    // appends it anew.
    if (!m_history.contains(entry))
        m_history.append(entry);
    updateBackVisibility();
    // Entering the page comes last because it may change the buttons or ask for the next page; by
    // then the stack, the history and the agenda already describe it.
    entry->page->enterPage();
}

void VdInstaller::backPage()
{
    if (m_history.size() < 2)
        return;
    // With the history Welcome, License, InstallType this picks License and then drops
    // InstallType. Skipped pages were not recorded and so are not shown on the way back. The page
    // being left is not validated.
    PageEntry* entry = m_history.at(m_history.size() - 2);
    m_stack->setCurrentWidget(entry->page);
    m_history.removeLast();
    markAgendaEntry(m_stack->currentIndex());
    updateBackVisibility();
    // The page is entered a second time, so an enterPage() has to cope with repeated calls.
    entry->page->enterPage();
}

void VdInstaller::cancel()
{
    // In closeEvent() both the help topic and the program start depend on this flag, so cancelling
    // on the last page opens neither.
    m_settings.setShowHelp(false);
    closeByProgram();
}

void VdInstaller::closeByProgram()
{
    // close() delivers the close event before it returns, so the flag covers exactly this one
    // attempt. A later close by the user is again subject to the greyed Close item.
    m_closingByProgram = true;
    close();
    m_closingByProgram = false;
}

void VdInstaller::aborted()
{
    // The pages visited so far, the current one included, get the chance to undo their work, in
    // the order they were visited. Before the first move the history is still empty and no page is
    // called.
    for (PageEntry* entry : std::as_const(m_history))
        entry->page->abortPage();
    if (m_sequence.isEmpty())
        return;
    m_stack->setCurrentIndex(m_sequence.size() - 1);
    updateBackVisibility();
    VdBasePage* finish = m_sequence.last()->page;
    // The result panel is selected before the page is entered, so that enterPage() already finds
    // the outcome of the run.
    finish->setResultPanel(1);
    finish->enterPage();
    markAgendaEntry(m_stack->currentIndex());
}

void VdInstaller::setNextEnabled(bool enabled) { m_next->setEnabled(enabled); }
void VdInstaller::setAbortEnbled(bool enabled) { m_cancel->setEnabled(enabled); }
void VdInstaller::setBackEnabled(bool enabled) { m_back->setEnabled(enabled); }

void VdInstaller::setNextButtonTextTyp(NextButtonTyp type)
{
    // The type is remembered so that retranslate() can write the caption again in another
    // language. A value without a case leaves the button without a caption.
    m_nextCaptionType = type;
    switch (m_nextCaptionType) {
    case NextButtonNext: m_next->setText(tr("&Next") + QStringLiteral(" >")); break;
    case NextButtonInstall: m_next->setText(tr("&Install")); break;
    case NextButtonFinish: m_next->setText(tr("&Finish")); break;
    case NextButtonSave: m_next->setText(tr("&Save")); break;
    case NextButtonUpdate: m_next->setText(tr("&Update")); break;
    case NextButtonBackup: m_next->setText(tr("&Backup")); break;
    case NextButtonRestore: m_next->setText(tr("&Restore")); break;
    case NextButtonConvert: m_next->setText(tr("Con&vert")); break;
    default: m_next->setText(QString()); break;
    }
}

void VdInstaller::setConnectToCloseButton()
{
    // The switch to closing is made once and not reversed; a repeated call would connect the close
    // a second time. Just the click is redirected, while a settings signal asking for the next
    // page still reaches nextPage().
    if (m_nextClosesWindow)
        return;
    disconnect(m_next, &QPushButton::clicked, this, &VdInstaller::nextPage);
    connect(m_next, &QPushButton::clicked, this, &VdInstaller::closeByProgram);
    m_nextClosesWindow = true;
}

void VdInstaller::setCloseMenueEnabled(bool disabled)
{
    // True greys the window's Close item: a user's close is then ignored.
    m_closeMenuDisabled = disabled;
}

void VdInstaller::resetSetupType(VdSetupType type)
{
    // Other setup types have a fixed sequence and are ignored here, before anything is changed.
    if (type != VdSetupInstall && type != VdSetupUpgrade)
        return;
    m_settings.setSetupType(type);
    // Clearing the sequence deletes no page. The entries stay in m_entries, so the pointers in the
    // history remain valid and pages used before are taken up again.
    m_sequence.clear();
    // These three must match the start of initialSequence() for both types, because their pages
    // stay in the stack at indexes 0 to 2 while the rest is exchanged.
    QList<int> ids = {VdPageWelcome, VdPageLicense, VdPageInstallType};
    if (type == VdSetupUpgrade)
        ids << VdPageChooseInstallation << VdPageBackup << VdPageUpgradeInstall << VdPageRestore
            << VdPageDatabaseUpdate << VdPageFinish;
    else
        ids << VdPageChooseLocation << VdPageConfirm << VdPageInstall << VdPagePlugIn
            << VdPagePlugInInstall << VdPageFinish;
    for (int id : ids)
        appendToSequence(id);

    const int current = m_stack->currentIndex();
    // On the type page, index 2, the first call takes just the finish page at index 3 out of the
    // stack. If it stayed, rebuildAgenda() would find it there and append the new pages behind it,
    // and the finish page would no longer be last. removeWidget() does not delete the page.
    while (m_stack->count() > current + 1)
        m_stack->removeWidget(m_stack->widget(m_stack->count() - 1));

    m_agenda->clearAgenda();
    rebuildAgenda();
    // Labels of newly created pages are empty until their texts are set here for the new setup
    // type.
    retranslate();
}

// ---------------------------------------------------------------------------
// Language

void VdInstaller::changedLanguage(int index)
{
    // Index 0 gives the resource name ending in vdi_de.qm; any other index leaves the language
    // code empty.
    const QString code = index == 0 ? QStringLiteral("de") : QString();
    const QString resource = QStringLiteral(":/translations/vdi_") + code + QStringLiteral(".qm");
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    // The result of loading is ignored on purpose of the flow: with no catalogue loaded, tr()
    // returns the source texts and the wizard still works.
    m_translator = new QTranslator(this);
    (void)m_translator->load(resource);
    QCoreApplication::installTranslator(m_translator);
    m_settings.setLanguage(code);
    // Texts already assigned to widgets do not follow a new translator by themselves, so all of
    // them are set again.
    retranslate();
}

void VdInstaller::retranslate()
{
    const int current = m_stack->currentIndex();

    setNextButtonTextTyp(static_cast<NextButtonTyp>(m_nextCaptionType));
    m_back->setText(QStringLiteral("< ") + tr("&Back"));
    m_cancel->setText(tr("&Cancel"));
    m_hashLabel->setText(tr("Calc hash state") + QStringLiteral(":"));

    QString word;
    switch (m_settings.setupType()) {
    case VdSetupUninstall:
    case VdSetupWorkstationUninstall: word = tr("Uninstaller"); break;
    case VdSetupUpdate:
    case VdSetupWorkstationUpdate: word = tr("Updater"); break;
    default: word = tr("Setup"); break;
    }
    setWindowTitle(m_settings.applicationName() + QLatin1Char(' ') + word);

    // The agenda and the pages hold a pointer to this table and read it by position, so an index
    // must keep its meaning. Place markers in the error texts stay unfilled here. The table is
    // filled before the pages are retranslated below, since they may take texts from it.
    m_texts[0] = tr("Website from %1").arg(kCompanyName);
    m_texts[1] = tr("Custom");
    m_texts[2] = tr("Demo");
    m_texts[3] = tr("Complete");
    m_texts[4] = tr("Program");
    m_texts[5] = tr("Program data");
    m_texts[6] = tr("Database");
    m_texts[7] = tr("Firebird SQL Server");
    m_texts[8] = tr("Name");
    m_texts[9] = tr("Company");
    m_texts[10] = tr("Customer number");
    m_texts[11] = tr("Directories");
    m_texts[12] = tr("Creating");
    m_texts[13] = tr("File size error.\nfile name: %1\nsection name: %2");
    m_texts[14] = tr("Invalid link type.\nlink type: %1\nsection name: %4");
    m_texts[15] = tr("Invalid file name.\nfile name: %1\nsection name: %2");
    m_texts[16] = tr("File can't be created.\nfile name: %1\nsection name: %2");
    m_texts[17] = tr("Error writing to file.\nfile name: %1\nsection name: %2");
    m_texts[18] = tr("Invalid crc.\nsection name: %1\nPlease request a new version.");
    m_texts[19] = tr("Installation");
    m_texts[20] = tr("Update");
    m_texts[21] = tr("Upgrade");
    m_texts[22] = tr("uninstall");
    m_texts[23] = tr("workstation setup");
    m_texts[24] = tr("workstation deinstallation");
    m_texts[25] = tr("workstation");
    m_texts[26] = tr("setup");

    setPageTexts();

    // setPageText() has just given the labels the plain prefix, which wiped out the mark of the
    // current page.
    markAgendaEntry(current);
    m_agenda->retranslate();
    // Pages outside the present sequence are passed over; they get their texts when
    // resetSetupType() brings them back and retranslates.
    for (PageEntry* entry : std::as_const(m_sequence))
        entry->page->retranslate();
}

void VdInstaller::setPageText(int id, const QString& step, const QString& title, const QString& subTitle)
{
    // A page not created so far is skipped, so setPageTexts() may name all pages of a setup type
    // while just the first part of the sequence exists.
    PageEntry* entry = m_entries.value(id, nullptr);
    if (!entry)
        return;
    entry->agendaLabel->setText(plainPrefix() + step);
    entry->page->setTitle(title);
    entry->page->setSubTitle(subTitle);
}

void VdInstaller::setPageTexts()
{
    const QString app = m_settings.applicationName();
    const int type = m_settings.setupType();

    setPageText(VdPageWelcome, tr("Welcome"), QString(), QString());
    if (type != VdSetupUninstall && type != VdSetupWorkstationUninstall)
        setPageText(VdPageLicense, tr("License"), tr("License agreement"),
                    tr("Please read the license terms before installing %1.").arg(app));

    // For most steps the agenda entry and the page title are the same text.
    auto same = [this](int id, const QString& step, const QString& subTitle) {
        setPageText(id, step, step, subTitle);
    };

    switch (type) {
    case VdSetupInstall:
        if (m_settings.installType() != VdInstallDemo)
            same(VdPageInstallType, tr("Setup type"), tr("Choose the setup type that is the best for your need."));
        setPageText(VdPageChooseLocation, tr("Directories"), tr("Choose install location"),
                    tr("Choose in which directory to install  %1.").arg(app));
        setPageText(VdPageConfirm, tr("Confirm"), tr("Confirm installation"),
                    tr("Setup has finished gathering information and is ready now to install %1.").arg(app));
        same(VdPageInstall, tr("Installation"), tr("Please wait while %1 is being installed.").arg(app));
        setPageText(VdPagePlugIn, tr("Plug-ins"), tr("Choose Plug-ins"), tr("Choose Plug-ins to install."));
        same(VdPagePlugInInstall, tr("Prepare Database"),
             tr("Please wait while installing Plug-ins and preparing the database."));
        break;
    case VdSetupUninstall:
        same(VdPageUninstallType, tr("Type"), tr("Choose the remove type that best suits your needs"));
        same(VdPageUninstall, tr("Uninstall"), tr("Please wait while %1 is being removed.").arg(app));
        break;
    case VdSetupWorkstation:
        same(VdPageWorkstationChoose, tr("Installation type"), tr("Please select the installation type."));
        same(VdPageWorkstationShare, tr("Server share"), tr("Please enter the ValdorinOffice share."));
        same(VdPageWorkstationInstall, tr("Installation"),
             tr("Please wait while %1 workstation setup is being installed.").arg(app));
        break;
    case VdSetupWorkstationUninstall:
        same(VdPageWorkstationChoose, tr("Installation type"),
             tr("Please select the installation you want to remove."));
        same(VdPageUninstall, tr("Uninstall"), tr("Please wait while %1 workstation is being removed.").arg(app));
        break;
    case VdSetupUpdate:
        same(VdPageChooseInstallation, tr("Choise"), tr("Choose the %1 installation you want to update.").arg(app));
        same(VdPageBackup, tr("Database backup"),
             tr("Please start the backup and after finished the update installation of %1.").arg(app));
        same(VdPageUpdateInstall, tr("Update installation"), tr("Please wait while %1 is being updated.").arg(app));
        same(VdPageDatabaseUpdate, tr("Database update"), tr("Please wait while the database will be updated."));
        same(VdPageRestore, tr("Database restore"),
             tr("An error was detected, please start the restoring of your databases."));
        break;
    case VdSetupUpgrade:
        same(VdPageChooseInstallation, tr("Choise"), tr("Choose the %1 installation you want to upgrade.").arg(app));
        same(VdPageBackup, tr("Database backup"),
             tr("Please start the backup and after finished the update installation of %1.").arg(app));
        same(VdPageUpgradeInstall, tr("Upgrade installation"), tr("Please wait while %1 is being updated.").arg(app));
        same(VdPageDatabaseUpdate, tr("Database update"), tr("Please wait while the database will be updated."));
        // The same page as in an update, but with another role: there it restores the databases
        // after an error, here it converts them to the new version.
        same(VdPageRestore, tr("Database upgrade"), tr("The database have to convert in the new internal version."));
        break;
    default:
        break;
    }

    // The second argument separates this word for translators from other uses of the same source
    // text.
    setPageText(VdPageFinish, tr("Finish", "Agenda title"), QString(), QString());
}

// ---------------------------------------------------------------------------
// Keys and closing

void VdInstaller::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // The modifiers must be exactly these three: with D they show the hash label and progress bar,
    // with R they hide them again. Any other key goes to the base class.
    if (event->modifiers() == all) {
        if (event->key() == Qt::Key_D) {
            Q_EMIT debugKeyKombiPressed();
            return;
        }
        if (event->key() == Qt::Key_R) {
            Q_EMIT releaseKeyKombiPressed();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void VdInstaller::closeEvent(QCloseEvent* event)
{
    // While a page has greyed the Close item, only the wizard's own buttons
    // may close the window.
    if (m_closeMenuDisabled && !m_closingByProgram) {
        event->ignore();
        return;
    }

    const int type = m_settings.setupType();
    QString baseFolder;
    // The program is started from its own folder, or from the server's share on a workstation.
    // Other setup types leave the folder empty and start nothing.
    if (type == VdSetupInstall || type == VdSetupUpdate || type == VdSetupUpgrade)
        baseFolder = m_settings.programPath();
    else if (type == VdSetupWorkstation)
        baseFolder = m_settings.serverShare();

    // Before the last page a close request is a request to abort, and the window stays open
    // whatever the answer. Yes leads to the finish page through aborted(), from where the next
    // close goes through. With an empty stack both sides are -1 and no question is asked.
    if (m_stack->currentIndex() != m_stack->count() - 1) {
        const QString app = m_settings.applicationName();
        const int answer = VdQuestionTitled(this, tr("%1 Setup").arg(app),
                                            tr("Are you sure you want to abort the %1 Setup?").arg(app),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes)
            aborted();
        event->ignore();
        return;
    }

    // The program start is nested in the help flag, so it needs both flags. An update has no help
    // topic but can still start the program.
    if (m_settings.isShowHelp()) {
        QString topic;
        if (type == VdSetupUpgrade)
            topic = QStringLiteral("news64");
        else if (type == VdSetupInstall)
            topic = QStringLiteral("controloverview");
        if (!topic.isEmpty())
            showHelpTopic(topic);
        if (m_settings.isStartProgram())
            startInstalledProgram(baseFolder);
    }
    event->accept();
}

void VdInstaller::showHelpTopic(const QString& topic)
{
    const QString folder = m_settings.programPath();
    const QString hostFolder = WinPath::toHost(folder);
    // An empty result of the path conversion leaves the process's current directory unchanged; the
    // help call is made in either case.
    if (!hostFolder.isEmpty())
        QDir::setCurrent(hostFolder);
    ShowHelpExt(topic, 2, 0, folder);
}

void VdInstaller::startInstalledProgram(const QString& baseFolder)
{
    const int type = m_settings.setupType();
    const QString program = WinPath::join(baseFolder, QStringLiteral("ValdorinOffice.exe"));
    if (type == VdSetupWorkstation) {
        OpenFileInProgram(program, QStringLiteral("open"), {});
    } else if (type == VdSetupInstall || type == VdSetupUpdate || type == VdSetupUpgrade) {
        // A demo installation is started with its own settings file from the program folder,
        // passed as /P= followed by the path of WorkstationDemo.ini. Other variants start without
        // arguments.
        if (m_settings.installType() == VdInstallDemo) {
            const QString ini = WinPath::join(m_settings.programPath(), QStringLiteral("WorkstationDemo.ini"));
            OpenFileInProgram(program, QStringLiteral("open"), {QStringLiteral("/P=") + ini});
        } else {
            OpenFileInProgram(program, QStringLiteral("open"), {});
        }
    }
}
