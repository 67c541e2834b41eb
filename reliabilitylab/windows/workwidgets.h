#pragma once
#include "calc/calcview.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QWidget>

class QLineEdit;
class QTableWidget;

namespace reliabilitylab {


// A panel with a background colour and a caption in its middle.
class WorkPanel : public QFrame {
    Q_OBJECT
public:
    WorkPanel(QWidget *parent, const QColor &colour, const QString &caption = QString());
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

// A 350 × 250 picture shown transparent: its white pixels let the panel
// behind show.
class ChartPicture : public QWidget {
    Q_OBJECT
public:
    explicit ChartPicture(QWidget *parent);
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    // Call after drawing into image().
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QPixmap m_shown;
};

// The little triangle that stands for station k in the plan preview.
QPixmap StationTriangle(int k);

// A text grid of fixed size; row 0 and column 0 are header cells when
// fixedHeaders is set. Every cell has its item from the start.
QTableWidget *MakeStringGrid(QWidget *parent, int columns, int rows, const QList<int> &columnWidths,
                             bool fixedHeaders);

// CellGrid over a QTableWidget made by MakeStringGrid.
class TableGrid : public CellGrid {
public:
    explicit TableGrid(QTableWidget *table) : m_table(table) {}
    void setCell(int column, int row, const QString &text) override;
    QString cell(int column, int row) const override;

private:
    QTableWidget *m_table;
};

// TextField over a QLineEdit.
class LineEditField : public TextField {
public:
    explicit LineEditField(QLineEdit *edit) : m_edit(edit) {}
    QString text() const override;
    void setText(const QString &text) override;

private:
    QLineEdit *m_edit;
};

// Paints a grid cell as a text grid does: its background, then its text two
// pixels from the left, cut at the cell's edge rather than shortened with an
// ellipsis, so that narrow columns still show the leading digits.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Paints the cells of the combined link table in the colours of
// LinkGridCellLook.
class LinkCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace reliabilitylab
