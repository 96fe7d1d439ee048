/*
 * Shows the licence text and ties the Next button to the accept box. The answer is kept in the
 * settings, not in the page: the box starts from it, each change is written back, and
 * changeNextButton passes it on.
 */
#include "VdLicensePage.h"

#include "VdSettings.h"
#include "VdSystemHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

VdLicensePage::VdLicensePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                             VdInstallLog* installLog, const QString& title, const QString& subTitle,
                             QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_agreement(new QTextEdit(this))
    , m_instruction(new QLabel(this))
    , m_accept(new QCheckBox(this))
{
    m_agreement->setReadOnly(true);
    m_instruction->setWordWrap(true);
    m_instruction->setTextFormat(Qt::PlainText);
    // Set before the signal is connected, so restoring the stored answer does not run
    // changeAccept.
    m_accept->setChecked(m_settings->isAgreementAccepted());

    m_pageLayout->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_pageLayout->addWidget(m_agreement);
    m_pageLayout->addWidget(m_instruction);
    m_pageLayout->addWidget(m_accept);

    connect(m_accept, &QCheckBox::stateChanged, this, &VdLicensePage::changeAccept);
}

// Needs no test of its own, because the button is enabled only by an accepted agreement.
bool VdLicensePage::validatePage()
{
    return true;
}

// Announced at every entry, since the button is shared with the other pages and may have been left
// in another state.
void VdLicensePage::enterPage()
{
    Q_EMIT changeNextButton(m_settings->isAgreementAccepted());
    m_agreement->setFocus();
}

void VdLicensePage::retranslate()
{
    retranslateHeader();
    // The name of the agreement resource is itself translated, so the text
    // follows the wizard's language.
    m_agreement->setPlainText(ReadTextFile(tr(":/texts/License_en.txt", "Current locate")));
    m_instruction->setText(tr("If you accept the licence agreement, click the check box below. You must accept "
                              "the agreement to install %1. Click Next to continue.")
                               .arg(m_settings->applicationName()));
    m_accept->setText(tr("I &accept the terms in the licence"));
}

void VdLicensePage::changeAccept(int state)
{
    // Qt::Unchecked is 0 and Qt::Checked is 2, so any state but 0 counts as accepted.
    const bool accepted = state != 0;
    m_settings->setAgreementAccepted(accepted);
    Q_EMIT changeNextButton(accepted);
}
