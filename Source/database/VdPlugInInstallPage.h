#pragma once
// After a first installation: imports the chosen plug-ins into the main
// database, refreshes the project data of the main and the demo database,
// imports the start project named by the setup's ini file, and moves the
// wizard on by itself.

#include "VdBasePage.h"
#include "VdProgMeter.h"

class QPlainTextEdit;
class VdLabel;
class VdProgressBar;
class VdPushButton;

class VdPlugInInstallPage : public VdBasePage, public VdProgMeter
{
    Q_OBJECT
public:
    VdPlugInInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                        const QString& title, const QString& subTitle, QWidget* parent);

    void setText(const char* text) override;
    void setMaximum(int maximum) override;
    void setTextAndValue(const char* text, int value) override;
    void step() override;

    VdLabel* stepLabel() const { return m_stepLabel; }
    QPlainTextEdit* detailsLog() const { return m_detailsLog; }
    VdProgressBar* progressBar() const { return m_progressBar; }

    // A name for a folder or file below a fixed folder: not empty, not
    // absolute, no drive, no ".." component.
    static bool isContainedName(const QString& name);

public Q_SLOTS:
    bool isPageRequired(bool force) override;
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void showDetails();

Q_SIGNALS:
    void disableCloseMenue(bool disable);

private:
    void runPlugInInstallation();
    // What could not be done, each in the user's words: the refresh of one
    // database, the start project.
    QStringList refreshProjectData(const QString& programFolder, const QString& connection,
                                   const QString& configurationFile, bool demo);
    QStringList importStartProject(const QString& programFolder);
    void appendDetail(const QString& text);

    VdLabel* m_stepLabel;
    VdLabel* m_progressLabel;
    VdProgressBar* m_progressBar;
    QPlainTextEdit* m_detailsLog;
    VdPushButton* m_detailsButton;
    bool m_detailsVisible = false;
};
