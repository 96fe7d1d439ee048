/*
 * Builds the fixed-height strip at the top of a page from nested layouts: title over subtitle on
 * the left, the clickable logo on the right, and a line or a stretching spacer below. The
 * constructor does all the layout; the setters only replace label texts later. The logo's tooltip
 * is not set there, so the owner has to call setLogoToolTip(), and again when the texts change.
 */
#include "VdPageHeader.h"

#include "VdResources.h"
#include "VdWizardTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

VdPageHeader::VdPageHeader(VdWizardTexts* texts, bool withLine, const QString& title,
                           const QString& subTitle, QWidget* parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_outerLayout(new QVBoxLayout(this))
    , m_row(new QHBoxLayout)
    , m_textColumn(new QVBoxLayout)
    , m_title(new QLabel(title, this))
    , m_subTitle(new QLabel(subTitle, this))
    , m_logo(new QLabel(this))
    , m_line(new QFrame(this))
{
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setLineWidth(1);
    m_line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_line->setVisible(withLine);

    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_title->setObjectName(QStringLiteral("m_lTitle"));
    m_subTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_subTitle->setWordWrap(true);
    m_subTitle->setObjectName(QStringLiteral("m_lSubTitle"));

    m_textColumn->addWidget(m_title);
    m_textColumn->addWidget(m_subTitle);

    // Rich text turns the image into a link, and setOpenExternalLinks() lets the label open it by
    // itself instead of emitting linkActivated.
    m_logo->setTextFormat(Qt::RichText);
    m_logo->setText(QStringLiteral("<a href=\"%1\"><img src=\":/bitmaps/vdologo.png\"></a>").arg(websiteUrl()));
    m_logo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_logo->setOpenExternalLinks(true);

    m_row->addLayout(m_textColumn);
    m_row->addWidget(m_logo);
    m_row->setContentsMargins(0, 0, 0, 0);

    m_outerLayout->addLayout(m_row);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    // Without the line, the spacer takes up the spare height in its place, which keeps the row at
    // the top.
    if (withLine)
        m_outerLayout->addWidget(m_line);
    else
        m_outerLayout->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Expanding));

    setStyleSheet(VdResources::styleSheet(QStringLiteral(":/styles/install_header.css")));
    setContentsMargins(0, 0, 0, 0);
    setFixedHeight(65);
}

void VdPageHeader::setTitle(const QString& title) { m_title->setText(title); }
void VdPageHeader::setSubTitle(const QString& subTitle) { m_subTitle->setText(subTitle); }
QString VdPageHeader::title() const { return m_title->text(); }
QString VdPageHeader::subTitle() const { return m_subTitle->text(); }

void VdPageHeader::setLogoToolTip()
{
    if (m_texts)
        m_logo->setToolTip(m_texts->text(VdWizardTexts::WebsiteToolTip));
}

// Reads the variable on each call, but a header puts the address into its logo only once, at
// construction. An empty variable counts as unset.
QString VdPageHeader::websiteUrl()
{
    const QByteArray configured = qgetenv("VD_WEBSITE_URL");
    return configured.isEmpty() ? QStringLiteral("https://www.valdorin.de") : QString::fromUtf8(configured);
}
