/*
 * Lets the user pick a workstation installation and carries that choice into the settings and the
 * installation log. The setup type found at construction fixes the layout: two radio buttons above
 * the list for a setup, otherwise the list alone. Validation does the real work: a new
 * installation undoes an earlier update choice, while a chosen row fills the settings and reloads
 * the log from that installation's file or registry entry. Changing the setup type lists the
 * installations anew, so the row's values are taken before it.
 */
#include "VdWorkstationChooseInstallation.h"

#include "VdApplication.h"
#include "VdInstallLog.h"
#include "VdInstallLogFileReader.h"
#include "VdInstallLogRegistryReader.h"
#include "VdListView.h"
#include "VdMessageBox.h"
#include "VdSettings.h"
#include "VdValdorinConfigFile.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int kColumnDisplayName = 0;
constexpr int kColumnServerShare = 5;

} // namespace

VdWorkstationChooseInstallation::VdWorkstationChooseInstallation(bool withHeaderLine, VdSettings* settings,
                                                                 VdWizardTexts* texts, VdInstallLog* installLog,
                                                                 const QString& title, const QString& subTitle,
                                                                 QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_newInstallation(new QRadioButton(this))
    , m_update(new QRadioButton(this))
    , m_view(new VdListView(this))
    , m_delegate(this)
    , m_model(settings, this)
{
    m_view->setModel(&m_model);
    m_view->setItemDelegate(&m_delegate);

    const VdSetupType type = m_settings->setupType();
    if (type == VdSetupWorkstation) {
        m_pageLayout->addWidget(m_newInstallation);
        m_pageLayout->addWidget(m_update);
        m_pageLayout->addItem(new QSpacerItem(-1, 20, QSizePolicy::Preferred, QSizePolicy::Fixed));
        m_pageLayout->addWidget(m_view);
        m_pageLayout->addItem(new QSpacerItem(-1, 20, QSizePolicy::Preferred, QSizePolicy::Expanding));
        connect(m_newInstallation, &QRadioButton::toggled, m_view, &QWidget::setHidden);
        connect(m_update, &QRadioButton::toggled, this, &VdWorkstationChooseInstallation::updateNextButtonCaption);
        // Checked after the connections are made, so that its toggled signal hides the list at
        // once. The buttons share a parent and exclude each other: choosing the update unchecks
        // this one, which shows the list again.
        m_newInstallation->setChecked(true);
    } else {
        m_pageLayout->addWidget(m_view);
        m_newInstallation->hide();
        m_update->hide();
    }
}

VdWorkstationChooseInstallation::~VdWorkstationChooseInstallation()
{
    // The model is a member and dies before the base class deletes its child widgets, the view
    // among them. Detaching it here keeps the view from holding a model that is already gone.
    m_view->setModel(nullptr);
}

void VdWorkstationChooseInstallation::retranslate()
{
    retranslateHeader();
    m_newInstallation->setText(tr("New &workstation installation"));
    m_update->setText(tr("Update an &existing workstation installation"));
}

void VdWorkstationChooseInstallation::updateNextButtonCaption(bool update)
{
    emit triggerRenameNextButton(update ? NextButtonUpdate : NextButtonNext);
}

bool VdWorkstationChooseInstallation::isPageRequired(bool)
{
    // Without an installation there is nothing to update, so a setup skips the page. An
    // uninstallation shows it even with an empty list, unless the GUID option already names the
    // entry.
    if (m_settings->setupType() == VdSetupWorkstation || m_settings->setupType() == VdSetupWorkstationUpdate)
        return m_model.count() > 0;
    VdApplication* app = VdApplication::instance();
    return !(app && app->given(QStringLiteral("GUID")));
}

void VdWorkstationChooseInstallation::enterPage()
{
    // Selects the first row, so that the page can be left without a click in the list.
    m_view->setCurrentIndex(m_model.index(0, 0));
    if (m_settings->setupType() == VdSetupWorkstationUninstall && m_model.count() == 0)
        emit triggerRenameNextButton(NextButtonNext);
}

int VdWorkstationChooseInstallation::instanceOfDisplayName(const QString& displayName)
{
    // "ValdorinOffice-2" gives 2. A name without a hyphen gives 0, and so does one with no digits
    // after it, because an empty capture converts to 0.
    static const QRegularExpression suffix(QStringLiteral("-(\\d*)"));
    const QRegularExpressionMatch match = suffix.match(displayName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool VdWorkstationChooseInstallation::validatePage()
{
    const bool uninstall = m_settings->setupType() == VdSetupWorkstationUninstall;
    // An uninstallation hides the radio buttons and leaves the update unchecked; without the
    // second test it would be taken for a new installation.
    if (!m_update->isChecked() && !uninstall) {
        // A new installation, also after the update was chosen before and the
        // user came back: the run is a setup again, with nothing of the
        // other installation's record left.
        if (m_settings->isUseExistingInstallation() || m_settings->setupType() == VdSetupWorkstationUpdate) {
            m_settings->setUseExistingInstallation(false);
            m_settings->setSetupType(VdSetupWorkstation);
            m_installLog->clear();
        }
        return true;
    }

    const int row = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
    // With no row chosen, or an empty list, the page stays and the settings are untouched.
    if (row < 0 || row >= m_model.count())
        return false;
    // Read the row before the setup type changes: that lists the
    // installations anew.
    const QString share = m_model.columnText(row, kColumnServerShare);
    const QString programPath = m_model.installLocationAt(row);
    const QString displayName = m_model.columnText(row, kColumnDisplayName);

    m_settings->setUseExistingInstallation(true);
    // Only a setup turns into an update; an uninstallation keeps its type, as does a run already
    // turned into an update by an earlier pass.
    if (m_settings->setupType() == VdSetupWorkstation)
        m_settings->setSetupType(VdSetupWorkstationUpdate);
    m_settings->setServerShare(share);
    m_settings->setProgramPath(programPath);

    VdValdorinConfigFile config;
    // A configuration file that cannot be opened does not stop the page; the program-data share
    // then keeps the value it had.
    if (config.open(WinPath::join(share, QStringLiteral("Workstation.ini"))))
        m_settings->setAppDataShare(config.appDataPath());
    m_settings->setInstance(instanceOfDisplayName(displayName));

    const QString logFile = WinPath::join(programPath, QStringLiteral("InstallLog.xml"));
    // Only the chosen installation's record: nothing of one chosen before.
    m_installLog->clear();
    // Comes after the change of type above, so that the log of a setup turned into an update is
    // marked as an update.
    m_installLog->setSetupType(m_settings->setupType());
    bool read = false;
    // The registry is read only when there is no log file. A file that exists but cannot be read
    // leads to the warning below, not to the registry.
    if (WinFileSystem::isFile(logFile))
        read = VdInstallLogFileReader().read(logFile, m_installLog);
    else
        read = VdInstallLogRegistryReader().read(displayName, m_installLog);
    // The settings already hold the choice here. Another row overwrites them on the next try, and
    // a new installation resets the type and the flag.
    if (!read) {
        VdWarning(this, tr("Could not read from installation log!"), QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    return true;
}
