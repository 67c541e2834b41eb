#pragma once
// The inner loops of RunTrials, one per instruction set; they share the
// plan RunTrials makes of the network.
#include "calc/uniformsource.h"
#include "store/store.h"

#include <QtGlobal>

namespace reliabilitylab::trialkernels {

// Station rows 0..15 as the 16-bit lanes of one 256-bit value: bit j of
// lane i set when station i reaches station j. Lanes 0 and 11..15 stay
// empty.
constexpr int Lanes = 16;
using Row = quint16;

constexpr int MaxLinks = Limits::Stations * (Limits::Stations - 1) / 2;
constexpr int LinkSlots = 48;          // MaxLinks padded to whole vectors
constexpr int GroupLinks = 5;          // the links in groups of five
constexpr int GroupPatterns = 1 << GroupLinks;
constexpr int Groups = (MaxLinks + GroupLinks - 1) / GroupLinks;
constexpr int Batch = 32;              // trials drawn in one call
// A batch of draws; a trial's compares may read one vector past its own.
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
// Adds the counts of `count` trials numbered from `first` to PairCounts;
// trials outside 1..Limits::Trials are not kept.
void addCounts(const Plan &plan, int first, int count, const StepCounts &stepCounts);

// The kernels: plain needs nothing beyond the baseline and also takes
// sources without bits; the others need their instruction sets and a
// source with bits.
void runPlain(const Plan &plan, UniformSource &random, LastTrial &last);
void runAvx2(const Plan &plan, UniformSource &random, LastTrial &last);
void runAvx512(const Plan &plan, UniformSource &random, LastTrial &last);

} // namespace reliabilitylab::trialkernels
