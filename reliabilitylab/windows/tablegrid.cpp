/*
 * Writes cell texts into a table and groups the writes into fills that may nest, each beginFill()
 * needing its own endFill(). Only the outermost pair touches the model's signals, the headers and
 * the repaint.
 */
#include "windows/tablegrid.h"
#include "windows/makestringgrid.h"

#include <QAbstractItemModel>
#include <QTableWidget>
#include <QVariant>

namespace reliabilitylab {

void TableGrid::setCell(int column, int row, const QString &text)
{
    // A position without an item is skipped, and an equal text does not mark the fill as changed.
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

void TableGrid::syncHeaders()
{
    if (!m_table->property(FixedHeadersProperty).toBool())
        return;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        if (QTableWidgetItem *h = m_table->horizontalHeaderItem(c))
            h->setText(cell(c, 0));
    }
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (QTableWidgetItem *h = m_table->verticalHeaderItem(r))
            h->setText(cell(0, r));
    }
}

void TableGrid::beginFill()
{
    // A nested call must not save the state again: it would record "blocked" and leave the model
    // silent afterwards.
    if (m_fills++ == 0) {
        m_changed = false;
        m_signalsWereBlocked = m_table->model()->blockSignals(true);
    }
}

void TableGrid::endFill()
{
    if (--m_fills > 0)
        return;
    // Unblocked before syncHeaders(), so header changes are signalled.
    m_table->model()->blockSignals(m_signalsWereBlocked);
    if (m_changed) {
        syncHeaders();
        m_table->viewport()->update();
    }
    m_changed = false;
}

} // namespace reliabilitylab
