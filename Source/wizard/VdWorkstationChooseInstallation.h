#pragma once
// First page of a workstation run. In a setup it offers a new workstation
// installation or the update of an existing one (which turns the run into a
// workstation update and loads that installation's record); in a workstation
// uninstallation it lists the workstation installations to pick the one to
// remove.

#include "VdBasePage.h"
#include "VdHtmlItemDelegate.h"
#include "VdInstallItemModel.h"

class QRadioButton;
class VdListView;

class VdWorkstationChooseInstallation : public VdBasePage
{
    Q_OBJECT
public:
    VdWorkstationChooseInstallation(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                    VdInstallLog* installLog, const QString& title, const QString& subTitle,
                                    QWidget* parent);
    ~VdWorkstationChooseInstallation() override;

    QRadioButton* newInstallationButton() const { return m_newInstallation; }
    QRadioButton* updateButton() const { return m_update; }
    VdListView* listView() const { return m_view; }
    VdInstallItemModel* model() { return &m_model; }

    // The instance number a display name carries ("ValdorinOffice-2" → 2).
    static int instanceOfDisplayName(const QString& displayName);

public Q_SLOTS:
    bool isPageRequired(bool force) override;
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

    // Renames Next to "&Update" while the update is chosen.
    void updateNextButtonCaption(bool update);

private:
    QRadioButton* m_newInstallation;
    QRadioButton* m_update;
    VdListView* m_view;
    VdHtmlItemDelegate m_delegate;
    VdInstallItemModel m_model;
};
