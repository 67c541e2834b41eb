#pragma once
// The exact expected counts by walking every up/down state of the links
// (2^links states, two halves of the links combined): the reference the
// layer-by-layer calculation is compared with.
#include "calc/exactvalue.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace reliabilitylab {

namespace Enumeration {

using ExactValue::Link;

using Row = quint32; // bit j: station j
constexpr int MaxStations = 10;

// Unordered pairs at each distance: joined[d], d = 1..stations - 1, counts
// the pairs i < j that are d up links apart. Distances are symmetric, so the
// walk from i looks only for the stations after i and stops once it has
// them all.
inline void distanceCounts(const Row *adjacency, int stations, Row everyStation, int *joined)
{
    for (int i = 1; i < stations; ++i) {
        const Row later = everyStation & ~((Row(2) << i) - 1);
        Row reached = adjacency[i] | (Row(1) << i);
        Row frontier = adjacency[i] & ~(Row(1) << i);
        int d = 1;
        joined[1] += __builtin_popcount(frontier & later);
        while (frontier && (reached & later) != later) {
            Row next = 0;
            for (Row m = frontier; m; m &= m - 1)
                next |= adjacency[__builtin_ctz(m)];
            frontier = next & ~reached;
            reached |= frontier;
            joined[++d] += __builtin_popcount(frontier & later);
        }
    }
}

// One half of the links: for each of its up/down states the adjacency rows
// and, per point, the state's probability.
struct Half {
    int first = 0, count = 0;
    std::vector<Row> rows;        // (1 << count) × (MaxStations + 1)
    std::vector<double> weight;   // points × (1 << count)

    void build(const QList<Link> &links, const QList<QList<double>> &availabilities, int from, int n)
    {
        first = from;
        count = n;
        const int states = 1 << n;
        rows.assign(size_t(states) * (MaxStations + 1), 0);
        for (int s = 1; s < states; ++s) {
            const int low = __builtin_ctz(unsigned(s));
            const int rest = s & (s - 1);
            Row *r = &rows[size_t(s) * (MaxStations + 1)];
            const Row *base = &rows[size_t(rest) * (MaxStations + 1)];
            std::copy(base, base + MaxStations + 1, r);
            const Link &l = links[from + low];
            r[l.a] |= Row(1) << l.b;
            r[l.b] |= Row(1) << l.a;
        }
        const int points = int(availabilities.size());
        weight.assign(size_t(points) * states, 0.0);
        for (int p = 0; p < points; ++p) {
            double *w = &weight[size_t(p) * states];
            // at most 1024 states a half: each product taken directly
            for (int s = 0; s < states; ++s) {
                double v = 1.0;
                for (int k = 0; k < n; ++k) {
                    const double a = availabilities[p][from + k];
                    v *= (s >> k) & 1 ? a : 1.0 - a;
                }
                w[s] = v;
            }
        }
    }
};

inline bool EnumeratedPairs(int stations, const QList<Link> &links, const QList<QList<double>> &availabilities, int steps,
                   QList<QList<double>> *expected)
{
    expected->clear();
    if (links.size() > 22 || stations < 1 || stations > MaxStations)
        return false;
    for (const Link &l : links)
        if (l.a < 1 || l.a > stations || l.b < 1 || l.b > stations || l.a == l.b)
            return false;
    for (const QList<double> &a : availabilities)
        if (a.size() != links.size())
            return false;
    const int points = int(availabilities.size());
    const int m = int(links.size());
    const int lowCount = std::min(m, 10);
    Half low, high;
    low.build(links, availabilities, 0, lowCount);
    high.build(links, availabilities, lowCount, m - lowCount);
    const int lowStates = 1 << low.count;
    const int highStates = 1 << high.count;

    Row everyStation = 0;
    for (int i = 1; i <= stations; ++i)
        everyStation |= Row(1) << i;

    const int D = MaxStations; // distances 1..stations - 1
    // Every state: each of the second half's with each of the first half's.
    std::vector<double> sum(size_t(points) * (D + 1), 0.0);
    std::vector<double> inner(size_t(points) * (D + 1));
    Row adjacency[MaxStations + 1];
    for (int h = 0; h < highStates; ++h) {
        const Row *hr = &high.rows[size_t(h) * (MaxStations + 1)];
        std::fill(inner.begin(), inner.end(), 0.0);
        for (int l = 0; l < lowStates; ++l) {
            const Row *lr = &low.rows[size_t(l) * (MaxStations + 1)];
            for (int i = 0; i <= stations; ++i)
                adjacency[i] = lr[i] | hr[i];
            int joined[MaxStations + 1] = {};
            distanceCounts(adjacency, stations, everyStation, joined);
            for (int p = 0; p < points; ++p) {
                const double w = low.weight[size_t(p) * lowStates + l];
                double *in = &inner[size_t(p) * (D + 1)];
                for (int d = 1; d < stations; ++d)
                    in[d] += w * joined[d];
            }
        }
        for (int p = 0; p < points; ++p) {
            const double w = high.weight[size_t(p) * highStates + h];
            double *s = &sum[size_t(p) * (D + 1)];
            const double *in = &inner[size_t(p) * (D + 1)];
            for (int d = 1; d < stations; ++d)
                s[d] += w * in[d];
        }
    }
    for (double &v : sum)
        v *= 2.0; // each unordered pair counts both ways

    for (int p = 0; p < points; ++p) {
        QList<double> counts(steps + 1, 0.0);
        double running = 0.0;
        for (int s = 1; s <= steps; ++s) {
            if (s < stations)
                running += sum[size_t(p) * (D + 1) + s];
            counts[s] = running;
        }
        expected->append(counts);
    }
    return true;
}

} // namespace Enumeration

} // namespace reliabilitylab
