#include "calc/trials.h"

#include "calc/experimentbounds.h"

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

namespace {

// Station rows 1..10 as the lanes of two vectors: bit j of lane i set when
// station i reaches station j. Lanes 0 and 11..15 stay empty.
constexpr int Rows = 16;
using Row = quint16;
typedef Row Half __attribute__((vector_size(8 * sizeof(Row))));

struct Rows16 {
    Half lo, hi; // lanes 0..7, 8..15

    Row operator[](int i) const { return i < 8 ? lo[i] : hi[i - 8]; }
    Rows16 operator&(const Rows16 &o) const { return {lo & o.lo, hi & o.hi}; }
    Rows16 operator|(const Rows16 &o) const { return {lo | o.lo, hi | o.hi}; }
    Rows16 operator~() const { return {~lo, ~hi}; }
};

// Bits set in all the lanes together.
inline int bitsSet(Rows16 rows)
{
    Half r = rows.lo, h = rows.hi;
    r = r - ((r >> 1) & 0x5555);
    h = h - ((h >> 1) & 0x5555);
    r = (r & 0x3333) + ((r >> 2) & 0x3333);
    h = (h & 0x3333) + ((h >> 2) & 0x3333);
    r = (r + (r >> 4)) & 0x0F0F;
    h = (h + (h >> 4)) & 0x0F0F;
    r = (r + (r >> 8)) & 0x001F;
    h = (h + (h >> 8)) & 0x001F;
    r += h;
    int total = 0;
    for (int i = 0; i < 8; ++i)
        total += r[i];
    return total;
}

// Lanes ORed together.
inline Row anyLane(Rows16 rows)
{
    const Half r = rows.lo | rows.hi;
    Row any = 0;
    for (int i = 0; i < 8; ++i)
        any |= r[i];
    return any;
}

// Rows of a 0/1 matrix of stations 1..n into the store.
void storeRows(int (&matrix)[ExperimentStore::S][ExperimentStore::S], Rows16 rows, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            matrix[i][j] = (rows[i] >> j) & 1u;
}

} // namespace

void RunTrials(ExperimentStore &store, int trials, int rank, UniformSource &random)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    trials = std::clamp(trials, 0, Limits::Trials);
    rank = std::clamp(rank, 0, Limits::RankSteps);
    const int n = stationCount(store, e);
    if (trials == 0)
        return;

    // The links in the order DrawTrial draws them. A draw x = bits / 2^32 is
    // below the availability a exactly when bits < a · 2^32, that is when
    // bits < threshold = ceil(a · 2^32) (0 for a <= 0, 2^32 for a >= 1).
    constexpr int MaxLinks = Limits::Stations * (Limits::Stations - 1) / 2;
    quint64 threshold[MaxLinks];
    double availability[MaxLinks];
    quint8 highStation[MaxLinks];
    int linkCount = 0;
    int firstLink[Limits::Stations + 2] = {}; // links of station i: firstLink[i]..firstLink[i + 1] - 1
    for (int i = 1; i <= n; ++i) {
        firstLink[i] = linkCount;
        for (int j = i + 1; j <= n; ++j) {
            const double a = store.LinkAvailability[e][i][j];
            if (a == -1.0)
                continue;
            quint64 t = 0;
            if (a >= 1.0)
                t = quint64(1) << 32;
            else if (a > 0.0)
                t = quint64(std::ceil(std::ldexp(a, 32)));
            threshold[linkCount] = t;
            availability[linkCount] = a;
            highStation[linkCount] = quint8(j);
            ++linkCount;
        }
    }
    firstLink[n + 1] = linkCount;

    quint32 bits[MaxLinks];
    double draws[MaxLinks];
    bool drawsAsBits = true; // until the source says it has no bits
    Row diagonalRows[Rows] = {};
    for (int i = 1; i <= n; ++i)
        diagonalRows[i] = Row(1u << i);
    Rows16 diagonal;
    std::memcpy(&diagonal, diagonalRows, sizeof diagonal);

    Row adjacency[Rows] = {};
    Rows16 reach{};
    const int firstTrial = store.CurrentTrial + 1;
    for (int t = firstTrial; t < firstTrial + trials; ++t) {
        // Both rows of every up link; one draw per link, in order.
        for (int i = 0; i < Rows; ++i)
            adjacency[i] = diagonalRows[i];
        if (drawsAsBits)
            drawsAsBits = random.fillBits(bits, linkCount);
        if (drawsAsBits) {
            for (int i = 1; i <= n; ++i) {
                Row row = adjacency[i]; // already holds the links to stations before i
                for (int l = firstLink[i]; l < firstLink[i + 1]; ++l) {
                    const Row up = Row(quint64(bits[l]) < threshold[l]);
                    row |= Row(up << highStation[l]);
                    adjacency[highStation[l]] |= Row(up << i);
                }
                adjacency[i] = row;
            }
        } else {
            random.fill(draws, linkCount);
            for (int i = 1; i <= n; ++i) {
                Row row = adjacency[i];
                for (int l = firstLink[i]; l < firstLink[i + 1]; ++l) {
                    const Row up = Row(draws[l] < availability[l]);
                    row |= Row(up << highStation[l]);
                    adjacency[highStation[l]] |= Row(up << i);
                }
                adjacency[i] = row;
            }
        }
        if (rank < 1)
            continue;

        // Row i of the s-th Boolean power holds the stations within s up
        // links of i: row i of power s - 1 joined with the rows of the
        // stations first reached at step s - 1 (the frontier). All rows grow
        // together, one station k of the frontiers at a time, until no row
        // grows; a trial's count at step s is the bits set in power s less
        // the diagonal.
        Rows16 rows;
        std::memcpy(&rows, adjacency, sizeof rows);
        reach = rows;
        Rows16 frontier = rows & ~diagonal;
        int count = bitsSet(frontier);
        const bool counted = t >= 1 && t <= Limits::Trials;
        if (counted)
            store.PairCounts[e][1][t] += count;
        int s = 2;
        for (; s <= rank; ++s) {
            Rows16 next = reach;
            for (Row k = anyLane(frontier); k; k &= Row(k - 1)) {
                const int station = __builtin_ctz(k);
                const Row bit = Row(1u << station), row = adjacency[station];
                const Half inLo = (Half)((frontier.lo & bit) != 0);
                const Half inHi = (Half)((frontier.hi & bit) != 0);
                next.lo |= inLo & row;
                next.hi |= inHi & row;
            }
            frontier = next & ~reach;
            if (!anyLane(frontier))
                break;
            reach = next;
            count += bitsSet(frontier);
            if (counted)
                store.PairCounts[e][s][t] += count;
        }
        if (counted)
            for (; s <= rank; ++s)
                store.PairCounts[e][s][t] += count;
    }

    // The last trial as the step functions leave it.
    Rows16 last;
    std::memcpy(&last, adjacency, sizeof last);
    storeRows(store.TrialMatrix[e], last, n);
    storeRows(store.BaseMatrix[e], last, n);
    storeRows(store.RankMatrix[e], rank >= 1 ? reach : last, n);
    if (rank >= 2)
        storeRows(store.ProductMatrix[e], reach, n);
    store.CurrentTrial = firstTrial + trials - 1;
    if (rank >= 1)
        store.CurrentRankStep = rank;
}

} // namespace reliabilitylab
