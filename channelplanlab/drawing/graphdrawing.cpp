#include "drawing/graphdrawing.h"

#include "common/core/numberformat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <cstdlib>

namespace channelplanlab {

namespace GraphDrawing {

namespace {

QFont crisp(QFont f)
{
    // The area's type is drawn without smoothing, in pure black or red.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QPen pen(const QColor &c)
{
    QPen p(c);
    p.setWidth(1);
    // One pixel of the area: two screen pixels on a screen of ratio 2.
    p.setCosmetic(false);
    return p;
}

// On a canvas of a pixel ratio above 1 a line one pixel of the area wide is
// centred on that pixel, so it covers the same pixels as the texts and fills
// beside it; at ratio 1 the painter already does so.
QPointF lineShift(const QPainter &p)
{
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    return qFuzzyCompare(ratio, 1.0) ? QPointF() : QPointF(0.5, 0.5);
}

void line(QPainter &p, int x1, int y1, int x2, int y2)
{
    const QPointF s = lineShift(p);
    p.drawLine(QPointF(x1, y1) + s, QPointF(x2, y2) + s);
}

// Writes text with its top-left corner at (x, y) on a silver background.
void textOut(QPainter &p, int x, int y, const QString &text, const QColor &colour)
{
    const QFontMetrics fm(p.font(), p.device());
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), silver());
    p.setPen(pen(colour));
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

void drawNode(QPainter &p, const PlanModel &m, const TNode &node, const QColor &colour)
{
    const int x = node.X;
    const int y = node.Y;
    const int w = m.NodeWidth;
    const int h = m.NodeHeight;
    textOut(p, x + 2, y + 12, QStringLiteral(" ") + NumberFormat::integer(node.Number), colour);
    p.setPen(pen(colour));
    // Three lines rather than one closed line: the sharp join of a closed line
    // leaves the bottom-right corner pixel out.
    line(p, x, y + h, x + w, y + h);
    line(p, x + w, y + h, x + w / 2, y);
    line(p, x + w / 2, y, x, y + h);
}

bool selectedIsDrawable(const PlanModel &m)
{
    const int s = m.SelectedNode;
    return s >= 1 && s <= m.NodeCount && s < PlanModel::N;
}

void drawNodes(QPainter &p, const PlanModel &m, bool markSelected = true)
{
    for (int k = 1; k <= m.NodeCount && k < PlanModel::N; ++k) {
        const TNode &node = m.Nodes[k];
        if (node.X != 0 && node.Y != 0)
            drawNode(p, m, node, Qt::black);
    }
    if (markSelected && selectedIsDrawable(m))
        drawNode(p, m, m.Nodes[m.SelectedNode], red());
}

} // namespace

QFont areaFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    return crisp(f);
}

QFont smallFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(4);
    return crisp(f);
}

Segment linkSegment(int x1, int y1, int x2, int y2, int w, int h)
{
    const int dx = x1 - x2;
    const int dy = y1 - y2;
    const int hw = w / 2;
    const bool farX = std::abs(dx) > w;
    const bool farY = std::abs(dy) > h;

    const QPoint apexA(x1 + hw, y1), apexB(x2 + hw, y2);
    const QPoint leftA(x1, y1 + h), leftB(x2, y2 + h);
    const QPoint rightA(x1 + w, y1 + h), rightB(x2 + w, y2 + h);
    const QPoint baseA(x1 + hw, y1 + h), baseB(x2 + hw, y2 + h);

    QPoint from = baseA, to = baseB;  // only for two nodes on one spot
    if (farX && x1 > x2) {
        if (!farY) {
            from = rightA; to = rightB;          // B to the left, about level
        } else if (y2 < y1) {
            from = apexA; to = rightB;           // B up and to the left
        } else {
            from = leftA; to = apexB;            // B down and to the left
        }
    } else if (farX && x1 < x2) {
        if (!farY) {
            from = rightA; to = leftB;           // B to the right, about level
        } else if (y2 < y1) {
            from = apexA; to = leftB;            // B up and to the right
        } else {
            from = rightA; to = apexB;           // B down and to the right
        }
    } else if (y2 < y1) {
        from = apexA; to = baseB;                // B above
    } else if (y2 > y1) {
        from = baseA; to = apexB;                // B below
    }
    return {from.x(), from.y(), to.x(), to.y()};
}

void drawLink(PlanModel &model, int x1, int y1, int x2, int y2, int index)
{
    if (index < 0 || index >= model.Links.size())
        return;
    const Segment s = linkSegment(x1, y1, x2, y2, model.NodeWidth, model.NodeHeight);
    TLink &l = model.Links[index];
    l.X1 = s.X1;
    l.Y1 = s.Y1;
    l.X2 = s.X2;
    l.Y2 = s.Y2;
}

QPoint weightLabelPos(const TLink &link)
{
    return QPoint((link.X1 + 4 + link.X2) / 2, (link.Y1 + 4 + link.Y2) / 2);
}

void fullRedraw(QPainter &p, const PlanModel &model, QSize area, const DrawOptions &options)
{
    p.save();
    p.setFont(areaFont());
    p.setBrush(Qt::NoBrush);

    p.fillRect(QRect(QPoint(0, 0), area), silver());
    p.setPen(pen(Qt::black));
    p.drawRect(QRectF(lineShift(p), QSizeF(area.width() - 1, area.height() - 1)));

    for (const TLink &l : model.Links) {
        p.setPen(pen(Qt::black));
        line(p, l.X1, l.Y1, l.X2, l.Y2);
        int weight = 0;
        if (l.NodeA < PlanModel::N && l.NodeB < PlanModel::N)
            weight = model.Weights[l.NodeA][l.NodeB];
        const QPoint at = weightLabelPos(l);
        textOut(p, at.x(), at.y(), NumberFormat::integer(weight), Qt::black);
    }

    if (options.editingMarks) {
        p.setPen(pen(red()));
        for (const TLink &l : model.CurrentWay)
            line(p, l.X1, l.Y1, l.X2, l.Y2);
    }

    drawNodes(p, model, options.editingMarks);
    p.restore();
}

void quickRedraw(QPainter &p, const PlanModel &model)
{
    p.save();
    p.setFont(smallFont());
    p.setBrush(Qt::NoBrush);
    drawNodes(p, model);
    p.restore();
}

void drawCursor(QPainter &p, const QImage &cursor, QPoint pos)
{
    if (!cursor.isNull()) {
        p.drawImage(pos, cursor);
        return;
    }
    // Fallback: a black frame with a cross, 16 × 16.
    p.save();
    p.setPen(pen(Qt::black));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(pos, QSize(15, 15)));
    p.drawLine(pos + QPoint(7, 2), pos + QPoint(7, 13));
    p.drawLine(pos + QPoint(2, 7), pos + QPoint(13, 7));
    p.restore();
}

} // namespace GraphDrawing

} // namespace channelplanlab
