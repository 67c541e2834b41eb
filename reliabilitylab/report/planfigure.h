#pragma once
#include "store/store.h"

#include <QList>
#include <QPainter>
#include <QPair>
#include <QRectF>

namespace reliabilitylab {

// The links of experiment e, stations a < b in the order of the link table.
QList<QPair<int, int>> PlanLinks(const ExperimentStore &store, int e);

// The printed sizes of the plan's numbers, in points.
constexpr double PlanStationPoints = 9.0;
constexpr double PlanLinkPoints = 7.5;
// The radius of a station's circle in the plan's own pixels.
constexpr double PlanStationRadius = 14.0;

// Where the link numbers of experiment e stand, in the plan's own pixels,
// for a plan printed at `scale` points a pixel, in the order of PlanLinks.
// Each box is clear of the stations, of the other boxes and of the plan's
// edge; its centre is nearer its own link than any other, or it is joined
// to its link by a leader from `anchor`, a point of the link.
struct PlanLabel {
    QRectF box;
    bool leader = false;
    QPointF anchor;
};
QList<PlanLabel> PlanLabels(const ExperimentStore &store, int e, double scale);

// The plan of experiment e as the editor shows it, scaled into target
// (the plan's proportions kept, at the top of target): red links with
// their numbers, stations as numbered circles.
void DrawPlan(QPainter &p, const QRectF &target, const ExperimentStore &store, int e);
// The scale DrawPlan takes for a target of this width.
double PlanScale(double width);

} // namespace reliabilitylab
