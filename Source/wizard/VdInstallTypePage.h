#pragma once
// Choice of the kind of first installation: complete, demo version, or the
// upgrade of an installation of the previous major version. A click on a
// choice switches the window's page sequence and moves on at once.

#include "VdBasePage.h"

class QCommandLinkButton;
class VdLabel;

class VdInstallTypePage : public VdBasePage
{
    Q_OBJECT
public:
    VdInstallTypePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                      const QString& title, const QString& subTitle, QWidget* parent);

    int installVariant() const { return m_installVariant; }
    VdLabel* promptLabel() const { return m_prompt; }
    QCommandLinkButton* completeButton() const { return m_complete; }
    QCommandLinkButton* demoButton() const { return m_demo; }
    QCommandLinkButton* upgradeButton() const { return m_upgrade; }

public Q_SLOTS:
    bool isPageRequired(bool force) override;
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void setInstallTypeComplete();
    void setInstallTypeDemo();
    void setInstallTypeUpgrade();

Q_SIGNALS:
    void switchSetupType(VdSetupType type);

private:
    void choose(int variant, VdSetupType type);

    VdLabel* m_prompt;
    QCommandLinkButton* m_complete;
    QCommandLinkButton* m_demo;
    QCommandLinkButton* m_upgrade;
    int m_installVariant = VdInstallComplete;
};
