#pragma once
// The installations found on the machine (VdSettings::installations), one
// row each, shown as an HTML item filled from the record. Used by the choice
// of an installation and by the workstation's installation choice.

#include "VdInstallationRecord.h"

#include <QAbstractListModel>

class VdSettings;

class VdInstallItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    VdInstallItemModel(VdSettings* settings, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // A copy of the record of the index's row; an empty record outside the list.
    VdInstallationRecord recordAt(const QModelIndex& index) const;
    QString installLocationAt(int row) const;
    // 0 display name, 1 program folder, 2 program-data folder, 3 database
    // folder, 4 the spare field (always empty), 5 server share.
    QString columnText(int row, int column) const;
    int count() const;
    // Takes up the list again after the settings listed the installations
    // anew (the item template follows the setup type).
    void refresh();

    // The item text of one record: the template with every value escaped as
    // HTML, so a name or path holding "<" or "&" is shown as it stands.
    QString itemHtml(const VdInstallationRecord& record) const;

private:
    bool isWorkstationList() const;
    void loadTemplate();

    QString m_template;
    VdSettings* m_settings;
};
