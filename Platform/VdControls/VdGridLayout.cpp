/*
 * Forwards both constructors to QGridLayout and adds no behaviour.
 */
#include "VdGridLayout.h"

VdGridLayout::VdGridLayout()
    : QGridLayout()
{
}

VdGridLayout::VdGridLayout(QWidget* parent)
    : QGridLayout(parent)
{
}
