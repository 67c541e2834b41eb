#pragma once
#include "calc/exactvalue.h"
#include "store/store.h"

#include <QList>

namespace reliabilitylab {

// What a report needs of one calculated series point beyond the store: the
// spread of the trials' counts, the normalising peak and the network the
// trials ran on. Kept beside the store; the store itself is not changed.
struct PointStatistics {
    static constexpr int R = Limits::SeriesRankSteps + 1;

    double availability = 0.0; // K of the point
    int trials = 0;            // N
    int rank = 0;              // L: rank steps 1..rank hold values
    int peak = 1;              // the count the percents are taken of
    int stations = 0;
    QList<ExactValue::Link> links;  // the network's links, stations a < b
    QList<double> linkAvailability; // per link, as the trials drew them
    double mean[R] = {};       // mean count over the trials, not rounded
    double variance[R] = {};   // sample variance of the counts (N − 1)
    int shownMean[R] = {};     // the rounded mean the count grid shows
    int shownPercent[R] = {};  // the percent the grid and the chart show
};

// The 95 % interval of a point's percent: (mean ± 1.96·s/√N)·100/peak.
// Not defined (valid false) for fewer than two trials or steps outside the
// point's rank.
struct PercentInterval {
    bool valid = false;
    double low = 0.0;
    double high = 0.0;
};
PercentInterval PercentIntervalOf(const PointStatistics &point, int step);

// Reads the spread of the current experiment's counts: call after the trials
// and before ComputeMeansAndPercents overwrites the first two trials' slots.
PointStatistics MeasurePoint(const ExperimentStore &store, double availability, int trials, int rank);
// Takes the rounded means, the percents and the peak from the store after
// ComputeMeansAndPercents.
void FinishPoint(PointStatistics &point, const ExperimentStore &store);

// The points of the four experiments' series, found by their K; a new
// calculation at a K replaces the earlier one, as it does in the series.
class SeriesStatistics {
public:
    void record(int e, const PointStatistics &point);
    // The point of experiment e at K, or null.
    const PointStatistics *find(int e, double availability) const;
    void clear();

private:
    QList<PointStatistics> m_points[Limits::Experiments + 1];
};

// The one side table of the running program.
SeriesStatistics &theSeriesStatistics();

// The exact expected counts of every rank step 1..rank for each of the
// given points of one experiment (index 0 unused); an empty list for a point
// whose network has more than ExactValue::LinkLimit links. Points on the
// same network share one walk over the states.
QList<QList<double>> ExactExpectedCounts(const QList<const PointStatistics *> &points);

} // namespace reliabilitylab
