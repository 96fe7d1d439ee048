/*
 * Fills a check list with the valid plug-in files of a folder tree and gives back the paths of the
 * ticked rows. init() empties the list and lets collect() walk the folders. Each row carries its
 * path, name and version as item data, so later calls work from the list without reading the files
 * again.
 */
#include "VdPlugInImportWin.h"

#include "VdBaseLogging.h"
#include "VdPlugInFile.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

VdPlugInImportWin::VdPlugInImportWin(QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_list(new QListWidget(this)), m_empty(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_empty->setWordWrap(true);
    m_empty->hide();
    layout->addWidget(m_caption);
    layout->addWidget(m_list);
    layout->addWidget(m_empty);
    retranslateUi();
}

void VdPlugInImportWin::collect(const QString& folder)
{
    // A folder's own files are listed before those of its subfolders, which the recursion below
    // adds.
    for (const QString& name : WinFileSystem::entries(folder, WinFileSystem::Files)) {
        if (!name.endsWith(QStringLiteral(".pli"), Qt::CaseInsensitive))
            continue;
        const QString path = WinPath::join(folder, name);
        VdPlugInFile plugIn;
        if (!plugIn.read(path)) {
            qCWarning(lcVdBase) << "not offered:" << path << plugIn.error();
            continue;
        }
        // Passing the list to the constructor appends the row and makes the list its owner.
        auto* item = new QListWidgetItem(tr("%1 (version %2)").arg(plugIn.name()).arg(plugIn.version()), m_list);
        // Without the selectable flag a row can be ticked but not highlighted.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
        // plugInList reads the path from this role and retranslateUi the name and version from the
        // next two, so the numbers must agree.
        item->setData(Qt::UserRole, path);
        item->setData(Qt::UserRole + 1, plugIn.name());
        item->setData(Qt::UserRole + 2, plugIn.version());
    }
    for (const QString& sub : WinFileSystem::entries(folder, WinFileSystem::Directories))
        collect(WinPath::join(folder, sub));
}

void VdPlugInImportWin::init(const QString& folder)
{
    m_list->clear();
    // A missing folder is no error; it leads to the notice, just as an empty one does.
    if (WinFileSystem::isDirectory(folder))
        collect(folder);
    const bool none = m_list->count() == 0;
    m_list->setVisible(!none);
    m_caption->setVisible(!none);
    m_empty->setVisible(none);
}

QStringList VdPlugInImportWin::plugInList() const
{
    QStringList files;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (item->checkState() == Qt::Checked)
            files.append(item->data(Qt::UserRole).toString());
    }
    return files;
}

int VdPlugInImportWin::offeredCount() const
{
    return m_list->count();
}

void VdPlugInImportWin::retranslateUi()
{
    m_caption->setText(tr("Choose the plug-ins to import into the database:"));
    m_empty->setText(tr("No plug-ins are offered for this installation. The database is prepared without "
                        "plug-ins."));
    // The row texts are translated too and are built again from the item data; the check marks
    // stay as the user set them.
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        item->setText(tr("%1 (version %2)").arg(item->data(Qt::UserRole + 1).toString())
                          .arg(item->data(Qt::UserRole + 2).toInt()));
    }
}
