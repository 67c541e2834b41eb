#pragma once
#include <QStyledItemDelegate>

namespace reliabilitylab {

// Paints the cells of the combined link table in the colours of
// LinkGridCellLook.
class LinkCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace reliabilitylab
