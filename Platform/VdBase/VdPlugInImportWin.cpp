/*
 * Finds the plug-in files below a folder on a worker thread and offers them in a checkable list on
 * the GUI thread. init() empties the window and starts collect(), which fills a Found value that
 * belongs to the reading alone, so the two threads share no window state. When the future ends,
 * m_watcher calls showFound(), which turns the offers into list items. From then on the items
 * themselves are the only store: plugInList() and retranslateUi() read path, name and version back
 * from them.
 */
#include "VdPlugInImportWin.h"

#include "VdBaseLogging.h"
#include "VdMessageBox.h"
#include "VdPlugInFile.h"
#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinPath.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

VdPlugInImportWin::VdPlugInImportWin(QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_list(new QListWidget(this)), m_empty(new QLabel(this)),
      m_reading(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_empty->hide();
    m_reading->hide();
    layout->addWidget(m_caption);
    layout->addWidget(m_list);
    layout->addWidget(m_empty);
    layout->addWidget(m_reading);
    // The watcher signals through the event loop of the thread it lives in, so showFound() may
    // touch widgets although collect() ran elsewhere.
    connect(&m_watcher, &QFutureWatcher<Found>::finished, this, &VdPlugInImportWin::showFound);
    retranslateUi();
}

VdPlugInImportWin::~VdPlugInImportWin()
{
    // Disconnected before the wait, so that a result arriving now cannot call showFound() on a
    // window being destroyed.
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
}

// On the worker thread: nothing of the window is touched here.
void VdPlugInImportWin::collect(const QString& folder, Found& found)
{
    for (const QString& name : WinFileSystem::entries(folder, WinFileSystem::All)) {
        const QString path = WinPath::join(folder, name);
        // Tested before isDirectory(), since a linked folder would otherwise be entered, and a
        // link to a folder above would make the recursion go round in circles.
        if (WinLinks::isLink(path)) {
            qCWarning(lcVdBase) << "not followed:" << path;
            found.links << path;
            continue;
        }
        if (WinFileSystem::isDirectory(path)) {
            collect(path, found);
            continue;
        }
        if (!name.endsWith(QStringLiteral(".pli"), Qt::CaseInsensitive))
            continue;
        // Checked before read(), so an oversized file is never loaded. The limit itself still
        // passes: 16777216 bytes are read, 16777217 are not.
        if (WinFileSystem::fileSize(path) > MaxFileSize) {
            qCWarning(lcVdBase) << "not offered, too large:" << path;
            found.oversized << path;
            continue;
        }
        VdPlugInFile plugIn;
        // A file that fails here is only logged; unlike links and oversized files it does not
        // reach the user's warning.
        if (!plugIn.read(path)) {
            qCWarning(lcVdBase) << "not offered:" << path << plugIn.error();
            continue;
        }
        found.offers.append({path, plugIn.name(), plugIn.version()});
    }
}

void VdPlugInImportWin::init(const QString& folder)
{
    // Clearing the items also makes plugInList() and offeredCount() answer empty while the reading
    // runs.
    m_list->clear();
    m_list->hide();
    m_caption->hide();
    m_empty->hide();
    m_reading->show();
    m_readingNow = true;
    // A reading still under way for an earlier folder is left to end; its
    // result is not shown.
    m_watcher.setFuture(QtConcurrent::run([folder] {
        Found found;
        // A missing or linked start folder yields an empty Found, which showFound() presents as
        // "no plug-ins".
        if (WinFileSystem::isDirectory(folder) && !WinLinks::isLink(folder))
            collect(folder, found);
        return found;
    }));
}

void VdPlugInImportWin::showFound()
{
    const Found found = m_watcher.result();
    for (const Offer& offer : found.offers) {
        auto* item = new QListWidgetItem(tr("%1 (version %2)").arg(offer.name).arg(offer.version), m_list);
        // Setting the flags anew leaves out ItemIsSelectable, so an item can be ticked but not
        // selected.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
        // UserRole holds the path for plugInList(); the next two roles hold name and version, from
        // which retranslateUi() builds the text again.
        item->setData(Qt::UserRole, offer.path);
        item->setData(Qt::UserRole + 1, offer.name);
        item->setData(Qt::UserRole + 2, offer.version);
    }
    const bool none = m_list->count() == 0;
    m_reading->hide();
    m_readingNow = false;
    m_list->setVisible(!none);
    m_caption->setVisible(!none);
    m_empty->setVisible(none);
    // Emitted after the list and m_readingNow are up to date, so a slot can query both, and before
    // the warning below is shown.
    emit finished();

    QStringList notOffered;
    for (const QString& path : found.links)
        notOffered << tr("'%1' is a link; links are not followed.").arg(path);
    for (const QString& path : found.oversized)
        notOffered << tr("'%1' is larger than %2 MB and is no plug-in.").arg(path).arg(MaxFileSize / (1024 * 1024));
    if (!notOffered.isEmpty())
        VdWarning(this, tr("These files are not offered as plug-ins:\n%1").arg(notOffered.join(QLatin1Char('\n'))));
}

bool VdPlugInImportWin::isReading() const
{
    return m_readingNow;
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
    m_reading->setText(tr("Looking for plug-ins..."));
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        item->setText(tr("%1 (version %2)").arg(item->data(Qt::UserRole + 1).toString())
                          .arg(item->data(Qt::UserRole + 2).toInt()));
    }
}
