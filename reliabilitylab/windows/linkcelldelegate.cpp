/*
 * Paints a cell by its position: LinkGridCellLook() decides the background and whether text is
 * drawn, and the model supplies just the text.
 */
#include "windows/linkcelldelegate.h"
#include "calc/gridtexts.h"

#include <QPainter>

namespace reliabilitylab {

void LinkCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The column goes first here, the reverse of the usual row and column order in Qt.
    const LinkCellLook look = LinkGridCellLook(index.column(), index.row());
    const Rgb c = look.background;
    // Splits 0xRRGGBB into its three bytes: 0xFF8000 gives 255, 128, 0.
    painter->fillRect(option.rect, QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)));
    if (!look.drawText)
        return;
    // Saved because the view goes on using this painter for other cells.
    painter->save();
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace reliabilitylab
