#pragma once
#include "model/plancheck.h"
#include "model/planmodel.h"

#include <QDateTime>
#include <QPainter>
#include <QRectF>
#include <QList>
#include <QStringList>

#include "common/report/reportcanvas.h"

namespace channelplanlab {

// What the report shows of the main window: the graph from the model, the
// three tables as their cells read (rows of texts, header row and column
// included; cell HTML already turned into plain text) and the last check.
struct PlanReportInput {
    const PlanModel *model = nullptr;
    QList<QStringList> weights;
    QList<QStringList> requirements;
    QList<QStringList> paths;
    PlanCheck check;
    QDateTime when;
    QString conclusions; // typed by the student; empty: lines to write on
};

QString PlanReportTitle();
// The paths table from the grid's rows (the header first): "№ пары УК"
// spanning its two columns, without the empty row an inadmissible check
// appended last.
LabReport::Table PathsTable(const QList<QStringList> &grid);
void DrawPlanReport(LabReport::Canvas &canvas, const PlanReportInput &input);

// The verdict line of a check; an inadmissible plan's names the overloaded
// links with their residues ("1–2 (остаток −2)").
QString PlanVerdict(const PlanCheck &check);
// A message of the check as the report quotes it: pairs of nodes with an
// en dash, negative numbers with the minus sign.
QString PrintedMessage(const QString &message);

// The printed sizes of the graph's texts, in points.
constexpr double GraphNodePoints = 9.0;
constexpr double GraphWeightPoints = 8.0;
// The graph as a figure: white, the links with their weights in small boxes,
// the nodes as numbered triangles, the part of the drawing area the graph
// takes scaled into target (at most twice the screen's size), the texts at
// their printed size. Returns the height it takes for target's width.
double PrintedGraphHeight(const PlanModel &model, double width, double most);
void DrawPrintedGraph(QPainter &p, const QRectF &target, const PlanModel &model);

} // namespace channelplanlab
