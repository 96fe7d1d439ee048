/*
 * Passes the parent on to QProgressBar, adding nothing.
 */
#include "VdProgressBar.h"

VdProgressBar::VdProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
}
