#pragma once
#include <QString>

namespace reliabilitylab {

// A text grid addressed as (column, row). The work window hands in adapters
// over its real grids; tests hand in plain ones.
class CellGrid {
public:
    virtual ~CellGrid() = default;
    virtual void setCell(int column, int row, const QString &text) = 0;
    virtual QString cell(int column, int row) const = 0;
};

} // namespace reliabilitylab
