#pragma once
// Page of a new workstation setup that asks for the server's program share.
// The share must hold the suite of this setup's version; its Workstation.ini
// gives the databases and the program-data share of the workstation, its
// ValdorinOffice.ini the database login handed to the suite's libraries.

#include "VdBasePage.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

class VdWorkstationChooseShare : public VdBasePage
{
    Q_OBJECT
public:
    VdWorkstationChooseShare(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                             VdInstallLog* installLog, const QString& title, const QString& subTitle,
                             QWidget* parent);

    // Whether the share (a Windows path) holds the suite of this version.
    bool isValidShare(const QString& share) const;
    // The default share of "WorkstationSetup.ini" beside the setup program
    // into the settings.
    void readDefaultShare();

    QLineEdit* shareEdit() const { return m_share; }
    QLabel* messageLabel() const { return m_message; }
    const QString& lastMessage() const { return m_lastMessage; }

public Q_SLOTS:
    bool isPageRequired(bool force) override;
    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

    void browseShare();
    void showMessage(const QString& text);
    void shareChanged(const QString& text);

private:
    QLabel* m_info;
    QHBoxLayout* m_shareRow;
    QLabel* m_caption;
    QLineEdit* m_share;
    QToolButton* m_browse;
    QLabel* m_message;
    QString m_lastMessage;
};
