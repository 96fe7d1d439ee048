#include "VdBasePage.h"

#include "VdInstallLog.h"
#include "VdPageHeader.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "VdWizardTexts.h"

#include <QVBoxLayout>

VdBasePage::VdBasePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                       VdInstallLog* installLog, const QString& title, const QString& subTitle,
                       QWidget* parent)
    : QWidget(parent)
    , m_pageLayout(new QVBoxLayout)
    , m_settings(settings)
    , m_texts(texts)
    , m_installLog(installLog)
    , m_header(new VdPageHeader(texts, withHeaderLine, title, subTitle, this))
{
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pageLayout->addWidget(m_header);
    setLayout(m_pageLayout);
    m_header->setLogoToolTip();

    // Without settings the page can be built, but its signals lead nowhere, and stopServices() and
    // startServices() must not be called.
    if (m_settings) {
        connect(this, &VdBasePage::changeNextButton, m_settings, &VdSettings::changeNextEnable);
        connect(this, &VdBasePage::triggerRenameNextButton, m_settings, &VdSettings::renameNextButton);
        connect(this, &VdBasePage::changeCancelButton, m_settings, &VdSettings::changeCancelEnable);
        connect(this, &VdBasePage::changeBackButton, m_settings, &VdSettings::changeBackEnable);
        connect(this, &VdBasePage::triggerAbortInstall, m_settings, &VdSettings::abortInstall);
        connect(this, &VdBasePage::triggerNextPage, m_settings, &VdSettings::sNextPage);
        // Both abort signals end in the same slot, so a page may emit either one.
        connect(this, &VdBasePage::abortInstallation, m_settings, &VdSettings::abortInstall);
    }
}

VdBasePage::~VdBasePage() = default;

void VdBasePage::retranslateHeader() { m_header->setLogoToolTip(); }
void VdBasePage::setTitle(const QString& title) { m_header->setTitle(title); }
void VdBasePage::setSubTitle(const QString& subTitle) { m_header->setSubTitle(subTitle); }
QString VdBasePage::title() const { return m_header->title(); }
QString VdBasePage::subTitle() const { return m_header->subTitle(); }

bool VdBasePage::isPageRequired(bool) { return true; }
void VdBasePage::setResultPanel(int) {}
// The default lets the user go on at once; a page that has to wait for input overrides this.
void VdBasePage::enterPage() { Q_EMIT changeNextButton(true); }
void VdBasePage::abortPage() {}
void VdBasePage::showEvent(QShowEvent*) {}
void VdBasePage::hideEvent(QHideEvent*) {}

bool VdBasePage::stopServices()
{
    const QString names[] = {m_settings->findServerName(), m_settings->mailAgentName(),
                             m_settings->mobileAgentName(), m_settings->textControlServerName()};
    bool allStopped = true;
    for (const QString& name : names) {
        // A service the installation does not have (6.3 had neither the
        // mobile agent nor the text-control server) is not looked for.
        if (name.isEmpty())
            continue;
        const int result = VdStopService(name);
        if (result == VdServiceOk)
            m_settings->noteStoppedService(name);
        else if (result != VdServiceNothingToDo)
            allStopped = false;
    }
    return allStopped;
}

bool VdBasePage::startServices()
{
    bool allStarted = true;
    // `&=` does not short-circuit, so the later services are started even after one has failed;
    // with `&&` the first failure would leave the rest stopped.
    allStarted &= VdStartService(m_settings->findServerName()) == 0;
    allStarted &= VdStartService(m_settings->mailAgentName()) == 0;
    // The start type is the one VdCheckSelection::stopServices() stored before stopping the
    // service, so a service with another start type is left alone.
    if (m_settings->textControlServerStartType() == 2)
        allStarted &= VdStartService(m_settings->textControlServerName()) == 0;
    if (m_settings->mobileAgentStartType() == 2)
        allStarted &= VdStartService(m_settings->mobileAgentName()) == 0;
    return allStarted;
}
