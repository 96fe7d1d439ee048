#pragma once
// The wizard's main window: the agenda on the left, the page stack above the
// Back/Next/Cancel row on the right. It owns the run's settings, installation
// log, text table and pages, lays out the page sequence of the setup type and
// moves through it.

#include "VdCryptographicHash.h"
#include "VdInstallLog.h"
#include "VdSettings.h"
#include "VdWizardTexts.h"

#include <QMap>
#include <QVector>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTranslator;
class QVBoxLayout;
class VdAgenda;
class VdBasePage;

class VdInstaller : public QWidget
{
    Q_OBJECT
public:
    struct PageEntry
    {
        VdBasePage* page = nullptr;
        QLabel* agendaLabel = nullptr;
    };

    explicit VdInstaller(int* setupType, QWidget* parent = nullptr);
    ~VdInstaller() override;

    bool init();

    // For the pages' tests and the window's own tests.
    VdSettings& settings() { return m_settings; }
    VdWizardTexts& texts() { return m_texts; }
    VdInstallLog& installLog() { return m_installLog; }
    VdAgenda* agenda() const { return m_agenda; }
    QStackedWidget* pageStack() const { return m_stack; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* cancelButton() const { return m_cancel; }
    QProgressBar* hashProgressBar() const { return m_hashProgress; }
    QLabel* hashLabel() const { return m_hashLabel; }
    VdBasePage* currentPage() const;
    VdBasePage* page(int id) const;
    QLabel* agendaLabel(int id) const;
    QList<int> sequenceIds() const;
    QList<int> historyIds() const;
    bool isCloseMenuDisabled() const { return m_closeMenuDisabled; }
    bool isNextConnectedToClose() const { return m_nextClosesWindow; }

    // How the run ended, for the process: 0 finished, ExitCancelled after a
    // cancel or an abort.
    enum ExitCode { ExitFinished = 0, ExitCancelled = 2 };
    int exitCode() const;

    // The page sequence a setup type starts with.
    static QList<int> initialSequence(int setupType);
    // Builds the sequence and the agenda for the setup type; false for an
    // undefined type.
    bool buildInitialSequence(int setupType);

    static const QString& plainPrefix();
    static const QString& currentPrefix();

public Q_SLOTS:
    void nextPage();
    void backPage();
    void cancel();
    void aborted();
    void setNextEnabled(bool enabled);
    void setAbortEnbled(bool enabled);
    void setBackEnabled(bool enabled);
    void setNextButtonTextTyp(NextButtonTyp type);
    void setConnectToCloseButton();
    void setCloseMenueEnabled(bool disabled);
    void resetSetupType(VdSetupType type);
    void changedLanguage(int index);
    bool checkRequiredNetFramework();
    void initialCalcHash(int maximum);
    void hashProgress(int value);
    void finishHashChecking(bool ok);
    void hashErrorMessageAndAbort(QString text);
    void showDebugInfos();
    void invisibleDebugInfos();
    void writeLogFile(QString text);
    void retranslate();

Q_SIGNALS:
    void debugKeyKombiPressed();
    void releaseKeyKombiPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    PageEntry* pageEntry(int id);
    void appendToSequence(int id);
    void rebuildAgenda();
    void markAgendaEntry(int index);
    void setPageTexts();
    void replaceTranslator(QTranslator*& translator, const QString& resource);
    void setPageText(int id, const QString& step, const QString& title, const QString& subTitle);
    bool startHashCheck();
    void assembleWindow();
    void makeConnections();
    QString programFolder() const;
    void showHelpTopic(const QString& topic);
    void startInstalledProgram(const QString& baseFolder);
    void updateBackVisibility();
    void closeByProgram();
    bool pressDefaultButton();
    void parkFocus();
    void settleFocus();

    VdWizardTexts m_texts;
    QMap<int, PageEntry*> m_entries;
    VdSettings m_settings;
    QTranslator* m_translator = nullptr;
    QTranslator* m_qtTranslator = nullptr;   // Qt's own texts in the same language
    VdInstallLog m_installLog;
    QHBoxLayout* m_mainLayout;
    VdAgenda* m_agenda;
    QVBoxLayout* m_rightColumn;
    QStackedWidget* m_stack;
    QHBoxLayout* m_buttonRow;
    QLabel* m_hashLabel;
    QProgressBar* m_hashProgress;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    int m_nextCaptionType = NextButtonNext;
    VdCryptographicHash m_hash;
    QVector<PageEntry*> m_sequence;
    QVector<PageEntry*> m_history;
    bool m_closeMenuDisabled = false;
    bool m_nextClosesWindow = false;
    bool m_connected = false;
    bool m_closingByProgram = false;
    bool m_aborted = false;
    bool m_enteringPage = false;   // between parkFocus() and settleFocus()   // aborted() has run: a run is aborted once
};
