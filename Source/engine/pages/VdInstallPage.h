#pragma once
// The page that carries out the first installation of a server (complete and
// demo variant). Entering it starts the installation at once: the final
// folders are created, the archives Program, AppData and Database of
// Setup.dat are unpacked on the GUI thread, then the configuration and the
// post-install steps run as tasks on worker threads. A run without a critical
// error moves the wizard on to the next page by itself.
//
// The installation's uninstall entry is written before the first change to
// the machine, with the uninstaller it names, and written again each time a
// step adds to the installation log: a run killed at any point leaves an
// entry whose uninstaller removes what was done so far, and which the next
// installation's search for a free instance sees as taken.

#include "VdBaseProcessPage.h"

class VdInstallPage : public VdBaseProcessPage
{
    Q_OBJECT
public:
    VdInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                  VdInstallLog* installLog, const QString& title, const QString& subTitle,
                  QWidget* parent);
    ~VdInstallPage() override;

    // The ports found by the configuration step, read by the workstation ini
    // writer.
    int mobileAgentPortData() const { return m_mobileAgentPortData; }
    int mobileAgentPortDemo() const { return m_mobileAgentPortDemo; }
    int textControlClientPortData() const { return m_textControlClientPortData; }
    int textControlWorkerPortData() const { return m_textControlWorkerPortData; }
    int textControlClientPortDemo() const { return m_textControlClientPortDemo; }
    int textControlWorkerPortDemo() const { return m_textControlWorkerPortDemo; }

    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void startProcess() override;

protected:
    // The three tasks, each run by a runner of its own on a worker thread.
    virtual void createInstallDirectories();
    virtual void configureInstallation();
    virtual void runPostInstallTasks();

    // Creates the folder (Windows path) with its missing parents unless it exists.
    void ensureDirectoryExists(const QString& path);

    // Steps of this page.
    virtual void setDirectoryPermissions();
    virtual void createNetworkShares();
    virtual void writeCadIni();
    virtual void patchStandardIni(VdSettings* settings, const QString& placeholder);
    virtual void writeWorkstationSetupIni();
    virtual void writeWorkstationIni(const QString& file, const QString& kind);
    virtual void writeFindServerIni();

private:
    void runTask(void (VdInstallPage::*task)());
    // Writes the entry from the log as it is now and keeps it so until the
    // run ends (stopRecording).
    void startRecording();
    void stopRecording();
    void writeRecord();

    int m_mobileAgentPortData = 0;
    int m_mobileAgentPortDemo = 0;
    int m_textControlClientPortData = 0;
    int m_textControlWorkerPortData = 0;
    int m_textControlClientPortDemo = 0;
    int m_textControlWorkerPortDemo = 0;
    int m_openResult = 0;   // of openArchiveFile in the folder task
    bool m_recordReported = false;   // a failed write of the entry was shown
};
