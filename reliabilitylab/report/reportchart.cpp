/*
 * Turns an experiment's series into percentages and paints them as curves over K. FiguresOf
 * gathers the statistics and exact values of the points, and EstimatePercent and ExactPercent read
 * single values from them, reporting failure where there is none. DrawChart works in the fixed
 * plane of ResultChart, widened on the left for an axis title and scaled into the target. Whether
 * it gets figures decides the axis title, the curves and the legend together, so the three have to
 * change as one.
 */
#include "report/reportchart.h"

#include "chart/resultchart.h"
#include "common/core/numberformat.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace reliabilitylab {

namespace {

using namespace ResultChart;

// Room around the chart's own plane: the percent axis's title on the left.
constexpr double AxisRoom = 16;
// ChartHeight and DrawChart both use this widened plane; if one of them took Width alone, charts
// would no longer fill the height reserved for them.
constexpr double PlaneWidth = Width + AxisRoom;

// Sizes are in printed points and are divided by the scale because the painter is already scaled:
// 7 points at scale 0.5 become 14 pixels.
QFont chartFont(double points, double scale, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, int(std::lround(points / scale))));
    f.setBold(bold);
    return f;
}

} // namespace

ExperimentFigures FiguresOf(const ExperimentStore &store, const SeriesStatistics *statistics, int e)
{
    ExperimentFigures f;
    if (e < 1 || e > Limits::Experiments)
        return f;
    const int points = std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
    // A point without statistics is stored as null instead of being skipped, so that point k stays
    // at index k - 1. With no statistics at all, each entry is null.
    for (int k = 1; k <= points; ++k)
        f.points << (statistics ? statistics->find(e, store.SeriesAvailability[e][k]) : nullptr);
    f.exact = ExactExpectedCounts(f.points);
    return f;
}

// Takes k counted from 1 and returns null for absent figures, a k outside the series or a point
// without statistics, so callers need one test for the three cases.
const PointStatistics *PointOf(const ExperimentFigures *f, int k)
{
    return f && k >= 1 && k <= f->points.size() ? f->points[k - 1] : nullptr;
}

// The total over all trials is divided by the trials and by FixedBase. A total of 450 after 100
// trials with a base of 6 gives 45000 / 600 = 75 %. The product is formed in double, so large
// trial counts do not overflow an integer. On false, v is left untouched.
bool EstimatePercent(const ExperimentFigures *f, int k, int s, double *v)
{
    const PointStatistics *st = PointOf(f, k);
    if (!st || s < 1 || s > st->rank || st->trials < 1 || FixedBase(*st) <= 0)
        return false;
    *v = double(st->total[s]) * 100.0 / (double(st->trials) * FixedBase(*st));
    return true;
}

// No trials enter here: the exact value for step s is set against the same base, so 4.5 with a
// base of 6 is also 75 % and can be compared directly with the estimate. Steps are indexed by s
// itself, so the inner list must be longer than s.
bool ExactPercent(const ExperimentFigures *f, int k, int s, double *v)
{
    const PointStatistics *st = PointOf(f, k);
    if (!st || s < 1 || s > st->rank || FixedBase(*st) <= 0 || f->exact.size() < k || f->exact[k - 1].size() <= s)
        return false;
    *v = f->exact[k - 1][s] * 100.0 / FixedBase(*st);
    return true;
}

QString EstimateAxisTitle()
{
    return QStringLiteral("Оценка и точное, % от P*");
}

QString ProgramAxisTitle()
{
    return QStringLiteral("M(x)отн, % от пика испытаний");
}

QString AvailabilityAxisTitle()
{
    return QStringLiteral("Коэффициент готовности на 100 км");
}

QString EstimateLegend()
{
    return QStringLiteral("оценка, % от P*");
}

QString ExactLegend()
{
    return QStringLiteral("точное, % от P*");
}

QString ProgramLegend()
{
    return QStringLiteral("программа, % от пика");
}

QString ComparisonHeader(const ExperimentStore &store, int e)
{
    // The first arg fills %1; the call with three strings then fills %2 to %4 in one pass.
    return QStringLiteral("Опыт N%1:   Кгот.: %2   Число и-й: %3   Ранг: %4")
        .arg(e)
        .arg(NumberFormat::real(store.lastSeriesAvailability(e)), QString::number(store.TrialCount[e]),
             QString::number(store.PathRank[e]));
}

// Gives the height at which the width scale and the height scale in DrawChart are equal, so a
// target of this shape is filled completely.
double ChartHeight(double width)
{
    return width * Height / PlaneWidth;
}

// Without figures the curves show the store's SeriesNormalised values; with them, the estimates
// and exact values computed above. The painter's state is saved at the start and restored at the
// end, so the caller's pen, font and transform survive.
void DrawChart(QPainter &p, const QRectF &target, const ExperimentStore &store, int e, int rank,
               const QString &title, const ExperimentFigures *figures)
{
    // The chart's own plane with room for the axis title, scaled into the target.
    const double scale = std::min(target.width() / PlaneWidth, target.height() / Height);
    p.save();
    p.translate(target.left() + (target.width() - PlaneWidth * scale) / 2, target.top());
    p.scale(scale, scale);
    p.fillRect(QRectF(0, 0, PlaneWidth, Height), Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, PlaneWidth, Height));
    // the percent axis's title, upright along the left edge
    p.save();
    p.setPen(QColor(0, 100, 0));
    const QString axisTitle = figures ? EstimateAxisTitle() : ProgramAxisTitle();
    // The title runs along the plane's height after the rotation, so its width is compared with
    // Height less 8. The size drops a pixel at a time and stops at 1.
    QFont axisFont = chartFont(7.5, scale, true);
    // as large as the plane's height lets it be, up to 7,5 points
    while (axisFont.pixelSize() > 1 && QFontMetricsF(axisFont).horizontalAdvance(axisTitle) > Height - 8)
        axisFont.setPixelSize(axisFont.pixelSize() - 1);
    p.setFont(axisFont);
    // Moves to the middle of the left edge and turns the painter so that text reads upwards; the
    // rectangle is then centred on that point along the plane's height.
    p.translate(1, Height / 2.0);
    p.rotate(-90);
    p.drawText(QRectF(-Height / 2.0, 0, Height, AxisRoom - 2), Qt::AlignCenter, axisTitle);
    p.restore();
    // From here on x = 0 is the left edge of ResultChart's own plane, which placeX, placeY and the
    // legend positions expect.
    p.translate(AxisRoom, 0);

    const double x0 = OriginX, y0 = OriginY;
    // GridLines rows add up to 100 percent steps, so the top grid line stands at 100 %.
    const double column = KSpan / GridLines, row = PercentStep * 100.0 / GridLines;
    p.setPen(QPen(QColor(170, 170, 170), 0.5));
    for (int i = 0; i <= GridLines; ++i) {
        p.drawLine(QPointF(x0 + column * i, y0), QPointF(x0 + column * i, y0 - row * GridLines));
        p.drawLine(QPointF(x0, y0 - row * i), QPointF(x0 + column * GridLines, y0 - row * i));
    }
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(x0, y0), QPointF(x0 + KSpan, y0));
    p.drawLine(QPointF(x0, y0), QPointF(x0, y0 - row * GridLines));
    p.setFont(chartFont(7, scale));
    // Marks 0 to 1 under the K axis and 20 to 100 beside the percent axis. The percent 0 is left
    // out because the K axis already has a 0 at the origin.
    for (int i = 0; i <= 5; ++i) {
        const QString k = i == 0 ? QStringLiteral("0") : i == 5 ? QStringLiteral("1") : NumberFormat::real(0.2 * i);
        p.drawText(QRectF(placeX(0.2 * i) - 15, y0 + 1, 30, 12), Qt::AlignCenter, k);
        if (i > 0)
            p.drawText(QRectF(0, placeY(20 * i) - 6, x0 - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(20 * i));
    }
    p.setPen(QColor(0, 100, 0));
    p.setFont(chartFont(7.5, scale, true));
    p.drawText(QRectF(x0, y0 + 12, KSpan, 16), Qt::AlignCenter, AvailabilityAxisTitle());

    // Limits the rank colours, the frame and the curves alike, so a rank that is too large cannot
    // index past the stored steps. At 0 the frame is still drawn but holds no rank numbers.
    const int L = std::clamp(rank, 0, Limits::SeriesRankSteps);
    p.setFont(chartFont(7.5, scale));
    p.setPen(Qt::black);
    p.drawText(QRectF(LegendX, FrameTop, RankX - LegendX, FrameBottom - FrameTop), Qt::AlignLeft | Qt::AlignVCenter,
               title.trimmed());
    p.setFont(chartFont(7.5, scale, true));
    for (int r = 1; r <= L; ++r) {
        p.setPen(RankColour(store, r));
        p.drawText(QRectF(RankX + RankStep * (r - 1), FrameTop, RankStep, FrameBottom - FrameTop),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(r));
    }
    p.setPen(QPen(QColor(255, 0, 0), 1));
    const double right = RankFrameEnd(L);
    p.drawPolyline(QPolygonF({{double(FrameLeft), double(FrameTop)},
                              {double(FrameLeft), double(FrameBottom)},
                              {right, double(FrameBottom)},
                              {right, double(FrameTop)},
                              {double(FrameLeft), double(FrameTop)}}));

    if (e >= 1 && e <= Limits::Experiments) {
        const int points = std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
        auto at = [&](int k, double percent) {
            return QPointF(placeX(store.SeriesAvailability[e][k]), placeY(percent));
        };
        for (int r = 1; r <= L; ++r) {
            p.setPen(QPen(RankColour(store, r), 1.6));
            // Curves begin at the origin, so even a series of one point gives a line. The points
            // follow in stored order and are not sorted by K.
            QPolygonF line{{x0, y0}};
            for (int k = 1; k <= points; ++k) {
                double v = 0.0;
                if (figures) {
                    // without the point's statistics, the program's percent
                    if (!EstimatePercent(figures, k, r, &v)) {
                        // EstimatePercent can fail for two reasons, and PointOf tells them apart.
                        // If statistics exist but give no value, the point is left out and the
                        // line joins its neighbours; if there are none, the stored percentage
                        // stands in.
                        if (PointOf(figures, k))
                            continue; // a point without links: no value
                        v = store.SeriesNormalised[e][k][r];
                    }
                } else {
                    v = store.SeriesNormalised[e][k][r];
                }
                line << at(k, v);
            }
            // The origin alone means that no point had a value, so neither a line nor markers are
            // drawn.
            if (line.size() < 2)
                continue;
            p.drawPolyline(line);
            if (figures) {
                p.setBrush(RankColour(store, r));
                // Starts at 1 because entry 0 is the origin, which is not a calculated point.
                for (int k = 1; k < line.size(); ++k)
                    p.drawEllipse(line[k], 1.8, 1.8);
                p.setBrush(Qt::NoBrush);
            }
        }
        if (figures) {
            // the exact values, thin and dashed over the estimates
            for (int r = 1; r <= L; ++r) {
                // A second pass over the ranks, so that no solid line of a later rank covers a
                // dashed one. Qt counts dash lengths in pen widths: 4 and 3 at 0.9 give dashes of
                // 3.6 and gaps of 2.7.
                QPen pen(RankColour(store, r), 0.9, Qt::CustomDashLine);
                pen.setDashPattern({4, 3});
                p.setPen(pen);
                QPolygonF line{{x0, y0}};
                for (int k = 1; k <= points; ++k) {
                    double v = 0.0;
                    // There is no substitute here: a point without an exact value is left out of
                    // the dashed line.
                    if (ExactPercent(figures, k, r, &v))
                        line << at(k, v);
                }
                if (line.size() > 1)
                    p.drawPolyline(line);
            }
        }
    }
    // the legend, in the empty corner of low percents and high K
    const QFont legendFont = chartFont(7, scale);
    const QStringList lines = figures ? QStringList{EstimateLegend(), ExactLegend()} : QStringList{ProgramLegend()};
    // The legend's lines and text keep their printed size whatever the chart's scale, so the box
    // takes up more of the plane on a small chart.
    const double lineHeight = 9.5 / scale;
    double textWidth = 0;
    for (const QString &t : lines)
        textWidth = std::max(textWidth, QFontMetricsF(legendFont).horizontalAdvance(t));
    // The box ends 2 units left of the grid's right edge and 4 above the K axis. Its extra width
    // of 32 holds the sample line, from 5 to 25, and the gap before the text at 29.
    const QRectF box(x0 + KSpan - textWidth - 34, y0 - 4 - lines.size() * lineHeight - 4, textWidth + 32,
                     lines.size() * lineHeight + 4);
    p.setPen(QPen(QColor(120, 120, 120), 0.6));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(legendFont);
    for (int k = 0; k < lines.size(); ++k) {
        const double y = box.top() + 2 + lineHeight * (k + 0.5);
        // The second entry exists only with figures and is the exact curve, so its sample repeats
        // the dash pattern used above.
        if (k == 1) {
            QPen dashed(Qt::black, 0.9, Qt::CustomDashLine);
            dashed.setDashPattern({4, 3});
            p.setPen(dashed);
        } else {
            p.setPen(QPen(Qt::black, figures ? 1.6 : 1.0));
        }
        p.drawLine(QPointF(box.left() + 5, y), QPointF(box.left() + 25, y));
        if (figures && k == 0) {
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(box.left() + 15, y), 1.8, 1.8);
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + 29, y - lineHeight / 2, textWidth + 2, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
    }
    p.restore();
}

} // namespace reliabilitylab
