#pragma once
// The bounds every calculation step keeps to, whatever the store holds.
#include "store/store.h"

#include <algorithm>

namespace reliabilitylab {

// The current experiment, or 0 when the store names none.
inline int currentExperiment(const ExperimentStore &store)
{
    const int e = store.CurrentExperiment;
    return e >= 1 && e <= Limits::Experiments ? e : 0;
}

// The stations of experiment e, within 0..Limits::Stations.
inline int stationCount(const ExperimentStore &store, int e)
{
    return std::clamp(store.StationCount[e], 0, Limits::Stations);
}

} // namespace reliabilitylab
