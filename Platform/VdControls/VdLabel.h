/*
 * Derives from QLabel with two constructors and no further members.
 */
#pragma once
// The suite's label.

#include <QLabel>

class VdLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VdLabel(QWidget* parent = nullptr);
    explicit VdLabel(const QString& text, QWidget* parent = nullptr);
};
