#pragma once
#include "calc/cellgrid.h"

class QTableWidget;

namespace reliabilitylab {

// CellGrid over a QTableWidget made by MakeStringGrid.
class TableGrid : public CellGrid {
public:
    explicit TableGrid(QTableWidget *table) : m_table(table) {}
    void setCell(int column, int row, const QString &text) override;
    QString cell(int column, int row) const override;

private:
    QTableWidget *m_table;
};

} // namespace reliabilitylab
