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
    // Around a fill of many cells: a grid on screen may hold its updates
    // until the fill ends.
    virtual void beginFill() {}
    virtual void endFill() {}

    class Fill {
    public:
        explicit Fill(CellGrid &grid) : m_grid(grid) { m_grid.beginFill(); }
        ~Fill() { m_grid.endFill(); }
        Fill(const Fill &) = delete;
        Fill &operator=(const Fill &) = delete;

    private:
        CellGrid &m_grid;
    };
};

} // namespace reliabilitylab
