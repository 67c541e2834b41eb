#pragma once
#include "calc/calcview.h"
#include "calc/uniformsource.h"
#include "store/store.h"

namespace reliabilitylab {

class SeriesStatistics;

// Means over `trials` trials (slot 1), the peak count and the percents of the
// peak (slot 2) for rank steps 1..rank of store.CurrentExperiment; both
// roundings ties to even.
void ComputeMeansAndPercents(ExperimentStore &store, int trials, int rank);

// The whole calculation of one press of "Расcчитать" on
// store.CurrentExperiment. Messages go through the message seam. With
// `statistics` the new point's spread is kept there too.
void RunCalculation(ExperimentStore &store, const CalcView &view, UniformSource &random,
                    SeriesStatistics *statistics = nullptr);

} // namespace reliabilitylab
