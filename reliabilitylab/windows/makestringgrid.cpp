#include "windows/makestringgrid.h"
#include "windows/gridcelldelegate.h"

#include <QHeaderView>
#include <QTableWidget>

namespace reliabilitylab {

QTableWidget *MakeStringGrid(QWidget *parent, int columns, int rows, const QList<int> &columnWidths,
                             bool fixedHeaders)
{
    auto *t = new QTableWidget(rows, columns, parent);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(15);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setWordWrap(false);
    QFont f = t->font();
    f.setPixelSize(10);
    t->setFont(f);
    int width = 0;
    for (int c = 0; c < columns; ++c) {
        const int w = columnWidths.value(c, columnWidths.isEmpty() ? 25 : columnWidths.last());
        t->setColumnWidth(c, w);
        width += w;
    }
    for (int r = 0; r < rows; ++r)
        t->setRowHeight(r, 15);
    const QColor face = t->palette().color(QPalette::Button);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem();
            if (fixedHeaders && (r == 0 || c == 0))
                item->setBackground(face);
            t->setItem(r, c, item);
        }
    t->setItemDelegate(new GridCellDelegate(t));
    // A screen reader names a cell by its headers: the (hidden) headers carry
    // the texts of the fixed first row and column, kept so by TableGrid, not
    // Qt's own numbers (which are one more than the station shown).
    t->setProperty(FixedHeadersProperty, fixedHeaders);
    for (int c = 0; c < columns; ++c)
        t->setHorizontalHeaderItem(c, new QTableWidgetItem());
    for (int r = 0; r < rows; ++r)
        t->setVerticalHeaderItem(r, new QTableWidgetItem());
    const int frame = 2 * t->frameWidth();
    t->setFixedSize(width + frame, rows * 15 + frame);
    return t;
}

} // namespace reliabilitylab
