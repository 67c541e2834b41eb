#pragma once
#include "calc/uniformsource.h"
#include "store/store.h"

namespace reliabilitylab {

// The trials of store.CurrentExperiment, one step at a time: a random state
// of every link, the powers of the trial matrix up to the path rank, and the
// connected pairs of each power.
void DrawTrial(ExperimentStore &store, UniformSource &random);
void StartRankPower(ExperimentStore &store);
void MultiplyRank(ExperimentStore &store);
void CountConnectedPairs(ExperimentStore &store);

// `trials` trials of path rank `rank`, numbered on from store.CurrentTrial:
// adds each trial's connected pairs per rank step to PairCounts, leaves the
// last trial in TrialMatrix, BaseMatrix, RankMatrix and ProductMatrix and
// advances CurrentTrial and CurrentRankStep, just as DrawTrial,
// StartRankPower, MultiplyRank and CountConnectedPairs called in turn do.
// RunTrials grows reachability on bit rows; RunTrialsStepByStep calls the
// four functions.
void RunTrials(ExperimentStore &store, int trials, int rank, UniformSource &random);
void RunTrialsStepByStep(ExperimentStore &store, int trials, int rank, UniformSource &random);

} // namespace reliabilitylab
