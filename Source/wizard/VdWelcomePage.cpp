/*
 * Builds a greeting page of two stacked rich-text labels, a heading and a body. The constructor
 * sets up the layout but no text, so the labels stay empty until retranslate() runs. That method
 * reads the names and the setup type from the shared settings on every call, so a later call
 * follows a change of language or of type. Validation keeps no condition of its own.
 */
#include "VdWelcomePage.h"

#include "VdSettings.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

VdWelcomePage::VdWelcomePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                             VdInstallLog* installLog, const QString& title, const QString& subTitle,
                             QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
{
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);

    m_pageLayout->setContentsMargins(30, 30, 30, 0);
    m_pageLayout->addWidget(m_title);
    // The gaps around the labels are layout spacing: the wizard's style sheet
    // resets a label's own contents margins whenever it is polished again.
    m_pageLayout->addSpacing(50);
    m_pageLayout->addWidget(m_text);
    // The expanding spacer takes the height left over, which keeps both labels at the top of the
    // page.
    m_pageLayout->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

bool VdWelcomePage::validatePage()
{
    return true;
}

void VdWelcomePage::retranslate()
{
    retranslateHeader();

    // Both labels show rich text: the names that go into them are escaped.
    const QString name = m_settings->applicationName().toHtmlEscaped();
    const QString product = m_settings->productTitle().toHtmlEscaped();
    QString welcome;
    QString sentence;
    switch (m_settings->setupType()) {
    case VdSetupUninstall:
        welcome = tr("Welcome to %1 uninstall wizard").arg(name);
        sentence = tr("This wizard will help you to go through the uninstall of %1").arg(product);
        break;
    case VdSetupUpdate:
        welcome = tr("Welcome to %1 update wizard").arg(name);
        sentence = tr("This wizard will help you to go through the update of %1").arg(product);
        break;
    case VdSetupWorkstation:
        welcome = tr("Welcome to %1 workstation setup wizard").arg(name);
        sentence = tr("This wizard will help you to go through the installation of %1").arg(product);
        break;
    case VdSetupWorkstationUninstall:
        welcome = tr("Welcome to %1 workstation uninstall wizard").arg(name);
        sentence = tr("This wizard will help you to go through the uninstall of %1").arg(product);
        break;
    case VdSetupWorkstationUpdate:
        welcome = tr("Welcome to %1 workstation update wizard").arg(name);
        sentence = tr("This wizard will help you to go through the update of %1").arg(product);
        break;
    // Types without a case of their own get the install wording, so a new setup type needs a case
    // here if it is to greet differently.
    default:
        welcome = tr("Welcome to %1 install wizard").arg(name);
        sentence = tr("This wizard will help you to go through the installation of %1").arg(product);
        break;
    }

    m_title->setText(QStringLiteral("<h2>%1</h2>").arg(welcome));
    // arg() binds to the first literal alone, before the concatenation, so a percent sign in the
    // translated sentences that follow is left as it is.
    m_text->setText(QStringLiteral("%1.<br/><br/>").arg(sentence)
                    + tr("It is recommended to close all other applications before you start the setup. "
                         "This will make it possible to update relevant system files without rebooting "
                         "your system.")
                    + QStringLiteral("<br /><br />") + tr("Click <b>Next</b> to continue."));
}
