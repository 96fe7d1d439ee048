#pragma once
// Last page of every run: the success panel (index 0) or, after an abort, the
// cancelled panel (index 1). Entering it turns Next into Close, sets the flags
// the finish actions read when the wizard closes, shows the hints of a
// successful run and offers the error report.

#include "VdBasePage.h"

#include <QStringList>

class QStackedWidget;
class VdAbort;
class VdCancel;

class VdFinishPage : public VdBasePage
{
    Q_OBJECT
public:
    enum Panel { SuccessPanel = 0, CancelledPanel = 1 };

    VdFinishPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                 const QString& title, const QString& subTitle, QWidget* parent);

    // The folders the anti-virus hint names for the run's setup type.
    QStringList antiVirusFolders() const;
    // The parent folder of a Windows path, or the path itself at a root.
    static QString folderAbove(const QString& path);
    // Where the PDF-reader hint sends the user.
    static QString pdfReaderDownloadUrl();

    QStackedWidget* panels() const { return m_panels; }
    VdCancel* successPanel() const { return m_success; }
    VdAbort* cancelledPanel() const { return m_cancelled; }

public Q_SLOTS:
    bool validatePage() override;
    void setResultPanel(int panel) override;
    void enterPage() override;
    void retranslate() override;

Q_SIGNALS:
    void triggeredEnabledCloseMenue(bool disabled);
    void setConnectButtonToClose();

private:
    void showSuggestion(const QString& text, Qt::TextFormat format = Qt::PlainText);

    QStackedWidget* m_panels;
    VdCancel* m_success;
    VdAbort* m_cancelled;
};
