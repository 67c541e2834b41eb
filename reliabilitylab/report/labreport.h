#pragma once
#include "calc/pointstats.h"
#include "store/store.h"

#include <QDateTime>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace LabReport {
class Canvas;
}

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
// experiment (plan, link table, N and L, the results with their 95 %
// intervals and exact expected values, the chart), the charts side by side,
// the conclusions section and the signatures.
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
// The result chart of experiment e with rank steps 1..rank in lines and
// text, on the chart's grid.
void DrawChart(QPainter &p, const QRectF &target, const ExperimentStore &store, int e, int rank,
               const QString &title);

// The boxes of the link numbers of experiment e in the plan's own pixels, in
// the order of PlanLinks; and the radius of a station's circle there.
QList<QRectF> PlanLabelBoxes(const ExperimentStore &store, int e);
constexpr double PlanStationRadius = 15.5;

// The links of experiment e, stations a < b in the order of the link table.
QList<QPair<int, int>> PlanLinks(const ExperimentStore &store, int e);

} // namespace reliabilitylab
