#include "VdPlaceholderPage.h"

#include <QVBoxLayout>

VdPlaceholderPage::VdPlaceholderPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                     VdInstallLog* installLog, const QString& title,
                                     const QString& subTitle, QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
    m_pageLayout->addStretch(1);
}

bool VdPlaceholderPage::validatePage() { return true; }
void VdPlaceholderPage::retranslate() { retranslateHeader(); }
