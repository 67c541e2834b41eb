#pragma once
#include "calc/exactvalue.h"
#include "store/store.h"

#include <QList>

namespace reliabilitylab {

// What a report needs of one calculated series point beyond the store: the
// sums and spread of the trials' counts, the run's peak, the largest counts
// the network allows and the network the trials ran on. Kept beside the
// store; the store itself is not changed.
struct PointStatistics {
    static constexpr int R = Limits::SeriesRankSteps + 1;

    double availability = 0.0; // K of the point
    int trials = 0;            // N
    int rank = 0;              // L: rank steps 1..rank hold values
    int peak = 1;              // the run's peak, the base of the program's percent
    int stations = 0;
    QList<ExactValue::Link> links;  // the network's links, stations a < b
    QList<double> linkAvailability; // per link, as the trials drew them
    qint64 total[R] = {};      // sum of the counts over the trials
    int allUp[R] = {};         // the count of each rank step when every link is up
    double mean[R] = {};       // mean count over the trials, not rounded
    double variance[R] = {};   // sample variance of the counts (N − 1)
    int shownMean[R] = {};     // the rounded mean the count grid shows
    int shownPercent[R] = {};  // the percent the grid and the chart show
    QList<double> exact;       // the exact expected counts of steps 1..rank (index 0 unused)
    bool seeded = false;       // the generator told its starting state:
    quint64 seedState = 0;     // the trials are drawn again from it
};

// P*: the pairs joined within the point's rank when every link is up, the
// fixed base of the report's percents (0 for a network without links).
int FixedBase(const PointStatistics &point);

// The 95 % interval of the mean count of a rank step, in percent of P*.
// The count of one trial lies in [0, P*_s] (P*_s: the count of step s with
// every link up); the interval is the exact (Clopper–Pearson) interval of
// the mean of the scaled count, taken from the beta quantiles at the sum of
// the scaled counts, and so holds for any distribution on that range, two
// valued included. It lies inside [0, 100 %] and has a width above zero.
// Not defined (valid false) without trials, for steps outside the point's
// rank, or for a network without links.
struct PercentInterval {
    bool valid = false;
    double low = 0.0;
    double high = 0.0;
};
constexpr double IntervalLevel = 0.95;
PercentInterval PercentIntervalOf(const PointStatistics &point, int step);

// Reads the spread of the current experiment's counts: call after the trials
// and before ComputeMeansAndPercents overwrites the first two trials' slots.
PointStatistics MeasurePoint(const ExperimentStore &store, double availability, int trials, int rank);
// Takes the rounded means, the percents and the peak from the store after
// ComputeMeansAndPercents. The exact expected counts come later
// (SeriesStatistics::completeExact), so the calculation stays quick.
void FinishPoint(PointStatistics &point, const ExperimentStore &store);

// The points of the four experiments' series, found by their K; a new
// calculation at a K replaces the earlier one, as it does in the series.
class SeriesStatistics {
public:
    void record(int e, const PointStatistics &point);
    // The point of experiment e at K, or null.
    const PointStatistics *find(int e, double availability) const;
    // The point of experiment e recorded last, or null.
    const PointStatistics *last(int e) const;
    void clear();
    // Finds the exact expected counts of every point that lacks them (up to
    // about 12 ms a point, for ten stations all joined), so a report need
    // not; the window runs it in an idle step after a calculation.
    void completeExact();

private:
    QList<PointStatistics> m_points[Limits::Experiments + 1];
    double m_last[Limits::Experiments + 1] = {};
};

// The one side table of the running program.
SeriesStatistics &theSeriesStatistics();

// The exact expected counts of every rank step 1..rank for each of the
// given points of one experiment (index 0 unused; an empty list for a null
// point): those the point keeps, or found now.
QList<QList<double>> ExactExpectedCounts(const QList<const PointStatistics *> &points);

} // namespace reliabilitylab
