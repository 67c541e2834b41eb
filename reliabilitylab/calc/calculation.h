#pragma once
#include "calc/calcview.h"
#include "calc/uniformsource.h"
#include "store/store.h"

namespace reliabilitylab {

// Means over `trials` trials (slot 1), the peak count and the percents of the
// peak (slot 2) for rank steps 1..rank of store.CurrentExperiment; both
// roundings ties to even.
void ComputeMeansAndPercents(ExperimentStore &store, int trials, int rank);

// The whole calculation of one press of "Расcчитать" on
// store.CurrentExperiment. Messages go through the message seam.
void RunCalculation(ExperimentStore &store, const CalcView &view, UniformSource &random);

} // namespace reliabilitylab
