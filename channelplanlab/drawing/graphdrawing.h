#pragma once
#include "model/planmodel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;

namespace channelplanlab {


// Drawing of the graph on any QPainter (the window's canvas, or a QImage in a
// test). A node at (x, y) is the triangle bottom-left (x, y + H), bottom-right
// (x + W, y + H), apex (x + W / 2, y).
namespace GraphDrawing {

// Colours of the drawing area.
inline QColor silver() { return QColor(192, 192, 192); }
inline QColor red() { return QColor(255, 0, 0); }

// Size of the drawing area PaintBox1.
constexpr int AreaWidth = 385;
constexpr int AreaHeight = 505;

// The area's font: "MS Sans Serif" of height 8 (the window font), and the
// 4-point type of the quick redraw.
QFont areaFont();
QFont smallFont();

struct Segment {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const Segment &o) const
    {
        return X1 == o.X1 && Y1 == o.Y1 && X2 == o.X2 && Y2 == o.Y2;
    }
};

// The drawn segment of a link from node A at (x1, y1) to node B at (x2, y2),
// nodes of size w × h.
Segment linkSegment(int x1, int y1, int x2, int y2,
                    int w = PlanLimits::NodeSize, int h = PlanLimits::NodeSize);

// The drawLink hook: stores linkSegment(...) in model.Links[index] (an index
// outside Links is ignored).
void drawLink(PlanModel &model, int x1, int y1, int x2, int y2, int index);

// Top-left corner of a link's weight label.
QPoint weightLabelPos(const TLink &link);

// What the full redraw shows besides the graph.
struct DrawOptions {
    // the selected node and the path under entry in red; off for a printed
    // graph, which has no cursor
    bool editingMarks = true;
};

// The full redraw: clears the area (silver, black outline), draws the links
// with their weights, the path under entry in red, the nodes, and the
// selected node in red. `area` is the size of the drawing area.
void fullRedraw(QPainter &p, const PlanModel &model, QSize area = QSize(AreaWidth, AreaHeight),
                const DrawOptions &options = DrawOptions());

// The quick redraw after an arrow key: only the nodes, in small type, over
// whatever is already drawn; the selected node in red.
void quickRedraw(QPainter &p, const PlanModel &model);

// The cursor picture with its top-left corner at pos; a null picture draws a
// 16 × 16 fallback marker instead.
void drawCursor(QPainter &p, const QImage &cursor, QPoint pos);

} // namespace GraphDrawing

} // namespace channelplanlab
