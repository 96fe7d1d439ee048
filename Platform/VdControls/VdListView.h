#pragma once
// The suite's list view.

#include <QListView>

class VdListView : public QListView
{
    Q_OBJECT
public:
    explicit VdListView(QWidget* parent = nullptr);
};
