// The trials on bit rows against the step functions, the trials against the
// exact distribution of the link states, and the generator.
#include "calcfixture.h"
#include "calc/countsum.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <random>

using namespace reliabilitylab;

class TestTrials : public QObject {
    Q_OBJECT
private slots:
    void bitRowsEqualStepFunctions_data();
    void bitRowsEqualStepFunctions();
    void meansMatchExactExpectation_data();
    void meansMatchExactExpectation();
    void generator();
    void generatorSequenceKept();
    void bitsFollowNext_data();
    void bitsFollowNext();
    void sumWithPeak_data();
    void sumWithPeak();
};

namespace {

// Draws just below, at and just above availability a: x < a first fails at
// bits / 2^32 = b0, and the draws cycle through b0 - 2 .. b0 + 1.
class AtTheLimit : public UniformSource {
public:
    explicit AtTheLimit(double a)
    {
        a = std::clamp(a, 0.0, 1.0);
        quint64 b = quint64(std::ldexp(a, 32));
        while (b < (quint64(1) << 32) && std::ldexp(double(b), -32) < a)
            ++b;
        while (b > 0 && std::ldexp(double(b - 1), -32) >= a)
            --b;
        m_first = b;
    }
    void seed() override {}
    double next() override { return std::ldexp(double(nextBits()), -32); }
    bool fillBits(quint32 *bits, int count) override
    {
        for (int i = 0; i < count; ++i)
            bits[i] = nextBits();
        return true;
    }

private:
    quint32 nextBits()
    {
        const qint64 v = qint64(m_first) - 2 + (m_step++ % 4);
        return quint32(std::clamp<qint64>(v, 0, 0xFFFFFFFFll));
    }
    quint64 m_first = 0;
    int m_step = 0;
};

// The program's generator seen only through next(): the trials fall back to
// comparing doubles.
class DoublesOnly : public UniformSource {
public:
    void seed() override {}
    double next() override { return generator.next(); }
    ClockSeededUniform generator;
};

// Links of stations 1..n: all pairs, or consecutive ones in a chain or a ring.
enum class Links { None, Chain, Ring, All };

} // namespace

Q_DECLARE_METATYPE(Links)

// Named networks and, under "random", random ones (any station count, any
// links, availabilities from 0 to 1 including both ends, stale values beyond
// the count, random N and L).
void TestTrials::bitRowsEqualStepFunctions_data()
{
    QTest::addColumn<int>("stations");  // -1: random networks
    QTest::addColumn<Links>("links");
    QTest::addColumn<double>("availability"); // -1: random hundredths
    QTest::addColumn<int>("trials");
    QTest::addColumn<int>("rank");
    QTest::addColumn<bool>("atTheLimit"); // draws beside the availability
    struct Case {
        const char *name;
        int stations;
        Links links;
        double availability;
        int trials;
        int rank;
        bool atTheLimit = false;
    };
    const Case cases[] = {
        {"random", -1, Links::None, -1, 0, 0},
        {"complete", 10, Links::All, -1, 500, 9},
        {"complete, rank beyond the stations", 10, Links::All, 0.9, 33, 20},
        {"complete, rank 0", 10, Links::All, -1, 45, 0},
        {"complete, rank 1", 10, Links::All, -1, 45, 1},
        {"complete, K = 0", 10, Links::All, 0.0, 40, 9},
        {"complete, K = 1", 10, Links::All, 1.0, 40, 9},
        {"sparse ring", 10, Links::Ring, -1, 500, 9},
        {"chain of seven links", 8, Links::Chain, -1, 37, 7},
        {"chain of nine links", 10, Links::Chain, 0.97, 65, 12},
        {"one station", 1, Links::None, -1, 40, 3},
        {"unlinked stations", 6, Links::None, -1, 40, 5},
        {"one link", 2, Links::Chain, -1, 31, 2},
        {"draws at the limit of 0.37", 10, Links::All, 0.37, 45, 9, true},
        {"draws at the limit of 0.5", 7, Links::Chain, 0.5, 33, 6, true},
        {"draws at the limit of 0.99", 10, Links::Ring, 0.99, 45, 9, true},
    };
    for (const Case &c : cases)
        QTest::newRow(c.name) << c.stations << c.links << c.availability << c.trials << c.rank << c.atTheLimit;
}

// Both ways of running the trials leave the same bytes in the store and
// take the same number of draws, with draws as bits and (random networks,
// every other round) as doubles.
void TestTrials::bitRowsEqualStepFunctions()
{
    QFETCH(int, stations);
    QFETCH(Links, links);
    QFETCH(double, availability);
    QFETCH(int, trials);
    QFETCH(int, rank);
    QFETCH(bool, atTheLimit);

    std::mt19937 rng(20261220);
    const bool random = stations < 0;
    for (int round = 0; round < (random ? 400 : 4); ++round) {
        auto a = freshStore();
        a->CurrentExperiment = 1 + int(rng() % 4);
        const int e = a->CurrentExperiment;
        const int n = random ? int(rng() % 11) : stations;
        a->StationCount[e] = n;
        const int density = int(rng() % 101);
        for (int i = 1; i <= 10; ++i) {
            for (int j = i; j <= 10; ++j) {
                bool linked = false;
                if (random)
                    linked = i != j && int(rng() % 100) < density;
                else if (j <= n)
                    linked = (links == Links::All && i != j) || ((links == Links::Chain || links == Links::Ring) && j == i + 1)
                        || (links == Links::Ring && i == 1 && j == n && n > 2);
                double v = -1.0;
                if (linked)
                    v = availability >= 0 && !random ? availability : double(rng() % 101) / 100.0;
                a->LinkAvailability[e][i][j] = a->LinkAvailability[e][j][i] = v;
                a->ProductMatrix[e][i][j] = a->ProductMatrix[e][j][i] = int(rng() % 2);
            }
        }
        const int n1 = random ? 1 + int(rng() % 40) : trials;
        const int rank1 = random ? int(rng() % 12) : rank;
        auto b = std::make_unique<ExperimentStore>(); // zeroed padding, as a
        *b = *a;
        const quint64 seed = rng();
        DoublesOnly da, db;
        ClockSeededUniform &ra = da.generator, &rb = db.generator;
        ra.seedWith(seed);
        rb.seedWith(seed);
        UniformSource &sa = random && round % 2 ? static_cast<UniformSource &>(da) : ra;
        AtTheLimit la(availability), lb(availability);
        // Twice, so that the second run numbers its trials on from the first
        // (and, for N = 500, past the last kept trial).
        for (int pass = 0; pass < 2; ++pass) {
            RunTrials(*a, n1, rank1, atTheLimit ? la : sa);
            RunTrialsStepByStep(*b, n1, rank1, atTheLimit ? static_cast<UniformSource &>(lb) : rb);
        }
        QVERIFY2(ra.next() == rb.next(), "different number of draws");
        QVERIFY2(la.next() == lb.next(), "different number of draws");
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

// A seed gives the same draws in every build, so that a calculation can be
// replayed from its seed: the first and last bits of one long slice.
void TestTrials::generatorSequenceKept()
{
    ClockSeededUniform random;
    random.seedWith(2027);
    QList<quint32> bits(1441);
    QVERIFY(random.fillBits(bits.data(), int(bits.size())));
    const QList<quint32> head{bits[0], bits[1], bits[2], bits[3]};
    const QList<quint32> tail{bits[1437], bits[1438], bits[1439], bits[1440]};
    QCOMPARE(head, (QList<quint32>{0x6cbe1e61u, 0xf5ea2427u, 0x4ce0b07au, 0x468424a8u}));
    QCOMPARE(tail, (QList<quint32>{0x3e1e3b60u, 0x29c6a3c2u, 0xa7820af6u, 0x74de7c59u}));
}

void TestTrials::bitsFollowNext_data()
{
    QTest::addColumn<QList<int>>("calls"); // counts of fillBits; 0: one next()
    const QList<QList<int>> patterns = {
        {1440, 1440, 7},
        {1, 2, 3, 4, 5, 15, 16, 17, 31, 32, 33},
        {0, 45, 0, 31, 0, 0, 1},
        {0, 1441, 1, 2047, 0, 33},
    };
    for (int p = 0; p < patterns.size(); ++p)
        QTest::addRow("%d", p) << patterns[p];
}

// Bits in any slices, odd ones and after a next() that left a half
// pending, are the draws of next() in order.
void TestTrials::bitsFollowNext()
{
    QFETCH(QList<int>, calls);
    ClockSeededUniform a, b;
    a.seedWith(99);
    b.seedWith(99);
    for (int count : calls) {
        if (count == 0) {
            QCOMPARE(a.next(), b.next());
            continue;
        }
        QList<quint32> bits(count + 1, 0xA5A5A5A5u);
        QVERIFY(a.fillBits(bits.data(), count));
        for (int i = 0; i < count; ++i)
            QCOMPARE(double(bits[i]) * 0x1.0p-32, b.next());
        QCOMPARE(bits[count], 0xA5A5A5A5u); // nothing written past the end
    }
    QCOMPARE(a.next(), b.next());
}

void TestTrials::sumWithPeak_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("peak"); // the peak before
    std::mt19937 rng(5);
    QList<int> wide;
    for (int i = 0; i < 500; ++i)
        wide << int(rng()); // both signs; sums far beyond 32 bits
    wide[0] = std::numeric_limits<int>::min();
    wide[257] = std::numeric_limits<int>::max();
    QList<int> counts;
    for (int i = 0; i < 499; ++i)
        counts << int(rng() % 91);
    counts[255] = 95;
    QTest::newRow("none") << QList<int>{} << 3;
    QTest::newRow("three") << QList<int>{4, -1, 2} << 1;
    QTest::newRow("nine, peak in the last") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 1;
    QTest::newRow("counts, odd length") << counts << 1;
    QTest::newRow("wide values") << wide << -5;
    QTest::newRow("peak before above all") << counts << 1000;
}

void TestTrials::sumWithPeak()
{
    QFETCH(QList<int>, values);
    QFETCH(int, peak);
    qint64 sum = 0;
    int top = peak;
    for (int v : values) {
        sum += v;
        top = std::max(top, v);
    }
    const SumAndPeak r = SumWithPeak(values.constData(), int(values.size()), peak);
    QCOMPARE(r.sum, sum);
    QCOMPARE(r.peak, top);
}

QTEST_GUILESS_MAIN(TestTrials)
#include "tst_trials.moc"
