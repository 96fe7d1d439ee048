#include "VdFolderDialog.h"

#include "VdMessageBox.h"
#include "WinDrives.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The Windows path of a tree item is kept in its data; the text is what the
// user reads (a drive's caption or a folder's name).
constexpr int kPathRole = Qt::UserRole;
constexpr int kLoadedRole = Qt::UserRole + 1;
constexpr int kFileRole = Qt::UserRole + 2;

// The patterns of a filter such as "Text (*.txt *.log)"; none for "".
QStringList patternsOf(const QString& filter)
{
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = inParentheses.match(filter);
    const QString list = match.hasMatch() ? match.captured(1) : filter;
    return list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}

VdFolderDialog::VdFolderDialog(const QString& caption, const QString& startFolder, QWidget* parent, Mode mode,
                               const QString& filter)
    : QDialog(parent)
    , m_intro(new QLabel(this))
    , m_tree(new QTreeWidget(this))
    , m_pathLabel(new QLabel(this))
    , m_path(new QLineEdit(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
    , m_mode(mode)
    , m_patterns(patternsOf(filter))
{
    setWindowTitle(caption);
    m_intro->setText(fileMode() ? tr("Choose a file or type its path.") : tr("Choose a folder or type its path."));
    m_intro->setWordWrap(true);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_pathLabel->setText(fileMode() ? tr("&File:") : tr("&Folder:"));
    m_pathLabel->setBuddy(m_path);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_intro);
    layout->addWidget(m_tree, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pathLabel);
    row->addWidget(m_path, 1);
    layout->addLayout(row);
    layout->addWidget(m_buttons);
    resize(460, 420);

    connect(m_tree, &QTreeWidget::itemExpanded, this, &VdFolderDialog::loadChildren);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &VdFolderDialog::showSelection);
    connect(m_path, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(WinPath::isAbsolute(text.trimmed()));
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &VdFolderDialog::acceptIfValid);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    addDrives();
    const QString start = WinPath::isAbsolute(startFolder) ? WinPath::clean(startFolder) : QString();
    if (QTreeWidgetItem* item = revealFolder(start.isEmpty() ? QStringLiteral("C:\\") : start)) {
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
    }
    // The field keeps the whole start folder, also the part that does not
    // exist yet.
    if (!start.isEmpty())
        m_path->setText(start);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(WinPath::isAbsolute(m_path->text()));
}

QString VdFolderDialog::driveCaption(const QString& root)
{
    const QString letter = root.left(2).toUpper();
    switch (WinDrives::type(root)) {
    case WinDrives::Removable: return tr("Removable Disk (%1)").arg(letter);
    case WinDrives::Remote: return tr("Network Drive (%1)").arg(letter);
    case WinDrives::CdRom: return tr("CD Drive (%1)").arg(letter);
    default: return tr("Local Disk (%1)").arg(letter);
    }
}

void VdFolderDialog::addDrives()
{
    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& root : WinDrives::roots()) {
        auto* item = new QTreeWidgetItem(m_tree, QStringList{driveCaption(root)});
        item->setData(0, kPathRole, root);
        item->setIcon(0, driveIcon);
        // No children are loaded yet; without the forced arrow the user could not expand the drive
        // and so trigger loadChildren().
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

QString VdFolderDialog::pathOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kPathRole).toString() : QString();
}

void VdFolderDialog::loadChildren(QTreeWidgetItem* item)
{
    if (!item || item->data(0, kLoadedRole).toBool())
        return;
    item->setData(0, kLoadedRole, true);
    const QString folder = pathOf(item);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QStringList names = WinFileSystem::entries(folder, WinFileSystem::Directories, false);
    for (const QString& name : names) {
        auto* child = new QTreeWidgetItem(item, QStringList{name});
        child->setData(0, kPathRole, WinPath::join(folder, name));
        child->setIcon(0, folderIcon);
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (fileMode()) {
        const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
        for (const QString& name : WinFileSystem::entries(folder, WinFileSystem::Files, false)) {
            if (!matchesFilter(name))
                continue;
            auto* child = new QTreeWidgetItem(item, QStringList{name});
            child->setData(0, kPathRole, WinPath::join(folder, name));
            child->setData(0, kFileRole, true);
            child->setIcon(0, fileIcon);
        }
    }
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

// Loads the children first, so a folder that was never expanded can be searched too.
QTreeWidgetItem* VdFolderDialog::childNamed(QTreeWidgetItem* item, const QString& name)
{
    loadChildren(item);
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0).compare(name, Qt::CaseInsensitive) == 0)
            return item->child(i);
    }
    return nullptr;
}

// Expands the tree down to the deepest existing folder of the path and
// returns its item (the drive when no folder of the path exists).
QTreeWidgetItem* VdFolderDialog::revealFolder(const QString& folder)
{
    const QString root = WinPath::root(folder);
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (WinPath::same(pathOf(m_tree->topLevelItem(i)), root))
            item = m_tree->topLevelItem(i);
    }
    if (!item)
        return nullptr;
    const QStringList parts = folder.mid(root.size()).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QTreeWidgetItem* child = childNamed(item, part);
        if (!child)
            break;
        // The signal this sends calls loadChildren() again, which returns at once because
        // childNamed() has already set the mark.
        item->setExpanded(true);
        item = child;
    }
    return item;
}

bool VdFolderDialog::matchesFilter(const QString& name) const
{
    if (m_patterns.isEmpty())
        return true;
    for (const QString& pattern : m_patterns) {
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
        if (wildcard.match(name).hasMatch())
            return true;
    }
    return false;
}

void VdFolderDialog::showSelection()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    if (!fileMode() || item->data(0, kFileRole).toBool()) {
        m_path->setText(pathOf(item));
        return;
    }
    // A folder of a file picker: the file name typed so far stays.
    const QString typed = m_path->text().trimmed();
    const QString name = WinPath::isAbsolute(typed) && !WinFileSystem::isDirectory(typed) ? WinPath::fileName(typed)
                                                                                         : QString();
    const QString folder = pathOf(item);
    if (!name.isEmpty())
        m_path->setText(WinPath::join(folder, name));
    else
        m_path->setText(folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\'));
}

// Whether the file of a file picker may be taken: an existing file to open;
// for saving, a file in an existing folder that the user agrees to replace
// when it exists. A folder typed is shown instead.
bool VdFolderDialog::confirmedFile(const QString& file)
{
    if (WinFileSystem::isDirectory(file)) {
        if (QTreeWidgetItem* item = revealFolder(file)) {
            m_tree->setCurrentItem(item);
            item->setExpanded(true);
        }
        return false;
    }
    if (m_mode == Mode::OpenFile)
        return WinFileSystem::isFile(file);
    if (!WinFileSystem::isDirectory(WinPath::parent(file)))
        return false;
    return !WinFileSystem::exists(file)
           || VdQuestion(this, tr("%1 already exists.\nDo you want to replace it?").arg(file),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                  == QMessageBox::Yes;
}

void VdFolderDialog::acceptIfValid()
{
    const QString chosen = selectedFolder();
    if (!chosen.isEmpty() && (!fileMode() || confirmedFile(chosen)))
        accept();
}

// Reads the field, also after a cancelled dialog, so callers must look at the dialog's result
// first.
QString VdFolderDialog::selectedFolder() const
{
    const QString text = m_path->text().trimmed();
    return WinPath::isAbsolute(text) ? WinPath::clean(text) : QString();
}
