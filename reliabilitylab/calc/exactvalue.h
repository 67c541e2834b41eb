#pragma once
#include <QList>

namespace reliabilitylab {

// The exact expected number of connected station pairs of a network whose
// links are up independently, each with its own availability. A pair (i, j),
// i ≠ j, counts at rank step s when j is within s up links of i, as in a
// trial (so each connected pair counts twice, once each way).
namespace ExactValue {

struct Link {
    int a = 0, b = 0; // stations 1..10
};

// For every availability set (one per series point, one availability per
// link, in the order of `links`): the expected counts of rank steps 1..steps
// (index 0 unused, 0). Returns false, and leaves `expected` empty, for
// stations outside 1..10, a link that is not a pair of two of them, or an
// availability set of the wrong length.
//
// The walk goes outward from the stations layer by layer: from a state
// (reached set V, last layer F) each station u outside V joins the next
// layer with probability 1 − Π_{f∈F} q(f, u), q = 1 − availability,
// independently of the others, since the links from F to the stations
// outside V have not been looked at before. At most 3^stations states,
// whatever the number of links.
bool ExpectedPairs(int stations, const QList<Link> &links, const QList<QList<double>> &availabilities,
                   int steps, QList<QList<double>> *expected);

// The chance that station j is within `steps` up links of station i, for
// one availability set: joined[i][j], i, j = 1..stations (0 where i = j).
// The same walk from each station alone. False, and `joined` empty, as above.
bool PairProbabilities(int stations, const QList<Link> &links, const QList<double> &availability, int steps,
                       QList<QList<double>> *joined);

// The counts of rank steps 1..steps when every link is up (index 0 unused):
// the largest count each rank step can take. Empty for a bad network.
QList<int> AllUpPairs(int stations, const QList<Link> &links, int steps);

} // namespace ExactValue

} // namespace reliabilitylab
