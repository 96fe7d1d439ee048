#include "VdDChooseType.h"

#include "VdMessageBox.h"
#include "VdSettings.h"
#include "VdUninstallEntryId.h"

#include <QCommandLinkButton>
#include <QIcon>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QCommandLinkButton* makeRemoveButton(QWidget* parent)
{
    auto* button = new QCommandLinkButton(parent);
    button->setIcon(QIcon(QStringLiteral(":/icons/action-delete.png")));
    return button;
}
}

VdDChooseType::VdDChooseType(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                             VdInstallLog* installLog, const QString& title, const QString& subTitle,
                             QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_custom(makeRemoveButton(this))
    , m_full(makeRemoveButton(this))
{
    m_pageLayout->addItem(new QSpacerItem(-1, 80, QSizePolicy::Preferred, QSizePolicy::Fixed));
    m_pageLayout->addWidget(m_custom);
    m_pageLayout->addWidget(m_full);
    m_pageLayout->addItem(new QSpacerItem(-1, 80, QSizePolicy::Preferred, QSizePolicy::Fixed));

    connect(m_full, &QCommandLinkButton::clicked, this, &VdDChooseType::goFullUninstall);
    connect(m_custom, &QCommandLinkButton::clicked, this, &VdDChooseType::goCustomUninstall);
}

bool VdDChooseType::validatePage()
{
    // If no button was used, this stores the initial value, which removes only the program.
    m_settings->setInstallType(m_uninstallType);
    return true;
}

void VdDChooseType::enterPage()
{
    // The buttons are the way forward, so that nobody moves on without having chosen.
    Q_EMIT changeNextButton(false);
}

void VdDChooseType::retranslate()
{
    retranslateHeader();
    m_custom->setText(tr("Remove only the &program"));
    m_custom->setDescription(tr("The database and the user data are kept."));
    m_full->setText(tr("Remove program and &user data"));
    m_full->setDescription(tr("Remove database, program and user data from your system."));
}

bool VdDChooseType::checkEntry()
{
    // The run's entry is checked before anything is asked: an id that names
    // no installation of this product ends the run.
    const QString refusal = VdUninstallEntryId::refusal(VdUninstallEntryId::of(m_settings, m_installLog),
                                                        m_settings->applicationName());
    if (refusal.isEmpty())
        return true;
    VdCritical(this, refusal, QMessageBox::Ok, QMessageBox::Ok);
    Q_EMIT abortInstallation();
    return false;
}

void VdDChooseType::goCustomUninstall()
{
    if (!checkEntry())
        return;
    m_uninstallType = VdUninstallProgramOnly;
    Q_EMIT triggerNextPage();
}

void VdDChooseType::goFullUninstall()
{
    if (!checkEntry())
        return;
    const QString name = m_settings->applicationName();
    // Everything the user keeps is lost: only an explicit Yes removes it.
    const int answer = VdCriticalTitled(this, tr("%1 Setup").arg(name),
                                        tr("You loose all your settings, databases and symbols!!!") + QStringLiteral("\r\n")
                                            + tr("Are you sure you want to uninstall %1 complete?").arg(name),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_uninstallType = VdUninstallAll;
    Q_EMIT triggerNextPage();
}

// The empty bodies keep the base class's show and hide handlers from running for this page.
void VdDChooseType::showEvent(QShowEvent*) {}
void VdDChooseType::hideEvent(QHideEvent*) {}
