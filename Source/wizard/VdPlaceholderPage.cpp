#include "VdPlaceholderPage.h"

#include "VdSettings.h"

#include <QVBoxLayout>

VdPlaceholderPage::VdPlaceholderPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                     VdInstallLog* installLog, const QString& title,
                                     const QString& subTitle, QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
    m_pageLayout->addStretch(1);
}

bool VdPlaceholderPage::validatePage() { return true; }

void VdPlaceholderPage::enterPage()
{
    // Nothing of this step can be done: the run ends here, never with the
    // success panel.
    m_stoppedHere = true;
    m_settings->setUnavailableStep(title());
    Q_EMIT changeNextButton(false);
    QMetaObject::invokeMethod(this, [this] { Q_EMIT abortInstallation(); }, Qt::QueuedConnection);
}

void VdPlaceholderPage::retranslate()
{
    retranslateHeader();
    // The cancelled panel names the step in the current language.
    if (m_stoppedHere)
        m_settings->setUnavailableStep(title());
}
