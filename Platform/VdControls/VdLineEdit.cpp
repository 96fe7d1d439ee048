/*
 * Passes text and parent on to QLineEdit, adding nothing.
 */
#include "VdLineEdit.h"

VdLineEdit::VdLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

VdLineEdit::VdLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
}
