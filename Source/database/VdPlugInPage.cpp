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
    // An update never offers plug-ins, whatever the state of Firebird.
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
    // The demo version imports no plug-ins: none is offered, and the window
    // says that the database is prepared without them.
    const bool demo = m_settings->installType() == VdInstallDemo;
    m_importWin->init(demo ? QString()
                           : QDir::toNativeSeparators(m_settings->programPath()) + QStringLiteral("\\Import\\Plug-ins"));
}

void VdPlugInPage::plugInsRead()
{
    // With nothing to install the next step only prepares the databases.
    Q_EMIT triggerRenameNextButton(m_importWin->offeredCount() > 0 ? NextButtonInstall : NextButtonNext);
    Q_EMIT changeNextButton(true);
}

void VdPlugInPage::retranslate()
{
    m_importWin->retranslateUi();
}
