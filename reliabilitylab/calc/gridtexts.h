#pragma once
#include "calc/cellgrid.h"
#include "store/store.h"

namespace reliabilitylab {

// The texts of the work window's grids, from store.CurrentExperiment.
void FillAdjacencyGrid(const ExperimentStore &store, CellGrid &grid);    // StringGrid2
void FillLengthGrid(const ExperimentStore &store, CellGrid &grid);       // StringGrid1
void FillAvailabilityGrid(const ExperimentStore &store, CellGrid &grid); // StringGrid3
void FillLinkGrid(const ExperimentStore &store, CellGrid &grid);         // StringGrid4
void FillTrialGrid(const ExperimentStore &store, CellGrid &grid);        // StringGrid5
void FillRankGrid(const ExperimentStore &store, CellGrid &grid);         // StringGrid6
void FillCountGrid(const ExperimentStore &store, CellGrid &grid);        // StringGrid7

// Colours of one cell of the combined link table (StringGrid4DrawCell).
struct LinkCellLook {
    Rgb background;
    bool drawText; // text in black at the cell's top-left corner
};
LinkCellLook LinkGridCellLook(int column, int row);

} // namespace reliabilitylab
