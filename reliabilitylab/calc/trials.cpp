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

using Row = quint32; // bit j set: station j (bits 1..10)

// Station rows 1..10, padded so that loops over all rows vectorise.
constexpr int Rows = 16;

// Bits set in all the rows together.
int bitsSet(const Row (&rows)[Rows])
{
    int total = 0;
    for (int i = 0; i < Rows; ++i) {
        Row r = rows[i];
        r = r - ((r >> 1) & 0x55555555u);
        r = (r & 0x33333333u) + ((r >> 2) & 0x33333333u);
        r = (r + (r >> 4)) & 0x0F0F0F0Fu;
        r += r >> 8;
        r += r >> 16;
        total += int(r & 0x3Fu);
    }
    return total;
}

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
    struct Link {
        int j;
        Row bitI, bitJ;
        quint64 threshold;
        double availability;
    };
    Link links[Limits::Stations * (Limits::Stations - 1) / 2];
    int linkCount = 0;
    int firstLink[Limits::Stations + 2] = {}; // links of station i: firstLink[i]..firstLink[i + 1] - 1
    for (int i = 1; i <= n; ++i) {
        firstLink[i] = linkCount;
        for (int j = i + 1; j <= n; ++j) {
            const double a = store.LinkAvailability[e][i][j];
            if (a == -1.0)
                continue;
            quint64 threshold = 0;
            if (a >= 1.0)
                threshold = quint64(1) << 32;
            else if (a > 0.0)
                threshold = quint64(std::ceil(std::ldexp(a, 32)));
            links[linkCount++] = {j, Row(1) << i, Row(1) << j, threshold, a};
        }
    }
    firstLink[n + 1] = linkCount;

    quint32 bits[sizeof links / sizeof links[0]];
    double draws[sizeof links / sizeof links[0]];
    bool drawsAsBits = true; // until the source says it has no bits
    Row diagonal[Rows] = {};
    for (int i = 1; i <= n; ++i)
        diagonal[i] = Row(1) << i;

    Row adjacency[Rows] = {};
    Row reach[Rows] = {};
    const int firstTrial = store.CurrentTrial + 1;
    for (int t = firstTrial; t < firstTrial + trials; ++t) {
        std::memcpy(adjacency, diagonal, sizeof adjacency);
        if (drawsAsBits)
            drawsAsBits = random.fillBits(bits, linkCount);
        if (drawsAsBits) {
            for (int i = 1; i <= n; ++i) {
                Row row = adjacency[i]; // already holds the links to stations before i
                for (int l = firstLink[i]; l < firstLink[i + 1]; ++l) {
                    const Link &link = links[l];
                    const Row up = Row(0) - Row(quint64(bits[l]) < link.threshold);
                    row |= up & link.bitJ;
                    adjacency[link.j] |= up & link.bitI;
                }
                adjacency[i] = row;
            }
        } else {
            random.fill(draws, linkCount);
            for (int i = 1; i <= n; ++i) {
                Row row = adjacency[i];
                for (int l = firstLink[i]; l < firstLink[i + 1]; ++l) {
                    const Link &link = links[l];
                    const Row up = Row(0) - Row(draws[l] < link.availability);
                    row |= up & link.bitJ;
                    adjacency[link.j] |= up & link.bitI;
                }
                adjacency[i] = row;
            }
        }

        // Row i of the s-th Boolean power holds the stations within s up
        // links of i: row i of power s - 1 joined with the rows of the
        // stations in it. All rows grow together, without branches, until
        // a step adds nothing; a trial's count at step s is the bits set in
        // power s less the diagonal.
        if (rank >= 1) {
            std::memcpy(reach, adjacency, sizeof reach);
            int count = bitsSet(reach) - n;
            int s = 1;
            if (t >= 1 && t <= Limits::Trials)
                store.PairCounts[e][1][t] += count;
            for (s = 2; s <= rank; ++s) {
                Row next[Rows];
                std::memcpy(next, reach, sizeof next);
                for (int k = 1; k <= n; ++k)
                    for (int i = 0; i < Rows; ++i)
                        next[i] |= (Row(0) - ((reach[i] >> k) & 1u)) & adjacency[k];
                Row changed = 0;
                for (int i = 0; i < Rows; ++i)
                    changed |= next[i] ^ reach[i];
                if (!changed)
                    break;
                std::memcpy(reach, next, sizeof reach);
                count = bitsSet(reach) - n;
                if (t >= 1 && t <= Limits::Trials)
                    store.PairCounts[e][s][t] += count;
            }
            if (t >= 1 && t <= Limits::Trials)
                for (; s <= rank; ++s)
                    store.PairCounts[e][s][t] += count;
        }
    }

    // The last trial as the step functions leave it.
    storeRows(store.TrialMatrix[e], adjacency, n);
    storeRows(store.BaseMatrix[e], adjacency, n);
    storeRows(store.RankMatrix[e], rank >= 1 ? reach : adjacency, n);
    if (rank >= 2)
        storeRows(store.ProductMatrix[e], reach, n);
    store.CurrentTrial = firstTrial + trials - 1;
    if (rank >= 1)
        store.CurrentRankStep = rank;
}

} // namespace reliabilitylab
