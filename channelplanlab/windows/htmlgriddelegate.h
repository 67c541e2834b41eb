#pragma once
#include <QStyledItemDelegate>

namespace channelplanlab {

class HtmlGrid;

// Paints HTML cell texts with QTextDocument and tells the grid which editor
// is open.
class HtmlGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HtmlGridDelegate(HtmlGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

private:
    HtmlGrid *m_grid;
};

} // namespace channelplanlab
