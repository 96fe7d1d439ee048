#pragma once
// Choice of what an uninstallation removes: only the program, or everything
// (program, user data and databases). Each button moves on by itself; the
// Next button stays disabled. The choice goes into the settings' installation
// variant, which holds the uninstall type during an uninstallation.

#include "VdBasePage.h"

class QCommandLinkButton;

class VdDChooseType : public VdBasePage
{
    Q_OBJECT
public:
    VdDChooseType(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                  const QString& title, const QString& subTitle, QWidget* parent);

    QCommandLinkButton* customButton() const { return m_custom; }
    QCommandLinkButton* fullButton() const { return m_full; }
    VdUninstallType uninstallType() const { return m_uninstallType; }

public Q_SLOTS:
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void goCustomUninstall();
    void goFullUninstall();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // False (after the message and the end of the run) when the run's
    // uninstall entry is no entry of this product.
    bool checkEntry();

    QCommandLinkButton* m_custom;
    QCommandLinkButton* m_full;
    VdUninstallType m_uninstallType = VdUninstallProgramOnly;
};
