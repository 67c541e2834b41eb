#include "calc/trials.h"

#include "calc/experimentbounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Bit k set where values[k] <= limits[k], k = 0..47.
inline quint64 slotsAtMost(const quint32 *values, const quint32 *limits)
{
    quint64 mask = 0;
#if defined(__SSE2__)
    const __m128i sign = _mm_set1_epi32(int(0x80000000u));
    for (int g = 0; g < 12; ++g) {
        const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(values) + g), sign);
        const __m128i l = _mm_xor_si128(_mm_load_si128(reinterpret_cast<const __m128i *>(limits) + g), sign);
        const int above = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, l)));
        mask |= quint64(~above & 0xF) << (4 * g);
    }
#else
    for (int k = 0; k < 48; ++k)
        mask |= quint64(values[k] <= limits[k]) << k;
#endif
    return mask;
}

// The 16 × 16 bit matrix of rows `rows` transposed: bit i of out[j] is bit
// j of rows[i].
inline void transpose(const Row *rows, Row *out)
{
#if defined(__SSE2__)
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows) + 1);
    const __m128i byteMask = _mm_set1_epi16(0x00FF);
    // The low and the high bytes of rows 0..15; a shift of the 64-bit lanes
    // brings bit b of every byte to its top bit, which movemask gathers.
    __m128i low = _mm_packus_epi16(_mm_and_si128(lo, byteMask), _mm_and_si128(hi, byteMask));
    __m128i high = _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
    for (int b = 7; b >= 0; --b) {
        out[b] = Row(_mm_movemask_epi8(low));
        out[b + 8] = Row(_mm_movemask_epi8(high));
        low = _mm_add_epi8(low, low);
        high = _mm_add_epi8(high, high);
    }
#else
    for (int j = 0; j < Rows; ++j) {
        Row column = 0;
        for (int i = 0; i < Rows; ++i)
            column |= Row(((rows[i] >> j) & 1u) << i);
        out[j] = column;
    }
#endif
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

    // Every pair i < j of stations 1..n has a slot, row by row: (1,2) ..
    // (1,n), (2,3) .. A draw x = bits / 2^32 is below the availability a
    // exactly when bits < ceil(a · 2^32), that is when bits <= limit =
    // ceil(a · 2^32) - 1; a slot whose a <= 0 or that has no link is never
    // up. The links draw in DrawTrial's order, one draw each, into their
    // slots.
    constexpr int Slots = 48; // 45 pairs, padded to whole groups of four
    quint32 slotBits[Slots] = {};
    alignas(16) quint32 limit[Slots] = {};
    double availability[Slots] = {};
    quint64 possible = 0; // slots that can be up
    quint8 slotOfLink[Slots];
    int rowStart[Limits::Stations + 2] = {}; // first slot of station i's row
    int linkCount = 0;
    for (int i = 1, slot = 0; i <= n; ++i) {
        rowStart[i] = slot;
        for (int j = i + 1; j <= n; ++j, ++slot) {
            const double a = store.LinkAvailability[e][i][j];
            if (a == -1.0)
                continue;
            slotOfLink[linkCount++] = quint8(slot);
            availability[slot] = a;
            if (a >= 1.0)
                limit[slot] = 0xFFFFFFFFu;
            else if (a > 0.0)
                limit[slot] = quint32(quint64(std::ceil(std::ldexp(a, 32))) - 1);
            if (a > 0.0)
                possible |= quint64(1) << slot;
        }
    }
    const int slotCount = n * (n - 1) / 2;
    const bool everyPairLinked = linkCount == slotCount; // links fill their slots in order

    // The draws of up to Batch trials in one call, trial after trial; the
    // last group of four of a trial may read into the next (or the padding).
    constexpr int Batch = 32;
    quint32 batch[Batch * (Slots - 3) + 3] = {};
    double draws[Slots];
    const bool drawsAsBits = random.fillBits(batch, 0); // false: a source without bits
    int batchLeft = 0;
    const quint32 *trialBits = batch;
    Row diagonalRows[Rows] = {};
    for (int i = 1; i <= n; ++i)
        diagonalRows[i] = Row(1u << i);
    Rows16 diagonal;
    std::memcpy(&diagonal, diagonalRows, sizeof diagonal);

    Row adjacency[Rows] = {};
    Rows16 reach{};
    const int firstTrial = store.CurrentTrial + 1;
    for (int t = firstTrial; t < firstTrial + trials; ++t) {
        quint64 up = 0; // slot k up: bit k
        if (drawsAsBits) {
            if (batchLeft == 0) {
                batchLeft = std::min(Batch, firstTrial + trials - t);
                random.fillBits(batch, linkCount * batchLeft);
                trialBits = batch;
            }
            if (everyPairLinked) {
                up = slotsAtMost(trialBits, limit) & possible;
            } else {
                for (int l = 0; l < linkCount; ++l)
                    slotBits[slotOfLink[l]] = trialBits[l];
                up = slotsAtMost(slotBits, limit) & possible;
            }
            trialBits += linkCount;
            --batchLeft;
        } else {
            random.fill(draws, linkCount);
            for (int l = 0; l < linkCount; ++l)
                up |= quint64(draws[l] < availability[slotOfLink[l]]) << slotOfLink[l];
        }

        // Row i: its slots, shifted onto stations i + 1 .. n; then each row
        // also gets the links of the rows before it (the transpose).
        Row upper[Rows] = {};
        for (int i = 1; i < n; ++i)
            upper[i] = Row(((up >> rowStart[i]) & ((quint64(1) << (n - i)) - 1)) << (i + 1));
        Row lower[Rows];
        transpose(upper, lower);
        for (int i = 0; i < Rows; ++i)
            adjacency[i] = Row(upper[i] | lower[i] | diagonalRows[i]);
        Rows16 rows;
        std::memcpy(&rows, adjacency, sizeof rows);
        if (rank < 1)
            continue;

        // Row i of the s-th Boolean power holds the stations within s up
        // links of i: row i of power s - 1 joined with the rows of the
        // stations first reached at step s - 1 (the frontier). All rows grow
        // together, one station k of the frontiers at a time, until no row
        // grows; a trial's count at step s is the bits set in power s less
        // the diagonal.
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
                const Half inLo = (Half)((frontier.lo & bit) == bit);
                const Half inHi = (Half)((frontier.hi & bit) == bit);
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
