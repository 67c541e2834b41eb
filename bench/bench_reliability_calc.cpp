// The calculation's core at its largest workload: 10 stations, all 45 links,
// 500 trials, path rank 9 — trials, rank powers, pair counts, means and
// percents, no grids. Once on bit rows as the program runs it, once with the
// straightforward triple-loop Boolean product.
#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/derivation.h"
#include "calc/trials.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace reliabilitylab;

namespace {

std::unique_ptr<ExperimentStore> completeNetwork(double k)
{
    auto s = std::make_unique<ExperimentStore>();
    s->initialiseForWorkWindow();
    const int e = s->CurrentExperiment;
    const int n = Limits::Stations;
    s->StationCount[e] = n;
    for (int i = 1; i <= n; ++i) {
        const double angle = 2 * M_PI * i / n;
        s->StationX[e][i] = int(395 + 240 * std::cos(angle));
        s->StationY[e][i] = int(260 + 240 * std::sin(angle));
        for (int j = 1; j <= n; ++j)
            s->Adjacency[e][i][j] = i != j;
    }
    s->AvailabilityPer100Km = k;
    ComputeLinkLengths(*s);
    ComputeLinkAvailabilities(*s);
    return s;
}

template <void (*Trials)(ExperimentStore &, int, int, UniformSource &)>
void calculationCore(benchmark::State &state)
{
    auto s = completeNetwork(state.range(0) / 100.0);
    const int trials = Limits::Trials;
    const int rank = Limits::Stations - 1;
    ClockSeededUniform random;
    random.seedWith(1);
    for (auto _ : state) {
        s->CurrentRankStep = 0;
        s->CurrentTrial = 0;
        s->clearWorkingMatrices();
        Trials(*s, trials, rank, random);
        ComputeMeansAndPercents(*s, trials, rank);
        benchmark::DoNotOptimize(s->PairCounts[1][rank][2]);
    }
}

} // namespace

// Argument: K in hundredths.
BENCHMARK(calculationCore<RunTrials>)->Name("core/bit_rows")->Arg(90)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(calculationCore<RunTrialsStepByStep>)->Name("core/triple_loop")->Arg(90)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
