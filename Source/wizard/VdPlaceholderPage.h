#pragma once
// A page whose own content is not built yet: entering it stops the run on
// the cancelled panel, which names the step as not available yet.

#include "VdBasePage.h"

class VdPlaceholderPage : public VdBasePage
{
    Q_OBJECT
public:
    VdPlaceholderPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                      VdInstallLog* installLog, const QString& title, const QString& subTitle,
                      QWidget* parent);

public Q_SLOTS:
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

private:
    bool m_stoppedHere = false;
};
