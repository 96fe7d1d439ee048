#include "VdAgenda.h"

#include "VdPageHeader.h"
#include "VdResources.h"
#include "VdWizardTexts.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

VdAgenda::VdAgenda(VdWizardTexts* texts, QWidget* parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_main(new QVBoxLayout(this))
    , m_steps(new QVBoxLayout)
    , m_closingSpacer(new QSpacerItem(-1, 450, QSizePolicy::Preferred, QSizePolicy::Preferred))
    , m_logo(new QLabel(this))
    , m_language(new QComboBox(this))
{
    m_logo->setTextFormat(Qt::RichText);
    m_logo->setText(QStringLiteral("<a href=\"%1\"><img src=\":/bitmaps/valdorin_de.png\"></a>")
                        .arg(VdPageHeader::websiteUrl()));
    m_logo->setOpenExternalLinks(true);

    m_steps->addItem(m_closingSpacer);
    m_steps->setContentsMargins(0, 0, 0, 0);
    m_steps->setSpacing(8);

    m_language->addItem(QString());
    m_language->addItem(QString());
    m_language->setItemIcon(0, QIcon(QStringLiteral(":/bitmaps/flag_de.png")));
    m_language->setItemIcon(1, QIcon(QStringLiteral(":/bitmaps/flag_usa.png")));
    m_language->setStyleSheet(QStringLiteral("font-size:12px"));
    m_language->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reached with Tab and switched with the arrow keys, like any control.
    m_language->setFocusPolicy(Qt::StrongFocus);

    m_main->addItem(new QSpacerItem(20, 40, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_main->addLayout(m_steps);
    m_main->addItem(new QSpacerItem(20, 40, QSizePolicy::Fixed, QSizePolicy::Expanding));
    m_main->addWidget(m_logo);
    m_main->addWidget(m_language);
    m_main->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Fixed));

    setStyleSheet(VdResources::styleSheet(QStringLiteral(":/styles/install_agenda.css")));
    setContentsMargins(0, 0, 0, 0);

    if (parent)
        connect(m_language, SIGNAL(currentIndexChanged(int)), parent, SLOT(changedLanguage(int)));
}

void VdAgenda::addAgendaWidget(QWidget* label)
{
    // A null widget or one already in the list is ignored, so a repeated call does not move a
    // step.
    if (!label || m_steps->indexOf(label) >= 0)
        return;
    m_steps->removeItem(m_closingSpacer);
    m_steps->addWidget(label);
    m_steps->addItem(m_closingSpacer);
}

void VdAgenda::clearAgenda()
{
    // removeItem() does not delete the spacer, so the same object can go back in at the end.
    m_steps->removeItem(m_closingSpacer);
    // Runs backwards because takeAt() moves the later items down.
    for (int i = m_steps->count() - 1; i >= 0; --i) {
        QLayoutItem* item = m_steps->itemAt(i);
        QWidget* widget = item ? item->widget() : nullptr;
        if (!widget)
            continue;
        // Deletes just the layout item. The widget lives on and passes to the side bar's parent,
        // which also hides it.
        delete m_steps->takeAt(i);
        widget->setParent(parentWidget());
    }
    m_steps->addItem(m_closingSpacer);
}

void VdAgenda::retranslate()
{
    m_language->setItemText(0, tr("German"));
    m_language->setItemText(1, tr("English"));
    m_language->setToolTip(tr("Language"));
    m_language->setAccessibleName(tr("Language"));
    if (m_texts)
        m_logo->setToolTip(m_texts->text(VdWizardTexts::WebsiteToolTip));
}

void VdAgenda::setLanguageIndex(int index)
{
    // A changed index emits currentIndexChanged and so runs the parent's changedLanguage(); the
    // same index does nothing.
    m_language->setCurrentIndex(index);
}

int VdAgenda::languageIndex() const
{
    return m_language->currentIndex();
}

void VdAgenda::openWebsite()
{
    QDesktopServices::openUrl(QUrl(VdPageHeader::websiteUrl()));
}
