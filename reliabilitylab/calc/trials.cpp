#include "calc/trials.h"

#include "calc/experimentbounds.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace reliabilitylab {

void DrawTrial(ExperimentStore &store, UniformSource &random)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            int state = 0;
            if (i == j)
                state = 1; // a station always reaches itself
            else if (store.LinkAvailability[e][i][j] != -1.0)
                state = random.next() < store.LinkAvailability[e][i][j] ? 1 : 0;
            store.TrialMatrix[e][i][j] = state;
            store.TrialMatrix[e][j][i] = state;
        }
    }
}

void StartRankPower(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            store.RankMatrix[e][i][j] = store.TrialMatrix[e][i][j];
            store.BaseMatrix[e][i][j] = store.TrialMatrix[e][i][j];
        }
    }
}

void MultiplyRank(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            int sum = 0;
            for (int k = 1; k <= n; ++k)
                sum += store.BaseMatrix[e][j][k] * store.RankMatrix[e][k][i];
            store.ProductMatrix[e][i][j] = sum > 0 ? 1 : 0;
        }
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            store.RankMatrix[e][i][j] = store.ProductMatrix[e][i][j];
}

void CountConnectedPairs(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    const int s = store.CurrentRankStep;
    const int t = store.CurrentTrial;
    if (!e || s < 1 || s > Limits::RankSteps || t < 1 || t > Limits::Trials)
        return;
    const int n = stationCount(store, e);
    int count = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j && store.RankMatrix[e][i][j] == 1)
                ++count;
    store.PairCounts[e][s][t] += count;
}

void RunTrialsStepByStep(ExperimentStore &store, int trials, int rank, UniformSource &random)
{
    trials = std::clamp(trials, 0, Limits::Trials);
    rank = std::clamp(rank, 0, Limits::RankSteps);
    for (int t = 1; t <= trials; ++t) {
        DrawTrial(store, random);
        StartRankPower(store);
        store.CurrentTrial = store.CurrentTrial + 1;
        for (int s = 1; s <= rank; ++s) {
            store.CurrentRankStep = s;
            if (s > 1)
                MultiplyRank(store);
            CountConnectedPairs(store);
        }
    }
}

namespace trialkernels {

namespace {

// Station rows 0..15 as 16-bit lanes, in two vectors of eight: bit j of
// lane i set when station i reaches station j. Lanes 0 and 11..15 stay
// empty.
constexpr int Lanes = 16;
using Row = quint16;

constexpr int MaxLinks = Limits::Stations * (Limits::Stations - 1) / 2;
constexpr int LinkSlots = 48;          // MaxLinks padded to whole groups of eight
constexpr int GroupLinks = 5;          // the links in groups of five
constexpr int GroupPatterns = 1 << GroupLinks;
constexpr int Groups = (MaxLinks + GroupLinks - 1) / GroupLinks;
constexpr int Batch = 32;              // trials drawn in one call
// A batch of draws; a trial's compares may read past its own draws.
constexpr int BatchDraws = Batch * MaxLinks + LinkSlots;

struct Plan {
    int stations = 0;
    int links = 0;      // in draw order
    int groups = 0;     // groups of links in use
    int rank = 0;
    int trials = 0;
    int firstTrial = 0; // number of the first trial
    quint64 possible = 0; // bit l: link l can be up
    // Link l is up when the bits of its draw are at most limit[l] (a draw
    // x = bits / 2^32 is below a exactly when bits <= ceil(a · 2^32) - 1);
    // links beyond the last have limit 0 and are not possible.
    alignas(64) quint32 limit[LinkSlots] = {};
    double availability[LinkSlots] = {}; // for sources without bits
    // The rows of the up links of group g when bit b of v tells whether
    // link g · GroupLinks + b is up; the diagonal is not in them. Groups
    // 0 .. groups - 1 are filled.
    alignas(32) Row groupRows[Groups][GroupPatterns][Lanes];
    alignas(32) Row diagonal[Lanes] = {};
    int (*pairCounts)[Limits::Trials + 1] = nullptr; // PairCounts of the experiment

};

// The last trial's rows: its links and diagonal, and the power of the
// path rank (equal to the links for rank 0 and 1).
struct LastTrial {
    alignas(32) Row adjacency[Lanes] = {};
    alignas(32) Row reach[Lanes] = {};
};

// stepCounts[s][b] for s = 1..rank is the count of trial b of a batch at
// rank step s.
using StepCounts = int[Limits::RankSteps + 1][Batch];

typedef Row Half __attribute__((vector_size(8 * sizeof(Row))));
typedef Row HalfAt __attribute__((vector_size(8 * sizeof(Row)), aligned(alignof(Row)), may_alias));

// The lanes as two vectors of eight.
struct Rows16 {
    Half lo, hi; // lanes 0..7, 8..15

    static Rows16 load(const Row *rows)
    {
        return {*reinterpret_cast<const HalfAt *>(rows), *reinterpret_cast<const HalfAt *>(rows + 8)};
    }
    void store(Row *rows) const
    {
        *reinterpret_cast<HalfAt *>(rows) = lo;
        *reinterpret_cast<HalfAt *>(rows + 8) = hi;
    }
    Rows16 operator&(const Rows16 &o) const { return {lo & o.lo, hi & o.hi}; }
    Rows16 operator|(const Rows16 &o) const { return {lo | o.lo, hi | o.hi}; }
    Rows16 &operator|=(const Rows16 &o) { return *this = *this | o; }
    Rows16 operator~() const { return {~lo, ~hi}; }
};

// Bits set in all the lanes together: the four 64-bit words' counts per
// byte summed (at most 32 a byte), then the bytes.
inline int bitsSet(Rows16 rows)
{
    quint64 words[4];
    std::memcpy(words, &rows, sizeof words);
    quint64 bytes = 0;
    for (quint64 w : words) {
        w -= (w >> 1) & 0x5555555555555555ull;
        w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
        bytes += (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    }
    return int((bytes * 0x0101010101010101ull) >> 56);
}

inline bool empty(Rows16 rows)
{
    const Half r = rows.lo | rows.hi;
    quint64 words[2];
    std::memcpy(words, &r, sizeof words);
    return (words[0] | words[1]) == 0;
}

// Bit k set where values[k] <= limits[k], k = 0..47: the compares as
// bytes of 0 or 1, eight of which a multiply gathers into the top byte.
inline quint64 atMost(const quint32 *values, const quint32 *limits)
{
    unsigned char up[LinkSlots];
    for (int k = 0; k < LinkSlots; ++k)
        up[k] = values[k] <= limits[k];
    quint64 mask = 0;
    for (int q = 0; q < LinkSlots / 8; ++q) {
        const quint64 bytes = qFromLittleEndian<quint64>(up + 8 * q);
        mask |= ((bytes * 0x0102040810204080ull) >> 56) << (8 * q);
    }
    return mask;
}

// Adds the counts of `count` trials numbered from `first` to PairCounts;
// trials outside 1..Limits::Trials are not kept.
void addCounts(const Plan &plan, int first, int count, const StepCounts &stepCounts)
{
    const int from = std::max(0, 1 - first);
    const int to = std::min(count, Limits::Trials + 1 - first);
    if (from >= to)
        return;
    for (int s = 1; s <= plan.rank; ++s) {
        int *counts = plan.pairCounts[s] + (first + from);
        const int *add = stepCounts[s] + from;
        for (int b = 0; b < to - from; ++b)
            counts[b] += add[b];
    }
}

// RunTrials on the bit rows of `plan`.
void runBitRows(const Plan &plan, UniformSource &random, LastTrial &last)
{
    alignas(16) quint32 bits[BatchDraws] = {};
    double draws[LinkSlots];
    StepCounts stepCounts;
    const bool drawsAsBits = random.fillBits(bits, 0); // false: a source without bits
    const Rows16 diagonal = Rows16::load(plan.diagonal);
    Rows16 rows{}, reach{};
    Row adjacencyRows[Lanes];
    const int allPairs = plan.stations * (plan.stations - 1);
    for (int done = 0; done < plan.trials; done += Batch) {
        const int batch = std::min(Batch, plan.trials - done);
        if (drawsAsBits)
            random.fillBits(bits, plan.links * batch);
        for (int b = 0; b < batch; ++b) {
            quint64 up = 0; // link l up: bit l
            if (drawsAsBits) {
                up = atMost(bits + b * plan.links, plan.limit) & plan.possible;
            } else {
                random.fill(draws, plan.links);
                for (int l = 0; l < plan.links; ++l)
                    up |= quint64(draws[l] < plan.availability[l]) << l;
            }
            rows = diagonal;
            for (int g = 0; g < plan.groups; ++g)
                rows |= Rows16::load(plan.groupRows[g][(up >> (GroupLinks * g)) & (GroupPatterns - 1)]);
            if (plan.rank < 1)
                continue;

            // Row i of the s-th Boolean power holds the stations within s
            // up links of i: row i of power s - 1 joined with the rows of
            // the stations first reached at step s - 1 (the frontier). The
            // powers and so the frontiers are symmetric: the rows whose
            // frontier holds station k are those of frontier row k. A
            // trial's count at step s is the bits set in power s less the
            // diagonal; once every pair is counted, the powers stay as they
            // are.
            Rows16 frontier = rows & ~diagonal;
            int count = bitsSet(frontier);
            stepCounts[1][b] = count;
            reach = rows;
            rows.store(adjacencyRows);
            int s = 2;
            for (; s <= plan.rank && count < allPairs; ++s) {
                Rows16 next = reach;
                for (int k = 1; k <= plan.stations; ++k) {
                    const Row bit = Row(1u << k), row = adjacencyRows[k];
                    const Half inLo = (Half)((frontier.lo & bit) == bit);
                    const Half inHi = (Half)((frontier.hi & bit) == bit);
                    next.lo |= inLo & row;
                    next.hi |= inHi & row;
                }
                frontier = next & ~reach;
                if (empty(frontier))
                    break;
                reach = next;
                count += bitsSet(frontier);
                stepCounts[s][b] = count;
            }
            for (; s <= plan.rank; ++s)
                stepCounts[s][b] = count;
        }
        addCounts(plan, plan.firstTrial + done, batch, stepCounts);
    }
    rows.store(last.adjacency);
    reach.store(last.reach);
}

} // namespace

} // namespace trialkernels

namespace {

using trialkernels::Row;

// Rows of a 0/1 matrix of stations 1..n into the store.
void storeRows(int (&matrix)[ExperimentStore::S][ExperimentStore::S], const Row *rows, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            matrix[i][j] = (rows[i] >> j) & 1u;
}

} // namespace

void RunTrials(ExperimentStore &store, int trials, int rank, UniformSource &random)
{
    using namespace trialkernels;
    const int e = currentExperiment(store);
    if (!e)
        return;
    trials = std::clamp(trials, 0, Limits::Trials);
    rank = std::clamp(rank, 0, Limits::RankSteps);
    const int n = stationCount(store, e);
    if (trials == 0)
        return;

    // The links in DrawTrial's order, pairs i < j row by row, one draw
    // each; a link whose a <= 0 is never up.
    Plan plan;
    plan.stations = n;
    plan.rank = rank;
    plan.trials = trials;
    plan.firstTrial = store.CurrentTrial + 1;
    plan.pairCounts = store.PairCounts[e];
    Row linkRows[LinkSlots][Lanes] = {};
    for (int i = 1; i <= n; ++i) {
        plan.diagonal[i] = Row(1u << i);
        for (int j = i + 1; j <= n; ++j) {
            const double a = store.LinkAvailability[e][i][j];
            if (a == -1.0)
                continue;
            const int l = plan.links++;
            plan.availability[l] = a;
            if (a >= 1.0)
                plan.limit[l] = 0xFFFFFFFFu;
            else if (a > 0.0)
                plan.limit[l] = quint32(quint64(std::ceil(std::ldexp(a, 32))) - 1);
            if (a > 0.0)
                plan.possible |= quint64(1) << l;
            linkRows[l][i] = Row(1u << j);
            linkRows[l][j] = Row(1u << i);
        }
    }
    plan.groups = (plan.links + GroupLinks - 1) / GroupLinks;
    for (int g = 0; g < plan.groups; ++g) {
        Row(*patterns)[Lanes] = plan.groupRows[g];
        Rows16{}.store(patterns[0]);
        for (int v = 1; v < GroupPatterns; ++v)
            (Rows16::load(patterns[v & (v - 1)]) | Rows16::load(linkRows[GroupLinks * g + __builtin_ctz(unsigned(v))]))
                .store(patterns[v]);
    }

    LastTrial last;
    runBitRows(plan, random, last);

    // The last trial as the step functions leave it.
    storeRows(store.TrialMatrix[e], last.adjacency, n);
    storeRows(store.BaseMatrix[e], last.adjacency, n);
    storeRows(store.RankMatrix[e], rank >= 1 ? last.reach : last.adjacency, n);
    if (rank >= 2)
        storeRows(store.ProductMatrix[e], last.reach, n);
    store.CurrentTrial = plan.firstTrial + trials - 1;
    if (rank >= 1)
        store.CurrentRankStep = rank;
}

} // namespace reliabilitylab
