/*
 * Derives from QPushButton with two constructors and no further members.
 */
#pragma once
// The suite's push button.

#include <QPushButton>

class VdPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit VdPushButton(QWidget* parent = nullptr);
    explicit VdPushButton(const QString& text, QWidget* parent = nullptr);
};
