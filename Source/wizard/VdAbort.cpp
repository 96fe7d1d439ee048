#include "VdAbort.h"

#include "VdCancel.h"

#include "VdSettings.h"
#include "VdSetupTypes.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

VdAbort::VdAbort(VdSettings* settings, VdWizardTexts* texts, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_texts(texts)
    , m_layout(new QVBoxLayout(this))
    , m_title(new QLabel(this))
    , m_message(new QLabel(this))
{
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::RichText);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    m_layout->addItem(new QSpacerItem(0, 30, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_layout->addWidget(m_title);
    // Layout spacing: the wizard's style sheet resets a label's own contents
    // margins whenever it is polished again.
    m_layout->addSpacing(30);
    m_layout->addWidget(m_message);
    m_layout->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

void VdAbort::retranslate()
{
    const QString name = m_settings->applicationName();
    const QString kind = VdCancel::kindWord(m_settings->setupType());
    m_title->setText(QStringLiteral("<h2>") + tr("The wizard was canceled") + QStringLiteral("</h2>"));
    m_message->setText(tr("The wizard was canceled before the %1 %2 was finished.").arg(name, kind)
                       + QStringLiteral("\r\n") + tr("If you want to carry out the %1 later, start the wizard again.").arg(kind)
                       + QStringLiteral("\r\n\r\n") + tr("Click Finish to exit the setup wizard now."));
}
