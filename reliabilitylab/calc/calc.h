#pragma once
#include "calcview.h"
#include "store.h"

// The calculation behind "Расcчитать" and the grid texts of the work window.
// Everything works on store.CurrentExperiment.

// Link lengths in km from the drawing (1 pixel = 0.127 km); -1 for no link.
void ComputeLinkLengths(ExperimentStore &store);
// Link availabilities from the lengths and store.AvailabilityPer100Km.
void ComputeLinkAvailabilities(ExperimentStore &store);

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

void DrawTrial(ExperimentStore &store, UniformSource &random);
void StartRankPower(ExperimentStore &store);
void MultiplyRank(ExperimentStore &store);
void CountConnectedPairs(ExperimentStore &store);

// The whole calculation of one press of "Расcчитать". Messages go through the
// message seam.
void RunCalculation(ExperimentStore &store, const CalcView &view, UniformSource &random);

// The program's generator: uniform reals in [0, 1), seeded from the clock.
class ClockSeededUniform : public UniformSource {
public:
    void seed() override;
    double next() override;

private:
    quint64 m_state[4] = {};
};
