#pragma once
// Creates the page of a page id with the shared objects of the run.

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
};
