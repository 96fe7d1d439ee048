#pragma once
// The end-user licence agreement in the wizard's language; Next stays
// disabled until the user accepts it.

#include "VdBasePage.h"

class QCheckBox;
class QLabel;
class QTextEdit;

class VdLicensePage : public VdBasePage
{
    Q_OBJECT
public:
    VdLicensePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                  const QString& title, const QString& subTitle, QWidget* parent);

    QTextEdit* agreementText() const { return m_agreement; }
    QLabel* instructionLabel() const { return m_instruction; }
    QCheckBox* acceptBox() const { return m_accept; }

public Q_SLOTS:
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void changeAccept(int state);

private:
    QTextEdit* m_agreement;
    QLabel* m_instruction;
    QCheckBox* m_accept;
};
