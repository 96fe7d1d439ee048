#pragma once
// The side bar of the wizard window: the steps of the run, the maker's logo
// and the language box.

#include <QWidget>

class QComboBox;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class VdWizardTexts;

class VdAgenda : public QWidget
{
    Q_OBJECT
public:
    VdAgenda(VdWizardTexts* texts, QWidget* parent);

    void addAgendaWidget(QWidget* label);
    void clearAgenda();
    void retranslate();
    void setLanguageIndex(int index);
    int languageIndex() const;

    QVBoxLayout* stepsLayout() const { return m_steps; }
    QComboBox* languageBox() const { return m_language; }

public Q_SLOTS:
    void openWebsite();

private:
    VdWizardTexts* m_texts;
    QVBoxLayout* m_main;
    QVBoxLayout* m_steps;
    QSpacerItem* m_closingSpacer;
    QLabel* m_logo;
    QComboBox* m_language;
};
