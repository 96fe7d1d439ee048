#pragma once
// Summary of what a first installation is about to install; Next becomes
// "Install".

#include "VdBasePage.h"

class QLabel;
class QTextEdit;

class VdConfirmPage : public VdBasePage
{
    Q_OBJECT
public:
    VdConfirmPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                  const QString& title, const QString& subTitle, QWidget* parent);

    QLabel* introLabel() const { return m_intro; }
    QLabel* captionLabel() const { return m_caption; }
    QTextEdit* summaryView() const { return m_summary; }

    // The summary table as HTML, from the settings as they are now.
    QString summaryHtml() const;

public Q_SLOTS:
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

private:
    QLabel* m_intro;
    QLabel* m_caption;
    QTextEdit* m_summary;
};
