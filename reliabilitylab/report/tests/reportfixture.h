#pragma once
// Calculated experiments for the report's tests, and reading a PDF back.
#include "calc/tests/calcfixture.h"
#include "calc/pointstats.h"
#include "report/labreport.h"
#include "common/core/numberformat.h"
#include "common/report/tests/pdftext.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

namespace reliabilitylab {

// The width of a report page's text in points: A4 less two margins of 15 mm.
constexpr double kPrintedWidth = (210.0 - 30.0) / 25.4 * 72.0;

// The clock generator with a fixed seed at every calculation.
class FixedSeed : public ClockSeededUniform {
public:
    explicit FixedSeed(quint64 s) : value(s) {}
    void seed() override { seedWith(value); }
    quint64 value;
};

struct Station {
    int x, y;
};

// Experiment e with the stations and links given (stations numbered from 1).
inline void drawPlan(ExperimentStore &s, int e, const QList<Station> &stations, const QList<QPair<int, int>> &links)
{
    s.selectExperiment(e);
    s.StationCount[e] = int(stations.size());
    for (int k = 0; k < stations.size(); ++k) {
        s.StationX[e][k + 1] = stations[k].x;
        s.StationY[e][k + 1] = stations[k].y;
    }
    for (const auto &l : links)
        s.Adjacency[e][l.first][l.second] = s.Adjacency[e][l.second][l.first] = 1;
}

// One row of the result table as the count grid shows it: K, rank step,
// mean, percent.
struct ShownRow {
    QString k, step, mean, percent;
};

// One calculation of the current experiment as the work window runs it,
// keeping the point's statistics; returns the count grid's rows.
inline QList<ShownRow> calculate(ExperimentStore &s, SeriesStatistics &stats, const QString &kDigits, int trials,
                                 int rank, quint64 seed)
{
    PlainControls controls(kDigits, QString::number(rank), QString::number(trials));
    CalcView view = controls.view();
    FixedSeed random(seed);
    RunCalculation(s, view, random, &stats);
    QList<ShownRow> rows;
    const QString k = NumberFormat::real(kDigits.toInt() / std::pow(10.0, kDigits.size()));
    for (int r = 1; r <= rank; ++r)
        rows.append({k, QString::number(r), controls.grid7.cell(1, r), controls.grid7.cell(2, r)});
    return rows;
}

using PdfText::hasRow;
inline QStringList pdfLines(const QString &pdf) { return PdfText::lines(pdf); }
inline QImage pdfPage(const QString &pdf, int page, int dpi, const QString &folder)
{
    return PdfText::page(pdf, page, dpi, folder);
}

// The report of the series kept in s and stats, for one student on one day.
inline ReportInput reportInput(const ExperimentStore &s, const SeriesStatistics &stats)
{
    ReportInput in;
    in.store = &s;
    in.statistics = &stats;
    in.surname = QStringLiteral("Петрова");
    in.group = QStringLiteral("ИКТ-21");
    in.when = QDateTime(QDate(2026, 3, 14), QTime(10, 30));
    return in;
}

} // namespace reliabilitylab
