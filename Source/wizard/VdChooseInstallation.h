#pragma once
// The choice of an existing installation (page 40): the installations found
// on the machine, and the checks of the chosen one, run on Qt's global
// thread pool under an application-modal waiting window before the wizard
// may go on. The checks' outcome comes back as signals, which the page turns
// into messages and questions.

#include "VdBasePage.h"
#include "VdHtmlItemDelegate.h"
#include "VdCheckSelection.h"
#include "VdInstallItemModel.h"

#include <QPointer>

#include <memory>

class QLabel;
class VdListView;
class VdWaitingAnimation;

class VdChooseInstallation : public VdBasePage
{
    Q_OBJECT
public:
    VdChooseInstallation(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                         const QString& title, const QString& subTitle, QWidget* parent);
    ~VdChooseInstallation() override;

    VdInstallItemModel* model() { return &m_model; }
    VdListView* listView() const { return m_view; }
    VdWaitingAnimation* waitingWindow() const { return m_waitingWindow.get(); }
    bool isCheckRunning() const { return m_checker != nullptr; }
    bool isCheckNeeded() const { return m_checkNeeded; }
    bool isFirstCheckDone() const { return m_firstCheckDone; }

public Q_SLOTS:
    bool isPageRequired(bool force) override;
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;
    void abortPage() override;

    void showCriticalMessageBox(const QString& text, int buttons = 0x400, bool rich = false);
    void showRetryQuestion(const QString& text, int buttons = 0x400);
    void showModifiedInstallationDialog(const QString& text);
    void finishedCheck(bool ok);
    void chooseAlternateFolderForTemp(const QString& text);
    void setControlsEnabled(bool enabled);
    // The checks gave up on the installation: the wizard is aborted, once
    // the message that says why has been closed.
    void checkAborted();

private:
    bool isFromCurrentCheck() const;
    void releaseCheck();
    void showWaitingWindow();

    QLabel* m_label;
    VdListView* m_view;
    VdHtmlItemDelegate m_delegate;
    VdInstallItemModel m_model;
    std::unique_ptr<VdWaitingAnimation> m_waitingWindow;
    QPointer<VdCheckSelection> m_checker;
    bool m_checkNeeded = true;
    bool m_checkPassed = false;
    bool m_firstCheckDone = false;
    bool m_messageOpen = false;     // a message of the checks is shown
    bool m_abortPending = false;    // the checks' abort waits for that message
};
