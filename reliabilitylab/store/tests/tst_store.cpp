// The store-wide operations touch exactly their own part of the store.
#include "store/store.h"

#include <QtTest>
#include <cstring>
#include <memory>

using namespace reliabilitylab;

namespace {

// Every number of every experiment set to something non-zero.
std::unique_ptr<ExperimentStore> busyStore()
{
    // make_unique value-initialises the store, which zeroes its padding bytes too; sameBytes()
    // depends on that.
    auto s = std::make_unique<ExperimentStore>();
    s->initialiseForWorkWindow();
    // Set after initialiseForWorkWindow(), which selects experiment 1. With 2 current and all four
    // experiments filled, a reset that touches a neighbour shows up in the comparison.
    s->CurrentExperiment = 2;
    for (int e = 1; e <= Limits::Experiments; ++e) {
        s->StationCount[e] = 3;
        s->ExperimentDone[e] = true;
        s->TrialCount[e] = 100 + e;
        s->PathRank[e] = e;
        s->PeakPairCount[e] = 7;
        s->SeriesLength[e] = 5;
        // Slot 0 of the station dimensions is filled as well, so the tests also see whether an
        // operation clears it.
        for (int i = 0; i <= Limits::Stations; ++i) {
            s->StationX[e][i] = s->StationY[e][i] = 1;
            for (int j = 0; j <= Limits::Stations; ++j) {
                s->Adjacency[e][i][j] = s->TrialMatrix[e][i][j] = s->BaseMatrix[e][i][j] = 1;
                s->RankMatrix[e][i][j] = s->ProductMatrix[e][i][j] = 1;
                s->LinkLength[e][i][j] = 9;
                s->LinkAvailability[e][i][j] = 0.5;
            }
        }
        for (auto &step : s->PairCounts[e])
            for (int &v : step)
                v = 3;
        for (int p = 0; p <= Limits::SeriesPoints; ++p) {
            s->SeriesAvailability[e][p] = 0.25;
            for (double &v : s->SeriesNormalised[e][p])
                v = 50;
        }
    }
    return s;
}

// A copy whose padding bytes are zero like those of the original.
std::unique_ptr<ExperimentStore> copyOf(const ExperimentStore &s)
{
    // Value-initialised before the assignment: copying member by member need not carry padding
    // over, and this way it is zero in both objects.
    auto copy = std::make_unique<ExperimentStore>();
    *copy = s;
    return copy;
}

bool sameBytes(const ExperimentStore &a, const ExperimentStore &b)
{
    // Compares every member at once, including ones a test does not name. It needs equal padding,
    // and WorkDir must be unset or shared between the two, since the QString's internals are
    // compared and not its characters. A double must match bit for bit, so -0.0 would differ from
    // 0.0.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class TestStore : public QObject {
    Q_OBJECT
private slots:
    void startUp();
    void resetSeries();
    void clearWorkingMatrices();
};

// Checks a new store, then the state after initialiseForWorkWindow(), then the range check of
// selectExperiment().
void TestStore::startUp()
{
    auto s = std::make_unique<ExperimentStore>();
    for (int e = 1; e <= Limits::Experiments; ++e) {
        QCOMPARE(s->StationCount[e], 0);
        QCOMPARE(s->TrialCount[e], 0);
        QCOMPARE(s->PathRank[e], 0);
        QVERIFY(!s->ExperimentDone[e]);
        QCOMPARE(s->lastSeriesAvailability(e), 0.0);
    }
    s->initialiseForWorkWindow();
    QCOMPARE(s->CurrentExperiment, 1);
    QCOMPARE(s->RankColours[1], Rgb(0xFF0000));
    QCOMPARE(s->RankColours[4], Rgb(0xFF0080));
    QCOMPARE(s->RankColours[6], Rgb(0x804000));
    QCOMPARE(s->RankColours[10], Rgb(0x800080));
    // 4 is the highest valid number; 0 and 5 lie just outside the range and must leave it
    // selected.
    s->selectExperiment(4);
    s->selectExperiment(0);
    s->selectExperiment(5);
    QCOMPARE(s->CurrentExperiment, 4);
}

// Builds the expected result by hand on a copy, runs the operation on the original and compares
// all bytes.
void TestStore::resetSeries()
{
    auto s = busyStore();
    // busyStore() gives 5 points of 0.25, so the last one is 0.25 before the reset.
    QCOMPARE(s->lastSeriesAvailability(2), 0.25);
    auto expected = copyOf(*s);
    expected->SeriesLength[2] = 0;
    // All-zero bytes are the double 0.0, so memset matches the 0.0 that resetSeries() assigns,
    // slot 0 included.
    std::memset(expected->SeriesAvailability[2], 0, sizeof expected->SeriesAvailability[2]);
    std::memset(expected->SeriesNormalised[2], 0, sizeof expected->SeriesNormalised[2]);
    s->resetSeries();
    QVERIFY(sameBytes(*s, *expected));
    QCOMPARE(s->lastSeriesAvailability(2), 0.0);
    QVERIFY(s->ExperimentDone[2]);
    // busyStore() stored 100 + e, which is 102 for experiment 2.
    QCOMPARE(s->TrialCount[2], 102);
}

void TestStore::clearWorkingMatrices()
{
    auto s = busyStore();
    auto expected = copyOf(*s);
    std::memset(expected->PairCounts[2], 0, sizeof expected->PairCounts[2]);
    std::memset(expected->TrialMatrix[2], 0, sizeof expected->TrialMatrix[2]);
    std::memset(expected->BaseMatrix[2], 0, sizeof expected->BaseMatrix[2]);
    std::memset(expected->RankMatrix[2], 0, sizeof expected->RankMatrix[2]);
    std::memset(expected->ProductMatrix[2], 0, sizeof expected->ProductMatrix[2]);
    // The peak is expected to be 1, unlike the matrices, which go to 0.
    expected->PeakPairCount[2] = 1;
    s->clearWorkingMatrices();
    QVERIFY(sameBytes(*s, *expected));
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
