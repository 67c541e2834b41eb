#pragma once
#include "calc/pointstats.h"
#include "common/report/reportcanvas.h"
#include "store/store.h"

#include <QDateTime>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace reliabilitylab {

// The knowledge test's result as the test window shows it at its end.
struct QuizResult {
    bool taken = false; // finished in this run
    QString score;
    QString percent;
    QString grade;
};

// The lab report: the title page; the aim, the experiments' input data and
// the order of work; the knowledge test's result; every calculated
// experiment (plan, link table, N and L, the results with their estimates,
// 95 % intervals, exact expected values and errors, the chart with the exact
// curves), the charts side by side, the conclusions section and the
// signatures.
struct ReportInput {
    const ExperimentStore *store = nullptr;
    const SeriesStatistics *statistics = nullptr;
    QString surname;
    QString group;
    QDateTime when;
    QuizResult quiz;
};

QString LabReportTitle(); // the document's title
void DrawLabReport(LabReport::Canvas &canvas, const ReportInput &input);

// The pieces, drawn into any rectangle of any painter.
// The plan of experiment e as the editor shows it: red links with their
// numbers, stations as numbered circles. Each link's number stands on or
// beside its link where it covers no other number and no station.
void DrawPlan(QPainter &p, const QRectF &target, const ExperimentStore &store, int e);
// The figures of experiment e's series: each point's statistics in the
// order of the series (null where none were kept) and its exact expected
// counts per rank step (empty where unknown).
struct ExperimentFigures {
    QList<const PointStatistics *> points;
    QList<QList<double>> exact;
};
ExperimentFigures FiguresOf(const ExperimentStore &store, const SeriesStatistics *statistics, int e);

// The result chart of experiment e with rank steps 1..rank in lines and
// text, on the chart's grid. Without figures, the program's percents as the
// work window draws them; with figures, the estimate and, dashed, the exact
// value of every rank step, both in percent of P*, and a legend telling
// them apart.
void DrawChart(QPainter &p, const QRectF &target, const ExperimentStore &store, int e, int rank,
               const QString &title, const ExperimentFigures *figures = nullptr);

// The boxes of the link numbers of experiment e in the plan's own pixels, in
// the order of PlanLinks; and the radius of a station's circle there.
QList<QRectF> PlanLabelBoxes(const ExperimentStore &store, int e);
constexpr double PlanStationRadius = 15.5;

// The links of experiment e, stations a < b in the order of the link table.
QList<QPair<int, int>> PlanLinks(const ExperimentStore &store, int e);

// The link table of experiment e (number, pair, length, availability of
// the last calculation) and its heading, which names that calculation's K.
LabReport::Table LinkTable(const ExperimentStore &store, int e);
QString LinkTableHeading(const ExperimentStore &store, const SeriesStatistics *statistics, int e);

// The results of experiment e, one row per K and rank step: the program's
// rounded mean and percent, the estimate (the mean not rounded) in pairs and
// in percent of P*, its 95 % interval, the exact expected value, and the
// estimate's error; and the notes that go under the table.
LabReport::Table ResultsTable(const ExperimentStore &store, const ExperimentFigures &figures, int e);
QStringList ResultsNotes(const ExperimentStore &store, const ExperimentFigures &figures, int e);

// Texts of the figures: num / den with `decimals` decimals, rounded to the
// nearest with ties to even; a real the same way, a value within 1e-9 of a
// tie counting as the tie (so 3,0999999999999996 / 8 shows as 3,1 / 8 does).
QString RatioText(qint64 num, qint64 den, int decimals);
QString RoundedText(double value, int decimals);

} // namespace reliabilitylab
