/*
 * Derives from QLineEdit with two constructors and no further members.
 */
#pragma once
// The suite's line edit.

#include <QLineEdit>

class VdLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit VdLineEdit(QWidget* parent = nullptr);
    explicit VdLineEdit(const QString& text, QWidget* parent = nullptr);
};
