// The trials on bit rows against the step functions, the trials against the
// exact distribution of the link states, and the generator.
#include "calcfixture.h"

#include <QLocale>
#include <cmath>
#include <random>

using namespace reliabilitylab;

class TestTrials : public QObject {
    Q_OBJECT
private slots:
    void bitRowsEqualStepFunctions();
    void meansMatchExactExpectation_data();
    void meansMatchExactExpectation();
    void generator();
};

namespace {

// The program's generator seen only through next(): the trials fall back to
// comparing doubles.
class DoublesOnly : public UniformSource {
public:
    void seed() override {}
    double next() override { return generator.next(); }
    ClockSeededUniform generator;
};

} // namespace

// Random networks (any station count, any links, availabilities from 0 to 1
// including both ends, stale values beyond the count) and random N and L:
// both ways of running the trials leave the same bytes in the store, with
// draws as bits and (every other round) as doubles.
void TestTrials::bitRowsEqualStepFunctions()
{
    std::mt19937 rng(20261220);
    for (int round = 0; round < 400; ++round) {
        auto a = freshStore();
        a->CurrentExperiment = 1 + int(rng() % 4);
        const int e = a->CurrentExperiment;
        const int n = int(rng() % 11);
        a->StationCount[e] = n;
        const int density = int(rng() % 101);
        for (int i = 1; i <= 10; ++i) {
            for (int j = i; j <= 10; ++j) {
                double v = -1.0;
                if (i != j && int(rng() % 100) < density)
                    v = double(rng() % 101) / 100.0;
                a->LinkAvailability[e][i][j] = a->LinkAvailability[e][j][i] = v;
                a->ProductMatrix[e][i][j] = a->ProductMatrix[e][j][i] = int(rng() % 2);
            }
        }
        const int trials = 1 + int(rng() % 40);
        const int rank = int(rng() % 12);
        auto b = std::make_unique<ExperimentStore>(); // zeroed padding, as a
        *b = *a;
        const quint64 seed = rng();
        DoublesOnly da, db;
        ClockSeededUniform &ra = da.generator, &rb = db.generator;
        ra.seedWith(seed);
        rb.seedWith(seed);
        UniformSource &sa = round % 2 ? static_cast<UniformSource &>(da) : ra;
        // Twice, so that the second run numbers its trials on from the first.
        for (int pass = 0; pass < 2; ++pass) {
            RunTrials(*a, trials, rank, sa);
            RunTrialsStepByStep(*b, trials, rank, rb);
        }
        QVERIFY2(ra.next() == rb.next(), "different number of draws");
        VERIFY_SAME_STORE(storeBytes(*b), *a);
    }
}

namespace {

struct Network {
    QList<QPoint> stations;
    QList<QPair<int, int>> links;
};

// Pairs within s up links (s = 1..rank) for one set of up links, by
// shortest distances.
QList<int> exactCounts(int n, const QList<QPair<int, int>> &up, int rank)
{
    const int far = 1000;
    QList<QList<int>> d(n + 1, QList<int>(n + 1, far));
    for (int i = 1; i <= n; ++i)
        d[i][i] = 0;
    for (const auto &l : up)
        d[l.first][l.second] = d[l.second][l.first] = 1;
    for (int k = 1; k <= n; ++k)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);
    QList<int> counts(rank + 1, 0);
    for (int s = 1; s <= rank; ++s)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != j && d[i][j] <= s)
                    ++counts[s];
    return counts;
}

} // namespace

Q_DECLARE_METATYPE(Network)

void TestTrials::meansMatchExactExpectation_data()
{
    QTest::addColumn<Network>("network");
    QTest::addColumn<QString>("k");
    QTest::addColumn<int>("rank");
    Network square{{{100, 100}, {400, 100}, {400, 400}, {100, 400}},
                   {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}}};
    QTest::newRow("square with a diagonal") << square << QStringLiteral("5") << 3;
    Network star{{{300, 250}, {100, 250}, {500, 250}, {300, 50}, {300, 450}},
                 {{1, 2}, {1, 3}, {1, 4}, {1, 5}}};
    QTest::newRow("star") << star << QStringLiteral("3") << 2;
    Network ring{{{400, 50}, {700, 200}, {650, 480}, {150, 480}, {100, 200}, {400, 260}},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {6, 1}, {6, 3}, {6, 4}}};
    QTest::newRow("ring with a hub") << ring << QStringLiteral("45") << 5;
    Network pair{{{100, 100}, {700, 500}}, {{1, 2}}};
    QTest::newRow("one long link") << pair << QStringLiteral("2") << 1;
}

// The mean count per rank step over many seeded trials lies within five
// standard errors of the expectation over every up/down state of the links.
void TestTrials::meansMatchExactExpectation()
{
    QFETCH(Network, network);
    QFETCH(QString, k);
    QFETCH(int, rank);
    auto s = freshStore();
    for (const QPoint &p : network.stations)
        addStation(*s, p.x(), p.y());
    for (const auto &l : network.links)
        joinStations(*s, l.first, l.second);
    const int n = int(network.stations.size());
    s->AvailabilityPer100Km = k.toInt() / std::pow(10.0, k.size());
    ComputeLinkLengths(*s);
    ComputeLinkAvailabilities(*s);

    const int m = int(network.links.size());
    QList<double> mean(rank + 1, 0.0), square(rank + 1, 0.0);
    for (int state = 0; state < (1 << m); ++state) {
        double probability = 1.0;
        QList<QPair<int, int>> up;
        for (int l = 0; l < m; ++l) {
            const double a = s->LinkAvailability[1][network.links[l].first][network.links[l].second];
            if (state & (1 << l)) {
                probability *= a;
                up << network.links[l];
            } else {
                probability *= 1.0 - a;
            }
        }
        const QList<int> counts = exactCounts(n, up, rank);
        for (int r = 1; r <= rank; ++r) {
            mean[r] += probability * counts[r];
            square[r] += probability * counts[r] * counts[r];
        }
    }

    ClockSeededUniform random;
    random.seedWith(7);
    const int batches = 200; // 100 000 trials
    QList<double> sum(rank + 1, 0.0);
    for (int b = 0; b < batches; ++b) {
        s->clearWorkingMatrices();
        s->CurrentTrial = 0;
        RunTrials(*s, Limits::Trials, rank, random);
        for (int r = 1; r <= rank; ++r)
            for (int t = 1; t <= Limits::Trials; ++t)
                sum[r] += s->PairCounts[1][r][t];
    }
    const double total = double(batches) * Limits::Trials;
    for (int r = 1; r <= rank; ++r) {
        const double sigma = std::sqrt(std::max(square[r] - mean[r] * mean[r], 0.0) / total);
        const double observed = sum[r] / total;
        QVERIFY2(std::abs(observed - mean[r]) <= 5 * sigma + 1e-9,
                 qPrintable(QStringLiteral("rank %1: mean %2, expected %3 ± %4")
                                .arg(r).arg(observed).arg(mean[r]).arg(5 * sigma)));
    }
}

void TestTrials::generator()
{
    ClockSeededUniform a, b;
    a.seedWith(42);
    b.seedWith(42);
    double sum = 0;
    double low = 1, high = 0;
    const int count = 100000;
    for (int i = 0; i < count; ++i) {
        const double x = a.next();
        QCOMPARE(x, b.next());
        QVERIFY(x >= 0.0 && x < 1.0);
        sum += x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // Mean of a uniform [0, 1): 0.5 with standard error sqrt(1/12 / count).
    QVERIFY(std::abs(sum / count - 0.5) < 5 * std::sqrt(1.0 / 12 / count));
    QVERIFY(low < 0.001 && high > 0.999);

    // Two clock seeds in a row give different sequences.
    a.seed();
    b.seed();
    QVERIFY(a.next() != b.next());
}

QTEST_GUILESS_MAIN(TestTrials)
#include "tst_trials.moc"
