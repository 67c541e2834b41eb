#pragma once
#include <QString>
#include <QtGlobal>

namespace reliabilitylab {

// The program-wide data of the four experiments. Every array is indexed from 1
// as the lab numbers things: experiments 1..4, stations 1..10, rank steps
// 1..20 (1..10 in the series), trials 1..500, series points 1..100. Slot 0 of
// each dimension is unused and stays 0.
namespace Limits {
constexpr int Experiments = 4;
constexpr int Stations = 10;
constexpr int SeriesPoints = 100;
constexpr int Trials = 500;
constexpr int RankSteps = 20;       // rank steps kept in PairCounts
constexpr int SeriesRankSteps = 10; // rank steps kept per series point
constexpr int PlanWidth = 790;      // editor's plan area in pixels
constexpr int PlanHeight = 521;
} // namespace Limits

// 24-bit colour 0xRRGGBB.
using Rgb = quint32;

struct ExperimentStore {
    static constexpr int E = Limits::Experiments + 1;
    static constexpr int S = Limits::Stations + 1;

    // Program-wide values.
    int CurrentExperiment = 0;
    bool EditorStationMode = false;
    int PendingLinkStart = 0;
    QString WorkDir;
    Rgb RankColours[Limits::SeriesRankSteps + 1] = {};
    double AvailabilityPer100Km = 0.0;
    int CurrentRankStep = 0;
    int CurrentTrial = 0;

    // The network of each experiment.
    int StationCount[E] = {};
    int StationX[E][S] = {};
    int StationY[E][S] = {};
    int Adjacency[E][S][S] = {};

    // Derived matrices.
    int LinkLength[E][S][S] = {};
    double LinkAvailability[E][S][S] = {};
    int TrialMatrix[E][S][S] = {};
    int BaseMatrix[E][S][S] = {};
    int RankMatrix[E][S][S] = {};
    int ProductMatrix[E][S][S] = {};

    // Results.
    int PairCounts[E][Limits::RankSteps + 1][Limits::Trials + 1] = {};
    int PeakPairCount[E] = {};
    int TrialCount[E] = {};
    int PathRank[E] = {};
    bool ExperimentDone[E] = {};
    int SeriesLength[E] = {};
    double SeriesAvailability[E][Limits::SeriesPoints + 1] = {};
    double SeriesNormalised[E][Limits::SeriesPoints + 1][Limits::SeriesRankSteps + 1] = {};

    // Store-wide operations.
    // Empties the result series of the current experiment (length 0, all its
    // K and percent values 0); results, flags and matrices stay.
    void resetSeries();
    // Zeroes PairCounts and the four trial matrices of the current experiment
    // and sets its PeakPairCount to 1.
    void clearWorkingMatrices();
    // CurrentExperiment := e (1..4; anything else is ignored).
    void selectExperiment(int e);

    // What the work window's creation does: the rank colours, empty series,
    // experiment 1 current with no stations.
    void initialiseForWorkWindow();

    // K of the last series point of experiment e, 0 for an empty series.
    double lastSeriesAvailability(int e) const;

    // Back to the zero-filled state of program start.
    void clearAll();
};

// The colour table of the rank steps 1..10.
extern const Rgb kRankColours[Limits::SeriesRankSteps + 1];

// The one store of the running program.
ExperimentStore &theStore();

} // namespace reliabilitylab
