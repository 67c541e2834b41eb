// The 95 % interval of the report holds the exact expected value in at
// least 93 % of calculations: many seeded runs of the trials on small
// networks, with every K, N and rank step the table names, the cases where
// every trial gives the same count among them.
#include "calc/clockseededuniform.h"
#include "calc/derivation.h"
#include "calc/exactvalue.h"
#include "calc/pointstats.h"
#include "calc/trials.h"

#include <QtTest>
#include <cmath>
#include <memory>

using namespace reliabilitylab;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int Runs = 300; // the sanitizer build: fewer runs of each case
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// __has_feature gets an #if of its own because a preprocessor without it cannot parse the call,
// not even behind defined() in the same condition.
constexpr int Runs = 300;
#else
constexpr int Runs = 1000;
#endif
#else
constexpr int Runs = 1000;
#endif

// A plan by name: stations in plan pixels (0,127 km each) and links.
void drawPlan(ExperimentStore &s, const QString &plan)
{
    QList<QPoint> at;
    QList<QPair<int, int>> links;
    if (plan == QLatin1String("two")) { // 12 km
        at = {{100, 100}, {200, 100}};
        links = {{1, 2}};
    } else if (plan == QLatin1String("two far")) { // 100 km
        at = {{0, 100}, {787, 100}};
        links = {{1, 2}};
    } else if (plan == QLatin1String("chain of 3")) {
        at = {{50, 50}, {400, 50}, {750, 50}};
        links = {{1, 2}, {2, 3}};
    } else if (plan == QLatin1String("ring of 5")) {
        // Stations lie 72° apart on a circle of 240 px, so neighbours are about 282 px apart and
        // the five links nearly equal in length.
        for (int i = 1; i <= 5; ++i)
            at.append(QPoint(int(395 + 240 * std::cos(2 * M_PI * i / 5)), int(260 + 240 * std::sin(2 * M_PI * i / 5))));
        links = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}};
    } else if (plan == QLatin1String("square and diagonal")) {
        at = {{100, 100}, {600, 100}, {600, 450}, {100, 450}};
        links = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}};
    } else if (plan == QLatin1String("star of 4")) {
        at = {{400, 250}, {100, 250}, {700, 250}, {400, 30}};
        links = {{1, 2}, {1, 3}, {1, 4}};
    } else if (plan == QLatin1String("mesh of 4")) {
        at = {{100, 100}, {700, 100}, {700, 500}, {100, 500}};
        links = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    }
    const int e = s.CurrentExperiment;
    s.StationCount[e] = int(at.size());
    for (int k = 0; k < at.size(); ++k) {
        s.StationX[e][k + 1] = at[k].x();
        s.StationY[e][k + 1] = at[k].y();
    }
    // Both directions are set, since a pair joined one way only gets length -1, that is, no link.
    for (const auto &l : links)
        s.Adjacency[e][l.first][l.second] = s.Adjacency[e][l.second][l.first] = 1;
}

} // namespace

class TestCoverage : public QObject {
    Q_OBJECT
private slots:
    void intervalHoldsExactValue_data();
    void intervalHoldsExactValue();
};

void TestCoverage::intervalHoldsExactValue_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("trials");
    QTest::addColumn<int>("step");
    auto row = [](const char *plan, double k, int trials, int step) {
        QTest::addRow("%s, K %g, N %d, step %d", plan, k, trials, step) << QString::fromUtf8(plan) << k << trials << step;
    };
    // the link up in nearly every trial (0,99), or in every one (1)
    row("two", 0.9, 50, 1);
    row("two", 0.9, 10, 1);
    // K 0,99999 over 12 km is rounded to availability 1, so every trial gives the full count and
    // the exact value is 100 %: the interval has to reach its upper end.
    row("two", 0.99999, 10, 1);
    row("two", 0.5, 10, 1);
    // the link down in nearly every trial (0,05)
    row("two far", 0.05, 10, 1);
    row("two far", 0.05, 100, 1);
    row("chain of 3", 0.5, 10, 2);
    row("chain of 3", 0.01, 20, 2);
    // the whole ring in nearly every trial at step 4; few pairs at K 0,05
    row("ring of 5", 0.9, 20, 4);
    row("ring of 5", 0.9, 20, 2);
    row("ring of 5", 0.9, 500, 4);
    row("ring of 5", 0.05, 20, 1);
    row("ring of 5", 0.05, 20, 4);
    row("square and diagonal", 0.7, 100, 3);
    row("square and diagonal", 0.7, 10, 1);
    row("star of 4", 0.99, 10, 2);
    row("mesh of 4", 0.5, 10, 2);
    row("mesh of 4", 0.95, 30, 3);
}

void TestCoverage::intervalHoldsExactValue()
{
    QFETCH(QString, plan);
    QFETCH(double, k);
    QFETCH(int, trials);
    QFETCH(int, step);
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    drawPlan(*store, plan);
    store->AvailabilityPer100Km = k;
    // Lengths come first: the availabilities are derived from them and from K, which therefore has
    // to be set by now.
    ComputeLinkLengths(*store);
    ComputeLinkAvailabilities(*store);
    const int rank = std::max(step, 1);
    // No trial has run yet; this call serves only for the network itself: its stations, links,
    // availabilities and count with every link up.
    const PointStatistics shape = MeasurePoint(*store, k, 1, rank);
    QList<QList<double>> exact;
    QVERIFY(ExactValue::ExpectedPairs(shape.stations, shape.links, {shape.linkAvailability}, rank, &exact));
    const int base = FixedBase(shape);
    QVERIFY(base > 0);
    // Chain of 3 at K 0,5, step 2: each link is 44 km long with availability 0,74, so the exact
    // count is 4 · 0,74 + 2 · 0,74² = 4,055 of 6, or 67,6 %.
    const double truth = exact[0][step] * 100.0 / base;

    ClockSeededUniform random;
    int covered = 0, flat = 0;
    for (int run = 0; run < Runs; ++run) {
        // Every run starts from cleared matrices and counters at 0, so that no count of the run
        // before enters its totals.
        store->clearWorkingMatrices();
        store->CurrentTrial = 0;
        store->CurrentRankStep = 0;
        // Fixed seeds make a failure repeatable. Within a case only the run number changes, so its
        // runs all have different seeds: run 2 with N 10 and step 1 gets 15838 + 1310 + 1 = 17149.
        random.seedWith(quint64(run) * 7919 + quint64(trials) * 131 + quint64(step));
        RunTrials(*store, trials, rank, random);
        const PointStatistics p = MeasurePoint(*store, k, trials, rank);
        const PercentInterval ci = PercentIntervalOf(p, step);
        QVERIFY(ci.valid);
        // The width must be positive even when all trials agree and the variance is 0; an interval
        // shrunk to a point could hold the exact value only by equalling it.
        QVERIFY2(ci.low >= 0.0 && ci.high <= 100.0 && ci.high > ci.low,
                 qPrintable(QStringLiteral("%1 … %2").arg(ci.low).arg(ci.high)));
        const double estimate = double(p.total[step]) * 100.0 / (double(trials) * base);
        QVERIFY(ci.low <= estimate && estimate <= ci.high);
        flat += p.variance[step] == 0.0;
        covered += ci.low <= truth && truth <= ci.high;
    }
    qInfo("covered %d of %d (%.1f %%), every trial the same count in %d; exact %.3f %% of P* = %d", covered, Runs,
          100.0 * covered / Runs, flat, truth, base);
    // The bound lies below 95 % to leave room for chance: over 1000 runs the covered share of a
    // true 95 % interval has a standard deviation of about 0,7 %, so 930 is nearly three of them
    // away.
    QVERIFY2(covered >= 0.93 * Runs, qPrintable(QString::number(covered)));
}

QTEST_GUILESS_MAIN(TestCoverage)
#include "tst_coverage.moc"
