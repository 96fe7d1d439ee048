#pragma once
// Shows the display text of an item as HTML (rich text) instead of plain text.

#include <QStyledItemDelegate>

class QTextDocument;

class VdHtmlItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VdHtmlItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The item's text laid out for the option's font and width.
    void layout(QTextDocument& document, const QStyleOptionViewItem& option) const;
};
