#pragma once
#include "calc/cellgrid.h"

class QTableWidget;

namespace reliabilitylab {

// CellGrid over a QTableWidget made by MakeStringGrid. During a fill the
// model's signals are held and the grid is repainted once at its end, if a
// text changed.
class TableGrid : public CellGrid {
public:
    explicit TableGrid(QTableWidget *table) : m_table(table) {}
    void setCell(int column, int row, const QString &text) override;
    QString cell(int column, int row) const override;
    void beginFill() override;
    void endFill() override;

private:
    // The hidden headers say what the header cells show.
    void syncHeaders();

    QTableWidget *m_table;
    int m_fills = 0;
    bool m_signalsWereBlocked = false;
    bool m_changed = false;
};

} // namespace reliabilitylab
