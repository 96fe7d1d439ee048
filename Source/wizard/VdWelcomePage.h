#pragma once
// First page of every run: greets the user with texts of the setup type.

#include "VdBasePage.h"

class QLabel;

class VdWelcomePage : public VdBasePage
{
    Q_OBJECT
public:
    VdWelcomePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                  const QString& title, const QString& subTitle, QWidget* parent);

    QLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }

public Q_SLOTS:
    bool validatePage() override;
    void retranslate() override;

private:
    QLabel* m_title;
    QLabel* m_text;
};
