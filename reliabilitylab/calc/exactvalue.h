#pragma once
#include <QList>

namespace reliabilitylab {

// The exact expected number of connected station pairs of a network whose
// links are up independently, each with its own availability: every up/down
// state of the links is visited and weighted by its probability. A pair
// (i, j), i ≠ j, counts at rank step s when j is within s up links of i, as
// in a trial (so each connected pair counts twice, once each way).
namespace ExactValue {

// Networks with more links than this are not enumerated (2^links states).
constexpr int LinkLimit = 20;

struct Link {
    int a = 0, b = 0; // stations 1..10
};

// For every availability set (one per series point, one availability per
// link, in the order of `links`): the expected counts of rank steps 1..steps
// (index 0 unused, 0). All points share one walk over the states. Returns
// false, and leaves `expected` empty, for more than LinkLimit links or
// stations outside 1..10.
bool ExpectedPairs(int stations, const QList<Link> &links, const QList<QList<double>> &availabilities,
                   int steps, QList<QList<double>> *expected);

} // namespace ExactValue

} // namespace reliabilitylab
