/*
 * Sets up a QToolButton that is flat until hovered and takes focus by Tab or click.
 */
#include "VdToolBarButton.h"

VdToolBarButton::VdToolBarButton(QWidget* parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
}
