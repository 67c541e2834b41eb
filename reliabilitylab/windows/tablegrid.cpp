/*
 * Writes and reads table texts by column, then row, passing over missing items and equal texts.
 * Fills may nest: a counter lets just the outermost pair block the model's signals and put them
 * back.
 */
#include "windows/tablegrid.h"

#include <QAbstractItemModel>
#include <QTableWidget>

namespace reliabilitylab {

void TableGrid::setCell(int column, int row, const QString &text)
{
    QTableWidgetItem *item = m_table->item(row, column);
    if (item && item->text() != text) {
        item->setText(text);
        m_changed = true;
    }
}

QString TableGrid::cell(int column, int row) const
{
    const QTableWidgetItem *item = m_table->item(row, column);
    return item ? item->text() : QString();
}

void TableGrid::beginFill()
{
    if (m_fills++ == 0) {
        m_changed = false;
        m_signalsWereBlocked = m_table->model()->blockSignals(true);
    }
}

void TableGrid::endFill()
{
    if (--m_fills > 0)
        return;
    m_table->model()->blockSignals(m_signalsWereBlocked);
    // The view heard of no change while the signals were blocked, so it is told here to repaint.
    if (m_changed)
        m_table->viewport()->update();
    m_changed = false;
}

} // namespace reliabilitylab
