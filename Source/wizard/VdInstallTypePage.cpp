/*
 * Offers the kinds of first installation as three buttons and turns a click into an install type
 * in the settings and a page sequence in the window. Unless the user declines the question about
 * an older version, a click handler ends in choose(), which stores the variant, announces the
 * setup type and asks for the next page. The window calls validatePage() before it leaves the
 * page, and the server flag is settled there from the stored variant. In demo server mode
 * enterPage() makes the choice itself and moves on without a click.
 */
#include "VdInstallTypePage.h"

#include "VdLabel.h"
#include "VdMessageBox.h"
#include "VdSettings.h"
#include "VdSystemHelpers.h"

#include <QCommandLinkButton>
#include <QIcon>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QCommandLinkButton* makeChoiceButton(const QString& icon, QWidget* parent)
{
    auto* button = new QCommandLinkButton(parent);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(40, 40));
    button->setMinimumHeight(70);
    button->setMaximumHeight(90);
    return button;
}
}

VdInstallTypePage::VdInstallTypePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                     VdInstallLog* installLog, const QString& title, const QString& subTitle,
                                     QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_prompt(new VdLabel(this))
    , m_complete(makeChoiceButton(QStringLiteral(":/bitmaps/full_install.png"), this))
    , m_demo(makeChoiceButton(QStringLiteral(":/bitmaps/demo_install.png"), this))
    , m_upgrade(makeChoiceButton(QStringLiteral(":/bitmaps/custom_install.png"), this))
{
    m_pageLayout->addItem(new QSpacerItem(20, 30, QSizePolicy::Expanding, QSizePolicy::Preferred));
    m_pageLayout->addWidget(m_prompt);
    m_pageLayout->addItem(new QSpacerItem(20, 15, QSizePolicy::Expanding, QSizePolicy::Preferred));
    m_pageLayout->addWidget(m_demo);
    m_pageLayout->addWidget(m_complete);
    m_pageLayout->addWidget(m_upgrade);
    m_pageLayout->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Expanding));

    setStyleSheet(ReadTextFile(QStringLiteral(":/styles/install_type.css")));

    connect(m_complete, &QCommandLinkButton::clicked, this, &VdInstallTypePage::setInstallTypeComplete);
    connect(m_demo, &QCommandLinkButton::clicked, this, &VdInstallTypePage::setInstallTypeDemo);
    connect(m_upgrade, &QCommandLinkButton::clicked, this, &VdInstallTypePage::setInstallTypeUpgrade);
}

bool VdInstallTypePage::isPageRequired(bool)
{
    return true;
}

bool VdInstallTypePage::validatePage()
{
    // The variant starts as VdInstallComplete, so leaving the page without a click on a choice
    // counts as a complete installation.
    m_settings->setInstallType(m_installVariant);
    // A complete installation and an upgrade share their folders; the demo
    // version does not. Setting the flag both ways matters when the user
    // comes back and chooses again.
    m_settings->setServer(m_installVariant == VdInstallComplete || m_installVariant == VdInstallUpgrade);
    return true;
}

void VdInstallTypePage::enterPage()
{
    // The type is stored and the sequence switched before the next page is requested, as in
    // choose(); the other way round the window would still move along the provisional sequence.
    if (m_settings->isDemoServerMode()) {
        m_installVariant = VdInstallComplete;
        m_settings->setInstallType(m_installVariant);
        Q_EMIT switchSetupType(VdSetupInstall);
        Q_EMIT triggerNextPage();
        return;
    }
    const int older = m_settings->olderInstallationCount();
    // With no older installation the upgrade button is disabled and not the default; from one on
    // it is both enabled and the default.
    m_upgrade->setDefault(older > 0);
    m_upgrade->setEnabled(older >= 1);
    Q_EMIT changeNextButton(false);
}

void VdInstallTypePage::retranslate()
{
    retranslateHeader();
    m_prompt->setText(tr("Please select a setup type."));
    m_complete->setText(tr("C&omplete"));
    m_complete->setDescription(tr("All program features will be installed."));
    m_demo->setText(tr("&Demo"));
    m_demo->setDescription(tr("Install the demo version."));
    m_upgrade->setText(tr("&Upgrade"));
    m_upgrade->setDescription(tr("Install an upgrade over an existing ValdorinOffice 6.3 version."));
}

void VdInstallTypePage::setInstallTypeComplete()
{
    if (m_settings->olderInstallationCount() > 0) {
        const int answer = VdQuestionTitled(
            this, tr("%1 Setup").arg(m_settings->applicationName()),
            tr("An older version of ValdorinOffice was found on this computer. This version could be refreshed "
               "with the upgrade installation.\n\nDo you really want to proceed with the installation of the "
               "new version?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        // Closing the question without an answer counts as No: nothing has been stored or emitted
        // yet, so the page simply stays as it was.
        if (answer != QMessageBox::Yes)
            return;
    }
    choose(VdInstallComplete, VdSetupInstall);
}

void VdInstallTypePage::setInstallTypeDemo()
{
    choose(VdInstallDemo, VdSetupInstall);
}

void VdInstallTypePage::setInstallTypeUpgrade()
{
    choose(VdInstallUpgrade, VdSetupUpgrade);
}

void VdInstallTypePage::choose(int variant, VdSetupType type)
{
    m_installVariant = variant;
    // The install type must be in the settings before the signal goes out, because the window
    // reads it while it renames its pages for the new sequence. Complete and Demo both arrive here
    // with VdSetupInstall, so the variant is what tells them apart afterwards.
    m_settings->setInstallType(variant);
    Q_EMIT switchSetupType(type);
    Q_EMIT triggerNextPage();
}
