// Start-up of the wizard window: the operating-system and .NET Framework
// checks, the first page sequence and the checksum check of Setup.dat.

#include "VdInstaller.h"

#include "VdAgenda.h"
#include "VdApplication.h"
#include "VdBasePage.h"
#include "VdMessageBox.h"
#include "VdProgramStart.h"
#include "VdSystemFunctions.h"
#include "VdUpgradeSafetyNet.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <exception>

// Runs the start-up steps in a fixed order, and most failures return at once. The page sequence
// must exist before rebuildAgenda can put it into the stack, and the language is set before the
// .NET check so that its questions appear translated. The setup type is read once here: all later
// conditions use that value, even though resetSetupType may change the setting once the wizard
// runs.
bool VdInstaller::init()
{
    if (!CheckOperationSystemCompatibility(this))
        return false;

    const int type = m_settings.setupType();
    if (!buildInitialSequence(type)) {
        VdCriticalTitled(this, tr("Error"), tr("Undefined setup type!"), QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    if (type == VdSetupInstall || type == VdSetupUpgrade) {
        VdBasePage* typePage = page(VdPageInstallType);
        // The page is known here only as a VdBasePage, so the signal is found by its signature
        // text. The compiler does not check these strings: if the signal or its parameter type is
        // renamed without them, no connection is made and the short starting sequence is never
        // replaced.
        if (typePage && typePage->metaObject()->indexOfSignal("switchSetupType(VdSetupType)") >= 0)
            connect(typePage, SIGNAL(switchSetupType(VdSetupType)), this, SLOT(resetSetupType(VdSetupType)));
    }
    rebuildAgenda();

    m_agenda->setLanguageIndex(0);
    changedLanguage(0);

    if (!checkRequiredNetFramework())
        return false;

    // An upgrade that was killed before it ended is put back (or reported)
    // before this run may touch the machine.
    if (type == VdSetupInstall || type == VdSetupUpdate || type == VdSetupUpgrade || type == VdSetupUninstall)
        VdUpgradeSafetyNet::recoverInterrupted(&m_settings, this);

    // The types without a hash check keep true. A check that cannot start does not return at once:
    // the window is still assembled and connected, and only the return value carries the failure.
    bool result = true;
    if (type == VdSetupInstall || type == VdSetupUpdate || type == VdSetupUpgrade)
        result = startHashCheck();

    assembleWindow();
    makeConnections();
    // Set directly and not through setNextEnabled, which could also move the focus to the button.
    m_next->setEnabled(true);
    updateBackVisibility();
    return result;
}

// Install and upgrade start with four pages, because the user may still switch between them on the
// setup-type page; resetSetupType then builds the full list, nine pages for either type. The
// finish page has to stay last: aborted jumps to the last entry, and closeEvent asks the abort
// question on any page before it.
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
    // An empty list marks a setup type that has no sequence; init turns the false into its error
    // message.
    if (ids.isEmpty())
        return false;
    m_sequence.clear();
    // appendToSequence skips an id for which the factory creates no page, so the sequence can be
    // shorter than the list.
    for (int id : ids)
        appendToSequence(id);
    return true;
}

bool VdInstaller::checkRequiredNetFramework()
{
    const int type = m_settings.setupType();
    if (type != VdSetupInstall && type != VdSetupUpgrade)
        return true;

    VdApplication* app = VdApplication::instance();
    // The loop tests again after each installer run, so the framework itself decides and not the
    // installer's outcome. It ends when the framework is found, a restart is pending, the user
    // declines or the installer throws.
    while (!IsDotNetFrameworkInstalled(6)) {
        // Without an application object the override cannot be given, so a pending restart then
        // ends the set-up.
        if (MustWindowsRestartedBeforeChangeSystem()
            && !(app && app->given(QStringLiteral("IGNOREREBOOTCHECK")))) {
            VdInformation(this,
                          tr("There are pending changes on your operating system which require a reboot. "
                             "This may happen because of recently installed Windows Updates or changes in "
                             "system-wide settings. This can also happen if you uninstall some kind of "
                             "software.\n\nPlease restart your operating system so that the pending changes "
                             "can take effect. Then you can restart the installation of ValdorinOffice."),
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
            // The installer shows its progress without asking anything and must not restart the
            // computer under the running wizard.
            ExecuteProgram(installer, {QStringLiteral("/passive"), QStringLiteral("/norestart")}, programFolder());
        } catch (const std::exception& e) {
            VdCritical(this,
                       tr("There was an error during the installation of the .NET Framework!\n\n"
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

// True means only that the calculation has started. The verdict comes later in finishHashChecking,
// and until then the state is VdValidationRunning.
bool VdInstaller::startHashCheck()
{
    const QString base = WinPath::join(programFolder(), QStringLiteral("Setup"));
    const QString md5 = base + QStringLiteral(".md5");
    const QString dat = base + QStringLiteral(".dat");
    if (!WinFileSystem::isFile(md5)) {
        hashErrorMessageAndAbort(tr("Failed to verify checksum! Missing file '%1'.").arg(md5));
        return false;
    }
    if (!WinFileSystem::isFile(dat)) {
        hashErrorMessageAndAbort(tr("Failed to read setup data! Missing file '%1'.").arg(dat));
        return false;
    }
    // Set before the calculation starts, so that a result arriving quickly is not overwritten by
    // the running state.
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

// Ends the check that startHashCheck began. With ok false there is no hash to compare, so the
// state becomes failed without a message from here.
void VdInstaller::finishHashChecking(bool ok)
{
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
    // The comparison below is byte for byte, so letter case and a trailing line break in Setup.md5
    // count. Only the line ending is unified: "ab\r\n" becomes "ab\n".
    expected.replace("\r\n", "\n");   // read in text mode
    m_hashProgress->setAlignment(Qt::AlignCenter);
    // Fills the bar even if the last progress step stayed below the maximum; the verdict then
    // replaces the percentage as its text.
    m_hashProgress->setValue(m_hashProgress->maximum());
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

// Shared end of the failures in startHashCheck and finishHashChecking. The callers pass a complete
// sentence, since the advice is appended after a blank.
void VdInstaller::hashErrorMessageAndAbort(QString text)
{
    if (m_settings.validationState() == VdValidationRunning)
        m_settings.setValidationState(VdValidationFailed);
    m_settings.error(text + QLatin1Char(' ') + tr("Please contact our Hotline and enquire a new volume."),
                     VdErrorCritical, this, false);
}

void VdInstaller::showDebugInfos()
{
    // The hash handlers update the bar while it is hidden too, so it shows the current state as
    // soon as it appears.
    m_hashLabel->setVisible(true);
    m_hashProgress->setVisible(true);
}

void VdInstaller::invisibleDebugInfos()
{
    m_hashLabel->setVisible(false);
    m_hashProgress->setVisible(false);
}

void VdInstaller::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Exactly these three modifiers must be held; with any other combination D and R are handled
    // like ordinary keys.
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the number pad carries KeypadModifier, which is masked out so that both
    // keys work. Ctrl+Enter keeps its modifier and presses nothing here.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && pressDefaultButton())
        return;
    QWidget::keyPressEvent(event);
}

bool VdInstaller::pressDefaultButton()
{
    // Enter reaches the window when the focused control has no use for it,
    // as in a dialog: a focused button is pressed, otherwise Next (whatever
    // its caption), otherwise the current page's default button (the page
    // offers its choices itself while Next is disabled).
    auto usable = [](QPushButton* button) { return button && button->isVisible() && button->isEnabled(); };
    // After parkFocus the focus widget is the window itself, and it can also be null. The cast
    // yields null in both cases, which usable rejects, so Next is tried.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); usable(focused) && isAncestorOf(focused)) {
        focused->click();
        return true;
    }
    if (usable(m_next)) {
        m_next->click();
        return true;
    }
    if (VdBasePage* page = currentPage()) {
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if (button->isDefault() && usable(button)) {
                button->click();
                return true;
            }
        }
    }
    // Nothing could be pressed: keyPressEvent hands the key on to QWidget.
    return false;
}
