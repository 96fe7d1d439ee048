/*
 * Builds the panel for a successful run and manages the box that offers to start the program. The
 * box and the settings' start flag are kept in step: setupStartBox() loads the flag into the box,
 * and each change of the box is written back through changeStateValdorinOffice(). The texts come
 * from retranslate(), the visibility from setupStartBox(), so both have to run before the panel is
 * shown.
 */
#include "VdCancel.h"

#include "VdSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

VdCancel::VdCancel(VdSettings* settings, VdWizardTexts* texts, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_texts(texts)
    , m_layout(new QVBoxLayout(this))
    , m_title(new QLabel(this))
    , m_message(new QLabel(this))
    , m_startBox(new QCheckBox(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_title->setStyleSheet(QStringLiteral("font-size:12pt;"));
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::RichText);
    m_message->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    // An empty column 150 pixels wide indents the start box.
    grid->addItem(new QSpacerItem(150, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 4, 1);
    grid->addWidget(m_startBox, 0, 1);

    // The gaps around the labels are layout spacing: the wizard's style sheet
    // resets a label's own contents margins whenever it is polished again.
    m_layout->addSpacing(11);
    m_layout->addWidget(m_title);
    m_layout->addSpacing(10);
    m_layout->addWidget(m_message);
    m_layout->addSpacing(100);
    m_layout->addLayout(grid);
    m_layout->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Expanding));

    connect(m_startBox, &QCheckBox::stateChanged, this, &VdCancel::changeStateValdorinOffice);
}

// A plain installation and every type without a case read "installation". The word is translated
// on each call, so it follows a change of language.
QString VdCancel::kindWord(int setupType)
{
    switch (setupType) {
    case VdSetupUninstall: return tr("deinstallation");
    case VdSetupUpdate: return tr("update installation");
    case VdSetupUpgrade: return tr("upgrade installation");
    case VdSetupWorkstation: return tr("workstation installation");
    case VdSetupWorkstationUninstall: return tr("workstation deinstallation");
    default: return tr("installation");
    }
}

void VdCancel::retranslate()
{
    const QString name = m_settings->applicationName();
    const QString kind = kindWord(m_settings->setupType());
    // The title is rich text, so name and kind are escaped: an "&" or "<" in the name would
    // otherwise be read as markup. The message below is plain text and takes them as they are.
    m_title->setText(QStringLiteral("<b>") + tr("Finishing the %1 %2").arg(name.toHtmlEscaped(), kind.toHtmlEscaped())
                     + QStringLiteral("</b>"));
    m_message->setText(tr("The %1 %2 was successful.").arg(name, kind) + QStringLiteral("\r\n\r\n")
                       + tr("Click Finish to exit this wizard."));
    m_startBox->setText(tr("&Start %1").arg(name));
}

void VdCancel::setupStartBox()
{
    // Hidden first, so that the early returns below leave no box on the panel.
    m_startBox->setVisible(false);
    const int type = m_settings->setupType();
    if (type != VdSetupInstall && type != VdSetupUpgrade && type != VdSetupWorkstation)
        return;
    // A workstation setup passes even when isServer() is true; an installation or upgrade on a
    // server does not.
    if (m_settings->isServer() && type != VdSetupWorkstation) {
        // Written directly, because setChecked(false) on a box that is already clear emits no
        // signal and the flag would keep its old value.
        m_settings->setStartProgram(false);
        m_startBox->setChecked(false);
        return;
    }
    m_startBox->setChecked(m_settings->isStartProgram());
    m_startBox->setVisible(true);
}

void VdCancel::hideStartBox()
{
    m_startBox->setVisible(false);
    // Clearing a ticked box also resets the start flag, through stateChanged.
    m_startBox->setChecked(false);
}

void VdCancel::changeStateValdorinOffice(int state)
{
    // Qt reports 0 for a clear box and 2 for a ticked one.
    m_settings->setStartProgram(state != 0);
}
