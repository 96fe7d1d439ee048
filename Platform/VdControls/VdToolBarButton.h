#pragma once
// The suite's tool-bar button: an icon with its text beside it.

#include <QToolButton>

class VdToolBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit VdToolBarButton(QWidget* parent = nullptr);
};
