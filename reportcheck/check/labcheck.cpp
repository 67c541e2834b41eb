/*
 * Recalculates the experiments recorded in a report's data and lists every difference it finds
 * from the record and from the text of the page. CheckLabReport works in passes that depend on
 * each other: the first loads the experiments into a store of its own and replays their points
 * from the recorded generator states, the second compares the figures and collects the table rows
 * the report should hold, and the last looks for those rows and the names in the PDF text. The
 * store and the statistics carry the results from one pass to the next.
 */
#include "check/labcheck.h"

#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/pointstats.h"
#include "common/core/messages.h"
#include "common/core/numberformat.h"
#include "check/pagematch.h"
#include "report/labreport.h"
#include "report/reportchart.h"
#include "report/reporttables.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <memory>

namespace reportcheck {

using namespace reliabilitylab;

namespace {

// Holds an input in memory, so that RunCalculation can read its fields through CalcView without a
// window.
class Field : public TextField {
public:
    QString value;
    QString text() const override { return value; }
    void setText(const QString &text) override { value = text; }
};

// The program's generator, started from a recorded state instead of the clock.
class Replay : public ClockSeededUniform {
public:
    // Must be set before the calculation. However often seed() is called, it goes back to this
    // same state, which makes the run repeatable.
    quint64 start = 0;
    void seed() override { startFrom(start); }
};

// The tolerance is relative, but never below 1e-9: around 50 it is 5e-8, around 0.5 it stays 1e-9.
// A NaN on either side counts as different.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

QString realText(double v)
{
    return NumberFormat::real(v);
}

// Appends one message for each mismatch to a list it does not own; `where` opens the message.
struct Compare {
    QStringList *out;
    QString where;

    void integer(const QString &what, qint64 recorded, qint64 replayed)
    {
        if (recorded != replayed)
            *out << QStringLiteral("%1: %2 в данных отчёта %3, пересчёт — %4")
                        .arg(where, what, NumberFormat::integer(recorded), NumberFormat::integer(replayed));
    }

    // Two absent values agree, whatever the numbers passed with them. When just one side has a
    // value, the other is reported as "нет".
    void real(const QString &what, bool hasRecorded, double recorded, bool hasReplayed, double replayed)
    {
        if (hasRecorded == hasReplayed && (!hasRecorded || near(recorded, replayed)))
            return;
        *out << QStringLiteral("%1: %2 в данных отчёта %3, пересчёт — %4")
                    .arg(where, what, hasRecorded ? realText(recorded) : QStringLiteral("нет"),
                         hasReplayed ? realText(replayed) : QStringLiteral("нет"));
    }
};

// The K and the rank of a results row, found by their columns' heads.
QString rowLabel(const QStringList &header, const QStringList &cells)
{
    // The shorter of the two lists sets the limit. A part that is not found is left out of the
    // label, so a row without a rank column gives only "K = …".
    QString k, rank;
    for (int c = 0; c < header.size() && c < cells.size(); ++c) {
        if (k.isEmpty() && header[c].startsWith(QStringLiteral("Кгот")))
            k = cells[c];
        else if (rank.isEmpty() && header[c].startsWith(QStringLiteral("Ранг")))
            rank = cells[c];
    }
    QStringList parts;
    if (!k.isEmpty())
        parts << QStringLiteral("K = ") + k;
    if (!rank.isEmpty())
        parts << QStringLiteral("ранг ") + rank;
    return parts.join(QStringLiteral(", "));
}

} // namespace

LabCheck CheckLabReport(const LabData::Report &data, const PdfReport &pdf)
{
    LabCheck result;
    // Remembers the default locale, which is the report's while the check runs. It is put back
    // just before the return at the end, so a return added in between would leave the report's
    // locale set.
    const QLocale previous;
    QLocale::setDefault(data.locale.isEmpty() ? previous : QLocale(data.locale));
    Messages::Recorder quiet;

    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics statistics;
    Field edit1, edit2, edit3;
    CalcView view;
    view.edit1 = &edit1;
    view.edit2 = &edit2;
    view.edit3 = &edit3;
    QStringList &diff = result.differences;

    for (const LabData::Experiment &x : data.experiments) {
        const int e = x.number;
        // RunCalculation is given no experiment number, so the experiment is selected before any
        // point is replayed.
        store->selectExperiment(e);
        store->StationCount[e] = int(x.stations.size());
        // The recorded list counts from 0, the store's stations from 1.
        for (int k = 0; k < x.stations.size(); ++k) {
            store->StationX[e][k + 1] = x.stations[k].x();
            store->StationY[e][k + 1] = x.stations[k].y();
        }
        // A link is recorded once but stored in both directions, which keeps the matrix symmetric.
        for (const auto &l : x.links)
            store->Adjacency[e][l.first][l.second] = store->Adjacency[e][l.second][l.first] = 1;
        store->ExperimentDone[e] = true;
        ++result.experiments;

        // the last calculation last: the link table holds its lengths
        QList<int> order;
        // With four points and the last calculation at index 1, the order becomes 0, 2, 3, 1. With
        // -1 the points keep their recorded order.
        const int lastIndex = lastIndexOf(x);
        for (int p = 0; p < x.points.size(); ++p)
            if (p != lastIndex)
                order << p;
        if (lastIndex >= 0)
            order << lastIndex;
        bool replayed = false;
        for (int p : order) {
            const LabData::Point &point = x.points[p];
            // A point without a generator state is reported as a difference and left out of the
            // replay.
            if (!point.seeded) {
                diff << QStringLiteral("Опыт N%1, K = %2: в данных нет состояния генератора, точку не пересчитать")
                            .arg(e)
                            .arg(realText(point.k));
                continue;
            }
            // The field holds only the digits of K after "0.", as in the work window.
            edit1.value = LabData::DigitsOf(point.k);
            edit2.value = NumberFormat::integer(point.rank);
            edit3.value = NumberFormat::integer(point.trials);
            Replay source;
            source.start = point.state;
            RunCalculation(*store, view, source, &statistics);
            replayed = true;
            result.states << point.state;
            ++result.points;
        }
        // The tables below need link values even when the last calculation was not repeated.
        // Lengths and availabilities run parallel to the links, so one index serves all three
        // lists.
        if (!replayed || lastIndex < 0) {
            // what was not calculated again stands as the report has it
            for (int k = 0; k < x.links.size(); ++k) {
                const int a = x.links[k].first, b = x.links[k].second;
                store->LinkLength[e][a][b] = store->LinkLength[e][b][a] = x.lengths[k];
                store->LinkAvailability[e][a][b] = store->LinkAvailability[e][b][a] = x.availabilities[k];
            }
        }
        // After a replay these two stay as the calculation left them, so that the comparison below
        // has something to test.
        if (!replayed) {
            store->TrialCount[e] = x.trials;
            store->PathRank[e] = x.rank;
        }
    }
    // Called once, after the last replay has gone into the statistics and before the tables and
    // comparisons read them.
    statistics.completeExact();

    QList<ExpectedRow> rows;
    // the input data of every experiment, then each experiment's tables
    QList<int> done;
    for (const LabData::Experiment &x : data.experiments)
        done << x.number;
    // The input table gets the experiments in ascending number, whatever their order in the data.
    std::sort(done.begin(), done.end());
    const LabReport::Table input = InputTable(*store, &statistics, done);
    for (const QStringList &row : input.rows)
        rows << ExpectedRow{row, input.header, QStringLiteral("опыт %1").arg(row.value(0))};
    for (const LabData::Experiment &x : data.experiments) {
        const int e = x.number;
        Compare cmp{&diff, QStringLiteral("Опыт N%1").arg(e)};
        // True exactly when the first pass replayed a point of this experiment. Otherwise the
        // trial count and the rank were copied from the record, and comparing them would prove
        // nothing.
        bool anyReplayed = false;
        for (const LabData::Point &point : x.points)
            anyReplayed = anyReplayed || point.seeded;
        if (anyReplayed) {
            cmp.integer(QStringLiteral("число испытаний N последнего расчёта"), x.trials, store->TrialCount[e]);
            cmp.integer(QStringLiteral("ранг пути L"), x.rank, store->PathRank[e]);
            // Without a last calculation the link values came from the record itself, so they are
            // not compared.
            if (lastIndexOf(x) >= 0) {
                for (int k = 0; k < x.links.size(); ++k) {
                    const int a = x.links[k].first, b = x.links[k].second;
                    Compare link{&diff, QStringLiteral("Опыт N%1, участок %2–%3").arg(e).arg(a).arg(b)};
                    link.integer(QStringLiteral("длина"), x.lengths[k], store->LinkLength[e][a][b]);
                    link.real(QStringLiteral("коэффициент готовности"), true, x.availabilities[k], true,
                              store->LinkAvailability[e][b][a]);
                }
            }
        }
        // Clamped because it bounds the index into the series arrays.
        const int length = std::clamp(store->SeriesLength[e], 0, Limits::SeriesPoints);
        for (const LabData::Point &point : x.points) {
            if (!point.seeded)
                continue;
            const PointStatistics *st = statistics.find(e, point.k);
            // Slots count from 1, so 0 means not found. The K must match exactly, and if it occurs
            // twice the later slot is taken.
            int slot = 0;
            for (int k = 1; k <= length; ++k)
                if (store->SeriesAvailability[e][k] == point.k)
                    slot = k;
            if (!st || !slot)
                continue;
            Compare pc{&diff, QStringLiteral("Опыт N%1, K = %2").arg(e).arg(realText(point.k))};
            pc.integer(QStringLiteral("пик испытаний"), point.peak, st->peak);
            pc.integer(QStringLiteral("P*"), point.allUp, FixedBase(*st));
            // Ranks count from 1 and the recorded steps from 0. The loop stops at the rank or at
            // the end of the steps, whichever comes first.
            for (int s = 1; s <= point.rank && s <= point.steps.size(); ++s) {
                const LabData::Step &step = point.steps[s - 1];
                Compare sc{&diff, QStringLiteral("Опыт N%1, K = %2, ранг %3").arg(e).arg(realText(point.k)).arg(s)};
                sc.integer(QStringLiteral("сумма пар за испытания"), step.total, st->total[s]);
                sc.integer(QStringLiteral("среднее программы"), step.mean, st->shownMean[s]);
                sc.integer(QStringLiteral("процент программы"), step.percent, qint64(store->SeriesNormalised[e][slot][s]));
                const int base = FixedBase(*st);
                // Guards the division below. A total of 1500 over 100 trials with a base of 20
                // gives 1500 * 100 / (100 * 20) = 75 percent.
                const bool hasEstimate = base > 0 && st->trials > 0;
                sc.real(QStringLiteral("оценка в % от P*"), step.hasEstimate, step.estimate, hasEstimate,
                        hasEstimate ? double(st->total[s]) * 100.0 / (double(st->trials) * base) : 0.0);
                const PercentInterval ci = PercentIntervalOf(*st, s);
                // One flag covers both bounds, so an interval present on one side only is reported
                // twice, once for each bound.
                sc.real(QStringLiteral("нижняя граница интервала"), step.hasInterval, step.low, ci.valid, ci.low);
                sc.real(QStringLiteral("верхняя граница интервала"), step.hasInterval, step.high, ci.valid, ci.high);
                // The exact values are indexed by the rank itself, so the list must be longer than
                // s.
                const bool hasExact = st->exact.size() > s;
                sc.real(QStringLiteral("точное ожидание"), step.hasExact, step.exact, hasExact,
                        hasExact ? st->exact[s] : 0.0);
            }
        }

        // the page: the rows the report's own code makes of the figures calculated again
        const LabReport::Table links = LinkTable(*store, e);
        // its caption names the K of the last calculation, when that was calculated again
        const QString heading = LinkTableHeading(*store, &statistics, e);
        // The heading is looked for in squeezed form, as the page text is kept. It is skipped when
        // the table has no rows or the last calculation was not repeated.
        if (!links.rows.isEmpty() && lastIndexOf(x) >= 0 && !pdf.squeezed.contains(Squeezed(heading)))
            diff << QStringLiteral("Опыт N%1: в тексте отчёта нет заголовка таблицы участков «%2»").arg(e).arg(heading);
        for (int k = 0; k < links.rows.size(); ++k)
            rows << ExpectedRow{links.rows[k], links.header,
                                QStringLiteral("опыт N%1, участок %2").arg(e).arg(links.rows[k].value(0))};
        const ExperimentFigures figures = FiguresOf(*store, &statistics, e);
        const LabReport::Table results = ResultsTable(*store, figures, e);
        for (const QStringList &row : results.rows)
            rows << ExpectedRow{row, results.header, rowLabel(results.header, row)};
    }
    // The page is searched once for all rows together: the input data, then the links and results
    // of each experiment.
    diff << CompareRows(pdf.lines, rows);

    // A name with nothing left after squeezing is not looked for.
    for (const QString &name : {data.surname, data.group})
        if (!Squeezed(name).isEmpty() && !pdf.squeezed.contains(Squeezed(name)))
            diff << QStringLiteral("«%1» из данных отчёта нет в его тексте").arg(name);
    QLocale::setDefault(previous);
    return result;
}

// Gives the index of the first point that has the K of the last calculation and a generator state.
// The result is -1 both when no last calculation is recorded and when its point has no state, so
// callers treat the two cases alike.
int lastIndexOf(const LabData::Experiment &x)
{
    if (!x.hasLast)
        return -1;
    for (int p = 0; p < x.points.size(); ++p)
        if (x.points[p].k == x.lastK && x.points[p].seeded)
            return p;
    return -1;
}

} // namespace reportcheck
