/*
 * Collects the statistics of one series point and derives intervals and exact expectations from
 * them. MeasurePoint reads the raw trial counts, and FinishPoint later adds the rounded means,
 * percents and peak, so ComputeMeansAndPercents has to run between the two. SeriesStatistics then
 * keeps finished points per experiment, keyed by availability. ExactExpectedCounts reuses the
 * exact values a point carries and calculates the others, one shared walk per network.
 */
#include "calc/pointstats.h"

#include <boost/math/distributions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace reliabilitylab {

int FixedBase(const PointStatistics &point)
{
    // The clamp keeps the index inside allUp even if rank is out of range.
    const int L = std::clamp(point.rank, 0, PointStatistics::R - 1);
    return L > 0 ? point.allUp[L] : 0;
}

PercentInterval PercentIntervalOf(const PointStatistics &point, int step)
{
    PercentInterval r;
    const int base = FixedBase(point);
    // Past this test step is a valid index into total and allUp, and base can serve as a divisor.
    if (point.trials < 1 || step < 1 || step > point.rank || step >= PointStatistics::R || base <= 0)
        return r;
    const int bound = point.allUp[step];
    if (bound <= 0)
        return r;
    // the scaled counts x / P*_s lie in [0, 1]; their sum plays the part of
    // the number of successes of N two-valued trials
    const double n = point.trials;
    // Keeping the total within 0..trials * bound keeps sum within 0..n, which the beta parameters
    // below rely on.
    const qint64 total = std::clamp<qint64>(point.total[step], 0, qint64(point.trials) * bound);
    const double sum = double(total) / bound;
    const double alpha = 1.0 - IntervalLevel;
    using boost::math::beta_distribution;
    // A total of 0 would make the first beta parameter 0, and a full total would do the same to
    // the second one for the high end; both must be positive, so these ends are set directly. With
    // 10 trials, bound 20 and total 50, sum is 2.5 and the quantiles come from beta(2.5, 8.5) and
    // beta(3.5, 7.5).
    const double low = total == 0 ? 0.0 : boost::math::quantile(beta_distribution<>(sum, n - sum + 1.0), alpha / 2);
    const double high = total == qint64(point.trials) * bound
                            ? 1.0
                            : boost::math::quantile(beta_distribution<>(sum + 1.0, n - sum), 1.0 - alpha / 2);
    // Converts a share of this step's bound into percent of the base: with bound 30 and base 60
    // the scale is 50, so 0.4 becomes 20 %.
    const double scale = 100.0 * bound / base;
    r.valid = true;
    r.low = std::clamp(low, 0.0, 1.0) * scale;
    r.high = std::clamp(high, 0.0, 1.0) * scale;
    return r;
}

PointStatistics MeasurePoint(const ExperimentStore &store, double availability, int trials, int rank)
{
    PointStatistics p;
    const int e = store.CurrentExperiment;
    // The default point returned here has trials 0, which PercentIntervalOf answers with an
    // invalid interval.
    if (e < 1 || e > Limits::Experiments)
        return p;
    p.availability = availability;
    p.trials = std::clamp(trials, 1, Limits::Trials);
    p.rank = std::clamp(rank, 0, Limits::SeriesRankSteps);
    p.stations = std::clamp(store.StationCount[e], 0, Limits::Stations);
    // Taking only i < j lists each link once; ExactValue applies it in both directions.
    for (int i = 1; i <= p.stations; ++i)
        for (int j = i + 1; j <= p.stations; ++j)
            if (store.LinkAvailability[e][i][j] != -1.0) {
                p.links.append({i, j});
                p.linkAvailability.append(store.LinkAvailability[e][i][j]);
            }
    // AllUpPairs rejects 0 stations, so an empty drawing is passed as one station without links,
    // which gives zero counts.
    const QList<int> allUp = ExactValue::AllUpPairs(std::max(p.stations, 1), p.links, p.rank);
    for (int s = 1; s <= p.rank && s < allUp.size(); ++s)
        p.allUp[s] = allUp[s];
    for (int s = 1; s <= p.rank; ++s) {
        qint64 sum = 0;
        for (int t = 1; t <= p.trials; ++t)
            sum += store.PairCounts[e][s][t];
        p.total[s] = sum;
        const double mean = double(sum) / p.trials;
        double squares = 0.0;
        for (int t = 1; t <= p.trials; ++t) {
            const double d = store.PairCounts[e][s][t] - mean;
            squares += d * d;
        }
        p.mean[s] = mean;
        // Counts 4, 6 and 8 have mean 6 and squares 8, so the variance is 8 / 2 = 4. A single
        // trial would divide by zero and gets 0 instead.
        p.variance[s] = p.trials > 1 ? squares / (p.trials - 1) : 0.0;
    }
    return p;
}

void FinishPoint(PointStatistics &point, const ExperimentStore &store)
{
    const int e = store.CurrentExperiment;
    if (e < 1 || e > Limits::Experiments)
        return;
    point.peak = std::max(store.PeakPairCount[e], 1);
    for (int s = 1; s <= point.rank; ++s) {
        point.shownMean[s] = store.PairCounts[e][s][1];
        point.shownPercent[s] = store.PairCounts[e][s][2];
    }
    QList<QList<double>> exact;
    // If this fails, exact keeps its former value; a point left without one is calculated in
    // ExactExpectedCounts.
    if (ExactValue::ExpectedPairs(std::max(point.stations, 1), point.links, {point.linkAvailability}, point.rank, &exact))
        point.exact = exact.first();
}

void SeriesStatistics::record(int e, const PointStatistics &point)
{
    if (e < 1 || e > Limits::Experiments)
        return;
    QList<PointStatistics> &points = m_points[e];
    // Set for replaced points as well as new ones, so last() follows the order of recording, not
    // the order in the list.
    m_last[e] = point.availability;
    for (PointStatistics &p : points)
        if (p.availability == point.availability) {
            p = point;
            return;
        }
    points.append(point);
}

const PointStatistics *SeriesStatistics::find(int e, double availability) const
{
    if (e < 1 || e > Limits::Experiments)
        return nullptr;
    for (const PointStatistics &p : m_points[e])
        if (p.availability == availability)
            return &p;
    return nullptr;
}

const PointStatistics *SeriesStatistics::last(int e) const
{
    // An experiment with nothing recorded still has m_last 0.0, but its list is empty, so find
    // returns null.
    return e >= 1 && e <= Limits::Experiments ? find(e, m_last[e]) : nullptr;
}

void SeriesStatistics::clear()
{
    std::fill(std::begin(m_last), std::end(m_last), 0.0);
    for (QList<PointStatistics> &points : m_points)
        points.clear();
}

SeriesStatistics &theSeriesStatistics()
{
    static SeriesStatistics statistics;
    return statistics;
}

QList<QList<double>> ExactExpectedCounts(const QList<const PointStatistics *> &points)
{
    QList<QList<double>> result(points.size());
    QList<bool> done(points.size(), false);
    for (int i = 0; i < points.size(); ++i) {
        if (done[i] || !points[i])
            continue;
        // A complete list has rank + 1 entries, index 0 included.
        if (points[i]->exact.size() > points[i]->rank) {
            done[i] = true;
            result[i] = points[i]->exact;
            continue;
        }
        const PointStatistics &first = *points[i];
        // every later point on the same network goes along
        QList<int> group;
        QList<QList<double>> availabilities;
        int steps = 0;
        // Starts at i itself, so the group holds at least that point.
        for (int j = i; j < points.size(); ++j) {
            const PointStatistics *p = points[j];
            if (done[j] || !p || p->exact.size() > p->rank || p->stations != first.stations || p->links.size() != first.links.size())
                continue;
            bool same = true;
            for (int k = 0; k < p->links.size() && same; ++k)
                same = p->links[k].a == first.links[k].a && p->links[k].b == first.links[k].b;
            if (!same)
                continue;
            done[j] = true;
            group << j;
            availabilities << p->linkAvailability;
            // The longest rank serves the whole group: ranks 3 and 5 are both calculated to step
            // 5, so a result may be longer than its own point needs.
            steps = std::max(steps, p->rank);
        }
        QList<QList<double>> expected;
        // On failure the group's results stay empty lists, and since its points are marked done
        // they are not tried again.
        if (!ExactValue::ExpectedPairs(std::max(first.stations, 1), first.links, availabilities, steps, &expected))
            continue;
        for (int g = 0; g < group.size(); ++g)
            result[group[g]] = expected[g];
    }
    return result;
}

} // namespace reliabilitylab
