#pragma once
// The suite's progress bar.

#include <QProgressBar>

class VdProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit VdProgressBar(QWidget* parent = nullptr);
};
