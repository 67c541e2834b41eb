#include "calc/exactvalue.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace reliabilitylab {

namespace ExactValue {

namespace {

constexpr int MaxStations = 10;

bool validNetwork(int stations, const QList<Link> &links)
{
    if (stations < 1 || stations > MaxStations)
        return false;
    for (const Link &l : links)
        if (l.a < 1 || l.a > stations || l.b < 1 || l.b > stations || l.a == l.b)
            return false;
    return true;
}

// The layer walk of one availability set; stations 0..n-1 here, bit u of a
// set for station u + 1. A state (V, F) has the index Σ digit·3^u with
// digit 0 outside V, 1 in V \ F, 2 in F: ternary[V] + ternary[F]. Every
// next state has a larger V, so the states are visited once each in the
// order of V, each keeping its weight per depth (layers walked so far).
class LayerWalk {
public:
    explicit LayerWalk(int n) : m_n(n), m_sets(1u << n), m_ternary(m_sets, 0)
    {
        int power = 1;
        for (int u = 0; u < n; ++u, power *= 3)
            m_power[u] = power;
        m_states = power;
        for (unsigned s = 1; s < m_sets; ++s)
            m_ternary[s] = m_ternary[s & (s - 1)] + m_power[__builtin_ctz(s)];
        m_missing.assign(size_t(n) * m_sets, 1.0);
    }

    // layer[d], d = 1..depths: the expected number of stations first reached
    // at distance d, summed over the source stations (bits of `sources`);
    // with `reach`, reach[u] adds the chance that station u is reached
    // within `depths` links.
    void run(const double q[MaxStations][MaxStations], int depths, double *layer, unsigned sources = ~0u,
             double *reach = nullptr)
    {
        std::fill(layer, layer + depths + 1, 0.0);
        if (depths <= 0)
            return;
        // missing[u][F]: the probability that every link from F to u is down
        for (int u = 0; u < m_n; ++u) {
            double *m = &m_missing[size_t(u) * m_sets];
            for (unsigned s = 1; s < m_sets; ++s)
                m[s] = m[s & (s - 1)] * q[__builtin_ctz(s)][u];
        }
        const int D = depths; // weights kept for depths 0..D-1
        m_weight.assign(size_t(m_states) * D, 0.0);
        for (int s = 0; s < m_n; ++s)
            if (sources & (1u << s))
                m_weight[size_t(2 * m_power[s]) * D] = 1.0;

        const unsigned every = m_sets - 1;
        double joinP[MaxStations];
        int joinU[MaxStations];
        double prob[1 << MaxStations];
        int offset[1 << MaxStations];
        double w[MaxStations];
        for (unsigned V = 1; V < m_sets; ++V) {
            const int inV = __builtin_popcount(V);
            const unsigned outside = every & ~V;
            for (unsigned F = V; F; F = (F - 1) & V) {
                // the depth is at most |V \ F|: each layer added a station
                const int deepest = std::min(inV - __builtin_popcount(F), D - 1);
                double *slot = &m_weight[size_t(m_ternary[V] + m_ternary[F]) * D];
                bool any = false;
                for (int d = 0; d <= deepest; ++d) {
                    w[d] = slot[d];
                    slot[d] = 0.0;
                    any = any || w[d] != 0.0;
                }
                if (!any)
                    continue;
                // the stations that may join the next layer
                int k = 0;
                for (unsigned m = outside; m; m &= m - 1) {
                    const int u = __builtin_ctz(m);
                    const double p = 1.0 - m_missing[size_t(u) * m_sets + F];
                    if (p > 0.0) {
                        joinU[k] = u;
                        joinP[k] = p;
                        ++k;
                    }
                }
                if (k == 0)
                    continue;
                // the next layer's expected size is the sum of the chances
                double joining = 0.0;
                for (int c = 0; c < k; ++c)
                    joining += joinP[c];
                for (int d = 0; d <= deepest; ++d)
                    layer[d + 1] += w[d] * joining;
                if (reach) {
                    double all = 0.0;
                    for (int d = 0; d <= deepest; ++d)
                        all += w[d];
                    for (int c = 0; c < k; ++c)
                        reach[joinU[c]] += all * joinP[c];
                }

                // every subset F' of them: its probability and its index
                // offset 2·ternary[F']
                prob[0] = 1.0;
                offset[0] = 0;
                for (int c = 0, count = 1; c < k; ++c, count *= 2) {
                    const double p = joinP[c];
                    for (int i = 0; i < count; ++i) {
                        prob[i + count] = prob[i] * p;
                        prob[i] *= 1.0 - p;
                        offset[i + count] = offset[i] + 2 * m_power[joinU[c]];
                    }
                }
                // the next states keep depths 1..D-1
                const int last = std::min(deepest, D - 2);
                if (last < 0)
                    continue;
                const int base = m_ternary[V];
                for (int i = 1; i < (1 << k); ++i) {
                    const double p = prob[i];
                    if (p == 0.0)
                        continue;
                    double *next = &m_weight[size_t(base + offset[i]) * D] + 1;
                    for (int d = 0; d <= last; ++d)
                        next[d] += p * w[d];
                }
            }
        }
    }

private:
    int m_n;
    unsigned m_sets;
    int m_states = 1;
    int m_power[MaxStations] = {};
    std::vector<int> m_ternary;
    std::vector<double> m_missing;
    std::vector<double> m_weight;
};

} // namespace

bool ExpectedPairs(int stations, const QList<Link> &links, const QList<QList<double>> &availabilities, int steps,
                   QList<QList<double>> *expected)
{
    expected->clear();
    if (!validNetwork(stations, links))
        return false;
    for (const QList<double> &a : availabilities)
        if (a.size() != links.size())
            return false;
    steps = std::max(steps, 0);
    const int depths = std::min(steps, stations - 1);
    LayerWalk walk(stations);
    for (const QList<double> &a : availabilities) {
        double q[MaxStations][MaxStations];
        std::fill(&q[0][0], &q[0][0] + MaxStations * MaxStations, 1.0);
        for (int k = 0; k < links.size(); ++k) {
            const double down = 1.0 - std::clamp(a[k], 0.0, 1.0);
            q[links[k].a - 1][links[k].b - 1] *= down;
            q[links[k].b - 1][links[k].a - 1] *= down;
        }
        double layer[MaxStations + 1];
        walk.run(q, depths, layer);
        QList<double> counts(steps + 1, 0.0);
        double running = 0.0;
        for (int s = 1; s <= steps; ++s) {
            if (s <= depths)
                running += layer[s];
            counts[s] = running;
        }
        expected->append(counts);
    }
    return true;
}

bool PairProbabilities(int stations, const QList<Link> &links, const QList<double> &availability, int steps,
                       QList<QList<double>> *joined)
{
    joined->clear();
    if (!validNetwork(stations, links) || availability.size() != links.size())
        return false;
    double q[MaxStations][MaxStations];
    std::fill(&q[0][0], &q[0][0] + MaxStations * MaxStations, 1.0);
    for (int k = 0; k < links.size(); ++k) {
        const double down = 1.0 - std::clamp(availability[k], 0.0, 1.0);
        q[links[k].a - 1][links[k].b - 1] *= down;
        q[links[k].b - 1][links[k].a - 1] *= down;
    }
    const int depths = std::min(std::max(steps, 0), stations - 1);
    LayerWalk walk(stations);
    for (int i = 0; i <= stations; ++i)
        joined->append(QList<double>(stations + 1, 0.0));
    for (int s = 0; s < stations && depths > 0; ++s) {
        double layer[MaxStations + 1];
        double reach[MaxStations] = {};
        walk.run(q, depths, layer, 1u << s, reach);
        for (int u = 0; u < stations; ++u)
            if (u != s)
                (*joined)[s + 1][u + 1] = reach[u];
    }
    return true;
}

QList<int> AllUpPairs(int stations, const QList<Link> &links, int steps)
{
    if (!validNetwork(stations, links))
        return {};
    quint32 adjacency[MaxStations] = {};
    for (const Link &l : links) {
        adjacency[l.a - 1] |= 1u << (l.b - 1);
        adjacency[l.b - 1] |= 1u << (l.a - 1);
    }
    steps = std::max(steps, 0);
    QList<int> counts(steps + 1, 0);
    for (int i = 0; i < stations; ++i) {
        quint32 reached = 1u << i, frontier = reached;
        for (int s = 1; s <= steps; ++s) {
            quint32 next = 0;
            for (quint32 m = frontier; m; m &= m - 1)
                next |= adjacency[__builtin_ctz(m)];
            frontier = next & ~reached;
            reached |= frontier;
            counts[s] += __builtin_popcount(reached) - 1;
        }
    }
    return counts;
}

} // namespace ExactValue

} // namespace reliabilitylab
