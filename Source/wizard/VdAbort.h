#pragma once
// Cancelled panel of the finish page, shown after the wizard was aborted.

#include <QWidget>

class QLabel;
class QVBoxLayout;
class VdSettings;
class VdWizardTexts;

class VdAbort : public QWidget
{
    Q_OBJECT
public:
    VdAbort(VdSettings* settings, VdWizardTexts* texts, QWidget* parent);

    void retranslate();

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }

private:
    VdSettings* m_settings;
    VdWizardTexts* m_texts;
    QVBoxLayout* m_layout;
    QLabel* m_title;
    QLabel* m_message;
};
