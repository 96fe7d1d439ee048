#pragma once
// The plug-in window: lists the plug-ins (".pli" files, VdPlugInFile) below
// a folder of the hosted machine with a check box each, all ticked, and
// gives the ticked ones' paths. Files that are no valid plug-in are not
// offered. With no plug-in to offer it says so instead of an empty list.

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;

class VdPlugInImportWin : public QWidget
{
    Q_OBJECT

public:
    explicit VdPlugInImportWin(QWidget* parent = nullptr);

    void init(const QString& folder);
    QStringList plugInList() const;
    // Number of plug-ins offered by the last init.
    int offeredCount() const;
    void retranslateUi();

private:
    void collect(const QString& folder);

    QLabel* m_caption;
    QListWidget* m_list;
    QLabel* m_empty;
};
