#pragma once
#include "model/plancheck.h"
#include "model/planmodel.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace LabReport {
class Canvas;
}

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
};

QString PlanReportTitle();
void DrawPlanReport(LabReport::Canvas &canvas, const PlanReportInput &input);

// The verdict line of a check; an inadmissible plan's names the overloaded
// links with their residues.
QString PlanVerdict(const PlanCheck &check);

} // namespace channelplanlab
