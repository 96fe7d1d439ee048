#pragma once
// The folder picker: the hosted machine as a Windows user sees it. Its drives
// (C:, D:, ...) are the top of the tree, every folder is shown and returned
// by its Windows path, and a folder that does not exist yet can be typed in
// the path field. The host's own folders never show.
//
// As a file picker (OpenFile, SaveFile) the tree also shows the files that
// match the filter ("Text (*.txt)"; all without one), and the field holds a
// file: an existing file to open, or a file to save in an existing folder
// (replacing an existing one only when the user agrees).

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
    enum class Mode { Folder, OpenFile, SaveFile };

    VdFolderDialog(const QString& caption, const QString& startFolder, QWidget* parent = nullptr,
                   Mode mode = Mode::Folder, const QString& filter = QString());

    // The chosen folder (or file) as a cleaned Windows path; empty when none
    // is given.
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
    bool fileMode() const { return m_mode != Mode::Folder; }
    bool matchesFilter(const QString& name) const;
    bool confirmedFile(const QString& file);

    QLabel* m_intro;
    QTreeWidget* m_tree;
    QLabel* m_pathLabel;
    QLineEdit* m_path;
    QDialogButtonBox* m_buttons;
    Mode m_mode;
    QStringList m_patterns;
};
