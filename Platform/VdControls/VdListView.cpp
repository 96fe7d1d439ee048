/*
 * Passes the parent on to QListView, adding nothing.
 */
#include "VdListView.h"

VdListView::VdListView(QWidget* parent)
    : QListView(parent)
{
}
