/*
 * Has the style draw the item without its text, then draws the text as an HTML document into the
 * rectangle the style reserves for it. Painting and size hint share layout(), so both measure with
 * the same font and margin.
 */
#include "VdHtmlItemDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

VdHtmlItemDelegate::VdHtmlItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// The option must have passed initStyleOption(), which fills in text and font from the index. The
// caller sets the width afterwards.
void VdHtmlItemDelegate::layout(QTextDocument& document, const QStyleOptionViewItem& option) const
{
    document.setDefaultFont(option.font);
    document.setDocumentMargin(2);
    document.setHtml(option.text);
}

void VdHtmlItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QTextDocument document;
    // The document has to take the text here, because opt.text is cleared before the style draws.
    layout(document, opt);

    // Background, focus and icon by the style, then the text as HTML.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    document.setTextWidth(textRect.width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = opt.palette;
    if (opt.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::Active, QPalette::HighlightedText));
    painter->save();
    painter->translate(textRect.topLeft());
    // The origin now lies at the text's corner, so the clip rectangle is shifted back to start at
    // (0,0).
    painter->setClipRect(textRect.translated(-textRect.topLeft()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize VdHtmlItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QTextDocument document;
    layout(document, opt);
    if (opt.rect.width() > 0)
        document.setTextWidth(opt.rect.width());
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // The base height stays the lower limit, so short text does not shrink the row.
    return QSize(int(document.idealWidth()), qMax(base.height(), int(document.size().height())));
}
