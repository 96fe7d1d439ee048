#pragma once
// The backup page (page 41, mode 0) and the restore page (page 43, mode 1)
// of an update or upgrade: the base library's backup widget for the
// installation's main and files databases, a box to skip the step, the
// overwrite question, the forced-writes preparation of an upgrade's backup
// and the check that nobody else works in the databases.

#include "VdBackupTypes.h"
#include "VdBasePage.h"

#include <memory>

class QCheckBox;
class QLabel;
class VdBackup;
class VdClientLibraryPath;

class VdUpdaterBackupPage : public VdBasePage
{
    Q_OBJECT
public:
    VdUpdaterBackupPage(VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog, QWidget* parent,
                        VdBackupMode mode);
    ~VdUpdaterBackupPage() override;

    bool isPageRequired(bool force) override;
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void abortPage() override;

    VdBackup* backupWidget() const { return m_backup; }
    QCheckBox* skipBox() const { return m_skipBox; }
    bool isRunning() const { return m_running; }
    bool isFinishedOrSkipped() const { return m_finishedOrSkipped; }

public Q_SLOTS:
    void operationCanceled(const QString& message);
    void operationFinished(int result);
    void start(VdDatabaseType type);
    void start();
    void changeState(int state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void configureBackup();
    bool confirmOverwriting();
    void prepareUpgradeBackup();
    NextButtonTyp enteredCaption() const;
    NextButtonTyp doneCaption() const;
    void endOperation();

    VdBackup* m_backup = nullptr;
    QWidget* m_skipRow;
    QCheckBox* m_skipBox;
    QLabel* m_skipLabel;
    bool m_running = false;
    bool m_finishedOrSkipped = false;
    bool m_confirmOverwrite = true;
    QString m_mainDatabasePath;
    QString m_filesDatabasePath;
    VdBackupMode m_mode;
    std::unique_ptr<VdClientLibraryPath> m_clientLibraryPath;
};
