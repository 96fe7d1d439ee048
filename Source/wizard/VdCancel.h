#pragma once
// Success panel of the finish page: what was done, and the offer to start the
// installed program when the wizard closes.

#include "VdSetupTypes.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class VdSettings;
class VdWizardTexts;

class VdCancel : public QWidget
{
    Q_OBJECT
public:
    VdCancel(VdSettings* settings, VdWizardTexts* texts, QWidget* parent);

    void retranslate();
    // Shows the start box only where starting the program makes sense: a
    // workstation setup, or a first installation or upgrade that is not a
    // server's.
    void setupStartBox();
    void hideStartBox();

    // The run's kind ("installation", "update installation", ...), also
    // used by the cancelled panel.
    static QString kindWord(int setupType);

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    QCheckBox* startBox() const { return m_startBox; }

public Q_SLOTS:
    void changeStateValdorinOffice(int state);

private:
    VdSettings* m_settings;
    VdWizardTexts* m_texts;
    QVBoxLayout* m_layout;
    QLabel* m_title;
    QLabel* m_message;
    QCheckBox* m_startBox;
};
