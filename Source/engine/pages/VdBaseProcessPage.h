#pragma once
// Base of the wizard pages that do work instead of asking questions: a
// current-action line, a progress bar, a detail log behind a show/hide
// button, the reader of Setup.dat whose signals drive that display, and a
// task runner for the long steps.
//
// Display protocol: each async... operation may be called from any thread.
// It forwards to its __... twin with QMetaObject::invokeMethod (automatic
// connection, no waiting): on the GUI thread the twin runs at once, from a
// worker thread it runs later on the GUI thread, in the order of the calls.
// Tasks on worker threads touch no widget; they use only these operations,
// the settings object and the installation log.
//
// The Windows integration steps that several process pages share are
// members of this class as well; the ones not part of this build log so at
// debug level and change nothing. The steps report to the page through
// VdStepSink, which the page implements, and never include the page.

#include "VdAsyncRun.h"
#include "VdBasePage.h"
#include "VdFileExtractor.h"
#include "VdProgressBar.h"
#include "VdRegistry.h"
#include "VdSetupTypes.h"
#include "VdStepSink.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;

class VdBaseProcessPage : public VdBasePage, public VdStepSink
{
    Q_OBJECT
public:
    VdBaseProcessPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                      VdInstallLog* installLog, const QString& title, const QString& subTitle,
                      QWidget* parent);
    ~VdBaseProcessPage() override;

    // Display operations callable from any thread (see the top of the file).
    void asyncError(const QString& text, VdErrorLevel level) override;
    void asyncAppendDetail(const QString& text);

    // Connects the extractor's signals to the receiver's display slots (after
    // removing those to this page); the constructor passes the page itself.
    void connectFileExtractor(QObject* receiver);
    void disconnectFileExtractor(QObject* receiver);

    void updateDetailButtonText();

    // Waits on the GUI thread, processing events, while the checksum check of
    // Setup.dat runs. False (after abortInstallation) when it failed.
    bool waitForInstallationFileValidation();

    // Deletes a folder tree (Windows path). An empty path or a missing folder
    // is nothing to do (true). A relative path, a drive or share root, a
    // special folder of the machine and any folder holding one are refused. Failures are logged as
    // warnings (no message box) and give false. Callable from any thread.
    bool deleteDirectory(const QString& path);

    // For the pages' tests and subclasses.
    VdFileExtractor& extractor() { return m_extractor; }
    VdProgressBar* progressBar() const { return m_progressBar; }
    QTextEdit* detailLog() const { return m_detailLog; }
    QLabel* currentActionLabel() const { return m_currentAction; }
    QPushButton* detailButton() const { return m_detailButton; }
    bool isDetailsVisible() const { return m_detailsVisible; }
    const QStringList& archiveParts() const { return m_archiveParts; }

    // The word shown before a progress line of a message type; empty for
    // VdOutputPlain and unknown values.
    static QString messagePrefix(int type);

public Q_SLOTS:
    bool validatePage() override = 0;
    void enterPage() override = 0;
    void retranslate() override = 0;
    virtual void startProcess();

    void asyncDisplayInfo(const QString& text, VdOutputMessageType type = VdOutputPlain) override;
    void asyncFileError(const QString& text);
    void asyncFileWarning(const QString& text);
    void asyncSetDetailsVisible(bool visible);
    void asyncSetProgressMinimum(int value);
    void asyncSetProgressMaximum(int value);
    void asyncSetProgressNonMeasurable();
    void asyncSetProgressValue(int value);
    void asyncSetProgressIncreaseValue();
    // The page's work is done: the bar stands full and says so. Until then a
    // full bar shows its percentage, since steps may still follow it.
    void asyncSetProgressDone();
    void setLimit(int maximum);

    void changeStatus(int delta);
    void checkFinish(int value);
    void showDetail();

    // Writes one registry value: type 1 string, 3 bytes (Windows-1252 text),
    // 4 32-bit number (decimal text). Any other type throws
    // std::logic_error("Not implemented"). False when the value was not
    // written.
    bool writeRegistryKey(VdKeyRoot root, const QString& path, const QString& name,
                          const QString& value, int type = 1);

    // Shared Windows integration steps.
    // Firebird server instance.
    virtual void installFirebird();
    // Shows its progress line and installs the runtime package of the
    // folder; throws std::exception when that fails.
    virtual bool installVcRuntime(const QString& folder);
    virtual void updateFirebirdFiles();
    virtual void writeUninstallInformations();
    // Windows services and event-log sources.
    virtual void registerServices(bool flag);
    virtual void registerServicesToWindows();
    virtual void calcMobileAgentPorts(int& first, int& second);
    virtual int calcTextControlServerPort(int& first, int& second, int offset = 0);
    virtual void registerTextControlServer(bool flag = true);
    virtual void registerMobileAgent(bool flag = true);
    // Deletes the four services named in the settings; only for an
    // uninstallation or an upgrade. With level 0 the first failure ends it.
    virtual void unregisterServices(VdErrorLevel level = VdErrorCritical);
    void registerEventLogSource(const QString& source, const QString& executable, const QString& programPath,
                                VdInstallLog* log);
    bool startServices() override;
    bool stopServices() override;
    // Shell integration.
    virtual void registerTxTextControl(const QString& folder);
    virtual void registerFileExtentions(const QString& programPath, const QString& filesDatabase);
    virtual void createFileLinks(const QString& programPath);
    bool createFileLinkAndRepaint(const QString& target, const QString& link, const QString& workingFolder,
                                  int icon = 0, const QString& arguments = QString(), const QString& text = QString());
    virtual void detectSizeOfProgramAndSetToInstallLog(const QString& folder);
    // Uninstall information, registry and database-tool entries.
    virtual void registerApplication();
    virtual void configureDatabaseTool();
    virtual void registerWorkstation(const QString& word);
    virtual void createCommonDataFolder();
    virtual void updateVersionGuid();

public:
    QString workstationIniArgument(const QString& programPath) const;
    void deleteFileLinks(VdInstallLog* log);
    QString writeDatabaseToolServer(const QString& prefix);
    void removeRegistryEntries(VdInstallLog* log);
    void removeRegistryEntry(const QString& entry);

public Q_SLOTS:
    // Access rights: grants the principal (index into WellKnownSids()) the
    // rights on the folder; a failure is reported as a warning. `replace`:
    // instead of whatever rights and owner the folder had (VdPermissionSteps).
    virtual bool setFolderPermissions(const QString& folder, int sidIndex, int flags, int inheritance,
                                      bool replace = false);

Q_SIGNALS:
    void triggeredEnabledCloseMenue(bool disabled);

protected Q_SLOTS:
    void __displayInfo(const QString& text, VdOutputMessageType type = VdOutputPlain);
    void __appendDetail(const QString& text);
    void __error(const QString& text, VdErrorLevel level = VdErrorWarning);
    void __logError(const QString& text, VdErrorLevel level);
    void __setDetailsVisible(bool visible);
    void __setProgressMinimum(int value);
    void __setProgressMaximum(int value);
    void __setNonMeasurableProgress();
    void __setProgressValue(int value);
    void __setProgressIncreaseValue();
    void __setProgressDone();
    void __writeFileExtractingInfo(const QString& path, int kind);

protected:
    // Shows the current-action line elided to the label's width.
    void showActionLine();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Hands a count that changeStatus holds back to the bar.
    void flushProgress();
    // Stops or resumes the layout of the detail log's lines.
    void suspendLogLayout(bool suspend);
    // Shows the extractor's lines held back by __writeFileExtractingInfo: all
    // of them in the detail log, the last one in the current-action line.
    void flushHeldLines();
    int percentOf(int value) const;

    // Whether a critical error has aborted the run. A critical error handed
    // to asyncError counts at once, on any thread, before the error handler
    // has run on the GUI thread: a task checks this between its steps.
    bool isAborted() const;

    // Runs one step of a task: an exception it throws is reported as a
    // warning and the task goes on with the next step. After a critical error
    // the step and every later one is skipped.
    void runStep(const char* name, const std::function<void()>& step);
    // Shows a step's progress line when the step is part of this build and
    // the run has not been aborted.
    void announce(const char* step, const QString& text, VdOutputMessageType type);

    // Target folder of an archive part: the database, program or
    // program-data folder of the settings for "Database", "Program" and
    // "AppData" (any case); empty for any other part, which is skipped. A
    // page that unpacks parts of other names gives their folders.
    virtual QString targetFolder(const QString& part) const;
    // Unpacks the page's archive parts in their order from the opened
    // Setup.dat into their target folders, with the progress limit of their
    // blocks; the first failure ends it. Closes Setup.dat. The extractor's
    // result code (0 when every part was unpacked).
    int extractArchiveParts();

    // Logs at debug level that a step is not part of this build.
    static void stepNotBuilt(const char* step);
    // False for a step that is not part of this build: its progress line is
    // not shown, so the log never tells of work that was not done.
    virtual bool hasStep(const char* step) const;

    VdFileExtractor m_extractor;
    VdAsyncRun m_runner;
    QElapsedTimer m_lastEvents;   // invalid until events were first processed
    bool m_detailsVisible = false;
    QPushButton* m_detailButton;
    QStringList m_archiveParts;
    QTextEdit* m_detailLog;
    QLabel* m_currentAction;
    QString m_actionText;      // the whole current-action line, before eliding
    bool m_followLog = true;   // the detail log shows its end
    VdProgressBar* m_progressBar;
    int m_pendingProgress = -1;   // count not yet handed to the bar, -1: none
    bool m_workDone = false;      // asyncSetProgressDone since the bar's range was last set
    // The extractor's lines (kind, path) not yet shown; shown together when
    // the event loop next runs, before any other line and before the window
    // is drawn.
    QList<QPair<int, QString>> m_heldLines;
    QTimer m_showHeldLines;
    bool m_logLayoutSuspended = false;
    QSizeF m_logPageSize;   // the log's page size while its layout is suspended
    std::atomic<bool> m_criticalReported{false};
};
