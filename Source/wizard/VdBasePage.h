#pragma once
// Base of every wizard page: the page header, the run's shared objects, the
// operations through which the window drives the page and the signals through
// which the page drives the window (relayed by the settings object).

#include "VdSetupTypes.h"

#include <QWidget>

class QVBoxLayout;
class VdInstallLog;
class VdPageHeader;
class VdSettings;
class VdWizardTexts;

class VdBasePage : public QWidget
{
    Q_OBJECT
public:
    VdBasePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
               const QString& title, const QString& subTitle, QWidget* parent);
    ~VdBasePage() override;

    void retranslateHeader();
    void setTitle(const QString& title);
    void setSubTitle(const QString& subTitle);
    QString title() const;
    QString subTitle() const;
    VdPageHeader* header() const { return m_header; }

public Q_SLOTS:
    virtual bool isPageRequired(bool force);
    virtual bool validatePage() = 0;
    virtual void setResultPanel(int panel);
    virtual void enterPage();
    virtual void retranslate() = 0;
    virtual void abortPage();
    virtual bool stopServices();
    virtual bool startServices();

Q_SIGNALS:
    void changeNextButton(bool enabled);
    void triggerRenameNextButton(NextButtonTyp type);
    void changeCancelButton(bool enabled);
    void changeBackButton(bool enabled);
    void triggerAbortInstall();
    void triggerNextPage();
    void abortInstallation();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QVBoxLayout* m_pageLayout;
    VdSettings* m_settings;
    VdWizardTexts* m_texts;
    VdInstallLog* m_installLog;
    VdPageHeader* m_header;
};
