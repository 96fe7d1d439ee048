#pragma once
// Creates the page of a page id with the shared objects of the run.

#include <functional>

class QWidget;
class VdBasePage;
class VdInstallLog;
class VdSettings;
class VdWizardTexts;

class VdPageFactory
{
public:
    // The header line is off for the welcome and the finish page. Returns
    // null for an unknown id.
    static VdBasePage* create(int id, VdSettings* settings, VdWizardTexts* texts,
                              VdInstallLog* installLog, QWidget* parent);
    static bool hasHeaderLine(int id);
    static bool isKnownId(int id);

    // Tests put pages of their own in place of the program's: the override
    // is asked first, and a null result falls back to the program's page.
    using Override = std::function<VdBasePage*(int id, VdSettings*, VdWizardTexts*, VdInstallLog*, QWidget*)>;
    static void setOverride(Override factory);
};
