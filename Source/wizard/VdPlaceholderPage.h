#pragma once
// A page whose own content is not built yet: header only, always passable.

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
    void retranslate() override;
};
