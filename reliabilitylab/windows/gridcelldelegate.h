#pragma once
#include <QStyledItemDelegate>

namespace reliabilitylab {

// Paints a grid cell as a text grid does: its background, then its text two
// pixels from the left, cut at the cell's edge rather than shortened with an
// ellipsis, so that narrow columns still show the leading digits.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace reliabilitylab
