#include "VdInstallItemModel.h"

#include "VdSettings.h"
#include "VdSystemHelpers.h"

VdInstallItemModel::VdInstallItemModel(VdSettings* settings, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings)
{
    if (!m_settings->installations().isEmpty())
        loadTemplate();
}

// Picks the template by the current setup type. itemHtml() chooses its arguments by the same test,
// so a type changed without refresh() would pair one layout with the other's values.
void VdInstallItemModel::loadTemplate()
{
    m_template = ReadTextFile(isWorkstationList() ? QStringLiteral(":/styles/ItemDelegateWorkstation.html")
                                                  : QStringLiteral(":/styles/ItemDelegate.html"));
}

void VdInstallItemModel::refresh()
{
    // The reset brackets the template load, so views ask for texts again only once the new
    // template is in place.
    beginResetModel();
    if (!m_settings->installations().isEmpty())
        loadTemplate();
    endResetModel();
}

bool VdInstallItemModel::isWorkstationList() const
{
    const VdSetupType type = m_settings->setupType();
    // A workstation setup that turned into the update of a listed
    // workstation still lists workstations.
    return type == VdSetupWorkstation || type == VdSetupWorkstationUninstall || type == VdSetupWorkstationUpdate;
}

QModelIndex VdInstallItemModel::index(int row, int column, const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return createIndex(row, column);
}

QModelIndex VdInstallItemModel::parent(const QModelIndex& index) const
{
    Q_UNUSED(index);
    return QModelIndex();
}

int VdInstallItemModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return count();
}

int VdInstallItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QString VdInstallItemModel::itemHtml(const VdInstallationRecord& record) const
{
    // The arg() overload for several strings fills all places in one pass, so a path that itself
    // contains "%2" is not taken for a place to fill.
    auto e = [](const QString& text) { return text.toHtmlEscaped(); };
    if (isWorkstationList()) {
        return m_template.arg(e(record.displayName), e(tr("Program path")), e(record.installLocation),
                              e(tr("Server share")), e(record.serverShare));
    }
    return m_template.arg(e(record.displayName), e(tr("Program path")), e(record.installLocation),
                          e(tr("AppData path")), e(record.appDataPath), e(tr("Database path")),
                          e(record.databasePath));
}

QVariant VdInstallItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() < 0 || index.row() >= count())
        return QVariant();
    return itemHtml(m_settings->installations().at(index.row()));
}

VdInstallationRecord VdInstallItemModel::recordAt(const QModelIndex& index) const
{
    // An invalid index has row -1, so the range test covers it too.
    const int row = index.row();
    if (row < 0 || row >= count())
        return VdInstallationRecord();
    return m_settings->installations().at(row);
}

QString VdInstallItemModel::installLocationAt(int row) const
{
    if (row < 0 || row >= count())
        return QString();
    return m_settings->installations().at(row).installLocation;
}

QString VdInstallItemModel::columnText(int row, int column) const
{
    if (row < 0 || row >= count())
        return QString();
    const VdInstallationRecord& r = m_settings->installations().at(row);
    // These columns are a lookup of their own, apart from the model's single column.
    switch (column) {
    case 0: return r.displayName;
    case 1: return r.installLocation;
    case 2: return r.appDataPath;
    case 3: return r.databasePath;
    case 4: return r.reserved2;
    case 5: return r.serverShare;
    default: return QString();
    }
}

int VdInstallItemModel::count() const
{
    return int(m_settings->installations().size());
}
