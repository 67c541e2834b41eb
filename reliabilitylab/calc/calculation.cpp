/*
 * Turns the three input texts into one new point of the current experiment's series.
 * RunCalculation first checks the texts and returns with a message if one is unusable, then
 * corrects the fields, seeds the generator, derives lengths and from them availabilities, runs the
 * trials and reduces their counts to means and percents. Each stage reads what the one before left
 * in the store, so the order matters. The series is edited in a local copy that is saved back near
 * the end, and grids or callbacks the view leaves unset are skipped.
 */
#include "calc/calculation.h"

#include "calc/countsum.h"
#include "calc/derivation.h"
#include "calc/experimentbounds.h"
#include "calc/gridtexts.h"
#include "calc/pointstats.h"
#include "calc/seriescopy.h"
#include "calc/trials.h"
#include "common/core/messages.h"
#include "common/core/numberformat.h"

#include <algorithm>
#include <cmath>

namespace reliabilitylab {

namespace {

// Round num / den (den > 0) to the nearest integer, ties to the even one.
qint64 divideRoundHalfEven(qint64 num, qint64 den)
{
    qint64 q = num / den;
    qint64 rem = num % den;
    // Division truncates toward zero, so a negative remainder is moved into 0..den-1 and the
    // quotient becomes the floor: -7 / 2 starts as -3 remainder -1 and turns into -4 remainder 1.
    if (rem < 0) {
        rem += den;
        --q;
    }
    // On a tie only an odd quotient goes up: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    if (2 * rem > den || (2 * rem == den && (q & 1)))
        ++q;
    return q;
}

const int kMaxRank = Limits::Stations - 1;

// K from the digits after "0.": 1 to 5 digits, not all zeros.
bool digitsToAvailability(const QString &digits, double *k, bool *zero)
{
    *zero = false;
    // Five digits at most also keep value within 99999, so the int below cannot overflow.
    if (digits.isEmpty() || digits.size() > 5)
        return false;
    int value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // Leading zeros keep their weight through the later division by the digit count: "05"
        // becomes 5 / 100 = 0.05, "5" becomes 0.5.
        value = value * 10 + (c.unicode() - '0');
    }
    if (value == 0) {
        *zero = true;
        return false;
    }
    *k = double(value) / std::pow(10.0, digits.size());
    return true;
}

// The K digits as the correction of a calculation leaves them.
QString correctedDigits(const QString &digits)
{
    // "00" is not replaced here; digitsToAvailability then reports it as zero and the calculation
    // is refused.
    if (digits == QLatin1String("0") || digits.size() > 5 || digits.isEmpty())
        return QStringLiteral("5");
    return digits;
}

// Field readers that stay within the store's bounds whatever the field holds.
int readTrials(const TextField &field)
{
    int v = 0;
    // Unreadable text falls back to 250, whereas a readable number out of range is clamped to the
    // nearer bound.
    if (!NumberFormat::parseInt(field.text(), &v))
        return 250;
    return std::clamp(v, 1, Limits::Trials);
}

int readRank(const TextField &field)
{
    int v = 0;
    // Rank 0 leaves the loops over steps 1..rank empty.
    if (!NumberFormat::parseInt(field.text(), &v))
        return 0;
    return std::clamp(v, 0, kMaxRank);
}

void setCellsIfAny(void (*fill)(const ExperimentStore &, CellGrid &), const ExperimentStore &store, CellGrid *grid)
{
    if (grid)
        fill(store, *grid);
}

} // namespace

void ComputeMeansAndPercents(ExperimentStore &store, int trials, int rank)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    // At least one trial, because the count is the divisor of the mean.
    trials = std::clamp(trials, 1, Limits::Trials);
    rank = std::clamp(rank, 0, Limits::RankSteps);
    int peakCount = store.PeakPairCount[e];
    for (int s = 1; s <= rank; ++s) {
        store.CurrentRankStep = s;
        // Trial counts start at slot 1. The mean then overwrites that slot, so a second call on
        // the same counts would add up a mean instead of trial 1.
        const SumAndPeak counts = SumWithPeak(store.PairCounts[e][s] + 1, trials, peakCount);
        peakCount = counts.peak;
        store.PairCounts[e][s][1] = int(divideRoundHalfEven(counts.sum, trials));
    }
    store.PeakPairCount[e] = peakCount;
    // The percents wait for a second loop because the peak is final only after the last step. The
    // floor of 1 avoids dividing by zero when no pair was ever connected. A mean of 1 with peak 8
    // gives 12.5, stored as 12.
    const qint64 peak = std::max(peakCount, 1);
    for (int s = 1; s <= rank; ++s)
        store.PairCounts[e][s][2] = int(divideRoundHalfEven(qint64(store.PairCounts[e][s][1]) * 100, peak));
}

void RunCalculation(ExperimentStore &store, const CalcView &view, UniformSource &random,
                    SeriesStatistics *statistics)
{
    const int e = currentExperiment(store);
    if (!e || !view.edit1 || !view.edit2 || !view.edit3)
        return;
    TextField &edit1 = *view.edit1;
    TextField &edit2 = *view.edit2;
    TextField &edit3 = *view.edit3;
    const int n = stationCount(store, e);

    // Inputs present.
    if (edit1.text().isEmpty() || edit2.text().isEmpty() || edit3.text().isEmpty()) {
        Messages::info(QStringLiteral("Введите Кгот., Число испытаний и Ранг пути !"));
        return;
    }

    // Inputs the calculation cannot use are refused before anything changes.
    double k = 0.0;
    bool zero = false;
    if (!digitsToAvailability(correctedDigits(edit1.text()), &k, &zero)) {
        Messages::info(zero ? QStringLiteral("Коэффициент готовности не может быть равен 0. "
                                             "Введите после \"0.\" цифры, не все из которых нули !")
                            : QStringLiteral("Коэффициент готовности задан неверно: "
                                             "введите после \"0.\" от 1 до 5 цифр !"));
        return;
    }
    int probe = 0;
    // Only readability is tested here; a number such as 0 passes and is replaced by 250 further
    // down.
    if (!NumberFormat::parseInt(edit3.text(), &probe)) {
        Messages::info(QStringLiteral("Число испытаний задано неверно: введите число от 1 до 500 !"));
        return;
    }
    if (!NumberFormat::parseInt(edit2.text(), &probe)) {
        Messages::info(QStringLiteral("Ранг пути задан неверно или слишком велик !"));
        return;
    }
    SeriesCopy series;
    series.load(store, e);
    // A full series still accepts a K it already contains; the point is appended and left to
    // removeRepeat after the sort.
    if (series.length >= Limits::SeriesPoints && !series.contains(k)) {
        Messages::info(QStringLiteral("В серии уже 100 точек, новую точку добавить нельзя. "
                                      "Начните новую серию: измените ранг пути или план сети !"));
        return;
    }

    // A new point.
    const int p = ++series.length;
    if (view.setButtonNormal)
        view.setButtonNormal();

    // Corrections.
    if (correctedDigits(edit1.text()) != edit1.text())
        edit1.setText(QStringLiteral("5"));
    int trials = 0;
    if (!NumberFormat::parseInt(edit3.text(), &trials) || trials < 1 || trials > Limits::Trials)
        edit3.setText(QStringLiteral("250"));
    const int maxRank = n - 1;
    int rank = 0;
    // Only a rank that is too high is rewritten: with 5 stations, 7 becomes 4. A negative one
    // stays in the field and readRank takes it as 0.
    if (NumberFormat::parseInt(edit2.text(), &rank) && rank > maxRank) {
        Messages::info(QStringLiteral("Максимальный ранг не может превышать n-1, т.е. ") + NumberFormat::integer(maxRank));
        edit2.setText(NumberFormat::integer(maxRank));
    }

    // K from the (corrected) digits; a field that did not take the correction
    // keeps the value checked above.
    double typedK = 0.0;
    if (digitsToAvailability(edit1.text(), &typedK, &zero))
        k = typedK;
    store.AvailabilityPer100Km = k;

    store.ExperimentDone[e] = true;
    series.k[p] = k;
    store.TrialCount[e] = readTrials(edit3);
    store.PathRank[e] = readRank(edit2);

    // The seeded state is fetched before the first draw, so it marks where this run's sequence
    // begins.
    random.seed();
    quint64 seedState = 0;
    const bool seeded = random.seededState(&seedState);
    // RunTrials numbers its trials on from CurrentTrial, so it has to be zero for a new run.
    store.CurrentRankStep = 0;
    store.CurrentTrial = 0;
    store.clearWorkingMatrices();

    ComputeLinkLengths(store);
    setCellsIfAny(FillLengthGrid, store, view.stringGrid1);
    ComputeLinkAvailabilities(store);
    setCellsIfAny(FillAvailabilityGrid, store, view.stringGrid3);
    setCellsIfAny(FillLinkGrid, store, view.stringGrid4);

    RunTrials(store, readTrials(edit3), readRank(edit2), random);
    setCellsIfAny(FillTrialGrid, store, view.stringGrid5);

    const int meanRank = readRank(edit2);
    // the spread of the counts, read before the means take their first slots
    PointStatistics point = MeasurePoint(store, k, readTrials(edit3), meanRank);
    point.seeded = seeded;
    point.seedState = seedState;
    ComputeMeansAndPercents(store, readTrials(edit3), meanRank);
    if (statistics) {
        FinishPoint(point, store);
        statistics->record(e, point);
    }
    for (int s = 1; s <= meanRank; ++s)
        series.normalised[p][s] = store.PairCounts[e][s][2];

    // Index p is good only up to this sort, so K and the percents must already be in their slots.
    series.sort(std::clamp(store.PathRank[e], 0, Limits::SeriesRankSteps));
    series.removeRepeat();
    series.save(store, e);

    setCellsIfAny(FillRankGrid, store, view.stringGrid6);
    setCellsIfAny(FillCountGrid, store, view.stringGrid7);
    if (view.drawChart)
        view.drawChart(readRank(edit2));
}

} // namespace reliabilitylab
