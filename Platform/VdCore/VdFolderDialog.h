#pragma once
// The folder picker: the hosted machine as a Windows user sees it. Its drives
// (C:, D:, ...) are the top of the tree, every folder is shown and returned
// by its Windows path, and a folder that does not exist yet can be typed in
// the path field. The host's own folders never show.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class VdFolderDialog : public QDialog
{
    Q_OBJECT
public:
    VdFolderDialog(const QString& caption, const QString& startFolder, QWidget* parent = nullptr);

    // The chosen folder as a cleaned Windows path; empty when none is given.
    QString selectedFolder() const;

    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* pathEdit() const { return m_path; }
    QLabel* pathLabel() const { return m_pathLabel; }
    QDialogButtonBox* buttons() const { return m_buttons; }

    // Caption of a drive in the tree ("Local Disk (C:)").
    static QString driveCaption(const QString& root);

private Q_SLOTS:
    void loadChildren(QTreeWidgetItem* item);
    void showSelection();
    void acceptIfValid();

private:
    void addDrives();
    QTreeWidgetItem* revealFolder(const QString& folder);
    QTreeWidgetItem* childNamed(QTreeWidgetItem* item, const QString& name);
    static QString pathOf(const QTreeWidgetItem* item);

    QLabel* m_intro;
    QTreeWidget* m_tree;
    QLabel* m_pathLabel;
    QLineEdit* m_path;
    QDialogButtonBox* m_buttons;
};
