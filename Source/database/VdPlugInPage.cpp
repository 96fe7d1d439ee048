#include "VdPlugInPage.h"

#include "VdPlugInImportWin.h"
#include "VdSettings.h"

#include <QDir>
#include <QVBoxLayout>

VdPlugInPage::VdPlugInPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                           VdInstallLog* installLog, const QString& title, const QString& subTitle,
                           QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_importWin(new VdPlugInImportWin(this))
{
    m_pageLayout->addWidget(m_importWin);
    connect(m_importWin, &VdPlugInImportWin::finished, this, &VdPlugInPage::plugInsRead);
}

bool VdPlugInPage::isPageRequired(bool)
{
    if (m_settings->setupType() == VdSetupUpdate)
        return false;
    return !m_settings->isInstallFirebird() || m_settings->isFirebirdInstalled();
}

bool VdPlugInPage::validatePage()
{
    if (m_importWin->isReading())
        return false;
    m_settings->setPlugIns(m_importWin->plugInList());
    return true;
}

void VdPlugInPage::enterPage()
{
    Q_EMIT changeBackButton(false);
    // Next waits for the list of plug-ins, which is read on a worker.
    Q_EMIT changeNextButton(false);
    Q_EMIT changeCancelButton(false);
    m_importWin->init(QDir::toNativeSeparators(m_settings->programPath()) + QStringLiteral("\\Import\\Plug-ins"));
}

void VdPlugInPage::plugInsRead()
{
    // With nothing to install (none offered, or the demo version, which
    // imports none) the next step only prepares the databases.
    const bool installs = m_importWin->offeredCount() > 0 && m_settings->installType() != VdInstallDemo;
    Q_EMIT triggerRenameNextButton(installs ? NextButtonInstall : NextButtonNext);
    Q_EMIT changeNextButton(true);
}

void VdPlugInPage::retranslate()
{
    m_importWin->retranslateUi();
}
