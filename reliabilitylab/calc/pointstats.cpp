#include "calc/pointstats.h"

#include <algorithm>
#include <cmath>

namespace reliabilitylab {

PercentInterval PercentIntervalOf(const PointStatistics &point, int step)
{
    PercentInterval r;
    if (point.trials < 2 || step < 1 || step > point.rank || step >= PointStatistics::R || point.peak <= 0)
        return r;
    const double half = 1.96 * std::sqrt(std::max(point.variance[step], 0.0) / point.trials);
    const double scale = 100.0 / point.peak;
    r.valid = true;
    r.low = (point.mean[step] - half) * scale;
    r.high = (point.mean[step] + half) * scale;
    return r;
}

PointStatistics MeasurePoint(const ExperimentStore &store, double availability, int trials, int rank)
{
    PointStatistics p;
    const int e = store.CurrentExperiment;
    if (e < 1 || e > Limits::Experiments)
        return p;
    p.availability = availability;
    p.trials = std::clamp(trials, 1, Limits::Trials);
    p.rank = std::clamp(rank, 0, Limits::SeriesRankSteps);
    p.stations = std::clamp(store.StationCount[e], 0, Limits::Stations);
    for (int i = 1; i <= p.stations; ++i)
        for (int j = i + 1; j <= p.stations; ++j)
            if (store.LinkAvailability[e][i][j] != -1.0) {
                p.links.append({i, j});
                p.linkAvailability.append(store.LinkAvailability[e][i][j]);
            }
    for (int s = 1; s <= p.rank; ++s) {
        double sum = 0.0;
        for (int t = 1; t <= p.trials; ++t)
            sum += store.PairCounts[e][s][t];
        const double mean = sum / p.trials;
        double squares = 0.0;
        for (int t = 1; t <= p.trials; ++t) {
            const double d = store.PairCounts[e][s][t] - mean;
            squares += d * d;
        }
        p.mean[s] = mean;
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
}

void SeriesStatistics::record(int e, const PointStatistics &point)
{
    if (e < 1 || e > Limits::Experiments)
        return;
    QList<PointStatistics> &points = m_points[e];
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

void SeriesStatistics::clear()
{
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
        const PointStatistics &first = *points[i];
        // every later point on the same network goes along
        QList<int> group;
        QList<QList<double>> availabilities;
        int steps = 0;
        for (int j = i; j < points.size(); ++j) {
            const PointStatistics *p = points[j];
            if (done[j] || !p || p->stations != first.stations || p->links.size() != first.links.size())
                continue;
            bool same = true;
            for (int k = 0; k < p->links.size() && same; ++k)
                same = p->links[k].a == first.links[k].a && p->links[k].b == first.links[k].b;
            if (!same)
                continue;
            done[j] = true;
            group << j;
            availabilities << p->linkAvailability;
            steps = std::max(steps, p->rank);
        }
        QList<QList<double>> expected;
        if (!ExactValue::ExpectedPairs(first.stations, first.links, availabilities, steps, &expected))
            continue;
        for (int g = 0; g < group.size(); ++g)
            result[group[g]] = expected[g];
    }
    return result;
}

} // namespace reliabilitylab
