/*
 * Passes text and parent on to QPushButton, adding nothing.
 */
#include "VdPushButton.h"

VdPushButton::VdPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

VdPushButton::VdPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}
