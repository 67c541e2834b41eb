/*
 * Derives the link matrices of the current experiment from its station coordinates.
 * ComputeLinkLengths has to run before ComputeLinkAvailabilities, which reads the stored lengths
 * and takes -1 as no link.
 */
#include "calc/derivation.h"

#include "calc/experimentbounds.h"

#include <cmath>
#include <limits>

namespace reliabilitylab {

int LinkLengthKm(const ExperimentStore &store, int e, int i, int j)
{
    // Plan coordinates are small; doubles keep any int pair exact enough and
    // free of overflow.
    const double dx = double(store.StationX[e][i]) - double(store.StationX[e][j]);
    const double dy = double(store.StationY[e][i]) - double(store.StationY[e][j]);
    const double km = std::sqrt(dx * dx + dy * dy) * 0.127;
    // The cast drops the fraction: offsets of 30 and 40 pixels give 50 * 0.127 = 6.35, stored as
    // 6. The bound is tested first because casting a double too large for int is undefined.
    return km < double(std::numeric_limits<int>::max()) ? int(km) : std::numeric_limits<int>::max();
}

void ComputeLinkLengths(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            int length = -1;
            // A link counts only when both directions are set in Adjacency.
            if (store.Adjacency[e][i][j] != 0 && store.Adjacency[e][j][i] != 0)
                length = LinkLengthKm(store, e, i, j);
            store.LinkLength[e][i][j] = length;
            store.LinkLength[e][j][i] = length;
        }
    }
}

double RoundAvailability(double a)
{
    // The quotient by the double nearest 0.01 is taken with a 64-bit
    // significand and rounded ties-to-even (the default rounding mode).
    const double hundredth = 0.01;
    const long double quotient = static_cast<long double>(a) / static_cast<long double>(hundredth);
    const long double whole = nearbyintl(quotient);
    return static_cast<double>(whole) * hundredth;
}

double LinkAvailabilityFor(double k, int lengthKm)
{
    // Needs k above 0. For k = 0.5 and 50 km the power is about 0.7071, which rounds to 0.71;
    // length 0 gives 1.
    const double a = std::exp(-(double(lengthKm) / 100.0) * std::log(1.0 / k));
    return RoundAvailability(a);
}

void ComputeLinkAvailabilities(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    const double k = store.AvailabilityPer100Km;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const int length = store.LinkLength[e][i][j];
            // The -1 marker is carried over, since as a length it would yield a value above 1 for
            // k below 1.
            store.LinkAvailability[e][i][j] = length == -1 ? -1.0 : LinkAvailabilityFor(k, length);
        }
    }
}

} // namespace reliabilitylab
