#include "calc/trials.h"

#include "calc/experimentbounds.h"

#include <algorithm>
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

// Bits set in r (stations 1..10), without relying on a popcount instruction.
int popBits(Row r)
{
    r = r - ((r >> 1) & 0x55555555u);
    r = (r & 0x33333333u) + ((r >> 2) & 0x33333333u);
    r = (r + (r >> 4)) & 0x0F0F0F0Fu;
    return int((r * 0x01010101u) >> 24);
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

    // The links in the order DrawTrial draws them.
    struct Link {
        int i, j;
        Row bitI, bitJ;
        double availability;
    };
    Link links[Limits::Stations * (Limits::Stations - 1) / 2];
    int linkCount = 0;
    int firstLink[Limits::Stations + 2] = {}; // links of station i: firstLink[i]..firstLink[i + 1] - 1
    for (int i = 1; i <= n; ++i) {
        firstLink[i] = linkCount;
        for (int j = i + 1; j <= n; ++j)
            if (store.LinkAvailability[e][i][j] != -1.0)
                links[linkCount++] = {i, j, Row(1) << i, Row(1) << j, store.LinkAvailability[e][i][j]};
    }
    firstLink[n + 1] = linkCount;

    double draws[sizeof links / sizeof links[0]];
    Row diagonal[Limits::Stations + 1] = {};
    Row everyStation = 0;
    for (int i = 1; i <= n; ++i) {
        diagonal[i] = Row(1) << i;
        everyStation |= diagonal[i];
    }

    Row adjacency[Limits::Stations + 1] = {};
    Row reach[Limits::Stations + 1] = {};
    const int firstTrial = store.CurrentTrial + 1;
    for (int t = firstTrial; t < firstTrial + trials; ++t) {
        std::memcpy(adjacency, diagonal, sizeof adjacency);
        random.fill(draws, linkCount);
        for (int i = 1; i <= n; ++i) {
            Row row = adjacency[i]; // already holds the links to stations before i
            for (int l = firstLink[i]; l < firstLink[i + 1]; ++l) {
                const Link &link = links[l];
                const Row up = Row(0) - Row(draws[l] < link.availability);
                row |= up & link.bitJ;
                adjacency[link.j] |= up & link.bitI;
            }
            adjacency[i] = row;
        }

        // Row i of the s-th Boolean power holds the stations within s up
        // links of i. A station joins at step s when one of its links leads
        // into the stations reached by step s - 1; the counts of a trial
        // are running sums of the stations that join at each step.
        int joined[Limits::RankSteps + 1] = {};
        for (int i = 1; i <= n; ++i) {
            Row reached = adjacency[i];
            if (rank >= 1)
                joined[1] += popBits(reached & ~diagonal[i]);
            for (int s = 2; s <= rank && reached != everyStation; ++s) {
                Row joining = 0;
                for (Row m = everyStation & ~reached; m; m &= m - 1) {
                    const int station = __builtin_ctz(m);
                    if (adjacency[station] & reached)
                        joining |= Row(1) << station;
                }
                if (!joining)
                    break;
                joined[s] += popBits(joining);
                reached |= joining;
            }
            reach[i] = reached;
        }
        if (t >= 1 && t <= Limits::Trials) {
            int count = 0;
            for (int s = 1; s <= rank; ++s) {
                count += joined[s];
                store.PairCounts[e][s][t] += count;
            }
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
