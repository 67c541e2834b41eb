#include "windows/tablegrid.h"

#include <QTableWidget>

namespace reliabilitylab {

void TableGrid::setCell(int column, int row, const QString &text)
{
    QTableWidgetItem *item = m_table->item(row, column);
    if (item && item->text() != text)
        item->setText(text);
}

QString TableGrid::cell(int column, int row) const
{
    const QTableWidgetItem *item = m_table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace reliabilitylab
