#pragma once
// The suite's grid layout.

#include <QGridLayout>

class VdGridLayout : public QGridLayout
{
    Q_OBJECT
public:
    VdGridLayout();
    explicit VdGridLayout(QWidget* parent);
};
