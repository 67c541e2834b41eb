// The whole calculation of one press of the calculate button.
#include "calcfixture.h"

#include "common/core/messages.h"

#include <QLocale>

using namespace reliabilitylab;

using Counts = QList<QList<int>>; // per rank step, per trial
// addColumn and QFETCH pass values through the metatype system, so the nested list is declared to
// it, at global scope.
Q_DECLARE_METATYPE(Counts)

namespace {
const QString kEnterAll = QStringLiteral("Введите Кгот., Число испытаний и Ранг пути !");
// The tests append the limit itself, n - 1, to this text.
const QString kMaxRank = QStringLiteral("Максимальный ранг не может превышать n-1, т.е. ");
const double up = 0.0;     // a draw below every availability above 0
const double down = 0.995; // a draw above every availability below 1

// Two stations 100 px apart: with K = 0.95 the link's availability is 0.99.
void twoStations(ExperimentStore &s)
{
    addStation(s, 100, 100);
    addStation(s, 200, 100);
    joinStations(s, 1, 2);
}
} // namespace

// Most tests run a whole calculation on a fresh store with scripted draws and then compare the
// store, the controls and the messages. meansAndPercents, drawTrialOrder and rankPowers call
// single stages directly, with the store filled by hand. A function ending in _data supplies the
// rows for the test of the same name.
class TestCalculation : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so they all work under the same Russian
    // locale whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("ru_RU"))); }
    void chainOfThreeAlwaysUp();
    void twoStationMeans_data();
    void twoStationMeans();
    void meansThroughTrials_data();
    void meansThroughTrials();
    void meansAndPercents_data();
    void meansAndPercents();
    void sameKTwice();
    void newSmallestK();
    void networkWithoutLinks();
    void inputCorrections_data();
    void inputCorrections();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void fullSeries();
    void drawTrialOrder();
    void rankPowers();
};

// The draws come from the real generator here, so the expected numbers hold only because K is so
// close to 1 that both links stay up in each trial.
void TestCalculation::chainOfThreeAlwaysUp()
{
    auto s = freshStore();
    chainOfThree(*s);
    Messages::Recorder messages;
    ClockSeededUniform random;
    PlainControls c(QStringLiteral("99999"), QStringLiteral("2"), QStringLiteral("40"));
    RunCalculation(*s, c.view(), random);

    QVERIFY(messages.texts.isEmpty());
    // Starts at trial 3 because the finished run keeps the mean in slot 1 and the percentage in
    // slot 2. The two links count both ways, which gives 4 at step 1; step 2 adds 1–3 and 3–1,
    // which gives 6.
    for (int t = 3; t <= 40; ++t) {
        QCOMPARE(s->PairCounts[1][1][t], 4);
        QCOMPARE(s->PairCounts[1][2][t], 6);
    }
    QCOMPARE(s->PairCounts[1][1][1], 4);
    QCOMPARE(s->PairCounts[1][2][1], 6);
    QCOMPARE(s->PeakPairCount[1], 6);
    // Percentages are taken of the peak over all steps, 6: 4 / 6 is 66.7, rounded to 67, and 6 / 6
    // is 100.
    QCOMPARE(s->PairCounts[1][1][2], 67);
    QCOMPARE(s->PairCounts[1][2][2], 100);
    // A step beyond the requested rank stays at zero.
    QCOMPARE(s->PairCounts[1][3][1], 0);

    QCOMPARE(s->SeriesLength[1], 1);
    // The field holds only the digits after "0.", so "99999" means 0.99999.
    QCOMPARE(s->SeriesAvailability[1][1], 0.99999);
    QCOMPARE(s->SeriesNormalised[1][1][1], 67.0);
    QCOMPARE(s->SeriesNormalised[1][1][2], 100.0);
    QCOMPARE(s->AvailabilityPer100Km, 0.99999);
    QVERIFY(s->ExperimentDone[1]);
    QCOMPARE(s->TrialCount[1], 40);
    QCOMPARE(s->PathRank[1], 2);
    QCOMPARE(s->CurrentTrial, 40);
    QCOMPARE(s->CurrentRankStep, 2);

    // The last trial, its square and the counts on screen.
    QCOMPARE(c.grid5.cell(2, 1), QStringLiteral("1"));
    // Stations 1 and 3 have no link of their own, so the trial has 0 here while its square,
    // checked below in grid6, has 1.
    QCOMPARE(c.grid5.cell(3, 1), QStringLiteral("0"));
    QCOMPARE(c.grid5.cell(0, 3), QStringLiteral("3"));
    QCOMPARE(c.grid6.cell(3, 1), QStringLiteral("1"));
    // Cells past the three stations are left empty, not filled with zeros.
    QCOMPARE(c.grid6.cell(4, 4), QString());
    QCOMPARE(c.grid7.cell(0, 0), QStringLiteral("Rang"));
    QCOMPARE(c.grid7.cell(1, 0), QStringLiteral("Среднее"));
    QCOMPARE(c.grid7.cell(2, 0), QStringLiteral("Нормированое, %"));
    QCOMPARE(c.grid7.cell(1, 1), QStringLiteral("4"));
    QCOMPARE(c.grid7.cell(2, 1), QStringLiteral("67"));
    QCOMPARE(c.grid7.cell(1, 2), QStringLiteral("6"));
    QCOMPARE(c.grid7.cell(2, 2), QStringLiteral("100"));
    // The table lists all ten rank steps; those above the rank of 2 show 0.
    QCOMPARE(c.grid7.cell(0, 10), QStringLiteral("10"));
    QCOMPARE(c.grid7.cell(1, 3), QStringLiteral("0"));
    QCOMPARE(c.grid7.cell(2, 10), QStringLiteral("0"));
    // The link matrices were derived and shown.
    QCOMPARE(c.grid1.cell(1, 2), QStringLiteral("25"));
    QCOMPARE(c.grid3.cell(1, 2), QStringLiteral("1"));
    QCOMPARE(c.grid4.cell(3, 2), QStringLiteral("1"));
    QCOMPARE(c.buttonNormalCalls, 1);
    // Comparing the whole list also proves that the chart was drawn exactly once.
    QCOMPARE(c.chartRanks, QList<int>{2});
}

// With one link an up trial counts 2, so the mean is 2 * upTrials / 500, and halves go to the even
// number: 1.5 becomes 2 and 0.5 becomes 0. The percentage comes from the rounded mean: 374 up
// gives 1.496, rounded to 1, and 1 of the peak 2 is 50, where the unrounded mean would give 75.
void TestCalculation::twoStationMeans_data()
{
    QTest::addColumn<int>("upTrials");
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("percent");
    QTest::newRow("375 up: 1.5 rounds to 2") << 375 << 2 << 100;
    QTest::newRow("374 up") << 374 << 1 << 50;
    QTest::newRow("all up") << 500 << 2 << 100;
    QTest::newRow("125 up: 0.5 rounds to 0") << 125 << 0 << 0;
}

void TestCalculation::twoStationMeans()
{
    QFETCH(int, upTrials);
    QFETCH(int, mean);
    QFETCH(int, percent);
    auto s = freshStore();
    twoStations(*s);
    // One link takes one draw per trial, so the first upTrials trials are up and the rest are
    // down.
    QList<double> draws(upTrials, up);
    ScriptedUniform random(draws, down);
    calculate(*s, QStringLiteral("95"), QStringLiteral("1"), QStringLiteral("500"), random);
    QCOMPARE(s->LinkAvailability[1][1][2], 99 * 0.01);
    QCOMPARE(random.draws, 500);
    // The generator is seeded once for the calculation, not once for each trial.
    QCOMPARE(random.seeds, 1);
    // The last trial is the one to look at, since slots 1 and 2 no longer hold trial counts; it is
    // up only when all 500 are.
    QCOMPARE(s->PairCounts[1][1][500], upTrials == 500 ? 2 : 0);
    // One up trial is enough for a peak of 2, even in the row whose mean rounds to 0.
    QCOMPARE(s->PeakPairCount[1], 2);
    QCOMPARE(s->PairCounts[1][1][1], mean);
    QCOMPARE(s->PairCounts[1][1][2], percent);
    QCOMPARE(s->SeriesNormalised[1][1][1], double(percent));
}

// Each pair of draws is one trial, and each link that is up adds 2. The first row gives (4 + 4 + 2
// + 0) / 4 = 2.5, rounded to the even 2, which is 50 % of the peak 4; the second gives 14 / 4 =
// 3.5, rounded to 4.
void TestCalculation::meansThroughTrials_data()
{
    QTest::addColumn<QList<double>>("draws"); // two links per trial
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("percent");
    QTest::newRow("4 4 2 0: 2.5 gives 2") << QList<double>{up, up, up, up, up, down, down, down} << 2 << 50;
    QTest::newRow("4 4 4 2: 3.5 gives 4") << QList<double>{up, up, up, up, up, up, down, up} << 4 << 100;
}

void TestCalculation::meansThroughTrials()
{
    QFETCH(QList<double>, draws);
    QFETCH(int, mean);
    QFETCH(int, percent);
    auto s = freshStore();
    chainOfThree(*s);
    ScriptedUniform random(draws, down);
    calculate(*s, QStringLiteral("95"), QStringLiteral("1"), QStringLiteral("4"), random);
    // Four trials of two links use up the script exactly, so the rest value is never drawn.
    QCOMPARE(random.draws, 8);
    QCOMPARE(s->PeakPairCount[1], 4);
    QCOMPARE(s->PairCounts[1][1][1], mean);
    QCOMPARE(s->PairCounts[1][1][2], percent);
}

// Counts are listed per rank step and then per trial. Both roundings send halves to the even
// number, and the percentage uses the mean already rounded: 3 and 2 average 2.5, which becomes 2,
// and 2 / 3 gives 67 rather than 83.
void TestCalculation::meansAndPercents_data()
{
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<QList<int>>("means");
    QTest::addColumn<int>("peak");
    QTest::addColumn<QList<int>>("percents");
    QTest::newRow("3 and 2") << Counts{{3, 2}} << QList<int>{2} << 3 << QList<int>{67};
    QTest::newRow("4 and 3") << Counts{{4, 3}} << QList<int>{4} << 4 << QList<int>{100};
    // The mean is 8 / 8 = 1 and 1 / 8 is 12.5 %, which goes down to the even 12; in the next row 3
    // / 8 is 37.5 %, which goes up to the even 38.
    QTest::newRow("percent 12.5 gives 12") << Counts{{8, 0, 0, 0, 0, 0, 0, 0}} << QList<int>{1} << 8 << QList<int>{12};
    QTest::newRow("percent 37.5 gives 38") << Counts{{8, 8, 8, 0, 0, 0, 0, 0}} << QList<int>{3} << 8 << QList<int>{38};
    // Step 1 is also measured against the 6 found at step 2: 2 / 6 gives 33 and 5 / 6 gives 83.
    QTest::newRow("one peak for all steps") << Counts{{2, 2}, {6, 4}} << QList<int>{2, 5} << 6 << QList<int>{33, 83};
    QTest::newRow("peak in a later trial") << Counts{{0, 0, 12}} << QList<int>{4} << 12 << QList<int>{33};
    // With no connected pair the peak is 1 instead of 0, so the percentage has a divisor.
    QTest::newRow("nothing connected") << Counts{{0, 0}} << QList<int>{0} << 1 << QList<int>{0};
}

void TestCalculation::meansAndPercents()
{
    QFETCH(Counts, counts);
    QFETCH(QList<int>, means);
    QFETCH(int, peak);
    QFETCH(QList<int>, percents);
    auto s = freshStore();
    s->clearWorkingMatrices();
    const int rank = int(counts.size());
    const int trials = int(counts[0].size());
    // The lists count from 0 and the store from 1, hence the shift in both indexes.
    for (int r = 0; r < rank; ++r)
        for (int t = 0; t < trials; ++t)
            s->PairCounts[1][r + 1][t + 1] = counts[r][t];
    // Overwrites trials 1 and 2 with the results, so the counts put there above can't be read back
    // afterwards.
    ComputeMeansAndPercents(*s, trials, rank);
    QCOMPARE(s->PeakPairCount[1], peak);
    for (int r = 0; r < rank; ++r) {
        QCOMPARE(s->PairCounts[1][r + 1][1], means[r]);
        QCOMPARE(s->PairCounts[1][r + 1][2], percents[r]);
    }
}

// The runs with the same K have opposite outcomes, all links down and then all up, so the stored
// percentages show which run's point survived.
void TestCalculation::sameKTwice()
{
    auto s = freshStore();
    chainOfThree(*s);
    ScriptedUniform allDown({}, down);
    calculate(*s, QStringLiteral("95"), QStringLiteral("2"), QStringLiteral("3"), allDown);
    QCOMPARE(s->SeriesLength[1], 1);
    QCOMPARE(s->SeriesNormalised[1][1][2], 0.0);

    ScriptedUniform allUp({}, up);
    calculate(*s, QStringLiteral("95"), QStringLiteral("2"), QStringLiteral("3"), allUp);
    QCOMPARE(s->SeriesLength[1], 1);
    QCOMPARE(s->SeriesAvailability[1][1], 0.95);
    QCOMPARE(s->SeriesNormalised[1][1][1], 67.0);
    QCOMPARE(s->SeriesNormalised[1][1][2], 100.0);

    // Between two others, the repeat also replaces the older point in place.
    calculate(*s, QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3"), allUp);
    calculate(*s, QStringLiteral("99"), QStringLiteral("2"), QStringLiteral("3"), allUp);
    calculate(*s, QStringLiteral("95"), QStringLiteral("2"), QStringLiteral("3"), allDown);
    // Five runs with three different K leave three points.
    QCOMPARE(s->SeriesLength[1], 3);
    QCOMPARE(s->SeriesAvailability[1][1], 0.5);
    QCOMPARE(s->SeriesAvailability[1][2], 0.95);
    QCOMPARE(s->SeriesAvailability[1][3], 0.99);
    // The middle point now has the zeros of the last run while its neighbour at 0.99 keeps 100, so
    // replacing a point doesn't disturb the one after it.
    QCOMPARE(s->SeriesNormalised[1][2][2], 0.0);
    QCOMPARE(s->SeriesNormalised[1][3][2], 100.0);
}

// The smallest K is calculated last and must move to the front with its own values. Only that run
// has its links down, so its zeros can be told from the results of the other two.
void TestCalculation::newSmallestK()
{
    auto s = freshStore();
    chainOfThree(*s);
    ScriptedUniform allUp({}, up);
    ScriptedUniform allDown({}, down);
    calculate(*s, QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("2"), allUp);
    calculate(*s, QStringLiteral("95"), QStringLiteral("2"), QStringLiteral("2"), allUp);
    // The leading zero counts: "05" is 0.05, whereas "5" would be 0.5.
    calculate(*s, QStringLiteral("05"), QStringLiteral("2"), QStringLiteral("2"), allDown);
    QCOMPARE(s->SeriesLength[1], 3);
    QCOMPARE(s->SeriesAvailability[1][1], 0.05);
    QCOMPARE(s->SeriesAvailability[1][2], 0.9);
    QCOMPARE(s->SeriesAvailability[1][3], 0.95);
    QCOMPARE(s->SeriesNormalised[1][1][1], 0.0);
    QCOMPARE(s->SeriesNormalised[1][1][2], 0.0);
    QCOMPARE(s->SeriesNormalised[1][2][1], 67.0);
    QCOMPARE(s->SeriesNormalised[1][2][2], 100.0);
    QCOMPARE(s->SeriesNormalised[1][3][2], 100.0);
    // This is the K at the end of the ordered series, not the 0.05 calculated last.
    QCOMPARE(s->lastSeriesAvailability(1), 0.95);
}

void TestCalculation::networkWithoutLinks()
{
    auto s = freshStore();
    addStation(*s, 10, 10);
    addStation(*s, 300, 10);
    addStation(*s, 10, 300);
    ScriptedUniform random({}, up);
    PlainControls c(QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("20"));
    RunCalculation(*s, c.view(), random);
    // Random numbers are drawn only for links, so a network without any takes none in all 20
    // trials.
    QCOMPARE(random.draws, 0);
    QCOMPARE(s->PeakPairCount[1], 1);
    for (int r = 1; r <= 2; ++r) {
        QCOMPARE(s->PairCounts[1][r][1], 0);
        QCOMPARE(s->PairCounts[1][r][2], 0);
        QCOMPARE(s->SeriesNormalised[1][1][r], 0.0);
    }
    // A station always reaches itself, so the diagonal is 1, yet the counts of 0 above show that
    // the diagonal isn't counted as a pair.
    QCOMPARE(c.grid5.cell(1, 1), QStringLiteral("1"));
    QCOMPARE(c.grid5.cell(2, 1), QStringLiteral("0"));
    // The dashes are what this grid shows for two stations without a link.
    QCOMPARE(c.grid4.cell(1, 2), QStringLiteral("   ---"));
    QCOMPARE(c.grid4.cell(2, 1), QStringLiteral("   ---"));
}

// These inputs are put right and the calculation goes on. K and the number of trials are replaced
// without a message; a rank above n - 1 is lowered with one.
void TestCalculation::inputCorrections_data()
{
    QTest::addColumn<int>("stations"); // in a chain
    QTest::addColumn<QStringList>("typed"); // K digits, rank, trials
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("trials");
    QTest::addColumn<int>("rank");
    const QStringList none;
    // A single "0" is replaced by 5, unlike "00", which refusalsChangeNothing expects to be
    // refused.
    QTest::newRow("K 0 becomes 5") << 3 << QStringList{"0", "1", "10"} << QStringList{"5", "1", "10"} << none << 0.5 << 10 << 1;
    QTest::newRow("K of six digits becomes 5") << 3 << QStringList{"123456", "1", "10"} << QStringList{"5", "1", "10"} << none << 0.5 << 10 << 1;
    QTest::newRow("K 05") << 3 << QStringList{"05", "1", "10"} << QStringList{"05", "1", "10"} << none << 0.05 << 10 << 1;
    QTest::newRow("K five nines") << 3 << QStringList{"99999", "1", "10"} << QStringList{"99999", "1", "10"} << none << 0.99999 << 10 << 1;
    // A number of trials outside 1 to 500 becomes 250; the rows with 500 and 1 below show that
    // both ends are still accepted.
    QTest::newRow("N 0 becomes 250") << 3 << QStringList{"9", "1", "0"} << QStringList{"9", "1", "250"} << none << 0.9 << 250 << 1;
    QTest::newRow("N 501 becomes 250") << 3 << QStringList{"9", "1", "501"} << QStringList{"9", "1", "250"} << none << 0.9 << 250 << 1;
    QTest::newRow("N negative becomes 250") << 3 << QStringList{"9", "1", "-3"} << QStringList{"9", "1", "250"} << none << 0.9 << 250 << 1;
    QTest::newRow("N 500 stays") << 3 << QStringList{"9", "1", "500"} << QStringList{"9", "1", "500"} << none << 0.9 << 500 << 1;
    QTest::newRow("N 1 stays") << 3 << QStringList{"9", "2", "1"} << QStringList{"9", "2", "1"} << none << 0.9 << 1 << 2;
    QTest::newRow("rank above n-1") << 3 << QStringList{"9", "7", "10"} << QStringList{"9", "2", "10"} << QStringList{kMaxRank + "2"} << 0.9 << 10 << 2;
    // Rank 0 is accepted as typed: no step is calculated, but the series still gets its point.
    QTest::newRow("rank 0") << 3 << QStringList{"9", "0", "10"} << QStringList{"9", "0", "10"} << none << 0.9 << 10 << 0;
    QTest::newRow("one station") << 1 << QStringList{"9", "3", "10"} << QStringList{"9", "0", "10"} << QStringList{kMaxRank + "0"} << 0.9 << 10 << 0;
    // A plain field keeps the "-1" that the window's digit filter would turn into 1.
    QTest::newRow("no stations") << 0 << QStringList{"9", "1", "10"} << QStringList{"9", "-1", "10"} << QStringList{kMaxRank + "-1"} << 0.9 << 10 << 0;
    QTest::newRow("ten stations, rank 12") << 10 << QStringList{"9", "12", "10"} << QStringList{"9", "9", "10"} << QStringList{kMaxRank + "9"} << 0.9 << 10 << 9;
}

void TestCalculation::inputCorrections()
{
    QFETCH(int, stations);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, after);
    QFETCH(QStringList, messages);
    QFETCH(double, k);
    QFETCH(int, trials);
    QFETCH(int, rank);
    auto s = freshStore();
    for (int i = 1; i <= stations; ++i) {
        // 70 pixels between neighbours, in one row; each station after the first is joined to the
        // one before it.
        addStation(*s, 70 * i, 100);
        if (i > 1)
            joinStations(*s, i - 1, i);
    }
    Messages::Recorder recorder;
    ScriptedUniform random({}, up);
    PlainControls c(typed[0], typed[1], typed[2]);
    RunCalculation(*s, c.view(), random);
    QCOMPARE(recorder.texts, messages);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into separate macro arguments.
    QCOMPARE((QStringList{c.edit1.text(), c.edit2.text(), c.edit3.text()}), after);
    QCOMPARE(s->SeriesAvailability[1][1], k);
    QCOMPARE(s->AvailabilityPer100Km, k);
    QCOMPARE(s->TrialCount[1], trials);
    QCOMPARE(s->PathRank[1], rank);
    QCOMPARE(s->SeriesLength[1], 1);
    // A chain of n stations has n - 1 links, so ten stations and 10 trials take 90 draws. The max
    // covers the row without stations, where n - 1 would be negative.
    QCOMPARE(random.draws, trials * std::max(stations - 1, 0));
    // The chart gets the corrected rank, not the one typed.
    QCOMPARE(c.chartRanks, QList<int>{rank});
    // All links up: every rank step reaches its full count, the last one 100 %.
    if (rank > 0)
        QCOMPARE(s->SeriesNormalised[1][1][rank], 100.0);
}

// These inputs stop the calculation before it touches anything. Numbers too large for 32 bits are
// refused here, whereas 501 trials or a rank of 7 can be read and are corrected instead.
void TestCalculation::refusalsChangeNothing_data()
{
    QTest::addColumn<QStringList>("typed"); // K digits, rank, trials
    QTest::addColumn<QString>("message");
    QTest::newRow("no K") << QStringList{"", "1", "10"} << kEnterAll;
    QTest::newRow("no rank") << QStringList{"9", "", "10"} << kEnterAll;
    QTest::newRow("no trials") << QStringList{"9", "1", ""} << kEnterAll;
    const QString zeroK = QStringLiteral("Коэффициент готовности не может быть равен 0. "
                                         "Введите после \"0.\" цифры, не все из которых нули !");
    QTest::newRow("K 00") << QStringList{"00", "1", "10"} << zeroK;
    QTest::newRow("K 00000") << QStringList{"00000", "1", "10"} << zeroK;
    QTest::newRow("K not digits") << QStringList{"9x", "1", "10"}
                                  << QStringLiteral("Коэффициент готовности задан неверно: "
                                                    "введите после \"0.\" от 1 до 5 цифр !");
    QTest::newRow("trials beyond 32 bits") << QStringList{"9", "1", "99999999999"}
                                           << QStringLiteral("Число испытаний задано неверно: введите число от 1 до 500 !");
    // One more than 2147483647, the largest 32-bit signed integer.
    QTest::newRow("rank beyond 32 bits") << QStringList{"9", "2147483648", "10"}
                                         << QStringLiteral("Ранг пути задан неверно или слишком велик !");
}

void TestCalculation::refusalsChangeNothing()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    auto s = freshStore();
    chainOfThree(*s);
    ClockSeededUniform random;
    // Two runs with different K give the store a series, matrices and results that a refusal could
    // damage; an empty store would prove less.
    calculate(*s, QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("50"), random);
    calculate(*s, QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("50"), random);
    const QByteArray before = storeBytes(*s);

    Messages::Recorder recorder;
    ScriptedUniform scripted;
    PlainControls c(typed[0], typed[1], typed[2]);
    RunCalculation(*s, c.view(), scripted);
    QCOMPARE(recorder.texts, QStringList{message});
    VERIFY_SAME_STORE(before, *s);
    // The fields keep what was typed, so the user can mend it.
    QCOMPARE((QStringList{c.edit1.text(), c.edit2.text(), c.edit3.text()}), typed);
    QCOMPARE(c.buttonNormalCalls, 0);
    QVERIFY(c.chartRanks.isEmpty());
    // Not even the table's heading has been written.
    QCOMPARE(c.grid7.cell(0, 0), QString());
    // The refusal comes before the generator is seeded.
    QCOMPARE(scripted.seeds, 0);
}

void TestCalculation::fullSeries()
{
    auto s = freshStore();
    chainOfThree(*s);
    ScriptedUniform allUp({}, up);
    // The digits 101 to 200 give 0.101 to 0.200, a hundred different K in ascending order, so the
    // run for p ends up as point p.
    for (int p = 1; p <= 100; ++p)
        calculate(*s, QString::number(100 + p), QStringLiteral("2"), QStringLiteral("1"), allUp);
    QCOMPARE(s->SeriesLength[1], 100);
    QCOMPARE(s->SeriesAvailability[1][1], 0.101);
    QCOMPARE(s->SeriesAvailability[1][100], 0.2);

    // A 101st K is refused before anything changes.
    const QByteArray before = storeBytes(*s);
    Messages::Recorder recorder;
    calculate(*s, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), allUp);
    QCOMPARE(recorder.texts,
             QStringList{QStringLiteral("В серии уже 100 точек, новую точку добавить нельзя. "
                                        "Начните новую серию: измените ранг пути или план сети !")});
    VERIFY_SAME_STORE(before, *s);

    // A K already in the full series still replaces its point.
    recorder.clear();
    ScriptedUniform allDown({}, down);
    // "15" is the same K as the "150" typed for p = 50, so it replaces point 50 and the series
    // stays at 100 points.
    calculate(*s, QStringLiteral("15"), QStringLiteral("2"), QStringLiteral("1"), allDown);
    QVERIFY(recorder.texts.isEmpty());
    QCOMPARE(s->SeriesLength[1], 100);
    QCOMPARE(s->SeriesAvailability[1][50], 0.15);
    QCOMPARE(s->SeriesNormalised[1][50][2], 0.0);
    // The neighbours on both sides keep their 100, so only point 50 has taken the new values.
    QCOMPARE(s->SeriesNormalised[1][49][2], 100.0);
    QCOMPARE(s->SeriesNormalised[1][51][2], 100.0);
    QCOMPARE(s->SeriesAvailability[1][100], 0.2);
    QCOMPARE(s->SeriesAvailability[1][99], 0.199);
}

void TestCalculation::drawTrialOrder()
{
    // Links 1–2, 1–4, 2–3, 3–4 of four stations, each of availability 0.5;
    // the draws go to them row by row, one per link.
    auto s = freshStore();
    const int e = 1;
    s->StationCount[e] = 4;
    // -1 marks a pair without a link. Four stations form six pairs, but only the four given an
    // availability below take a draw.
    for (auto &row : s->LinkAvailability[e])
        for (double &a : row)
            a = -1.0;
    const int links[][2] = {{1, 2}, {1, 4}, {2, 3}, {3, 4}};
    for (const auto &l : links)
        s->LinkAvailability[e][l[0]][l[1]] = s->LinkAvailability[e][l[1]][l[0]] = 0.5;
    // In link order, 0.4 goes to 1–2, 0.5 to 1–4, 0.1 to 2–3 and 0.9 to 3–4. A link is up only if
    // its draw is strictly below 0.5, which the second number tests at the boundary.
    ScriptedUniform random({0.4, 0.5, 0.1, 0.9});
    DrawTrial(*s, random);
    QCOMPARE(random.draws, 4);
    // Row and column 0 are padding, so the indexes match the store's. A link takes one draw and
    // its result appears on both sides of the diagonal.
    const int expected[5][5] = {
        {0, 0, 0, 0, 0},
        {0, 1, 1, 0, 0}, // 1–2 up (0.4 < 0.5), 1–4 down (0.5 is not below 0.5)
        {0, 1, 1, 1, 0}, // 2–3 up
        {0, 0, 1, 1, 0}, // 3–4 down
        {0, 0, 0, 0, 1},
    };
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            QVERIFY2(s->TrialMatrix[e][i][j] == expected[i][j], qPrintable(QStringLiteral("%1,%2").arg(i).arg(j)));
}

void TestCalculation::rankPowers()
{
    // A chain 1–2–3–4 with every link up: rank step s reaches s stations on.
    auto s = freshStore();
    const int e = 1;
    s->StationCount[e] = 4;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            s->TrialMatrix[e][i][j] = std::abs(i - j) <= 1 ? 1 : 0;
    // Sets up step 1 from the trial matrix, which is why the loop multiplies only from step 2 on.
    StartRankPower(*s);
    s->CurrentTrial = 1;
    // Ordered pairs, indexed by step: three neighbouring pairs give 6, the two pairs two links
    // apart bring it to 10, and 1–4 brings it to 12. Step 4 finds nothing new.
    const int expectedCounts[] = {0, 6, 10, 12, 12};
    for (int step = 1; step <= 4; ++step) {
        // CountConnectedPairs adds to the slot chosen by CurrentRankStep and CurrentTrial, so both
        // must be set before it is called.
        s->CurrentRankStep = step;
        if (step > 1)
            MultiplyRank(*s);
        CountConnectedPairs(*s);
        QCOMPARE(s->PairCounts[e][step][1], expectedCounts[step]);
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                QCOMPARE(s->RankMatrix[e][i][j], std::abs(i - j) <= step ? 1 : 0);
    }
    QCOMPARE(s->ProductMatrix[e][1][4], 1);
    // The base matrix still has only the direct links after three multiplications.
    QCOMPARE(s->BaseMatrix[e][1][3], 0);
    QCOMPARE(s->RankMatrix[e][1][5], 0); // beyond the stations: untouched
    CountConnectedPairs(*s);
    // The second call adds another 12 to the 12 already there, so a slot must be zero before its
    // trial is counted.
    QCOMPARE(s->PairCounts[e][4][1], 24); // adds to the count
}

// The guiless main creates only a core application, so the tests run without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCalculation)
#include "tst_calculation.moc"
