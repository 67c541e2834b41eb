/*
 * Draws a table cell in layers, background, dotted focus frame and then text, without calling the
 * base class's painting.
 */
#include "windows/gridcelldelegate.h"

#include <QPainter>

namespace reliabilitylab {

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, background.value<QBrush>());
    // the cell the arrow keys stand on, while the grid has the keyboard
    if (option.state & QStyle::State_HasFocus) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so a 25 × 15
        // cell needs 24 × 14 to keep its frame inside.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // Returns only now, so an empty cell still gets its background and focus frame.
    if (text.isEmpty())
        return;
    painter->save();
    // Keeps long text out of the neighbouring cells; restore() lifts the clip again.
    painter->setClipRect(option.rect);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                    : option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);
    painter->restore();
}

} // namespace reliabilitylab
