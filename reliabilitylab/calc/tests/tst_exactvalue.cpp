// The exact expected value of the layer walk against the walk over every
// link state, the counts with every link up, the sums and spread of the
// trials and the 95 % interval of the percent.
#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/derivation.h"
#include "calc/trials.h"
#include "calc/exactvalue.h"
#include "calc/pointstats.h"
#include "enumeration.h"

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
    void equalsEnumerationUpTo20Links();
    void fullMesh();
    void allUpCounts();
    void pairProbabilities_data();
    void pairProbabilities();
    void refusesBadNetworks();
    void spreadAndInterval();
    void intervalAtTheEnds();
    void seriesKeepsNewestPoint();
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

// Random networks of 1..20 links on 2..10 stations against the walk over
// all 2^links states, to 1e-9 of the value.
void TestExactValue::equalsEnumerationUpTo20Links()
{
#if defined(__SANITIZE_ADDRESS__) || defined(LAB_SLOW_CHECKS)
    const int rounds = 12, largest = 16; // the sanitizer build: smaller walks
#else
    const int rounds = 40, largest = 20;
#endif
    QRandomGenerator random(20260314);
    double worst = 0.0;
    for (int round = 0; round < rounds; ++round) {
        const int n = 2 + int(random.bounded(9)); // 2..10 stations
        const int wanted = round < 3 ? largest : 1 + int(random.bounded(largest));
        QList<Link> all;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                all.append({i, j});
        QList<Link> links;
        while (!all.isEmpty() && links.size() < wanted)
            links.append(all.takeAt(int(random.bounded(int(all.size())))));
        QList<QList<double>> availability;
        for (int p = 0; p < 2; ++p) {
            QList<double> a;
            for (int k = 0; k < links.size(); ++k) {
                const int pick = int(random.bounded(10));
                a << (pick == 0 ? 0.0 : pick == 1 ? 1.0 : random.generateDouble());
            }
            availability << a;
        }
        const int steps = 1 + int(random.bounded(10));
        QList<QList<double>> walk, states;
        QVERIFY(ExactValue::ExpectedPairs(n, links, availability, steps, &walk));
        QVERIFY(Enumeration::EnumeratedPairs(n, links, availability, steps, &states));
        QCOMPARE(walk.size(), 2);
        for (int p = 0; p < 2; ++p)
            for (int s = 1; s <= steps; ++s) {
                const double d = std::abs(walk[p][s] - states[p][s]) / std::max(1.0, states[p][s]);
                worst = std::max(worst, d);
                QVERIFY2(d < 1e-9, qPrintable(QStringLiteral("round %1 (%2 stations, %3 links) step %4: %5 vs %6")
                                                  .arg(round).arg(n).arg(links.size()).arg(s)
                                                  .arg(walk[p][s], 0, 'g', 17).arg(states[p][s], 0, 'g', 17)));
            }
    }
    qInfo("largest relative difference from the enumeration: %.3g", worst);
}

// Ten stations, every pair joined (45 links): the closed forms of step 1
// and of availabilities 0 and 1, and one availability each way round.
void TestExactValue::fullMesh()
{
    QList<Link> links;
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            links.append({i, j});
    QList<double> mixed;
    for (int k = 0; k < 45; ++k)
        mixed << (k % 3 == 0 ? 0.2 : 0.9);
    QList<QList<double>> out;
    QVERIFY(ExactValue::ExpectedPairs(10, links, {QList<double>(45, 1.0), QList<double>(45, 0.0), QList<double>(45, 0.3), mixed},
                                      9, &out));
    QCOMPARE(out.size(), 4);
    for (int s = 1; s <= 9; ++s) {
        QCOMPARE(out[0][s], 90.0);
        QCOMPARE(out[1][s], 0.0);
    }
    QVERIFY(std::abs(out[2][1] - 2 * 45 * 0.3) < 1e-12);
    QVERIFY(std::abs(out[3][1] - 2 * (15 * 0.2 + 30 * 0.9)) < 1e-12);
    // step 2 of a uniform mesh: a pair not joined directly is joined over one
    // of the 8 other stations with probability 1 − (1 − p²)^8
    const double p = 0.3;
    const double two = 90 * (p + (1 - p) * (1 - std::pow(1 - p * p, 8)));
    QVERIFY2(std::abs(out[2][2] - two) < 1e-10 * two, qPrintable(QString::number(out[2][2] - two)));
    for (int s = 2; s <= 9; ++s)
        QVERIFY(out[2][s] >= out[2][s - 1] && out[2][s] <= 90.0);
}

// Each pair's chance of being joined within the rank against the walk over
// every link state; the chances of all ordered pairs add up to the expected
// count, and a chain's end pair is joined only when every link is up.
void TestExactValue::pairProbabilities_data()
{
    QTest::addColumn<int>("stations");
    QTest::addColumn<QList<QPoint>>("links");
    QTest::addColumn<int>("steps");
    QTest::newRow("chain of four, rank 3") << 4 << QList<QPoint>{{1, 2}, {2, 3}, {3, 4}} << 3;
    QTest::newRow("chain of four, rank 2") << 4 << QList<QPoint>{{1, 2}, {2, 3}, {3, 4}} << 2;
    QTest::newRow("ring of five, rank 2") << 5 << QList<QPoint>{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}} << 2;
    QTest::newRow("mesh of six, rank 3")
        << 6 << QList<QPoint>{{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}, {1, 6}, {2, 5}} << 3;
    QTest::newRow("a station alone") << 4 << QList<QPoint>{{1, 2}, {2, 3}} << 3;
}

void TestExactValue::pairProbabilities()
{
    QFETCH(int, stations);
    QFETCH(QList<QPoint>, links);
    QFETCH(int, steps);
    QList<Link> l;
    QList<double> a;
    for (int k = 0; k < links.size(); ++k) {
        l.append({links[k].x(), links[k].y()});
        a << 0.55 + 0.04 * k;
    }
    QList<QList<double>> joined;
    QVERIFY(ExactValue::PairProbabilities(stations, l, a, steps, &joined));
    // the plain way: every link state, the distance of each pair by a walk
    QList<QList<double>> want(stations + 1, QList<double>(stations + 1, 0.0));
    for (qint64 state = 0; state < (qint64(1) << l.size()); ++state) {
        double p = 1.0;
        quint32 adjacency[11] = {};
        for (int k = 0; k < l.size(); ++k) {
            const bool up = (state >> k) & 1;
            p *= up ? a[k] : 1.0 - a[k];
            if (up) {
                adjacency[l[k].a] |= 1u << l[k].b;
                adjacency[l[k].b] |= 1u << l[k].a;
            }
        }
        for (int i = 1; i <= stations; ++i) {
            quint32 reached = 1u << i, frontier = reached;
            for (int s = 1; s <= steps; ++s) {
                quint32 next = 0;
                for (int u = 1; u <= stations; ++u)
                    if (frontier & (1u << u))
                        next |= adjacency[u];
                frontier = next & ~reached;
                reached |= frontier;
            }
            for (int j = 1; j <= stations; ++j)
                if (j != i && (reached & (1u << j)))
                    want[i][j] += p;
        }
    }
    QList<QList<double>> counts;
    QVERIFY(ExactValue::ExpectedPairs(stations, l, {a}, steps, &counts));
    double sum = 0;
    for (int i = 1; i <= stations; ++i)
        for (int j = 1; j <= stations; ++j) {
            QVERIFY2(std::abs(joined[i][j] - want[i][j]) < 1e-12,
                     qPrintable(QStringLiteral("%1–%2: %3, expected %4").arg(i).arg(j).arg(joined[i][j]).arg(want[i][j])));
            QVERIFY(std::abs(joined[i][j] - joined[j][i]) < 1e-12);
            sum += joined[i][j];
        }
    QVERIFY(std::abs(sum - counts[0][steps]) < 1e-10);
    QVERIFY(!ExactValue::PairProbabilities(stations, l, a.mid(1), steps, &joined));
    QVERIFY(joined.isEmpty());
}

void TestExactValue::allUpCounts()
{
    // a chain of five: 8 ordered pairs one link apart, then 6, 4, 2 more
    QCOMPARE(ExactValue::AllUpPairs(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, 5), QList<int>({0, 8, 14, 18, 20, 20}));
    // a ring of five: every pair within two links
    QCOMPARE(ExactValue::AllUpPairs(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}}, 3), QList<int>({0, 10, 20, 20}));
    // no links; a station left out
    QCOMPARE(ExactValue::AllUpPairs(3, {}, 2), QList<int>({0, 0, 0}));
    QCOMPARE(ExactValue::AllUpPairs(4, {{1, 2}, {2, 3}}, 3), QList<int>({0, 4, 6, 6}));
}

void TestExactValue::refusesBadNetworks()
{
    QList<QList<double>> out{{1.0}};
    QVERIFY(!ExactValue::ExpectedPairs(11, {{1, 2}}, {{0.5}}, 1, &out));
    QVERIFY(out.isEmpty());
    QVERIFY(!ExactValue::ExpectedPairs(3, {{1, 4}}, {{0.5}}, 1, &out));
    QVERIFY(!ExactValue::ExpectedPairs(3, {{2, 2}}, {{0.5}}, 1, &out));
    QVERIFY(!ExactValue::ExpectedPairs(3, {{1, 2}}, {{0.5, 0.5}}, 1, &out));
    QVERIFY(ExactValue::AllUpPairs(0, {}, 1).isEmpty());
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
    QCOMPARE(p.total[1], qint64(6));
    QCOMPARE(p.allUp[1], 2);
    QCOMPARE(FixedBase(p), 2);
    // scaled counts 1, 0, 1, 1: three of four. The lower end solves
    // I_x(3, 2) = 4x³ − 3x⁴ = 0,025; the upper end I_x(4, 1) = x⁴ = 0,975.
    const PercentInterval ci = PercentIntervalOf(p, 1);
    QVERIFY(ci.valid);
    const double low = ci.low / 100, high = ci.high / 100;
    QVERIFY2(std::abs(4 * std::pow(low, 3) - 3 * std::pow(low, 4) - 0.025) < 1e-9, qPrintable(QString::number(low)));
    QVERIFY2(std::abs(low - 0.19412) < 1e-4, qPrintable(QString::number(low)));
    QVERIFY(std::abs(high - std::pow(0.975, 0.25)) < 1e-9);
    QVERIFY(!PercentIntervalOf(p, 2).valid); // beyond the rank
    p.trials = 0;
    QVERIFY(!PercentIntervalOf(p, 1).valid);
}

// Every trial at the largest count, every trial at none, and a network
// without links: the interval keeps to [0, 100 %] and has a width.
void TestExactValue::intervalAtTheEnds()
{
    PointStatistics p;
    p.trials = 20;
    p.rank = 2;
    p.allUp[1] = 10;
    p.allUp[2] = 20; // P* = 20
    p.total[1] = 0;
    p.total[2] = 20 * 20;
    const PercentInterval none = PercentIntervalOf(p, 1);
    QVERIFY(none.valid);
    QCOMPARE(none.low, 0.0);
    // 1 − (0,025)^(1/20), in percent of P*_1 = half of P*
    QVERIFY(std::abs(none.high - 50 * (1 - std::pow(0.025, 1.0 / 20))) < 1e-9);
    const PercentInterval all = PercentIntervalOf(p, 2);
    QVERIFY(all.valid);
    QCOMPARE(all.high, 100.0);
    QVERIFY(std::abs(all.low - 100 * std::pow(0.025, 1.0 / 20)) < 1e-9); // 83,2 %
    // the same count in every trial inside the range
    p.total[2] = 20 * 15;
    const PercentInterval inside = PercentIntervalOf(p, 2);
    QVERIFY(inside.low < 75 && inside.high > 75 && inside.high < 100 && inside.low > 50);
    p.allUp[1] = p.allUp[2] = 0;
    QVERIFY(!PercentIntervalOf(p, 1).valid);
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

QTEST_GUILESS_MAIN(TestExactValue)
#include "tst_exactvalue.moc"
