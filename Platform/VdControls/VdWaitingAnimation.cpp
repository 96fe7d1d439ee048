/*
 * Paints a wheel of fading spokes beside a label and turns it by a timer that runs while the
 * widget is shown. Each tick advances m_step and requests a repaint, so the wheel turns only while
 * the GUI thread handles events.
 */
#include "VdWaitingAnimation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kSpokes = 12;
constexpr int kWheel = 32;
}

VdWaitingAnimation::VdWaitingAnimation(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_label(new QLabel(tr("Please wait..."), this))
{
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QHBoxLayout(this);
    // The wheel covers x 16 to 48; the left margin of 56 leaves 8 pixels before the text.
    layout->setContentsMargins(kWheel + 24, 16, 16, 16);
    layout->addWidget(m_label);
    setMinimumSize(220, kWheel + 32);

    // Twelve steps of 80 ms make one turn in about a second.
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void VdWaitingAnimation::setText(const QString& text)
{
    m_label->setText(text);
}

QString VdWaitingAnimation::text() const
{
    return m_label->text();
}

bool VdWaitingAnimation::isAnimating() const
{
    return m_timer.isActive();
}

void VdWaitingAnimation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void VdWaitingAnimation::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void VdWaitingAnimation::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(16 + kWheel / 2, height() / 2);
    const QColor color = palette().color(QPalette::WindowText);
    for (int i = 0; i < kSpokes; ++i) {
        // With m_step 3, spoke 3 has alpha 1, spoke 2 has 11/12 and spoke 4, the oldest, has 1/12.
        // Adding kSpokes keeps the remainder from going negative.
        QColor spoke = color;
        // The spoke of the current step is darkest, the ones behind it fade.
        spoke.setAlphaF(1.0 - double((m_step - i + kSpokes) % kSpokes) / kSpokes);
        painter.setPen(QPen(spoke, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(0, kWheel / 4, 0, kWheel / 2);
        painter.rotate(360.0 / kSpokes);
    }
}
