#pragma once
// After a first installation: the choice of the plug-ins to import into the
// main database. Next waits until the plug-in folder has been read.

#include "VdBasePage.h"

class VdPlugInImportWin;

class VdPlugInPage : public VdBasePage
{
    Q_OBJECT
public:
    VdPlugInPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                 const QString& title, const QString& subTitle, QWidget* parent);

    VdPlugInImportWin* importWin() const { return m_importWin; }

public Q_SLOTS:
    bool isPageRequired(bool force) override;
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

private:
    // The list of plug-ins is complete: Next comes on, named for what it does.
    void plugInsRead();

    VdPlugInImportWin* m_importWin;
};
