/*
 * Turns the stored experiments and the statistics kept for their points into table rows, headings
 * and sentences. An ExperimentFigures object carries one experiment's statistics into the trial
 * texts, the results table, its note and the pair figures, while the link table reads the store
 * alone. Nothing that changes is kept between calls. A value that is not known becomes a dash in
 * the experiment tables, so a row never loses a cell. PairFiguresOf has to run before PairTable
 * and WeakestPairText, which only format what it found. Experiments, points, rank steps and
 * stations count from 1.
 */
#include "report/reporttables.h"

#include "calc/exactvalue.h"
#include "common/core/plural.h"
#include "report/figuretexts.h"
#include "report/planfigure.h"

#include <algorithm>

namespace reliabilitylab {

namespace {

// Bounds the stored rank so that loops over rank steps cannot run past Limits::SeriesRankSteps.
// Only the value is bounded: e is used as an index unchecked, so callers must pass a valid
// experiment.
int clampedRank(const ExperimentStore &store, int e)
{
    return std::clamp(store.PathRank[e], 0, Limits::SeriesRankSteps);
}

int seriesLength(const ExperimentStore &store, int e)
{
    return std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
}

const QString &none()
{
    static const QString dash = QStringLiteral("—");
    return dash;
}

} // namespace

int PointTrials(const ExperimentStore &store, const ExperimentFigures &figures, int e, int k)
{
    const PointStatistics *st = PointOf(&figures, k);
    return st ? st->trials : store.TrialCount[e];
}

// Compares each point with point 1, so a series of no points or of one never differs. A point
// without statistics counts with the experiment's last N: kept values 200 and 100 differ, and so
// do a kept 200 and a missing point when that last N is 100.
bool TrialsDiffer(const ExperimentStore &store, const ExperimentFigures &figures, int e)
{
    for (int k = 2; k <= seriesLength(store, e); ++k)
        if (PointTrials(store, figures, e, k) != PointTrials(store, figures, e, 1))
            return true;
    return false;
}

QString TrialsText(const ExperimentStore &store, const ExperimentFigures &figures, int e)
{
    // With no points there is no point 1 to ask, so the experiment's own N is printed instead.
    const int points = seriesLength(store, e);
    if (points == 0 || !TrialsDiffer(store, figures, e))
        return FigureText::count(points == 0 ? store.TrialCount[e] : PointTrials(store, figures, e, 1));
    QStringList each;
    for (int k = 1; k <= points; ++k)
        each << FigureText::count(PointTrials(store, figures, e, k));
    return each.join(QStringLiteral("; "));
}

LabReport::Table InputTable(const ExperimentStore &store, const SeriesStatistics *statistics, const QList<int> &done)
{
    LabReport::Table t;
    t.caption = QStringLiteral("Исходные данные опытов");
    t.header = {QStringLiteral("Опыт"), QStringLiteral("Станций"), QStringLiteral("Участков"),
                QStringLiteral("Коэффициенты готовности на 100 км K"), QStringLiteral("Число испытаний N"),
                QStringLiteral("Ранг пути L")};
    t.widths = {0.8, 0.8, 0.8, 2.4, 1.3, 0.9};
    t.fontSize = 9;
    for (int e : done) {
        // The figures are needed here only for the N of each point; the K values come straight
        // from the store.
        const ExperimentFigures figures = FiguresOf(store, statistics, e);
        QStringList ks;
        for (int p = 1; p <= seriesLength(store, e); ++p)
            ks << FigureText::availability(store.SeriesAvailability[e][p]);
        t.rows << QStringList{QStringLiteral("N%1").arg(e),
                              FigureText::count(std::clamp(store.StationCount[e], 0, Limits::Stations)),
                              FigureText::count(PlanLinks(store, e).size()),
                              ks.isEmpty() ? none() : ks.join(QStringLiteral("; ")), TrialsText(store, figures, e),
                              FigureText::count(store.PathRank[e])};
    }
    return t;
}

LabReport::Table LinkTable(const ExperimentStore &store, int e)
{
    const QList<QPair<int, int>> links = PlanLinks(store, e);
    LabReport::Table t;
    t.header = {QStringLiteral("№ участка"), QStringLiteral("Пара станций"), QStringLiteral("Длина, км"),
                QStringLiteral("Коэффициент готовности участка")};
    for (int k = 0; k < links.size(); ++k) {
        const int i = links[k].first, j = links[k].second;
        const int length = store.LinkLength[e][i][j];
        const double a = store.LinkAvailability[e][j][i];
        t.rows << QStringList{FigureText::count(k + 1), QStringLiteral("%1–%2").arg(i).arg(j),
                              length == -1 ? none() : FigureText::count(length),
                              a == -1.0 ? none() : FigureText::availability(a)};
    }
    return t;
}

QString LinkTableHeading(const ExperimentStore &store, const SeriesStatistics *statistics, int e)
{
    const QList<QPair<int, int>> links = PlanLinks(store, e);
    const QString count = Plural::counted(links.size(), QStringLiteral("участок"), QStringLiteral("участка"),
                                          QStringLiteral("участков"));
    // The rows hold the availabilities of e's last calculation: its K is the
    // one whose availabilities they are.
    auto matches = [&](const PointStatistics *pt) {
        // The number of links is compared first, which keeps the loop below within the point's own
        // list. A null point never matches, so callers may pass the result of a failed lookup.
        // Availabilities are compared exactly: one differing link rejects the point.
        if (!pt || pt->links.size() != links.size())
            return false;
        for (int k = 0; k < links.size(); ++k)
            if (pt->links[k].a != links[k].first || pt->links[k].b != links[k].second
                || pt->linkAvailability[k] != store.LinkAvailability[e][links[k].first][links[k].second])
                return false;
        return true;
    };
    const PointStatistics *last = statistics ? statistics->last(e) : nullptr;
    // The last calculation is tried first. If it does not fit, the whole series is searched
    // without stopping, so of several matching points the latest in the series wins. Null
    // statistics leave the loop at once and lead to the heading without a K.
    if (!matches(last)) {
        last = nullptr;
        for (int k = 1; k <= seriesLength(store, e) && statistics; ++k) {
            const PointStatistics *pt = statistics->find(e, store.SeriesAvailability[e][k]);
            if (matches(pt))
                last = pt;
        }
    }
    if (!last)
        return QStringLiteral("Участки сети (%1; длины и коэффициенты готовности последнего расчёта)").arg(count);
    return QStringLiteral("Участки сети (%1; длины и коэффициенты готовности последнего расчёта, при Кгот. на 100 км = %2)")
        .arg(count, FigureText::availability(last->availability));
}

LabReport::Table ResultsTable(const ExperimentStore &store, const ExperimentFigures &figures, int e)
{
    LabReport::Table t;
    // The range test stands before TrialsDiffer because that function indexes the store by e.
    const bool eachN = e >= 1 && e <= Limits::Experiments && TrialsDiffer(store, figures, e);
    t.header = {QStringLiteral("Кгот. на 100 км")};
    t.widths = {0.9};
    // The N column is optional, and its header, its width and its cell in each row must come and
    // go together and stay second, or the later columns shift against their headings.
    if (eachN) {
        t.header << QStringLiteral("N");
        t.widths << 0.55;
    }
    t.header << QStringLiteral("Ранг") << QStringLiteral("Программа: среднее, пар")
             << QStringLiteral("Программа: % от пика испытаний") << QStringLiteral("Оценка (среднее), пар")
             << QStringLiteral("Оценка, % от P*") << QStringLiteral("95 % интервал, % от P*")
             << QStringLiteral("Точное ожидание, пар") << QStringLiteral("Точное, % от P*")
             << QStringLiteral("Оценка − точное, п. п.");
    t.widths << 0.55 << 1.15 << 1.15 << 1.05 << 0.9 << 1.5 << 1.05 << 0.85 << 0.95;
    t.fontSize = 8;
    // An experiment outside the range still yields the header and widths, with no rows.
    if (e < 1 || e > Limits::Experiments)
        return t;
    const int L = clampedRank(store, e);
    const int points = seriesLength(store, e);
    for (int k = 1; k <= points; ++k) {
        const PointStatistics *st = PointOf(&figures, k);
        // P*, the base of the percents. At 0 the percent cells and the error become dashes, while
        // the numbers of pairs are still printed.
        const int base = st ? FixedBase(*st) : 0;
        // Both lists take the index of the row about to be added, so they must be filled before
        // the loop appends. With 3 rank steps the second K starts at row 3.
        t.ruleAbove << int(t.rows.size());
        t.groups << int(t.rows.size()); // a K's rank steps stay on one page
        for (int s = 1; s <= L; ++s) {
            QStringList row{FigureText::availability(store.SeriesAvailability[e][k])};
            if (eachN)
                row << FigureText::count(PointTrials(store, figures, e, k));
            row << FigureText::count(s);
            // The point may have been calculated with a smaller rank than the experiment has now.
            // Steps above the point's own rank have no statistics and print dashes.
            const bool known = st && s <= st->rank && st->trials > 0;
            row << (known ? FigureText::count(st->shownMean[s]) : none());
            // This percent comes from the store, so it is printed even where the point's
            // statistics were not kept.
            row << FigureText::count(qint64(store.SeriesNormalised[e][k][s]));
            row << (known ? FigureText::estimatePairs(*st, s) : none());
            const bool hasEstimate = known && base > 0;
            row << (hasEstimate ? FigureText::estimatePercent(*st, s) : none());
            const PercentInterval ci = known ? PercentIntervalOf(*st, s) : PercentInterval();
            row << (ci.valid ? FigureText::interval(ci) : none());
            // The inner list is indexed by the rank step itself, so it must be longer than s: step
            // 3 needs at least 4 entries. The outer list is indexed by k - 1.
            const bool exactKnown = st && s <= st->rank && figures.exact.size() >= k && figures.exact[k - 1].size() > s;
            row << (exactKnown ? FigureText::exactPairs(figures.exact[k - 1][s]) : none());
            const bool hasExact = exactKnown && base > 0;
            row << (hasExact ? FigureText::exactPercent(figures.exact[k - 1][s], base) : none());
            row << (hasEstimate && hasExact
                        ? FigureText::error(FigureText::estimatePercentScaled(*st, s),
                                            FigureText::exactPercentScaled(figures.exact[k - 1][s], base))
                        : none());
            t.rows << row;
        }
    }
    return t;
}

QString ResultsNote(const ExperimentStore &store, const ExperimentFigures &figures, int e)
{
    // The last point that has statistics supplies P*, so gaps in the series do no harm.
    const PointStatistics *st = nullptr;
    for (const PointStatistics *p : figures.points)
        if (p)
            st = p;
    const int L = e >= 1 && e <= Limits::Experiments ? clampedRank(store, e) : 0;
    if (!st || FixedBase(*st) <= 0)
        return QStringLiteral("В сети нет участков: связанных пар нет ни в одном испытании, проценты не определены.");
    // The phrase puts the links in the genitive, so the form for 2 to 4 equals the one for 5 and
    // more: "из 1 участка", but "из 3 участков".
    return QStringLiteral("P* = %1 (упорядоченные пары станций, связанные путём не более чем из %2 при всех "
                          "исправных участках).")
        .arg(Plural::counted(FixedBase(*st), QStringLiteral("пара"), QStringLiteral("пары"), QStringLiteral("пар")),
             Plural::counted(L, QStringLiteral("участка"), QStringLiteral("участков"), QStringLiteral("участков")));
}

PairFigures PairFiguresOf(const ExperimentFigures &figures)
{
    PairFigures pairs;
    // Only the very last point counts. If its statistics are missing, the result is empty and no
    // earlier K is taken in its place.
    const PointStatistics *st = figures.points.isEmpty() ? nullptr : figures.points.last();
    if (!st || st->rank < 1 || st->stations < 2)
        return pairs;
    // A failure returns a fresh object, dropping whatever was written to joined. The station count
    // is set only after success, and its 0 is what makes PairTable and WeakestPairText return
    // nothing.
    if (!ExactValue::PairProbabilities(st->stations, st->links, st->linkAvailability, st->rank, &pairs.joined))
        return PairFigures();
    pairs.stations = st->stations;
    pairs.availability = st->availability;
    return pairs;
}

LabReport::Table PairTable(const PairFigures &pairs)
{
    LabReport::Table t;
    const int n = pairs.stations;
    if (n < 2)
        return t;
    t.header << QStringLiteral("Станция");
    t.widths << 1.3;
    // Columns run from 2 to n and rows from 1 to n - 1, since station 1 would head an empty column
    // and station n an empty row. For n = 4, row 2 holds a blank under 2 and probabilities under 3
    // and 4.
    for (int j = 2; j <= n; ++j) {
        t.header << FigureText::count(j);
        t.widths << 1.0;
    }
    t.fontSize = 8;
    for (int i = 1; i < n; ++i) {
        QStringList row{FigureText::count(i)};
        for (int j = 2; j <= n; ++j)
            row << (j > i ? FigureText::probability(pairs.joined[i][j]) : QString());
        t.rows << row;
    }
    return t;
}

QString WeakestPairText(const PairFigures &pairs)
{
    int a = 0, b = 0;
    // a == 0 means that no pair has been taken yet, and it is tested first so that joined[0][0] is
    // not read. The strict comparison keeps the first of equally weak pairs.
    for (int i = 1; i <= pairs.stations; ++i)
        for (int j = i + 1; j <= pairs.stations; ++j)
            if (a == 0 || pairs.joined[i][j] < pairs.joined[a][b]) {
                a = i;
                b = j;
            }
    if (a == 0)
        return QString();
    return QStringLiteral("Слабее всего связаны станции %1 и %2: вероятность их связи %3.")
        .arg(FigureText::count(a), FigureText::count(b), FigureText::probability(pairs.joined[a][b]));
}

} // namespace reliabilitylab
