#pragma once
#include "store/store.h"

namespace reliabilitylab {

// A working copy of one experiment's series with room for the point that a
// full series gets before a repeated K is removed again.
struct SeriesCopy {
    int length = 0;
    double k[Limits::SeriesPoints + 2] = {};
    double normalised[Limits::SeriesPoints + 2][Limits::SeriesRankSteps + 1] = {};

    void load(const ExperimentStore &store, int e);
    void save(ExperimentStore &store, int e) const;
    // Ascending K; the values of rank steps 1..rank travel with their K.
    void sort(int rank);
    // An older point with the same K as the one after it gives way to it.
    void removeRepeat();
    bool contains(double value) const;
};

} // namespace reliabilitylab
