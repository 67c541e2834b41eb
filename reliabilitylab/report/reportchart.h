#pragma once
#include "calc/pointstats.h"
#include "store/store.h"

#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace reliabilitylab {

// The figures of experiment e's series: each point's statistics in the
// order of the series (null where none were kept) and its exact expected
// counts per rank step (empty where unknown).
struct ExperimentFigures {
    QList<const PointStatistics *> points;
    QList<QList<double>> exact;
};
ExperimentFigures FiguresOf(const ExperimentStore &store, const SeriesStatistics *statistics, int e);

// Point k's (1-based) statistics, or null.
const PointStatistics *PointOf(const ExperimentFigures *figures, int k);
// The estimate and the exact value of rank step s of point k in percent of
// P*; false where there is none (no statistics, no links, no exact value).
bool EstimatePercent(const ExperimentFigures *figures, int k, int s, double *percent);
bool ExactPercent(const ExperimentFigures *figures, int k, int s, double *percent);

// The chart's texts: the title of its percent axis and of its K axis, and
// the legend's lines.
QString EstimateAxisTitle();  // "Оценка и точное, % от P*"
QString ProgramAxisTitle();   // "M(x)отн, % от пика испытаний"
QString AvailabilityAxisTitle();
QString EstimateLegend();
QString ExactLegend();
QString ProgramLegend();

// The result chart of experiment e with rank steps 1..rank, on the chart's
// grid and in its geometry (ResultChart), scaled into target; the texts at
// their printed size whatever the scale. With figures, the estimate and,
// dashed, the exact value of every rank step, both in percent of P*; without,
// the program's percents as the work window draws them. A point without a
// value is left out; a series without any draws no line.
void DrawChart(QPainter &p, const QRectF &target, const ExperimentStore &store, int e, int rank,
               const QString &title, const ExperimentFigures *figures = nullptr);
// The line over experiment e's chart on the comparison page, as the
// comparison window labels it: "Опыт N1:   Кгот.: 0,95   Число и-й: 200   Ранг: 3".
QString ComparisonHeader(const ExperimentStore &store, int e);

// The height of a chart drawn this wide.
double ChartHeight(double width);

} // namespace reliabilitylab
