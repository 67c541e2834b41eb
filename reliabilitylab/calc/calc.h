#pragma once
#include "calc/calcview.h"
#include "store/store.h"

namespace reliabilitylab {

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

// K raised to L/100, rounded to hundredths (ties to even).
double LinkAvailabilityFor(double k, int lengthKm);
// a rounded to hundredths: a / 0.01 with a 64-bit significand, ties to even.
double RoundAvailability(double a);

void DrawTrial(ExperimentStore &store, UniformSource &random);
void StartRankPower(ExperimentStore &store);
void MultiplyRank(ExperimentStore &store);
void CountConnectedPairs(ExperimentStore &store);

// `trials` trials of path rank `rank`, numbered on from store.CurrentTrial:
// adds each trial's connected pairs per rank step to PairCounts, leaves the
// last trial in TrialMatrix, BaseMatrix, RankMatrix and ProductMatrix and
// advances CurrentTrial and CurrentRankStep, just as DrawTrial,
// StartRankPower, MultiplyRank and CountConnectedPairs called in turn do.
// RunTrials grows reachability on bit rows; RunTrialsStepByStep calls the
// four functions.
void RunTrials(ExperimentStore &store, int trials, int rank, UniformSource &random);
void RunTrialsStepByStep(ExperimentStore &store, int trials, int rank, UniformSource &random);

// Means over `trials` trials (slot 1), the peak count and the percents of the
// peak (slot 2) for rank steps 1..rank; both roundings ties to even.
void ComputeMeansAndPercents(ExperimentStore &store, int trials, int rank);

// The whole calculation of one press of "Расcчитать". Messages go through the
// message seam.
void RunCalculation(ExperimentStore &store, const CalcView &view, UniformSource &random);

// The program's generator: uniform reals in [0, 1), seeded from the clock.
// SplitMix64, two 32-bit draws per output; seedWith() gives a repeatable
// sequence.
class ClockSeededUniform : public UniformSource {
public:
    ClockSeededUniform();
    void seed() override;
    double next() override;
    void fill(double *values, int count) override;
    void seedWith(quint64 value);

private:
    quint64 m_state = 0;
    quint32 m_low = 0; // second half of the last 64-bit output
    bool m_hasLow = false;
};

} // namespace reliabilitylab
