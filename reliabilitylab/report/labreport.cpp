/*
 * Draws the laboratory report onto a canvas and works out the figures in its tables and charts.
 * DrawLabReport sets the order: title page, aim, input data, steps, test result, finished
 * experiments, comparison and conclusions. For a finished experiment the statistics and exact
 * expectations are gathered once, and its chart, results table and notes read that same set.
 * Experiments, stations, series points and rank steps count from 1, while the lists in
 * ExperimentFigures keep point k at index k - 1. Lengths and ranks from the store are clamped
 * before they bound loops.
 */
#include "report/labreport.h"

#include "common/core/numberformat.h"
#include "common/core/plural.h"
#include "common/report/reportcanvas.h"

#include <QLocale>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace reliabilitylab {

namespace {

// Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 gives 255, 128, 0.
QColor rgb(Rgb c)
{
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

QColor rankColour(const ExperimentStore &store, int r)
{
    // A stored 0 means no colour of its own and falls back to the default. Black is 0 as well, so
    // it cannot be chosen through the store.
    const Rgb c = store.RankColours[r] ? store.RankColours[r] : kRankColours[r];
    return rgb(c);
}

QFont fontOf(double px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Qt refuses a pixel size of 0 or less, so small values are raised to 1.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    return f;
}

// Bounds the loops over rank steps by the size of the series arrays, whatever rank the store
// holds.
int clampedRank(const ExperimentStore &store, int e)
{
    return std::clamp(store.PathRank[e], 0, Limits::SeriesRankSteps);
}

int seriesLength(const ExperimentStore &store, int e)
{
    return std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
}

QString pairs(qint64 n)
{
    return Plural::counted(n, QStringLiteral("пара"), QStringLiteral("пары"), QStringLiteral("пар"));
}

// Point k's (1-based) statistics, or null.
const PointStatistics *pointOf(const ExperimentFigures *f, int k)
{
    // Null covers three cases for the callers: no figures, k out of range, and a point for which
    // no statistics were found.
    return f && k >= 1 && k <= f->points.size() ? f->points[k - 1] : nullptr;
}

// The estimate of rank step s in percent of P*, from the integer sum.
bool estimatePercent(const PointStatistics *st, int s, double *v)
{
    // The order of the tests matters: the rank is read after the null test, and the last two keep
    // the divisor below from being 0.
    if (!st || s < 1 || s > st->rank || st->trials < 1 || FixedBase(*st) <= 0)
        return false;
    *v = double(st->total[s]) * 100.0 / (double(st->trials) * FixedBase(*st));
    return true;
}

// The exact counterpart of estimatePercent. It asks for no trials, since the expectation does not
// come from them, but still needs the point's statistics for P*.
bool exactPercent(const ExperimentFigures *f, int k, int s, double *v)
{
    const PointStatistics *st = pointOf(f, k);
    // A non-null st proves that f is set and k is in range, so f->exact can be indexed after it.
    // The list must be longer than s because step s is stored at index s.
    if (!st || s < 1 || s > st->rank || FixedBase(*st) <= 0 || f->exact[k - 1].size() <= s)
        return false;
    *v = f->exact[k - 1][s] * 100.0 / FixedBase(*st);
    return true;
}

// Writes an integer as a decimal fraction: -1234 with 2 decimals gives -12, the separator and 34.
// The rest is padded with zeros, so 5 with 2 decimals ends in 05 and not in 5.
QString decimalText(qint64 scaled, int decimals)
{
    // scaled / 10^decimals, written with the locale's separator
    const bool negative = scaled < 0;
    // Negated as an unsigned number because the smallest 64-bit value has no positive counterpart.
    const quint64 m = negative ? 0 - quint64(scaled) : quint64(scaled);
    quint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString text = (negative ? QStringLiteral("-") : QString()) + QString::number(m / unit);
    if (decimals > 0)
        text += QLocale().decimalPoint() + QStringLiteral("%1").arg(m % unit, decimals, 10, QLatin1Char('0'));
    return text;
}

double power10(int decimals)
{
    return std::pow(10.0, decimals);
}

} // namespace

// Gives num / den as text, rounded half to even in whole numbers, so no floating error can shift a
// tie: 1 / 8 with 2 decimals is 100 / 8, quotient 12, remainder 4, an exact tie that stays at the
// even 12. The product of num and 10^decimals has to fit in 64 bits.
QString RatioText(qint64 num, qint64 den, int decimals)
{
    if (den == 0)
        return QStringLiteral("—");
    // The remainder tests below expect a positive divisor; changing both signs keeps the ratio.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 scaled = num * qint64(power10(decimals));
    qint64 q = scaled / den, r = scaled % den;
    // C++ division cuts toward zero, so a negative ratio is moved down to the floor. For -5 / 2
    // the quotient -2 and remainder -1 become -3 and 1.
    if (r < 0) {
        --q;
        r += den;
    }
    // Past the half goes up, and a tie goes up only from an odd quotient: -5 / 2 now stands at -3
    // with an exact half left, so it becomes -2.
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return decimalText(q, decimals);
}

QString RoundedText(double value, int decimals)
{
    const double x = value * power10(decimals);
    const double below = std::floor(x);
    const double fraction = x - below;
    double whole;
    // A value that misses the half by floating error still counts as a tie, with a tolerance that
    // grows with the value. 0.125 with 2 decimals gives 12.5; the 12 below is even, so 0.12 is
    // shown.
    if (std::abs(fraction - 0.5) <= 1e-9 * std::max(1.0, std::abs(x)))
        whole = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0; // a tie: to even
    else
        whole = std::nearbyint(x);
    return decimalText(qint64(whole), decimals);
}

QString LabReportTitle()
{
    return QStringLiteral("Отчёт по лабораторной работе «Структурная надёжность сети»");
}

// Lists the links with i < j in rising order, each pair once, and takes a pair only if both
// directions are set in the matrix. The order is the numbering: the entry at index k is link k + 1
// on the plan and in the link table, so both must go through this function.
QList<QPair<int, int>> PlanLinks(const ExperimentStore &store, int e)
{
    QList<QPair<int, int>> links;
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.Adjacency[e][i][j] != 0 && store.Adjacency[e][j][i] != 0)
                links.append({i, j});
    return links;
}

namespace {

// A link number's box clear of the stations, the numbers placed before it
// and the plan's edge; failing that, the place that covers least of them.
// Other links' lines under the box count only between places otherwise clear.
double labelCost(const QRectF &box, const QList<QPointF> &stations, const QList<QRectF> &placed,
                 const QList<QLineF> &lines, int own)
{
    const QRectF area(0, 0, Limits::PlanWidth, Limits::PlanHeight);
    // The part of the box outside the plan, in square pixels: with half of a 22 by 16 box beyond
    // the edge this is 176.
    double hard = box.width() * box.height() - box.intersected(area).width() * box.intersected(area).height();
    // Boxes placed earlier are widened by a pixel on each side, so labels do not touch. The 1
    // added makes even a sliver of overlap a full unit of cost.
    for (const QRectF &b : placed)
        if (b.adjusted(-1, -1, 1, 1).intersects(box)) {
            const QRectF i = b.adjusted(-1, -1, 1, 1).intersected(box);
            hard += 1 + i.width() * i.height();
        }
    for (const QPointF &c : stations) {
        // The point of the box nearest to the station's centre; it is the centre itself when that
        // lies inside the box, which gives distance 0 and the highest penalty.
        const QPointF near(std::clamp(c.x(), box.left(), box.right()), std::clamp(c.y(), box.top(), box.bottom()));
        const double d = QLineF(c, near).length();
        // Starts at 1 where the box comes within a pixel of the station's edge and grows by 40 for
        // each pixel closer.
        if (d <= PlanStationRadius + 1)
            hard += 1 + 40 * (PlanStationRadius + 1 - d);
    }
    double soft = 0;
    for (int k = 0; k < lines.size(); ++k) {
        // The link's own line is left out, since its number may sit on it.
        if (k == own)
            continue;
        const QLineF &l = lines[k];
        // A line lying wholly inside the box meets none of its edges, so the end points are tested
        // as well.
        bool crosses = box.contains(l.p1()) || box.contains(l.p2());
        const QLineF edges[4] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                                 {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
        for (const QLineF &edge : edges)
            crosses = crosses || l.intersects(edge, nullptr) == QLineF::BoundedIntersection;
        soft += crosses ? 1 : 0;
    }
    // One unit of hard cost weighs as much as 1000 crossed lines, so the lines decide where the
    // hard costs are equal.
    return 1000 * hard + soft;
}

} // namespace

// Places the labels one after another and fixes each before going on, so a label avoids those of
// lower numbers only, and a change in link order may move the boxes. The box at index k belongs to
// the link at index k in PlanLinks.
QList<QRectF> PlanLabelBoxes(const ExperimentStore &store, int e)
{
    auto at = [&](int k) { return QPointF(store.StationX[e][k], store.StationY[e][k]); };
    const QList<QPair<int, int>> links = PlanLinks(store, e);
    QList<QPointF> stations;
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    // A coordinate of 0 marks a station that is not drawn, so it is no obstacle either.
    for (int k = 1; k <= n; ++k)
        if (store.StationX[e][k] != 0 && store.StationY[e][k] != 0)
            stations << at(k);
    QList<QLineF> lines;
    for (const auto &l : links)
        lines << QLineF(at(l.first), at(l.second));

    // places along the link, the middle first, then beside it
    static const double along[] = {0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.46, 0.54, 0.38, 0.62, 0.3, 0.7, 0.2, 0.8};
    // Distances from the link in plan pixels, on one side and then the other, nearest first. With
    // the 15 places along the link this makes at most 105 places to try.
    static const double beside[] = {0, 13, -13, 24, -24, 36, -36};
    const QSizeF size(22, 16);
    QList<QRectF> boxes;
    for (int k = 0; k < links.size(); ++k) {
        const QLineF &l = lines[k];
        // Two stations at the same point give a length of 0; the lower bound keeps the division
        // below valid.
        const double length = std::max(1.0, l.length());
        // A vector across the link, of length 1 for links of a pixel or more. For a link 100
        // pixels to the right it is (0, 1), so an offset of 13 lies 13 pixels below the link.
        const QPointF normal(-l.dy() / length, l.dx() / length);
        QRectF best;
        double bestCost = std::numeric_limits<double>::infinity();
        for (double off : beside) {
            for (double t : along) {
                const QPointF c = l.pointAt(t) + off * normal;
                const QRectF box(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
                const double cost = labelCost(box, stations, boxes, lines, k);
                // Strictly less, so of two equal places the earlier one stays, which favours the
                // link itself and its middle.
                if (cost < bestCost) {
                    bestCost = cost;
                    best = box;
                }
                // A cost of 0 is a place clear of everything that is checked, so both loops end
                // there.
                if (bestCost == 0)
                    break;
            }
            if (bestCost == 0)
                break;
        }
        boxes << best;
    }
    return boxes;
}

// Draws in the order lines, link numbers, stations: the white circles cover the ends of the lines,
// and the number boxes cover the lines beneath them. The painter is given back as it was found.
void DrawPlan(QPainter &p, const QRectF &target, const ExperimentStore &store, int e)
{
    // The smaller of the two ratios, used both ways, so the whole plan fits without distortion.
    // The space left over is split evenly to the sides, while the plan stays at the top of the
    // target.
    const double scale = std::min(target.width() / Limits::PlanWidth, target.height() / Limits::PlanHeight);
    const QRectF area(target.left() + (target.width() - Limits::PlanWidth * scale) / 2, target.top(),
                      Limits::PlanWidth * scale, Limits::PlanHeight * scale);
    p.save();
    p.setPen(QPen(QColor(120, 120, 120), 0.5));
    p.setBrush(Qt::white);
    p.drawRect(area);
    // The clip is set before the translation and scaling because area is in the target's
    // coordinates.
    p.setClipRect(area);
    p.translate(area.topLeft());
    p.scale(scale, scale);
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    auto at = [&](int k) { return QPointF(store.StationX[e][k], store.StationY[e][k]); };

    const QList<QPair<int, int>> links = PlanLinks(store, e);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    for (const auto &l : links)
        p.drawLine(at(l.first), at(l.second));
    // link numbers in small boxes, each clear of the others and the stations
    p.setFont(fontOf(12, true));
    // Built from the same PlanLinks list, so boxes and links agree index by index. The number
    // written is k + 1, as in the rows of LinkTable.
    const QList<QRectF> boxes = PlanLabelBoxes(store, e);
    for (int k = 0; k < links.size(); ++k) {
        const QRectF &box = boxes[k];
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.setBrush(QColor(255, 255, 224));
        p.drawRect(box);
        p.setPen(QColor(150, 0, 0));
        p.drawText(box, Qt::AlignCenter, QString::number(k + 1));
    }
    // stations: white circles in a navy ring with the number
    p.setFont(fontOf(17, true));
    for (int k = 1; k <= n; ++k) {
        if (store.StationX[e][k] == 0 || store.StationY[e][k] == 0)
            continue;
        const QRectF circle(at(k).x() - 14, at(k).y() - 14, 28, 28);
        p.setPen(QPen(QColor(0, 0, 160), 3));
        p.setBrush(Qt::white);
        p.drawEllipse(circle);
        p.setPen(Qt::black);
        p.drawText(circle, Qt::AlignCenter, QString::number(k));
    }
    p.restore();
}

// Without figures the chart shows the percentages kept in the store. With them it shows the
// estimates where they exist, marked with dots, adds the exact values as dashed lines and a
// legend. An e out of range leaves the grid and the row of rank numbers without curves.
void DrawChart(QPainter &p, const QRectF &target, const ExperimentStore &store, int e, int rank,
               const QString &title, const ExperimentFigures *figures)
{
    // The chart's own 350 × 250 pixel plane, scaled into the target.
    const double scale = std::min(target.width() / 350.0, target.height() / 250.0);
    p.save();
    p.translate(target.left() + (target.width() - 350 * scale) / 2, target.top());
    p.scale(scale, scale);
    p.fillRect(QRectF(0, 0, 350, 250), QColor(255, 251, 240));
    p.setPen(QPen(QColor(150, 150, 150), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, 350, 250));

    // The origin of the axes. K from 0 to 1 takes 300 units to the right and 0 to 100 % takes 190
    // units up, so K = 0.5 at 50 % falls on (175, 125).
    const double x0 = 25, y0 = 220;
    p.setPen(QPen(Qt::black, 0.8));
    for (int i = 0; i <= 10; ++i) {
        p.drawLine(QPointF(x0 + 30 * i, y0), QPointF(x0 + 30 * i, y0 - 190));
        p.drawLine(QPointF(x0, y0 - 19 * i), QPointF(x0 + 300, y0 - 19 * i));
    }
    p.setFont(fontOf(10));
    // Labels stand at every second grid line: 0.2 of K is 60 units and 20 % is 38. The zero is
    // written once, under the corner.
    for (int i = 0; i <= 5; ++i) {
        const QString k = i == 0 ? QStringLiteral("0") : i == 5 ? QStringLiteral("1") : NumberFormat::real(0.2 * i);
        p.drawText(QRectF(x0 + 60 * i - 15, y0 + 2, 30, 12), Qt::AlignCenter, k);
        if (i > 0)
            p.drawText(QRectF(0, y0 - 38 * i - 6, x0 - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(20 * i));
    }
    p.setPen(QColor(0, 128, 0));
    p.setFont(fontOf(11, true));
    p.drawText(QRectF(0, 233, 350, 15), Qt::AlignCenter, QStringLiteral("Коэффициент готовности на 100 км"));
    p.drawText(QRectF(4, 4, 80, 15), Qt::AlignLeft, QStringLiteral("M(x)отн, %"));

    // The rank comes from the caller and picks colours and series entries below, so it is clamped
    // here.
    const int L = std::clamp(rank, 0, Limits::SeriesRankSteps);
    p.setFont(fontOf(11));
    p.setPen(Qt::black);
    p.drawText(QRectF(90, 7, 80, 14), Qt::AlignLeft | Qt::AlignVCenter, title.trimmed());
    p.setFont(fontOf(11, true));
    for (int r = 1; r <= L; ++r) {
        p.setPen(rankColour(store, r));
        p.drawText(QRectF(170 + 15 * (r - 1), 7, 15, 14), Qt::AlignLeft | Qt::AlignVCenter, QString::number(r));
    }
    p.setPen(QPen(QColor(255, 0, 0), 1));
    // The frame grows with the rank numbers it holds, 15 units for each: for four of them its
    // right side is at 235.
    const double right = 175 + 15 * L;
    p.drawPolyline(QPolygonF({{88, 3}, {88, 25}, {right, 25}, {right, 3}, {88, 3}}));

    if (e >= 1 && e <= Limits::Experiments) {
        const int points = seriesLength(store, e);
        auto at = [&](int k, double percent) {
            return QPointF(x0 + 300.0 * store.SeriesAvailability[e][k], y0 - 1.9 * percent);
        };
        for (int r = 1; r <= L; ++r) {
            p.setPen(QPen(rankColour(store, r), 1.6));
            // A curve starts at the origin, 0 % at K = 0, and joins the points in the order the
            // series holds them.
            QPolygonF line{{x0, y0}};
            for (int k = 1; k <= points; ++k) {
                double v = 0.0;
                // A point without statistics, or with a rank step beyond its own rank, takes the
                // percentage from the store instead, so the line has no gap.
                if (!figures || !estimatePercent(pointOf(figures, k), r, &v))
                    v = store.SeriesNormalised[e][k][r];
                line << at(k, v);
            }
            p.drawPolyline(line);
            if (figures) {
                p.setBrush(rankColour(store, r));
                // Starts at 1 because entry 0 is the origin, which is not a calculated point.
                for (int k = 1; k < line.size(); ++k)
                    p.drawEllipse(line[k], 1.8, 1.8);
                p.setBrush(Qt::NoBrush);
            }
        }
        if (figures) {
            // the exact values, thin and dashed over the estimates
            for (int r = 1; r <= L; ++r) {
                QPen pen(rankColour(store, r), 0.9, Qt::CustomDashLine);
                // Qt counts dashes in pen widths: with a pen of 0.9 this is 3.6 units drawn and
                // 2.7 left out. The legend repeats the pattern and has to be changed with it.
                pen.setDashPattern({4, 3});
                p.setPen(pen);
                QPolygonF line{{x0, y0}};
                for (int k = 1; k <= points; ++k) {
                    double v = 0.0;
                    // Points without an exact value are left out, and the line then joins their
                    // neighbours directly.
                    if (exactPercent(figures, k, r, &v))
                        line << at(k, v);
                }
                // With the origin alone there is no exact value to show.
                if (line.size() > 1)
                    p.drawPolyline(line);
            }
            // the legend, in the empty corner of low percents and high K
            const QRectF box(196, 186, 126, 31);
            p.setPen(QPen(QColor(120, 120, 120), 0.6));
            p.setBrush(QColor(255, 255, 255));
            p.drawRect(box);
            p.setFont(fontOf(9));
            p.setPen(QPen(Qt::black, 1.6));
            p.drawLine(QPointF(box.left() + 5, box.top() + 9), QPointF(box.left() + 25, box.top() + 9));
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(box.left() + 15, box.top() + 9), 1.8, 1.8);
            p.setBrush(Qt::NoBrush);
            QPen dashed(Qt::black, 0.9, Qt::CustomDashLine);
            dashed.setDashPattern({4, 3});
            p.setPen(dashed);
            p.drawLine(QPointF(box.left() + 5, box.top() + 22), QPointF(box.left() + 25, box.top() + 22));
            p.setPen(Qt::black);
            p.drawText(QRectF(box.left() + 29, box.top() + 2, 95, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("оценка, % от P*"));
            p.drawText(QRectF(box.left() + 29, box.top() + 15, 95, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("точное, % от P*"));
        }
    }
    p.restore();
}

// Gathers what the chart, the results table and the notes need for one experiment. A K that has no
// statistics is entered as null and not skipped, so the entry at index k - 1 stays that of series
// point k. An e out of range gives empty lists.
ExperimentFigures FiguresOf(const ExperimentStore &store, const SeriesStatistics *statistics, int e)
{
    ExperimentFigures f;
    if (e < 1 || e > Limits::Experiments)
        return f;
    const int points = seriesLength(store, e);
    for (int k = 1; k <= points; ++k)
        f.points << (statistics ? statistics->find(e, store.SeriesAvailability[e][k]) : nullptr);
    f.exact = ExactExpectedCounts(f.points);
    return f;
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
        // The number k + 1 is the one drawn on the plan for the same link. A length or
        // availability of -1 is shown as a dash.
        t.rows << QStringList{NumberFormat::integer(k + 1), QStringLiteral("%1–%2").arg(i).arg(j),
                              length == -1 ? QStringLiteral("—") : NumberFormat::integer(length),
                              a == -1.0 ? QStringLiteral("—") : NumberFormat::real(a)};
    }
    return t;
}

// Finds the K whose link availabilities the table shows and names it in the heading. The last
// calculation is tried first and then the points of the series; if none fits, the heading leaves K
// out rather than naming a wrong one.
QString LinkTableHeading(const ExperimentStore &store, const SeriesStatistics *statistics, int e)
{
    const QList<QPair<int, int>> links = PlanLinks(store, e);
    const QString count = Plural::counted(links.size(), QStringLiteral("участок"), QStringLiteral("участка"),
                                          QStringLiteral("участков"));
    // The rows hold the availabilities of e's last calculation: its K is the
    // one whose availabilities they are.
    auto matches = [&](const PointStatistics *pt) {
        // The sizes must agree before the loop, which indexes both lists by the same k.
        if (!pt || pt->links.size() != links.size())
            return false;
        // Pairs are compared in order, so the statistics must list their links as PlanLinks does.
        // The availabilities must be equal to the last bit, with no tolerance.
        for (int k = 0; k < links.size(); ++k)
            if (pt->links[k].a != links[k].first || pt->links[k].b != links[k].second
                || pt->linkAvailability[k] != store.LinkAvailability[e][links[k].first][links[k].second])
                return false;
        return true;
    };
    const PointStatistics *last = statistics ? statistics->last(e) : nullptr;
    if (!matches(last)) {
        last = nullptr;
        // The search does not stop at the first match: of several fitting points the latest in the
        // series is kept.
        for (int k = 1; k <= seriesLength(store, e) && statistics; ++k) {
            const PointStatistics *pt = statistics->find(e, store.SeriesAvailability[e][k]);
            if (matches(pt))
                last = pt;
        }
    }
    if (!last)
        return QStringLiteral("Участки сети (%1; длины и коэффициенты готовности последнего расчёта)").arg(count);
    return QStringLiteral("Участки сети (%1; длины и коэффициенты готовности последнего расчёта, при Кгот. на 100 км = %2)")
        .arg(count, NumberFormat::real(last->availability));
}

// Makes one row for each rank step of each K. What comes from the store is shown for any point;
// the estimate needs statistics with trials, and the exact values need statistics but no trials. A
// value that cannot be given becomes a dash, so rows keep their ten cells.
LabReport::Table ResultsTable(const ExperimentStore &store, const ExperimentFigures &figures, int e)
{
    LabReport::Table t;
    t.header = {QStringLiteral("Кгот. на 100 км"),
                QStringLiteral("Ранг"),
                QStringLiteral("Программа: среднее, пар"),
                QStringLiteral("Программа: % от пика испытаний"),
                QStringLiteral("Оценка (среднее), пар"),
                QStringLiteral("Оценка, % от P*"),
                QStringLiteral("95 % интервал, % от P*"),
                QStringLiteral("Точное ожидание, пар"),
                QStringLiteral("Точное, % от P*"),
                QStringLiteral("Оценка − точное, п. п.")};
    // One width for each of the ten columns above; a column added or removed has to change both
    // lists and the row below.
    t.widths = {0.9, 0.55, 1.15, 1.15, 1.05, 0.9, 1.5, 1.05, 0.85, 0.95};
    t.fontSize = 8;
    if (e < 1 || e > Limits::Experiments)
        return t;
    const int L = clampedRank(store, e);
    const int points = seriesLength(store, e);
    const QString none = QStringLiteral("—");
    for (int k = 1; k <= points; ++k) {
        const PointStatistics *st = pointOf(&figures, k);
        const int base = st ? FixedBase(*st) : 0;
        // Taken before the rows of this K are added, so it is the index of its first row: with
        // three rank steps the second K starts at row 3.
        t.ruleAbove << int(t.rows.size());
        t.groups << int(t.rows.size()); // a K's rank steps stay on one page
        for (int s = 1; s <= L; ++s) {
            QStringList row{NumberFormat::real(store.SeriesAvailability[e][k]), NumberFormat::integer(s)};
            // The trial count is the divisor of the mean below, and the rank bounds the index into
            // the sums.
            const bool known = st && s <= st->rank && st->trials > 0;
            row << (known ? NumberFormat::integer(st->shownMean[s]) : none);
            // Read from the store and cut to a whole number; it needs no statistics, so there is
            // no dash here.
            row << NumberFormat::integer(qint64(store.SeriesNormalised[e][k][s]));
            row << (known ? RatioText(st->total[s], st->trials, 2) : none);
            double estimate = 0.0;
            const bool hasEstimate = known && estimatePercent(st, s, &estimate);
            // Computed again from the whole numbers so that it is rounded once and ties are exact:
            // a sum of 250, 100 trials and P* = 5 give 25000 / 500 = 50. hasEstimate has made sure
            // that the divisor is not 0.
            row << (hasEstimate ? RatioText(st->total[s] * 100, qint64(st->trials) * base, 1) : none);
            const PercentInterval ci = known ? PercentIntervalOf(*st, s) : PercentInterval();
            // the ends rounded outward, so the shown interval holds the true one
            row << (ci.valid ? decimalText(qint64(std::floor(ci.low * 10 + 1e-9)), 1) + QStringLiteral(" … ")
                                   + decimalText(qint64(std::ceil(ci.high * 10 - 1e-9)), 1)
                             : none);
            const bool exactKnown = st && s <= st->rank && figures.exact[k - 1].size() > s;
            row << (exactKnown ? RoundedText(figures.exact[k - 1][s], 2) : none);
            double exact = 0.0;
            const bool hasExact = exactPercent(&figures, k, s, &exact);
            row << (hasExact ? RoundedText(exact, 1) : none);
            if (hasEstimate && hasExact) {
                // The difference is taken before rounding, so it may not match the two percentages
                // shown: 50.04 and 49.96 both read 50.0, yet differ by 0.1.
                const QString d = RoundedText(estimate - exact, 1);
                const bool zero = d == RoundedText(0.0, 1) || d == QStringLiteral("-") + RoundedText(0.0, 1);
                // A difference that rounds to zero gets no sign, so 0.04 is not shown as +0.0. A
                // negative text already carries its minus.
                row << (zero ? RoundedText(0.0, 1) : estimate > exact ? QStringLiteral("+") + d : d);
            } else {
                row << none;
            }
            t.rows << row;
        }
    }
    return t;
}

QStringList ResultsNotes(const ExperimentStore &store, const ExperimentFigures &figures, int e)
{
    QStringList notes;
    const PointStatistics *st = nullptr;
    // Keeps the last point that has statistics; P* in the first note is read from it.
    for (const PointStatistics *p : figures.points)
        if (p)
            st = p;
    const int L = e >= 1 && e <= Limits::Experiments ? clampedRank(store, e) : 0;
    const QString base = st && FixedBase(*st) > 0
                             ? QStringLiteral("P* = %1: столько упорядоченных пар станций связано путём не более "
                                              "чем из %2, когда исправны все участки; это наибольшее возможное "
                                              "число связанных пар и общая база процентов оценки и точного значения.")
                                   .arg(pairs(FixedBase(*st)),
                                        Plural::counted(L, QStringLiteral("участка"), QStringLiteral("участков"),
                                                        QStringLiteral("участков")))
                             : QStringLiteral("В сети нет участков: связанных пар нет ни в одном испытании, "
                                              "проценты не определены.");
    notes << base;
    // Explains why the table has two percentages for the same mean. With a mean of 4, a peak of 8
    // in the trials and P* = 10 the program's figure is 50 % and the estimate 40 %.
    notes << QStringLiteral(
        "Программа показывает среднее число пар, округлённое до целого, в процентах от наибольшего числа пар "
        "в испытаниях своего расчёта (пика испытаний). Этот пик сам случаен: при малом числе испытаний или "
        "малом Кгот. он меньше P*, и процент программы завышен, поэтому с точным значением сравнивается "
        "оценка — среднее без округления, в процентах от P*.");
    // Describes how PercentIntervalOf gets its limits and how ResultsTable rounds them, so a
    // change in either has to be followed here.
    notes << QStringLiteral(
        "95 % интервал — точный интервал Клоппера — Пирсона для среднего числа пар за испытание. Число пар "
        "одного испытания на шаге ранга s лежит от 0 до P*(s) (все участки исправны); доля x/P*(s) лежит в [0, 1], "
        "и границы берутся по квантилям бета-распределения при сумме этих долей за N испытаний, как для N "
        "испытаний с двумя исходами — худшего случая ограниченной величины. Поэтому интервал держит "
        "заявленную вероятность при любом распределении числа пар, лежит внутри [0, 100 %] и не сжимается "
        "в точку, даже когда все испытания дали одно и то же число; при малом разбросе он шире, чем "
        "«среднее ± 1,96·s/√N». Границы округлены наружу.");
    // By the formula in this text, a station reached over two links with availabilities 0.9 and
    // 0.8 joins the next layer with probability 1 - 0.1 × 0.2 = 0.98.
    notes << QStringLiteral(
        "Точное ожидание вычислено без моделирования: от каждой станции сеть обходится слоями, и станция, "
        "ещё не достигнутая, входит в следующий слой с вероятностью 1 − Π(1 − Kуч) по участкам, ведущим к ней "
        "из последнего слоя (Kуч — коэффициент готовности участка). Оценка − точное — ошибка оценки в процентных пунктах.");
    return notes;
}

namespace {

// The experiment's heading, N and L, the plan and the chart.
void experimentHead(LabReport::Canvas &c, const ReportInput &in, int e, const ExperimentFigures &figures,
                    const QString &section)
{
    const ExperimentStore &store = *in.store;
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    const int points = seriesLength(store, e);
    // The section title comes with the first finished experiment only; for the others it is empty.
    if (!section.isEmpty())
        c.heading(section);
    c.heading(QStringLiteral("Опыт N%1").arg(e));
    c.fields({{QStringLiteral("Станций в сети:"), NumberFormat::integer(n)},
              {QStringLiteral("Число испытаний N:"), NumberFormat::integer(store.TrialCount[e])},
              {QStringLiteral("Ранг пути L:"), NumberFormat::integer(store.PathRank[e])},
              {QStringLiteral("Точек в серии:"), NumberFormat::integer(points)}});

    // the plan and the chart side by side
    const double gap = 12;
    const double half = (c.width() - gap) / 2;
    // The height that gives the chart its own 350 to 250 proportion in half the page width, so it
    // fills its half exactly. The plan is fitted into a box of the same size.
    const double chartHeight = half * 250.0 / 350.0;
    // The function passed holds references to the locals here, so the canvas has to call it before
    // experimentHead returns.
    c.drawing(chartHeight, [&](QPainter &p, const QRectF &r) {
        DrawPlan(p, QRectF(r.left(), r.top(), half, chartHeight), store, e);
        DrawChart(p, QRectF(r.left() + half + gap, r.top(), half, chartHeight), store, e, store.PathRank[e],
                  QStringLiteral("Цвета: Ранг = "), &figures);
    }, {QStringLiteral("План сети опыта N%1").arg(e), QStringLiteral("Результаты опыта N%1").arg(e)});
}

// The experiment: its head kept on one page, the link table, the results
// with their notes kept with the last K's rows.
void experimentSection(LabReport::Canvas &c, const ReportInput &in, int e, const ExperimentFigures &figures,
                       const QString &section)
{
    const ExperimentStore &store = *in.store;
    const int L = clampedRank(store, e);
    const int points = seriesLength(store, e);
    c.keepTogether([&] { experimentHead(c, in, e, figures, section); });

    // the link table, as the combined table of the work window holds it
    LabReport::Table linkTable = LinkTable(store, e);
    linkTable.caption = LinkTableHeading(store, in.statistics, e);
    // A plan without links gets a sentence in place of a table with nothing but its header.
    if (linkTable.rows.isEmpty())
        c.paragraph(QStringLiteral("В плане нет участков."));
    else
        c.table(linkTable);

    // Without points or rank steps the results table would have no rows, so the reader is told why
    // instead.
    if (points == 0 || L == 0) {
        c.paragraph(QStringLiteral("Серия пуста: после расчёта план сети или ранг пути были изменены, "
                                   "результатов для отчёта нет."));
    } else {
        LabReport::Table results = ResultsTable(store, figures, e);
        results.caption = QStringLiteral("Результаты расчёта опыта N%1").arg(e);
        // The notes are given to the table as a function and not written after it, which lets the
        // canvas keep them with the last rows.
        c.table(results, [&] {
            for (const QString &note : ResultsNotes(store, figures, e))
                c.paragraph(note, 8);
        });
    }
}

void comparisonPage(LabReport::Canvas &c, const ReportInput &in, const QList<int> &done)
{
    const ExperimentStore &store = *in.store;
    c.heading(QStringLiteral("Сравнение результатов"));
    const double gap = 10;
    const double w = (c.width() - gap) / 2;
    // The chart's height at its own proportion, plus 16 units above it for the line with the
    // experiment's parameters.
    const double h = w * 250.0 / 350.0 + 16;
    // Room for two rows of cells. With two cells in a row that is four experiments; a larger
    // number would need a higher drawing.
    c.drawing(2 * h + gap, [&](QPainter &p, const QRectF &r) {
        for (int e = 1; e <= Limits::Experiments; ++e) {
            // Fills the cells row by row: experiment 3 gives column 0 and row 1, the lower left
            // cell.
            const QRectF cell(r.left() + ((e - 1) % 2) * (w + gap), r.top() + ((e - 1) / 2) * (h + gap), w, h);
            p.setFont(fontOf(8, true));
            // An experiment not done keeps its cell, with a frame and a note, so the others stay
            // in their usual places.
            if (!done.contains(e)) {
                p.setPen(QColor(90, 90, 90));
                p.drawRect(cell.adjusted(0, 16, 0, 0));
                p.drawText(cell.adjusted(0, 16, 0, 0), Qt::AlignCenter,
                           QStringLiteral("%1-й опыт не проведён").arg(e));
                continue;
            }
            p.setPen(QColor(0, 0, 255));
            p.drawText(QRectF(cell.left(), cell.top(), w, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Опыт N%1:   Кгот.: %2   Число и-й: %3   Ранг: %4")
                           .arg(e)
                           .arg(NumberFormat::real(store.lastSeriesAvailability(e)))
                           .arg(NumberFormat::integer(store.TrialCount[e]))
                           .arg(NumberFormat::integer(store.PathRank[e])));
            // No figures are passed, so these charts show the store's percentages without the
            // exact lines and the legend.
            DrawChart(p, cell.adjusted(0, 16, 0, 0), store, e, store.PathRank[e], QStringLiteral("Цвета: Ранг ="));
        }
    }, {QStringLiteral("Результаты четырёх опытов")});
}

} // namespace

// Writes the report from top to bottom in one pass. The list of finished experiments, gathered
// once in rising order, decides the rows of the input table, the sections that follow and whether
// there is a comparison; with none finished, short sentences take their place.
void DrawLabReport(LabReport::Canvas &c, const ReportInput &in)
{
    if (!in.store)
        return;
    const ExperimentStore &store = *in.store;
    LabReport::TitlePage title;
    title.work = QStringLiteral("Структурная надёжность сети");
    title.subject = QStringLiteral("Сети связи");
    title.group = in.group;
    title.surname = in.surname;
    title.year = in.when.date().year();
    c.titlePage(title);

    c.heading(QStringLiteral("Цель работы"));
    c.paragraph(QStringLiteral("Изучить понятия структурной надёжности сети связи и метод её расчёта статистическими "
                               "испытаниями; исследовать, как нормированное среднее число связей зависит от "
                               "коэффициента готовности участков, от допустимого ранга пути и от структуры сети."),
                11);

    QList<int> done;
    for (int e = 1; e <= Limits::Experiments; ++e)
        if (store.ExperimentDone[e])
            done << e;
    c.heading(QStringLiteral("Исходные данные"));
    c.paragraph(QStringLiteral("Работа выполнена %1.").arg(in.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"))), 10);
    if (done.isEmpty()) {
        c.paragraph(QStringLiteral("Ни один опыт ещё не рассчитан."));
    } else {
        LabReport::Table t;
        t.caption = QStringLiteral("Исходные данные опытов");
        t.header = {QStringLiteral("Опыт"), QStringLiteral("Станций"), QStringLiteral("Участков"),
                    QStringLiteral("Коэффициенты готовности на 100 км K"), QStringLiteral("Число испытаний N"),
                    QStringLiteral("Ранг пути L")};
        t.widths = {0.8, 0.8, 0.8, 2.6, 1.1, 0.9};
        t.fontSize = 9;
        for (int e : done) {
            // The K values of the series are joined into one cell, so an experiment takes one row
            // here however many points it has.
            QStringList ks;
            for (int p = 1; p <= seriesLength(store, e); ++p)
                ks << NumberFormat::real(store.SeriesAvailability[e][p]);
            t.rows << QStringList{QStringLiteral("N%1").arg(e),
                                  NumberFormat::integer(std::clamp(store.StationCount[e], 0, Limits::Stations)),
                                  NumberFormat::integer(PlanLinks(store, e).size()),
                                  ks.isEmpty() ? QStringLiteral("—") : ks.join(QStringLiteral("; ")),
                                  NumberFormat::integer(store.TrialCount[e]), NumberFormat::integer(store.PathRank[e])};
        }
        c.table(t);
    }

    c.heading(QStringLiteral("Порядок выполнения"));
    const QStringList steps{
        QStringLiteral("Изучить разделы «Основные понятия» и «Теория» и пройти тест."),
        QStringLiteral("Для каждого опыта построить в редакторе план сети; длины участков программа берёт из "
                       "чертежа."),
        QStringLiteral("Задать коэффициент готовности на 100 км K, число испытаний N и ранг пути L и выполнить "
                       "расчёт: программа проводит N испытаний участков и находит среднее число пар станций, "
                       "связанных путями ранга не выше каждого шага."),
        QStringLiteral("Не меняя плана и ранга, повторить расчёт для нескольких значений K."),
        QStringLiteral("Провести опыты с сетями разной структуры и сравнить их результаты."),
    };
    for (int k = 0; k < steps.size(); ++k)
        c.paragraph(QStringLiteral("%1. %2").arg(k + 1).arg(steps[k]), 10);

    // A test that was not taken leaves no heading behind.
    if (in.quiz.taken) {
        c.keepTogether([&] {
            c.heading(QStringLiteral("Результат теста"));
            // Blank texts are passed over: the grade, for one, is empty when the score fits none
            // of the bands.
            for (const QString &line : {in.quiz.score, in.quiz.percent, in.quiz.grade})
                if (!line.trimmed().isEmpty())
                    c.paragraph(line.trimmed(), 10);
        });
    }

    if (done.isEmpty()) {
        c.heading(QStringLiteral("Результаты"));
        c.paragraph(QStringLiteral("Результатов нет."));
    }
    for (int e : done) {
        const QString section = e == done.first() ? QStringLiteral("Результаты") : QString();
        // Worked out once per experiment and passed on, so its chart, table and notes cannot
        // disagree and the exact expectations are not computed again.
        const ExperimentFigures figures = FiguresOf(store, in.statistics, e);
        // The group around the experiment's head lies inside this one, so the canvas has to accept
        // nested calls of keepTogether.
        c.keepTogether([&] { experimentSection(c, in, e, figures, section); });
    }
    if (!done.isEmpty())
        c.keepTogether([&] { comparisonPage(c, in, done); });
    // Written even when no experiment is finished, so the report still ends with room for
    // conclusions and the two signatures, kept on one page.
    c.keepTogether([&] {
        c.heading(QStringLiteral("Выводы"));
        c.writingLines(14);
        c.space(10);
        c.signatures({QStringLiteral("Выполнил:"), QStringLiteral("Проверил:")});
    });
}

} // namespace reliabilitylab
