/*
 * Holds the shared data of the experiments and the operations that reset parts of it.
 * resetSeries() and clearWorkingMatrices() act on CurrentExperiment, so the experiment has to be
 * selected first; while it is 0, as in a new store, they do nothing. theStore() hands out one
 * shared instance.
 */
#include "store/store.h"

#include <cstring>
#include <memory>

namespace reliabilitylab {

// Indexed by rank step, so slot 0 is a filler. The extern declaration in the header gives this
// const table external linkage.
const Rgb kRankColours[Limits::SeriesRankSteps + 1] = {
    0,
    0xFF0000, // red
    0x00FF00, // lime
    0x0000FF, // blue
    0xFF0080, // rose
    0x00FFFF, // aqua
    0x804000, // brown
    0x808000, // olive
    0xFF8000, // orange
    0x000000, // black
    0x800080, // purple
};

void ExperimentStore::resetSeries()
{
    const int e = CurrentExperiment;
    if (e < 1 || e > Limits::Experiments)
        return;
    SeriesLength[e] = 0;
    for (int p = 0; p <= Limits::SeriesPoints; ++p) {
        SeriesAvailability[e][p] = 0.0;
        for (int r = 0; r <= Limits::SeriesRankSteps; ++r)
            SeriesNormalised[e][p][r] = 0.0;
    }
}

void ExperimentStore::clearWorkingMatrices()
{
    const int e = CurrentExperiment;
    if (e < 1 || e > Limits::Experiments)
        return;
    // sizeof PairCounts[e] is the size of one experiment's whole sub-array, so the other
    // experiments stay as they are.
    std::memset(PairCounts[e], 0, sizeof PairCounts[e]);
    std::memset(TrialMatrix[e], 0, sizeof TrialMatrix[e]);
    std::memset(RankMatrix[e], 0, sizeof RankMatrix[e]);
    std::memset(BaseMatrix[e], 0, sizeof BaseMatrix[e]);
    std::memset(ProductMatrix[e], 0, sizeof ProductMatrix[e]);
    PeakPairCount[e] = 1;
}

void ExperimentStore::selectExperiment(int e)
{
    if (e >= 1 && e <= Limits::Experiments)
        CurrentExperiment = e;
}

void ExperimentStore::initialiseForWorkWindow()
{
    for (int r = 0; r <= Limits::SeriesRankSteps; ++r)
        RankColours[r] = kRankColours[r];
    // Setting the lengths to 0 is enough to empty the series; the old point values stay in the
    // arrays.
    for (int e = 1; e <= Limits::Experiments; ++e)
        SeriesLength[e] = 0;
    CurrentExperiment = 1;
    StationCount[1] = 0;
}

double ExperimentStore::lastSeriesAvailability(int e) const
{
    if (e < 1 || e > Limits::Experiments)
        return 0.0;
    const int n = SeriesLength[e];
    // A length outside 1..100 counts as an empty series, so it is never used as an index.
    return n >= 1 && n <= Limits::SeriesPoints ? SeriesAvailability[e][n] : 0.0;
}

void ExperimentStore::clearAll()
{
    *this = ExperimentStore();
}

ExperimentStore &theStore()
{
    // Created on the first call and kept on the heap, as the object is large: PairCounts alone has
    // 5 × 21 × 501 ints.
    static std::unique_ptr<ExperimentStore> store(new ExperimentStore());
    return *store;
}

} // namespace reliabilitylab
