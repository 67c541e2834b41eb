/*
 * Estimates by random trials how many station pairs of a network reach each other within a given
 * number of links. RunCalculation drives the work: it checks the fields, turns the plan into link
 * lengths and availabilities, runs the trials, averages their counts and puts the result into the
 * experiment's series, ordered by K. Results pass between the steps through ExperimentStore, whose
 * arrays are used from index 1, so the order of the steps matters. The fill functions only copy
 * store values into grids, and the generator at the end supplies the draws.
 */
#include "calc/calc.h"

#include "common/core/messages.h"
#include "common/core/numberformat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace reliabilitylab {

namespace {

// The current experiment, or 0 when the store names none.
int currentExperiment(const ExperimentStore &store)
{
    // An out-of-range number becomes 0, which callers take as a sign to return before indexing the
    // store.
    const int e = store.CurrentExperiment;
    return e >= 1 && e <= Limits::Experiments ? e : 0;
}

int stationCount(const ExperimentStore &store, int e)
{
    // The clamp keeps loops over 1..n inside the store's arrays whatever count is stored.
    return std::clamp(store.StationCount[e], 0, Limits::Stations);
}

QString integerText(qint64 v)
{
    return NumberFormat::integer(v);
}

QString realText(double v)
{
    return NumberFormat::real(v);
}

const QString kDash = QStringLiteral("   ---");

void emptyCells(CellGrid &grid)
{
    // The whole station area is cleared, not just 1..n, so values of a larger network do not stay
    // behind.
    for (int c = 1; c <= Limits::Stations; ++c)
        for (int r = 1; r <= Limits::Stations; ++r)
            grid.setCell(c, r, QString());
}

// Row 0 and column 0 numbered 1..count.
void numberHeaders(CellGrid &grid, int count)
{
    for (int k = 1; k <= count; ++k) {
        grid.setCell(k, 0, integerText(k));
        grid.setCell(0, k, integerText(k));
    }
}

// Shared body of the plain matrix grids. The cell text is asked for with the column before the
// row, so the column is the matrix's first index.
template <typename Cell>
void fillMatrixGrid(const ExperimentStore &store, CellGrid &grid, Cell cellText)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    numberHeaders(grid, n);
    emptyCells(grid);
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            grid.setCell(c, r, cellText(e, c, r));
}

// Round num / den (den > 0) to the nearest integer, ties to the even one.
qint64 divideRoundHalfEven(qint64 num, qint64 den)
{
    // Division truncates towards zero, so a negative remainder is moved up and the quotient down
    // to the floor first. Then 5 / 2 is a tie at 2 and stays 2, 7 / 2 is a tie at 3 and becomes 4,
    // and -5 / 2 goes from -3 to -2.
    qint64 q = num / den;
    qint64 rem = num % den;
    if (rem < 0) {
        rem += den;
        --q;
    }
    if (2 * rem > den || (2 * rem == den && (q & 1)))
        ++q;
    return q;
}

} // namespace

// ---------------------------------------------------------------- matrices

void ComputeLinkLengths(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // -1 marks a pair without a link; the availabilities and the grids test for it.
            int length = -1;
            // A link counts only when it is set in both directions.
            if (store.Adjacency[e][i][j] != 0 && store.Adjacency[e][j][i] != 0) {
                // Plan coordinates are small; doubles keep any int pair exact
                // enough and free of overflow.
                const double dx = double(store.StationX[e][i]) - double(store.StationX[e][j]);
                const double dy = double(store.StationY[e][i]) - double(store.StationY[e][j]);
                // Offsets of 30 and 40 give 50 * 0.127 = 6.35, stored as 6 because the conversion
                // to int drops the fraction.
                const double km = std::sqrt(dx * dx + dy * dy) * 0.127;
                // Converting a double beyond the int range is undefined, hence the cap.
                length = km < double(std::numeric_limits<int>::max()) ? int(km) : std::numeric_limits<int>::max();
            }
            store.LinkLength[e][i][j] = length;
            store.LinkLength[e][j][i] = length;
        }
    }
}

// Rounds to whole hundredths: 0.8123 gives a quotient near 81.23, then 81, then 0.81.
double RoundAvailability(double a)
{
    // The quotient by the double nearest 0.01 is taken with a 64-bit
    // significand and rounded ties-to-even (the default rounding mode).
    const double hundredth = 0.01;
    const long double quotient = static_cast<long double>(a) / static_cast<long double>(hundredth);
    const long double whole = nearbyintl(quotient);
    return static_cast<double>(whole) * hundredth;
}

double LinkAvailabilityFor(double k, int lengthKm)
{
    // This is k to the power lengthKm / 100, so k is the availability of 100 km. With k = 0.5, 200
    // km give 0.25; a length of 0 gives 1. k must be above 0 for the logarithm.
    const double a = std::exp(-(double(lengthKm) / 100.0) * std::log(1.0 / k));
    return RoundAvailability(a);
}

// Reads LinkLength and AvailabilityPer100Km, so both must be set for the current experiment
// beforehand.
void ComputeLinkAvailabilities(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    const double k = store.AvailabilityPer100Km;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const int length = store.LinkLength[e][i][j];
            // The missing-link mark is stored as exactly -1.0 and never passes through the
            // rounding, since later code compares it with ==.
            store.LinkAvailability[e][i][j] = length == -1 ? -1.0 : LinkAvailabilityFor(k, length);
        }
    }
}

// ------------------------------------------------------------------ grids

void FillAdjacencyGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return integerText(store.Adjacency[e][c][r]); });
}

// Numbers all the headers even when the network has fewer stations. A missing link shows here as
// -1, not as dashes.
void FillLengthGrid(const ExperimentStore &store, CellGrid &grid)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    grid.setCell(0, 0, QStringLiteral("АТС"));
    numberHeaders(grid, Limits::Stations);
    emptyCells(grid); // the grid is 11 × 11: cells 1..10 are all it has
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            grid.setCell(c, r, integerText(store.LinkLength[e][c][r]));
}

void FillAvailabilityGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return realText(store.LinkAvailability[e][c][r]); });
}

void FillLinkGrid(const ExperimentStore &store, CellGrid &grid)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    emptyCells(grid);
    grid.setCell(0, 0, QStringLiteral("АТС"));
    numberHeaders(grid, Limits::Stations);
    // Lengths on and below the diagonal...
    for (int c = 1; c <= n; ++c) {
        // Rows from c downwards take the lengths; the loop after this one overwrites the diagonal
        // cells with availabilities.
        for (int r = c; r <= n; ++r) {
            const int length = store.LinkLength[e][c][r];
            grid.setCell(c, r, length == -1 ? kDash : QStringLiteral("   ") + integerText(length));
        }
    }
    // ...availabilities on and above it (the diagonal is never shown).
    for (int r = 1; r <= n; ++r) {
        for (int c = r; c <= n; ++c) {
            const double a = store.LinkAvailability[e][c][r];
            grid.setCell(c, r, a == -1.0 ? kDash : realText(a));
        }
    }
}

void FillTrialGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return realText(store.TrialMatrix[e][c][r]); });
}

void FillRankGrid(const ExperimentStore &store, CellGrid &grid)
{
    fillMatrixGrid(store, grid, [&](int e, int c, int r) { return realText(store.RankMatrix[e][c][r]); });
}

void FillCountGrid(const ExperimentStore &store, CellGrid &grid)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    grid.setCell(0, 0, QStringLiteral("Rang"));
    grid.setCell(1, 0, QStringLiteral("Среднее"));
    grid.setCell(2, 0, QStringLiteral("Нормированое, %"));
    // Columns 1 and 2 of PairCounts hold the mean and the percentage only after
    // ComputeMeansAndPercents. Before that they are the counts of trials 1 and 2.
    for (int r = 1; r <= Limits::SeriesRankSteps; ++r) {
        grid.setCell(0, r, integerText(r));
        grid.setCell(1, r, integerText(store.PairCounts[e][r][1]));
        grid.setCell(2, r, integerText(store.PairCounts[e][r][2]));
    }
}

// Follows the layout of FillLinkGrid: a row number below the column number means above the
// diagonal, where the availabilities are.
LinkCellLook LinkGridCellLook(int column, int row)
{
    if (column == 0 || row == 0)
        return {0x9BFFC8, true}; // mint headers
    if (row < column)
        return {0x51FFFF, true}; // availabilities, light aqua
    if (row > column)
        return {0x62FF62, true}; // lengths, light green
    return {0x808080, false};    // diagonal
}

// ----------------------------------------------------------------- trials

void DrawTrial(ExperimentStore &store, UniformSource &random)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    // Only the upper half is drawn and then mirrored, so the matrix stays symmetric. A draw is
    // spent only on a pair that has a link; RunTrials lists its links in this same order to use
    // the draws alike.
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            int state = 0;
            if (i == j)
                state = 1; // a station always reaches itself
            else if (store.LinkAvailability[e][i][j] != -1.0)
                state = random.next() < store.LinkAvailability[e][i][j] ? 1 : 0;
            store.TrialMatrix[e][i][j] = state;
            store.TrialMatrix[e][j][i] = state;
        }
    }
}

// Sets up the first power: RankMatrix is the running power, and BaseMatrix stays the unchanged
// factor for MultiplyRank.
void StartRankPower(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            store.RankMatrix[e][i][j] = store.TrialMatrix[e][i][j];
            store.BaseMatrix[e][i][j] = store.TrialMatrix[e][i][j];
        }
    }
}

// Raises RankMatrix by one Boolean power. The trial's diagonal is 1, so power s covers paths of at
// most s links, not just of exactly s. The matrices are symmetric, so the swapped indexes in the
// sum do not change the result.
void MultiplyRank(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    const int n = stationCount(store, e);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            int sum = 0;
            for (int k = 1; k <= n; ++k)
                sum += store.BaseMatrix[e][j][k] * store.RankMatrix[e][k][i];
            store.ProductMatrix[e][i][j] = sum > 0 ? 1 : 0;
        }
    }
    // Copied back only now, because the product above reads RankMatrix to its last cell.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            store.RankMatrix[e][i][j] = store.ProductMatrix[e][i][j];
}

void CountConnectedPairs(ExperimentStore &store)
{
    const int e = currentExperiment(store);
    const int s = store.CurrentRankStep;
    const int t = store.CurrentTrial;
    if (!e || s < 1 || s > Limits::RankSteps || t < 1 || t > Limits::Trials)
        return;
    const int n = stationCount(store, e);
    // Both orders of a pair are counted: three stations that all reach each other give 6.
    int count = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j && store.RankMatrix[e][i][j] == 1)
                ++count;
    // The count is added to the cell, so the cells must be zero before a run.
    store.PairCounts[e][s][t] += count;
}

// Runs the trials through the step functions, with one matrix product per rank step. Trial numbers
// go on from CurrentTrial, and trials numbered beyond the limit are drawn but not counted.
void RunTrialsStepByStep(ExperimentStore &store, int trials, int rank, UniformSource &random)
{
    trials = std::clamp(trials, 0, Limits::Trials);
    rank = std::clamp(rank, 0, Limits::RankSteps);
    for (int t = 1; t <= trials; ++t) {
        DrawTrial(store, random);
        StartRankPower(store);
        store.CurrentTrial = store.CurrentTrial + 1;
        for (int s = 1; s <= rank; ++s) {
            store.CurrentRankStep = s;
            // Step 1 is the trial matrix itself; products start at step 2.
            if (s > 1)
                MultiplyRank(store);
            CountConnectedPairs(store);
        }
    }
}

namespace {

using Row = quint32; // bit j set: station j (bits 1..10)

// Bits set in r (stations 1..10), without relying on a popcount instruction.
int popBits(Row r)
{
    // Sums bits within pairs, then fours, then bytes, and the multiplication gathers the four byte
    // sums in the top byte. For 14 (three bits) the first line gives 9, the pair sums 2 and 1, and
    // the second gives 3.
    r = r - ((r >> 1) & 0x55555555u);
    r = (r & 0x33333333u) + ((r >> 2) & 0x33333333u);
    r = (r + (r >> 4)) & 0x0F0F0F0Fu;
    return int((r * 0x01010101u) >> 24);
}

// Rows of a 0/1 matrix of stations 1..n into the store.
void storeRows(int (&matrix)[ExperimentStore::S][ExperimentStore::S], const Row *rows, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            matrix[i][j] = (rows[i] >> j) & 1u;
}

} // namespace

// Does the work of RunTrialsStepByStep with one bit row per station in place of matrix products,
// and leaves the last trial's matrices and the counters in the store as the steps would.
void RunTrials(ExperimentStore &store, int trials, int rank, UniformSource &random)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    trials = std::clamp(trials, 0, Limits::Trials);
    rank = std::clamp(rank, 0, Limits::RankSteps);
    const int n = stationCount(store, e);
    if (trials == 0)
        return;

    // The links in the order DrawTrial draws them.
    struct Link {
        int i, j;
        Row bitI, bitJ;
        double availability;
    };
    Link links[Limits::Stations * (Limits::Stations - 1) / 2];
    int linkCount = 0;
    // The two extra places are for index 0 and for firstLink[n + 1], which closes the last
    // station's range even when n is at its limit.
    int firstLink[Limits::Stations + 2] = {}; // links of station i: firstLink[i]..firstLink[i + 1] - 1
    for (int i = 1; i <= n; ++i) {
        // A station's group holds only links to later stations, so each link appears once.
        firstLink[i] = linkCount;
        for (int j = i + 1; j <= n; ++j)
            if (store.LinkAvailability[e][i][j] != -1.0)
                links[linkCount++] = {i, j, Row(1) << i, Row(1) << j, store.LinkAvailability[e][i][j]};
    }
    firstLink[n + 1] = linkCount;

    double draws[sizeof links / sizeof links[0]];
    Row diagonal[Limits::Stations + 1] = {};
    Row everyStation = 0;
    for (int i = 1; i <= n; ++i) {
        diagonal[i] = Row(1) << i;
        everyStation |= diagonal[i];
    }

    Row adjacency[Limits::Stations + 1] = {};
    Row reach[Limits::Stations + 1] = {};
    // Numbering goes on from the store's counter, so a run meant to fill columns from 1 needs
    // CurrentTrial at 0.
    const int firstTrial = store.CurrentTrial + 1;
    for (int t = firstTrial; t < firstTrial + trials; ++t) {
        // Each trial starts with every station reaching only itself.
        std::memcpy(adjacency, diagonal, sizeof adjacency);
        // Takes one draw per link in a single call; draws[l] belongs to links[l].
        random.fill(draws, linkCount);
        for (int i = 1; i <= n; ++i) {
            Row row = adjacency[i]; // already holds the links to stations before i
            for (int l = firstLink[i]; l < firstLink[i + 1]; ++l) {
                const Link &link = links[l];
                // The comparison gives 1 or 0, and subtracting it from 0 gives all ones or all
                // zeros, a mask that sets the link's bits without a branch.
                const Row up = Row(0) - Row(draws[l] < link.availability);
                row |= up & link.bitJ;
                // The other end always has a higher number, so its row is completed before the
                // outer loop gets to it.
                adjacency[link.j] |= up & link.bitI;
            }
            adjacency[i] = row;
        }

        // Row i of the s-th Boolean power holds the stations within s up
        // links of i. A station joins at step s when one of its links leads
        // into the stations reached by step s - 1; the counts of a trial
        // are running sums of the stations that join at each step.
        int joined[Limits::RankSteps + 1] = {};
        // For a chain 1-2-3 with both links up, step 1 joins 1 + 2 + 1 = 4 stations and step 2
        // joins 2 more, so the counts are 4 and then 6.
        for (int i = 1; i <= n; ++i) {
            Row reached = adjacency[i];
            if (rank >= 1)
                joined[1] += popBits(reached & ~diagonal[i]);
            // Once all stations are reached, the later entries of joined stay 0 and the running
            // sum simply repeats.
            for (int s = 2; s <= rank && reached != everyStation; ++s) {
                // Newcomers are gathered apart from reached; adding them at once would let a
                // station two links further on join in the same step.
                Row joining = 0;
                // Visits the stations not yet reached; m &= m - 1 drops the lowest set bit.
                for (Row m = everyStation & ~reached; m; m &= m - 1) {
                    const int station = __builtin_ctz(m);
                    if (adjacency[station] & reached)
                        joining |= Row(1) << station;
                }
                // A step without newcomers leaves reached unchanged, so no later step could add
                // any.
                if (!joining)
                    break;
                joined[s] += popBits(joining);
                reached |= joining;
            }
            reach[i] = reached;
        }
        // The same bounds as in CountConnectedPairs: trials outside the table are played but not
        // counted.
        if (t >= 1 && t <= Limits::Trials) {
            int count = 0;
            for (int s = 1; s <= rank; ++s) {
                count += joined[s];
                store.PairCounts[e][s][t] += count;
            }
        }
    }

    // The last trial as the step functions leave it.
    storeRows(store.TrialMatrix[e], adjacency, n);
    storeRows(store.BaseMatrix[e], adjacency, n);
    storeRows(store.RankMatrix[e], rank >= 1 ? reach : adjacency, n);
    // The step functions write ProductMatrix only from step 2 on, so a lower rank leaves it alone.
    if (rank >= 2)
        storeRows(store.ProductMatrix[e], reach, n);
    store.CurrentTrial = firstTrial + trials - 1;
    if (rank >= 1)
        store.CurrentRankStep = rank;
}

// Averages the counts of trials 1..trials for each rank step and then scales the means to the
// peak. The results replace the counts of trials 1 and 2, so a second call without new trials
// would average its own results.
void ComputeMeansAndPercents(ExperimentStore &store, int trials, int rank)
{
    const int e = currentExperiment(store);
    if (!e)
        return;
    // At least one trial, as the sum is divided by this number.
    trials = std::clamp(trials, 1, Limits::Trials);
    rank = std::clamp(rank, 0, Limits::RankSteps);
    for (int s = 1; s <= rank; ++s) {
        store.CurrentRankStep = s;
        qint64 sum = 0;
        for (int t = 1; t <= trials; ++t) {
            const int v = store.PairCounts[e][s][t];
            // The peak is only raised here, so a higher value already in the store remains the 100
            // % mark.
            if (v > store.PeakPairCount[e])
                store.PeakPairCount[e] = v;
            sum += v;
        }
        store.PairCounts[e][s][1] = int(divideRoundHalfEven(sum, trials));
    }
    // With no connected pairs the peak is 0; 1 avoids dividing by zero and gives 0 %.
    const qint64 peak = std::max(store.PeakPairCount[e], 1);
    // A separate pass, because the peak is known only after all steps are read. A mean of 45 with
    // a peak of 90 gives 50.
    for (int s = 1; s <= rank; ++s)
        store.PairCounts[e][s][2] = int(divideRoundHalfEven(qint64(store.PairCounts[e][s][1]) * 100, peak));
}

// ------------------------------------------------------------ calculation

namespace {

// A path that visits no station twice has at most one link fewer than there are stations.
const int kMaxRank = Limits::Stations - 1;

// K from the digits after "0.": 1 to 5 digits, not all zeros.
bool digitsToAvailability(const QString &digits, double *k, bool *zero)
{
    *zero = false;
    // Five digits also keep the int value below from overflowing.
    if (digits.isEmpty() || digits.size() > 5)
        return false;
    int value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // Leading zeros count through the number of digits: "85" gives 85 / 100 = 0.85 and "05"
        // gives 5 / 100 = 0.05.
        value = value * 10 + (c.unicode() - '0');
    }
    // Reported apart from other bad input so that the caller can show a message of its own.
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
    // A single "0", an empty text or more than five digits become "5", that is K = 0.5. "00" is
    // left as it is and is refused later as zero.
    if (digits == QLatin1String("0") || digits.size() > 5 || digits.isEmpty())
        return QStringLiteral("5");
    return digits;
}

// Field readers that stay within the store's bounds whatever the field holds.
int readTrials(const TextField &field)
{
    // Unreadable text counts as 250 trials; a readable number is brought into range.
    int v = 0;
    if (!NumberFormat::parseInt(field.text(), &v))
        return 250;
    return std::clamp(v, 1, Limits::Trials);
}

// Unlike the trials, an unreadable rank gives 0, which runs no rank step at all.
int readRank(const TextField &field)
{
    int v = 0;
    if (!NumberFormat::parseInt(field.text(), &v))
        return 0;
    return std::clamp(v, 0, kMaxRank);
}

// A working copy of one experiment's series with room for the point that a
// full series gets before a repeated K is removed again.
struct SeriesCopy {
    int length = 0;
    // Points are used from index 1, so the two extra places are index 0 and the one point beyond a
    // full series.
    double k[Limits::SeriesPoints + 2] = {};
    double normalised[Limits::SeriesPoints + 2][Limits::SeriesRankSteps + 1] = {};

    void load(const ExperimentStore &store, int e)
    {
        length = std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
        // The sizes are those of the store's arrays, which are copied as flat blocks; the rows of
        // normalised line up only while its second dimension equals the store's.
        std::memcpy(k, store.SeriesAvailability[e], sizeof store.SeriesAvailability[e]);
        std::memcpy(normalised, store.SeriesNormalised[e], sizeof store.SeriesNormalised[e]);
    }
    void save(ExperimentStore &store, int e) const
    {
        // The extra point has no place in the store, so a repeat must be removed from an overfull
        // series before saving.
        store.SeriesLength[e] = std::min(length, Limits::SeriesPoints);
        std::memcpy(store.SeriesAvailability[e], k, sizeof store.SeriesAvailability[e]);
        std::memcpy(store.SeriesNormalised[e], normalised, sizeof store.SeriesNormalised[e]);
    }

    // Ascending K; the values of rank steps 1..rank travel with their K.
    void sort(int rank)
    {
        // A bubble sort that swaps only on strictly greater K, so equal ones keep their order and
        // the newly appended point stays behind the older one. removeRepeat relies on this.
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int j = 1; j <= length - 1; ++j) {
                if (k[j] > k[j + 1]) {
                    std::swap(k[j], k[j + 1]);
                    for (int r = 1; r <= rank; ++r)
                        std::swap(normalised[j][r], normalised[j + 1][r]);
                    swapped = true;
                }
            }
        }
    }

    // An older point with the same K as the one after it gives way to it.
    void removeRepeat()
    {
        // Needs sorted points. From 0.5, 0.5, 0.8 the shift makes 0.5, 0.8, 0.8, and the leftover
        // copy at the end then matches once more. A flag instead of a counter therefore shortens
        // the series by just one, to 0.5, 0.8.
        bool repeat = false;
        const int bound = length - 1;
        for (int j = 1; j <= bound; ++j) {
            if (k[j] == k[j + 1]) {
                for (int p = j; p <= length - 1; ++p) {
                    k[p] = k[p + 1];
                    std::memcpy(normalised[p], normalised[p + 1], sizeof normalised[p]);
                }
                repeat = true;
            }
        }
        if (repeat)
            --length;
    }

    bool contains(double value) const
    {
        // Exact comparison works because the same digits always go through the same division.
        for (int p = 1; p <= length; ++p)
            if (k[p] == value)
                return true;
        return false;
    }
};

void setCellsIfAny(void (*fill)(const ExperimentStore &, CellGrid &), const ExperimentStore &store, CellGrid *grid)
{
    if (grid)
        fill(store, *grid);
}

} // namespace

// Runs one whole calculation from the fields: edit1 holds the digits of K, edit2 the path rank and
// edit3 the number of trials. Up to the new point each check may return with the store untouched;
// after that the run goes through to the end. Grids and callbacks may be absent, the three fields
// may not.
void RunCalculation(ExperimentStore &store, const CalcView &view, UniformSource &random)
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
    // Tests the digits as they will be after correction, so input that is going to be replaced by
    // "5" is not refused here.
    if (!digitsToAvailability(correctedDigits(edit1.text()), &k, &zero)) {
        Messages::info(zero ? QStringLiteral("Коэффициент готовности не может быть равен 0. "
                                             "Введите после \"0.\" цифры, не все из которых нули !")
                            : QStringLiteral("Коэффициент готовности задан неверно: "
                                             "введите после \"0.\" от 1 до 5 цифр !"));
        return;
    }
    // Only readability is tested here; numbers out of range are corrected further down.
    int probe = 0;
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
    // A full series still takes a K it already has, because the older point is removed after
    // sorting.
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
    // A number out of range is reset to 250, not to the nearest limit: 900 becomes 250.
    if (!NumberFormat::parseInt(edit3.text(), &trials) || trials < 1 || trials > Limits::Trials)
        edit3.setText(QStringLiteral("250"));
    const int maxRank = n - 1;
    int rank = 0;
    // With 5 stations a rank of 7 is reported and set to 4.
    if (NumberFormat::parseInt(edit2.text(), &rank) && rank > maxRank) {
        Messages::info(QStringLiteral("Максимальный ранг не может превышать n-1, т.е. ") + integerText(maxRank));
        edit2.setText(integerText(maxRank));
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

    // A fresh seed and a trial counter at 0 come before the run: RunTrials then fills columns
    // 1..trials, the ones the averaging reads.
    random.seed();
    store.CurrentRankStep = 0;
    store.CurrentTrial = 0;
    store.clearWorkingMatrices();

    // Availabilities are derived from the lengths and the trials draw against the availabilities,
    // so these calls cannot change places.
    ComputeLinkLengths(store);
    setCellsIfAny(FillLengthGrid, store, view.stringGrid1);
    ComputeLinkAvailabilities(store);
    setCellsIfAny(FillAvailabilityGrid, store, view.stringGrid3);
    setCellsIfAny(FillLinkGrid, store, view.stringGrid4);

    RunTrials(store, readTrials(edit3), readRank(edit2), random);
    setCellsIfAny(FillTrialGrid, store, view.stringGrid5);

    const int meanRank = readRank(edit2);
    ComputeMeansAndPercents(store, readTrials(edit3), meanRank);
    // Column 2 now holds the percentages, which become the new point's values.
    for (int s = 1; s <= meanRank; ++s)
        series.normalised[p][s] = store.PairCounts[e][s][2];

    // Sorting comes first because removeRepeat compares only neighbours. Index p may no longer be
    // the new point afterwards.
    series.sort(std::clamp(store.PathRank[e], 0, Limits::SeriesRankSteps));
    series.removeRepeat();
    series.save(store, e);

    setCellsIfAny(FillRankGrid, store, view.stringGrid6);
    // Shown only now, as the averaging has put the means and percentages where this grid reads
    // them.
    setCellsIfAny(FillCountGrid, store, view.stringGrid7);
    if (view.drawChart)
        view.drawChart(readRank(edit2));
}

// -------------------------------------------------------------- generator

namespace {

// SplitMix64: the state advances by a constant and each output is a mix of
// it, so the steps of a run do not wait for each other.
const quint64 kGamma = 0x9E3779B97F4A7C15ull;

inline quint64 mix(quint64 z)
{
    // Each xor-shift and each multiplication by an odd constant can be undone, so different states
    // never give the same output.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 32 bits as a double in [0, 1); each 64-bit output gives two draws.
inline double toUnit(quint32 bits)
{
    // The greatest input gives (2^32 - 1) / 2^32, still below 1, and a double holds all these
    // values exactly.
    return double(bits) * 0x1.0p-32;
}

quint64 rotl(quint64 x, int k)
{
    // k must lie in 1..63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

} // namespace

ClockSeededUniform::ClockSeededUniform()
{
    seed();
}

void ClockSeededUniform::seed()
{
    // Counting the calls makes seeds differ even when two calls read the same clock values. The
    // rotations spread the three sources over different bits.
    static quint64 calls = 0;
    const quint64 wall = quint64(std::chrono::system_clock::now().time_since_epoch().count());
    const quint64 mono = quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    seedWith(wall ^ rotl(mono, 21) ^ rotl(++calls, 42));
}

void ClockSeededUniform::seedWith(quint64 value)
{
    m_state = mix(value);
    // Drops the half left from the old sequence, so the same value always starts the same draws.
    m_hasLow = false;
}

// Hands out the high half of a new word first and keeps the low half for the following call.
double ClockSeededUniform::next()
{
    if (m_hasLow) {
        m_hasLow = false;
        return toUnit(m_low);
    }
    const quint64 word = mix(m_state += kGamma);
    m_low = quint32(word);
    m_hasLow = true;
    return toUnit(quint32(word >> 32));
}

// Gives the same values as count calls of next(). It uses up a stored half first, then takes whole
// words. For 5 values with nothing stored, two words give 4, and next() gives the fifth and keeps
// its other half.
void ClockSeededUniform::fill(double *values, int count)
{
    int i = 0;
    if (count > 0 && m_hasLow) {
        values[i++] = toUnit(m_low);
        m_hasLow = false;
    }
    quint64 state = m_state;
    for (; i + 1 < count; i += 2) {
        const quint64 word = mix(state += kGamma);
        values[i] = toUnit(quint32(word >> 32));
        values[i + 1] = toUnit(quint32(word));
    }
    // Must be written back before next(), which goes on from m_state and would otherwise repeat a
    // word.
    m_state = state;
    if (i < count)
        values[i] = next();
}

} // namespace reliabilitylab
