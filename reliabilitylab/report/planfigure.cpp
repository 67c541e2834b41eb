/*
 * Finds the links of an experiment's plan, chooses a place for each link's number and paints the
 * plan. PlanLinks fixes the order for everything else: link k of its list owns line k, label k and
 * the printed number k + 1. PlanLabels works in the plan's own pixels with a greedy search, where
 * each box placed narrows the choice for the next. DrawPlan scales the painter to the target and
 * calls PlanLabels with the same scale, so the measured text matches the painted text.
 */
#include "report/planfigure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace reliabilitylab {

// A pair counts as a link when both directions of the adjacency matrix are set; one direction
// alone is ignored. Starting j at i + 1 leaves out the diagonal and gives each pair once. Links
// 2-3, 1-3 and 1-2 come out as 1-2, 1-3, 2-3 and are numbered 1, 2, 3 in that order. An experiment
// out of range gives an empty list.
QList<QPair<int, int>> PlanLinks(const ExperimentStore &store, int e)
{
    QList<QPair<int, int>> links;
    if (e < 1 || e > Limits::Experiments)
        return links;
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.Adjacency[e][i][j] != 0 && store.Adjacency[e][j][i] != 0)
                links.append({i, j});
    return links;
}

double PlanScale(double width)
{
    return width / Limits::PlanWidth;
}

namespace {

// The painter is scaled when this font is used, so the size is divided by the scale to print at
// the wanted points: 9 points at scale 0.5 need 18 pixels. The scale must be above zero, and the
// result is held at 1 or more because Qt wants a positive pixel size.
QFont planFont(double points, double scale, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, int(std::lround(points / scale))));
    f.setBold(bold);
    return f;
}

// Projects c onto the line and clamps the position t to the segment, so past an end the distance
// is measured to that end. For the segment (0,0)-(10,0) and c = (13,4), t = 1.3 becomes 1 and the
// distance is 5. A segment of zero length uses its first point instead of dividing by zero.
double segmentDistance(const QPointF &c, const QLineF &l)
{
    const QPointF d = l.p2() - l.p1();
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 > 0 ? ((c.x() - l.x1()) * d.x() + (c.y() - l.y1()) * d.y()) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(c, l.p1() + t * d).length();
}

// The same projection as segmentDistance, returning the point itself: (10,0) in the example there.
// A change to the clamping belongs in both, or a leader would end at another point than the one
// the distance was measured to.
QPointF nearestOn(const QPointF &c, const QLineF &l)
{
    const QPointF d = l.p2() - l.p1();
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 > 0 ? ((c.x() - l.x1()) * d.x() + (c.y() - l.y1()) * d.y()) / len2 : 0.0;
    return l.p1() + std::clamp(t, 0.0, 1.0) * d;
}

// A segment with an end inside the box may cross no edge at all, so the ends are tested first.
// With both ends outside, passing through the box means crossing an edge within both segments'
// lengths.
bool crossesBox(const QLineF &l, const QRectF &box)
{
    if (box.contains(l.p1()) || box.contains(l.p2()))
        return true;
    const QLineF edges[4] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                             {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
    for (const QLineF &edge : edges)
        if (l.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The working state of one PlanLabels run. The stations and lines are filled before the search;
// placed grows with each number set, so the answer of free for the same box can change from true
// to false during the run. lines has the order of PlanLinks.
struct Layout {
    QList<QPointF> stations;
    QList<QLineF> lines;
    QList<QRectF> placed;
    double margin = 3.0; // how much nearer its own link a number stands

    // Clear of the plan's edge, the stations and the numbers placed.
    bool free(const QRectF &box) const
    {
        if (!QRectF(1, 1, Limits::PlanWidth - 2, Limits::PlanHeight - 2).contains(box))
            return false;
        // Widening the placed box by 1.5 keeps a visible gap between neighbouring numbers.
        for (const QRectF &b : placed)
            if (b.adjusted(-1.5, -1.5, 1.5, 1.5).intersects(box))
                return false;
        for (const QPointF &c : stations) {
            // Clamping the station's centre into the box gives the box point closest to it. With
            // radius 14 and 2 to spare, a station at (0,0) rejects a box whose nearest point is 15
            // away and accepts one at 20.
            const QPointF near(std::clamp(c.x(), box.left(), box.right()), std::clamp(c.y(), box.top(), box.bottom()));
            if (QLineF(c, near).length() <= PlanStationRadius + 2)
                return false;
        }
        return true;
    }

    // The centre nearer link `own` than any other by the margin.
    bool nearest(const QPointF &c, int own) const
    {
        // With the margin of 3, a centre 5 from its own link fails if another link is 7 away and
        // passes if that link is 8 away.
        const double d = segmentDistance(c, lines[own]);
        for (int k = 0; k < lines.size(); ++k)
            if (k != own && segmentDistance(c, lines[k]) < d + margin)
                return false;
        return true;
    }

    int crossings(const QRectF &box, int own) const
    {
        int n = 0;
        for (int k = 0; k < lines.size(); ++k)
            if (k != own && crossesBox(lines[k], box))
                ++n;
        return n;
    }
};

} // namespace

// Numbers are first tried on or beside their own link, the links with the least room going first;
// a link left without a place gets the nearest free spot and, where needed, a leader. An
// experiment out of range or a scale of zero or below returns an empty list, before the font size
// is divided by the scale.
QList<PlanLabel> PlanLabels(const ExperimentStore &store, int e, double scale)
{
    QList<PlanLabel> labels;
    if (e < 1 || e > Limits::Experiments || scale <= 0)
        return labels;
    auto at = [&](int k) { return QPointF(store.StationX[e][k], store.StationY[e][k]); };
    const QList<QPair<int, int>> links = PlanLinks(store, e);
    Layout layout;
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    // A station with either coordinate at 0 is no obstacle, matching DrawPlan, which paints no
    // circle for it. The list may therefore be shorter than n, and its index is not the station
    // number.
    for (int k = 1; k <= n; ++k)
        if (store.StationX[e][k] != 0 && store.StationY[e][k] != 0)
            layout.stations << at(k);
    for (const auto &l : links)
        layout.lines << QLineF(at(l.first), at(l.second));

    const QFontMetricsF fm(planFont(PlanLinkPoints, scale, true));
    auto sizeOf = [&](int k) {
        return QSizeF(fm.horizontalAdvance(QString::number(k + 1)) + 4, fm.height() + 1);
    };

    // places along the link, the middle first, on it and then beside it
    QList<double> along{0.5};
    // Steps outward in both directions, so a later entry is never closer to the middle than an
    // earlier one; the cost below relies on that. The positions stay between 0.1 and 0.9 of the
    // link, away from its ends.
    for (double d = 0.04; d <= 0.4; d += 0.04) {
        along << 0.5 - d << 0.5 + d;
    }
    auto candidates = [&](int k, bool anyPlace) {
        QList<QPair<double, QRectF>> found; // cost, box
        const QLineF &l = layout.lines[k];
        const QSizeF size = sizeOf(k);
        const double length = std::max(1.0, l.length());
        // A unit vector across the link, used to shift a box sideways. The length is held at 1 or
        // more so that two stations on the same point cause no division by zero.
        const QPointF normal(-l.dy() / length, l.dx() / length);
        const double side = size.height() / 2 + 2;
        const double beside[] = {0, side, -side, 2 * side, -2 * side};
        for (int o = 0; o < 5; ++o)
            for (int t = 0; t < along.size(); ++t) {
                const QPointF c = l.pointAt(along[t]) + beside[o] * normal;
                const QRectF box(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
                if (!layout.free(box) || (!anyPlace && !layout.nearest(c, k)))
                    continue;
                // Lower is better: 4 for each step in the list of sideways shifts, 0.3 for each
                // step along the link and 2 for each other link under the box. A box three steps
                // along with nothing under it costs 0.9 and beats the middle with one crossing,
                // which costs 2.
                found.append({o * 4.0 + t * 0.3 + 2.0 * layout.crossings(box, k), box});
            }
        return found;
    };

    // the links with the fewest places first
    QList<int> order;
    // Counted while no number is placed yet, so it compares the links on equal terms.
    QList<int> room(links.size(), 0);
    for (int k = 0; k < links.size(); ++k) {
        order << k;
        room[k] = int(candidates(k, false).size());
    }
    // A link with few places could lose them to its neighbours if it waited. The stable sort keeps
    // ties in link order, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return room[a] < room[b]; });

    labels.resize(links.size());
    for (int k : order) {
        // Searched again rather than reused from the count, because the numbers placed since then
        // may have taken some of the boxes.
        auto found = candidates(k, false);
        PlanLabel label;
        if (!found.isEmpty()) {
            label.box = std::min_element(found.begin(), found.end(), [](const auto &a, const auto &b) {
                            return a.first < b.first;
                        })->second;
        } else {
            // no place nearer this link than any other: the nearest free
            // place around its middle, joined to it by a leader
            const QLineF &l = layout.lines[k];
            const QSizeF size = sizeOf(k);
            const QPointF middle = l.pointAt(0.5);
            double best = std::numeric_limits<double>::infinity();
            // Rings grow by 6 pixels around the middle, and the search ends after the first ring
            // with a free box. Within a ring r is the same for all 48 directions, so the fewest
            // crossed links decide.
            for (double r = 0; r <= 260 && !std::isfinite(best); r += 6)
                for (int a = 0; a < 48; ++a) {
                    const double angle = 2 * M_PI * a / 48;
                    const QPointF c = middle + QPointF(r * std::cos(angle), r * std::sin(angle));
                    const QRectF box(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(),
                                     size.height());
                    if (!layout.free(box))
                        continue;
                    const double cost = r + 3.0 * layout.crossings(box, k);
                    if (cost < best) {
                        best = cost;
                        label.box = box;
                    }
                    // At radius 0 the directions share one point, so a free box there settles the
                    // ring.
                    if (r == 0)
                        break;
                }
            if (!std::isfinite(best)) // nothing free at all: on the middle
                label.box = QRectF(middle.x() - size.width() / 2, middle.y() - size.height() / 2, size.width(),
                                   size.height());
            // The ring search does not ask for nearness to the own link, so it is checked
            // afterwards, and a leader is set when the number could be taken for another link's.
            label.leader = !layout.nearest(label.box.center(), k);
            label.anchor = nearestOn(label.box.center(), l);
        }
        // Recorded even when the box was forced onto the middle, so that later numbers keep clear
        // of it. The result is stored under k, not in the order of placing, to stay in step with
        // PlanLinks.
        layout.placed << label.box;
        labels[k] = label;
    }
    return labels;
}

void DrawPlan(QPainter &p, const QRectF &target, const ExperimentStore &store, int e)
{
    // The smaller scale keeps the proportions; spare width is split evenly on both sides and spare
    // height stays below.
    const double scale = std::min(PlanScale(target.width()), target.height() / Limits::PlanHeight);
    const QRectF area(target.left() + (target.width() - Limits::PlanWidth * scale) / 2, target.top(),
                      Limits::PlanWidth * scale, Limits::PlanHeight * scale);
    p.save();
    p.setPen(QPen(QColor(120, 120, 120), 0.5));
    p.setBrush(Qt::white);
    p.drawRect(area);
    // Set before the painter is moved and scaled, since the area is in the target's coordinates.
    // What follows the scaling is in plan pixels.
    p.setClipRect(area);
    p.translate(area.topLeft());
    p.scale(scale, scale);
    if (e < 1 || e > Limits::Experiments) {
        p.restore();
        return;
    }
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    auto at = [&](int k) { return QPointF(store.StationX[e][k], store.StationY[e][k]); };

    const QList<QPair<int, int>> links = PlanLinks(store, e);
    p.setPen(QPen(QColor(230, 0, 0), 1.6));
    for (const auto &l : links)
        p.drawLine(at(l.first), at(l.second));
    // link numbers in small boxes; a number that stands away from its
    // link is joined to it by a thin leader
    const QList<PlanLabel> labels = PlanLabels(store, e, scale);
    // Divided by the scale so that leaders print 0.5 thick at any plan size, unlike the link
    // lines, which scale with the plan.
    p.setPen(QPen(QColor(110, 110, 110), 0.5 / scale));
    for (const PlanLabel &label : labels)
        if (label.leader) {
            const QRectF &b = label.box;
            // The leader starts at the box point closest to the anchor. If the anchor lies inside
            // the box, both ends coincide and no line sticks out.
            const QPointF from(std::clamp(label.anchor.x(), b.left(), b.right()),
                               std::clamp(label.anchor.y(), b.top(), b.bottom()));
            p.drawLine(from, label.anchor);
        }
    p.setFont(planFont(PlanLinkPoints, scale, true));
    for (int k = 0; k < labels.size(); ++k) {
        const QRectF &box = labels[k].box;
        p.setPen(QPen(QColor(230, 0, 0), 0.6));
        p.setBrush(QColor(255, 255, 230));
        p.drawRect(box);
        p.setPen(QColor(140, 0, 0));
        p.drawText(box, Qt::AlignCenter, QString::number(k + 1));
    }
    // stations: white circles in a navy ring with the number
    p.setFont(planFont(PlanStationPoints, scale, true));
    // Painted after the links, so the white discs cover the line ends that run to the station
    // centres.
    for (int k = 1; k <= n; ++k) {
        if (store.StationX[e][k] == 0 || store.StationY[e][k] == 0)
            continue;
        const QRectF circle(at(k).x() - PlanStationRadius, at(k).y() - PlanStationRadius, 2 * PlanStationRadius,
                            2 * PlanStationRadius);
        p.setPen(QPen(QColor(0, 0, 160), 2.5));
        p.setBrush(Qt::white);
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
        p.setPen(Qt::black);
        p.drawText(circle, Qt::AlignCenter, QString::number(k));
    }
    p.restore();
}

} // namespace reliabilitylab
