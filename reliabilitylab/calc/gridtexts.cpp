/*
 * Writes the current experiment's matrices and counts into grids as text. The matrix fillers share
 * two templates, which look up the experiment, number the headers and pass a per-cell lambda on to
 * setBody; the count grid has its own layout and is filled directly. Cells are addressed column
 * first, and the same order indexes the store's matrices. Without a valid current experiment a
 * grid is left as it was.
 */
#include "calc/gridtexts.h"

#include "calc/experimentbounds.h"
#include "common/core/numberformat.h"

namespace reliabilitylab {

namespace {

QString integerText(qint64 v)
{
    return NumberFormat::integer(v);
}

QString realText(double v)
{
    return NumberFormat::real(v);
}

const QString kDash = QStringLiteral("   ---");

// Cells 1..10 × 1..10: those of the network from cellText, the others
// empty. Each cell is set once, to its final text.
template <typename Cell>
void setBody(CellGrid &grid, int n, Cell cellText)
{
    // Visits all ten columns and rows whatever n is, so texts of an earlier, larger network are
    // blanked. cellText is called only inside 1..n and so reads no entries beyond the network.
    for (int c = 1; c <= Limits::Stations; ++c)
        for (int r = 1; r <= Limits::Stations; ++r)
            grid.setCell(c, r, c <= n && r <= n ? cellText(c, r) : QString());
}

// Row 0 and column 0 numbered 1..count.
void numberHeaders(CellGrid &grid, int count)
{
    for (int k = 1; k <= count; ++k) {
        grid.setCell(k, 0, integerText(k));
        grid.setCell(0, k, integerText(k));
    }
}

template <typename Cell>
void fillMatrixGrid(const ExperimentStore &store, CellGrid &grid, Cell cellText)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    // Stays alive until the function returns, so it spans every write below.
    CellGrid::Fill fill(grid);
    numberHeaders(grid, n);
    setBody(grid, n, [&](int c, int r) { return cellText(e, c, r); });
}

// The same with "АТС" in the corner and all ten station numbers on the
// headers (the grid is 11 × 11: cells 1..10 are all it has).
template <typename Cell>
void fillStationTable(const ExperimentStore &store, CellGrid &grid, Cell cellText)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    CellGrid::Fill fill(grid);
    grid.setCell(0, 0, QStringLiteral("АТС"));
    numberHeaders(grid, Limits::Stations);
    setBody(grid, n, [&](int c, int r) { return cellText(e, c, r); });
}

} // namespace

void FillAdjacencyGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return integerText(store.Adjacency[e][c][r]); });
}

void FillLengthGrid(const ExperimentStore &store, CellGrid &grid)
{
    // An absent link goes through as the number -1 here; only FillLinkGrid replaces it with
    // dashes.
    fillStationTable(store, grid, [&](int e, int c, int r) { return integerText(store.LinkLength[e][c][r]); });
}

void FillAvailabilityGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return realText(store.LinkAvailability[e][c][r]); });
}

void FillLinkGrid(const ExperimentStore &store, CellGrid &grid)
{
    // Lengths below the diagonal, availabilities on and above it (the
    // diagonal is never shown).
    fillStationTable(store, grid, [&](int e, int c, int r) {
        // Column 2, row 5 shows the length of link 2-5, and column 5, row 2 shows its
        // availability.
        if (r > c) {
            const int length = store.LinkLength[e][c][r];
            return length == -1 ? kDash : QStringLiteral("   ") + integerText(length);
        }
        const double a = store.LinkAvailability[e][c][r];
        // Exact comparison works because ComputeLinkAvailabilities stores the literal -1.0 for an
        // absent link and does no arithmetic on it.
        return a == -1.0 ? kDash : realText(a);
    });
}

void FillTrialGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return realText(store.TrialMatrix[e][c][r]); });
}

void FillRankGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return realText(store.RankMatrix[e][c][r]); });
}

void FillCountGrid(const ExperimentStore &store, CellGrid &grid)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    CellGrid::Fill fill(grid);
    grid.setCell(0, 0, QStringLiteral("Rang"));
    grid.setCell(1, 0, QStringLiteral("Среднее"));
    grid.setCell(2, 0, QStringLiteral("Нормированое, %"));
    // Slots 1 and 2 first hold the counts of trials 1 and 2; they are the mean and the percent
    // only after ComputeMeansAndPercents, so this grid has to be filled after it.
    for (int r = 1; r <= Limits::SeriesRankSteps; ++r) {
        grid.setCell(0, r, integerText(r));
        grid.setCell(1, r, integerText(store.PairCounts[e][r][1]));
        grid.setCell(2, r, integerText(store.PairCounts[e][r][2]));
    }
}

// The header test comes first, otherwise column 0 would pass for lengths and row 0 for
// availabilities. On the diagonal drawText is false, which hides the text FillLinkGrid puts there.
LinkCellLook LinkGridCellLook(int column, int row)
{
    if (column == 0 || row == 0)
        return {0x9BFFC8, true}; // mint headers
    if (row < column)
        return {0x51FFFF, true}; // availabilities, light aqua
    if (row > column)
        return {0x62FF62, true}; // lengths, light green
    return {0x808080, false};    // diagonal
}

} // namespace reliabilitylab
