/*
 * Draws a cell from its model data alone: background, then text. The base class's paint() is not
 * called, so selection, hover and focus marks are not drawn.
 */
#include "windows/gridcelldelegate.h"

#include <QPainter>

namespace reliabilitylab {

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, background.value<QBrush>());
    const QString text = index.data(Qt::DisplayRole).toString();
    // An empty cell still has its background, which is filled before this return.
    if (text.isEmpty())
        return;
    // The view uses the same painter for other cells, so clip, pen and font must be restored
    // afterwards.
    painter->save();
    painter->setClipRect(option.rect);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // A cell without its own foreground brush takes the text colour of the view's palette.
    painter->setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                    : option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);
    painter->restore();
}

} // namespace reliabilitylab
