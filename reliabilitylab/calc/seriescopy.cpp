/*
 * Takes one experiment's series of K points out of the store, orders it, drops a repeated K and
 * writes it back. Points sit at indexes 1 to length, and index 0 takes no part in sorting or
 * searching. removeRepeat compares neighbours only, so sort has to run before it.
 */
#include "calc/seriescopy.h"

#include <algorithm>
#include <cstring>

namespace reliabilitylab {

void SeriesCopy::load(const ExperimentStore &store, int e)
{
    length = std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
    std::memcpy(k, store.SeriesAvailability[e], sizeof store.SeriesAvailability[e]);
    std::memcpy(normalised, store.SeriesNormalised[e], sizeof store.SeriesNormalised[e]);
}

void SeriesCopy::save(ExperimentStore &store, int e) const
{
    store.SeriesLength[e] = std::min(length, Limits::SeriesPoints);
    std::memcpy(store.SeriesAvailability[e], k, sizeof store.SeriesAvailability[e]);
    std::memcpy(store.SeriesNormalised[e], normalised, sizeof store.SeriesNormalised[e]);
}

void SeriesCopy::sort(int rank)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int j = 1; j <= length - 1; ++j) {
            // The strict comparison leaves equal K in their order of arrival, so removeRepeat
            // keeps the one added later.
            if (k[j] > k[j + 1]) {
                std::swap(k[j], k[j + 1]);
                for (int r = 1; r <= rank; ++r)
                    std::swap(normalised[j][r], normalised[j + 1][r]);
                swapped = true;
            }
        }
    }
}

void SeriesCopy::removeRepeat()
{
    bool repeat = false;
    const int bound = length - 1;
    for (int j = 1; j <= bound; ++j) {
        if (k[j] == k[j + 1]) {
            for (int p = j; p <= length - 1; ++p) {
                k[p] = k[p + 1];
                std::memcpy(normalised[p], normalised[p + 1], sizeof normalised[p]);
            }
            // The shift leaves the last point doubled, so a later j can match again: 0.5, 0.95,
            // 0.95, 0.99 matches at j = 2 and j = 3, yet length may drop only once.
            repeat = true;
        }
    }
    if (repeat)
        --length;
}

bool SeriesCopy::contains(double value) const
{
    for (int p = 1; p <= length; ++p)
        if (k[p] == value)
            return true;
    return false;
}

} // namespace reliabilitylab
