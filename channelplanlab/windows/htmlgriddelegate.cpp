/*
 * Draws the grid's cells and keeps the grid informed about its editor. A plain text goes straight
 * to the base class, while an HTML text is laid out as a document over the cell that the style has
 * drawn without text. Opening and closing an editor sets and clears the grid's m_editor, on which
 * its isEditing() rests.
 */
#include "windows/htmlgriddelegate.h"

#include "windows/htmlgrid.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace channelplanlab {

HtmlGridDelegate::HtmlGridDelegate(HtmlGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void HtmlGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!HtmlGrid::isHtml(text)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // With the text left in, the style would draw the raw markup underneath the rich text.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QTextDocument doc;
    doc.setDefaultFont(opt.font);
    doc.setDocumentMargin(HtmlGrid::CellMargin);
    doc.setHtml(HtmlGrid::cellHtml(text));
    // A centred paragraph needs this width to be centred in; long lines wrap at it too.
    doc.setTextWidth(opt.rect.width());

    QAbstractTextDocumentLayout::PaintContext ctx;
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    ctx.palette = opt.palette;
    // The layout takes its default text colour from the Text role, so a selected cell gets its
    // highlight colour through that role.
    ctx.palette.setColor(QPalette::Text,
                         opt.palette.color(group, selected ? QPalette::HighlightedText
                                                           : QPalette::Text));
    ctx.clip = QRectF(0, 0, opt.rect.width(), opt.rect.height());
    painter->save();
    painter->setClipRect(opt.rect);
    painter->translate(opt.rect.topLeft());
    doc.documentLayout()->draw(painter, ctx);
    painter->restore();
}

QWidget *HtmlGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_grid->m_editor = editor;
    m_grid->m_editIndex = index;
    return editor;
}

void HtmlGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Compared first, so that closing one editor cannot clear the record of another.
    if (m_grid->m_editor == editor)
        m_grid->m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

} // namespace channelplanlab
