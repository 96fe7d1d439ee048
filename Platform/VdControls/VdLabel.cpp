/*
 * Passes text and parent on to QLabel, adding nothing.
 */
#include "VdLabel.h"

VdLabel::VdLabel(QWidget* parent)
    : QLabel(parent)
{
}

VdLabel::VdLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}
