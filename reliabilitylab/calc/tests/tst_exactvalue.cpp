// The exact expected value by enumeration, the spread of the trials and the
// 95 % interval of the percent.
#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/derivation.h"
#include "calc/trials.h"
#include "calc/exactvalue.h"
#include "calc/pointstats.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace reliabilitylab;
using ExactValue::Link;

namespace {

// The plain way: each state's matrix raised to the rank step by step as the
// step functions of a trial do, each state's probability taken link by link.
QList<double> referenceCounts(int n, const QList<Link> &links, const QList<double> &a, int steps)
{
    QList<double> expected(steps + 1, 0.0);
    const int m = int(links.size());
    for (qint64 state = 0; state < (qint64(1) << m); ++state) {
        double p = 1.0;
        int base[11][11] = {};
        for (int i = 1; i <= n; ++i)
            base[i][i] = 1;
        for (int k = 0; k < m; ++k) {
            const bool up = (state >> k) & 1;
            p *= up ? a[k] : 1.0 - a[k];
            if (up)
                base[links[k].a][links[k].b] = base[links[k].b][links[k].a] = 1;
        }
        int power[11][11];
        std::memcpy(power, base, sizeof power);
        for (int s = 1; s <= steps; ++s) {
            if (s > 1) {
                int next[11][11] = {};
                for (int i = 1; i <= n; ++i)
                    for (int j = 1; j <= n; ++j)
                        for (int k = 1; k <= n; ++k)
                            if (base[j][k] && power[k][i])
                                next[i][j] = 1;
                std::memcpy(power, next, sizeof power);
            }
            int count = 0;
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    count += i != j && power[i][j];
            expected[s] += p * count;
        }
    }
    return expected;
}

// Station k of a store at (x, y).
void station(ExperimentStore &s, int x, int y)
{
    const int e = s.CurrentExperiment;
    const int k = ++s.StationCount[e];
    s.StationX[e][k] = x;
    s.StationY[e][k] = y;
}

void join(ExperimentStore &s, int i, int j)
{
    const int e = s.CurrentExperiment;
    s.Adjacency[e][i][j] = s.Adjacency[e][j][i] = 1;
}

} // namespace

class TestExactValue : public QObject {
    Q_OBJECT
private slots:
    void knownNetworks();
    void equalsPlainEnumeration();
    void tooManyLinks();
    void spreadAndInterval();
    void seriesKeepsNewestPoint();
    void intervalCoversExactValue();
};

void TestExactValue::knownNetworks()
{
    QList<QList<double>> out;
    // one link: the pair counts both ways
    QVERIFY(ExactValue::ExpectedPairs(2, {{1, 2}}, {{0.3}}, 1, &out));
    QCOMPARE(out.size(), 1);
    QVERIFY(qFuzzyCompare(out[0][1], 0.6));
    // a chain 1–2–3: step 2 adds 1↔3 when both links are up; steps beyond
    // n − 1 change nothing
    QVERIFY(ExactValue::ExpectedPairs(3, {{1, 2}, {2, 3}}, {{0.5, 0.8}, {1.0, 0.0}}, 4, &out));
    QCOMPARE(out.size(), 2);
    QVERIFY(qFuzzyCompare(out[0][1], 2 * 0.5 + 2 * 0.8));
    QVERIFY(qFuzzyCompare(out[0][2], 2 * 0.5 + 2 * 0.8 + 2 * 0.4));
    QVERIFY(qFuzzyCompare(out[0][4], out[0][2]));
    QVERIFY(qFuzzyCompare(out[1][3], 2.0));
}

void TestExactValue::equalsPlainEnumeration()
{
    QRandomGenerator random(20261221);
    for (int round = 0; round < 60; ++round) {
        const int n = 2 + int(random.bounded(6)); // 2..7 stations
        QList<Link> links;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (random.bounded(100) < 55 && links.size() < 13)
                    links.append({i, j});
        const int points = 1 + int(random.bounded(3));
        QList<QList<double>> availability;
        for (int p = 0; p < points; ++p) {
            QList<double> a;
            for (int k = 0; k < links.size(); ++k) {
                const int pick = int(random.bounded(12));
                a << (pick == 0 ? 0.0 : pick == 1 ? 1.0 : double(random.bounded(101)) / 100.0);
            }
            availability << a;
        }
        const int steps = 1 + int(random.bounded(10));
        QList<QList<double>> fast;
        QVERIFY(ExactValue::ExpectedPairs(n, links, availability, steps, &fast));
        QCOMPARE(fast.size(), points);
        for (int p = 0; p < points; ++p) {
            const QList<double> plain = referenceCounts(n, links, availability[p], steps);
            for (int s = 1; s <= steps; ++s)
                QVERIFY2(std::abs(fast[p][s] - plain[s]) < 1e-9 * std::max(1.0, plain[s]),
                         qPrintable(QStringLiteral("round %1 point %2 step %3: %4 vs %5")
                                        .arg(round).arg(p).arg(s).arg(fast[p][s]).arg(plain[s])));
        }
    }
}

void TestExactValue::tooManyLinks()
{
    QList<Link> links;
    for (int i = 1; i <= 7; ++i)
        for (int j = i + 1; j <= 7; ++j)
            links.append({i, j}); // 21 links
    QList<QList<double>> out;
    QVERIFY(!ExactValue::ExpectedPairs(7, links, {QList<double>(21, 0.5)}, 6, &out));
    QVERIFY(out.isEmpty());
    links.removeLast();
    QVERIFY(ExactValue::ExpectedPairs(7, links, {QList<double>(20, 0.5)}, 6, &out));
}

void TestExactValue::spreadAndInterval()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    const int e = store->CurrentExperiment;
    station(*store, 100, 100);
    station(*store, 300, 100);
    join(*store, 1, 2);
    ComputeLinkLengths(*store);
    store->AvailabilityPer100Km = 0.5;
    ComputeLinkAvailabilities(*store);
    store->clearWorkingMatrices();
    // counts 2, 0, 2, 2 at step 1
    const int counts[] = {2, 0, 2, 2};
    for (int t = 1; t <= 4; ++t)
        store->PairCounts[e][1][t] = counts[t - 1];
    PointStatistics p = MeasurePoint(*store, 0.5, 4, 1);
    QCOMPARE(p.mean[1], 1.5);
    QCOMPARE(p.variance[1], 1.0); // (0.25·3 + 2.25) / 3
    QCOMPARE(p.links.size(), 1);
    ComputeMeansAndPercents(*store, 4, 1);
    FinishPoint(p, *store);
    QCOMPARE(p.peak, 2);
    QCOMPARE(p.shownMean[1], 2);     // 1.5 rounds to even 2
    QCOMPARE(p.shownPercent[1], 100);
    const PercentInterval ci = PercentIntervalOf(p, 1);
    QVERIFY(ci.valid);
    QVERIFY(qFuzzyCompare(ci.low, (1.5 - 1.96 * 0.5) * 50));
    QVERIFY(qFuzzyCompare(ci.high, (1.5 + 1.96 * 0.5) * 50));
    QVERIFY(!PercentIntervalOf(p, 2).valid); // beyond the rank
    p.trials = 1;
    QVERIFY(!PercentIntervalOf(p, 1).valid); // one trial has no spread
}

void TestExactValue::seriesKeepsNewestPoint()
{
    SeriesStatistics series;
    PointStatistics a;
    a.availability = 0.9;
    a.trials = 10;
    series.record(2, a);
    a.trials = 20;
    series.record(2, a);
    a.availability = 0.8;
    series.record(2, a);
    QVERIFY(series.find(1, 0.9) == nullptr);
    QVERIFY(series.find(2, 0.9) != nullptr);
    QCOMPARE(series.find(2, 0.9)->trials, 20);
    QVERIFY(series.find(2, 0.8) != nullptr);
    series.clear();
    QVERIFY(series.find(2, 0.9) == nullptr);
}

// Over 1000 seeded calculations the 95 % interval holds the exact expected
// percent in 93–97 % of them.
void TestExactValue::intervalCoversExactValue()
{
    struct Plan {
        QList<QPoint> stations;
        QList<QPair<int, int>> links;
        double k;
        int rank;
    };
    const QList<Plan> plans = {
        {{{100, 100}, {600, 100}, {600, 450}, {100, 450}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 0.7, 3},
        {{{100, 100}, {500, 100}, {300, 400}, {700, 400}, {100, 400}}, {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {3, 5}, {4, 2}},
         0.5, 4},
        {{{50, 50}, {400, 50}, {750, 50}}, {{1, 2}, {2, 3}}, 0.8, 2},
    };
    const int runs = 1000;
    const int trials = 300;
    int covered = 0;
    auto store = std::make_unique<ExperimentStore>();
    ClockSeededUniform random;
    for (int run = 0; run < runs; ++run) {
        const Plan &plan = plans[run % plans.size()];
        store->clearAll();
        store->initialiseForWorkWindow();
        for (const QPoint &pt : plan.stations)
            station(*store, pt.x(), pt.y());
        for (const auto &l : plan.links)
            join(*store, l.first, l.second);
        store->AvailabilityPer100Km = plan.k;
        store->clearWorkingMatrices();
        ComputeLinkLengths(*store);
        ComputeLinkAvailabilities(*store);
        random.seedWith(quint64(run) * 7919 + 17);
        RunTrials(*store, trials, plan.rank, random);
        PointStatistics p = MeasurePoint(*store, plan.k, trials, plan.rank);
        ComputeMeansAndPercents(*store, trials, plan.rank);
        FinishPoint(p, *store);
        const QList<QList<double>> exact = ExactExpectedCounts({&p});
        QCOMPARE(exact.size(), 1);
        const int step = 1 + run / int(plans.size()) % plan.rank;
        const double exactPercent = exact[0][step] * 100.0 / p.peak;
        const PercentInterval ci = PercentIntervalOf(p, step);
        QVERIFY(ci.valid);
        if (ci.low <= exactPercent && exactPercent <= ci.high)
            ++covered;
    }
    qInfo("interval covered the exact value in %d of %d runs", covered, runs);
    QVERIFY2(covered >= 930 && covered <= 970, qPrintable(QString::number(covered)));
}

QTEST_GUILESS_MAIN(TestExactValue)
#include "tst_exactvalue.moc"
