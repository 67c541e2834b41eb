/*
 * Checks the graph drawing pixel by pixel on off-screen images of the drawing area's size. Link
 * geometry is tested first as plain numbers, from linkSegment to the segments drawLink stores in
 * the model. The redraw tests then build a small PlanModel, paint it and compare colours at
 * coordinates worked out from the node triangle, whose width and height come to 24 here. No state
 * passes from one test to the next, as each builds its own model and image. The expected numbers
 * hold only for that node size and for the order in which fullRedraw paints: links, path under
 * entry, nodes, selected node.
 */
#include "drawing/graphdrawing.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace channelplanlab;

using GraphDrawing::Segment;

namespace QTest {
// Lets a failed QCOMPARE print both segments by their coordinates. The specialisation has to stand
// before the first comparison of segments.
template <> char *toString(const Segment &s)
{
    // Qt Test frees the returned text itself, so it must be a heap copy; the QByteArray's own
    // buffer dies with this statement.
    return qstrdup(QStringLiteral("(%1, %2)-(%3, %4)").arg(s.X1).arg(s.Y1).arg(s.X2).arg(s.Y2).toLatin1());
}
} // namespace QTest

namespace {

const QColor Black(0, 0, 0);

// The fill is a parameter so that a test can start from a colour the drawing never uses and see
// what was left unpainted.
QImage blankArea(QColor fill = Qt::white)
{
    QImage img(GraphDrawing::AreaWidth, GraphDrawing::AreaHeight, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// The image comes by value and QImage detaches on painting, so the caller's picture stays as it
// was and several redraws can be compared.
QImage fullRedraw(const PlanModel &m, QImage img = blankArea(),
                  const GraphDrawing::DrawOptions &options = GraphDrawing::DrawOptions())
{
    QPainter p(&img);
    GraphDrawing::fullRedraw(p, m, QSize(GraphDrawing::AreaWidth, GraphDrawing::AreaHeight), options);
    // Painting has to end before the image is handed back, since the painter would otherwise still
    // be active on it while it is copied.
    p.end();
    return img;
}

// Pixels of one colour in the rectangle.
int count(const QImage &img, const QRect &r, const QColor &c)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. The rectangle
    // must lie within the image.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

// fullRedraw takes link ends from Links and does not compute them, so a test that draws links
// needs the hook; one with nodes alone can use a plain PlanModel.
PlanModel withSegments()
{
    PlanModel m;
    m.drawLink = [&m](int x1, int y1, int x2, int y2, int i) {
        GraphDrawing::drawLink(m, x1, y1, x2, y2, i);
    };
    return m;
}

} // namespace

// Qt Test runs the private slots in this order and calls a slot ending in _data first, to supply
// the rows of its namesake.
class TestGraphDrawing : public QObject {
    Q_OBJECT
private slots:
    void segment_data();
    void segment();
    void drawLinkStoresSegment();
    void emptyAreaIsOnlyOutline();
    void graph();
    void weightIsDrawnAtItsPlace();
    void quickRedrawDrawsNodesOnly();
    void triangleCorners_data();
    void triangleCorners();
    void cursor();
};

// A distance counts as far only when it is greater than the node size, so rows at exactly 24 and
// at 25 pin both sides of that edge.
void TestGraphDrawing::segment_data()
{
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<Segment>("expected");
    const QPoint a(200, 200);
    QTest::newRow("1a up left") << a << QPoint(100, 100) << Segment{212, 200, 124, 124};
    // 200 - 175 = 25 is just past the width, so the line ends at B's bottom-right corner, 175 + 24
    // = 199.
    QTest::newRow("1a just past width") << a << QPoint(175, 100) << Segment{212, 200, 199, 124};
    QTest::newRow("1b left level") << a << QPoint(100, 210) << Segment{224, 224, 124, 234};
    // 200 - 176 = 24 still counts as level, so bottom-right corners are joined and not apex to
    // corner.
    QTest::newRow("1b at height") << a << QPoint(100, 176) << Segment{224, 224, 124, 200};
    QTest::newRow("1c down left") << a << QPoint(100, 300) << Segment{200, 224, 112, 300};
    // 224 - 200 = 24 is not past the width, so B counts as straight above and the line ends in the
    // middle of its base, 224 + 12 = 236.
    QTest::newRow("2a above at width") << a << QPoint(224, 100) << Segment{212, 200, 236, 124};
    QTest::newRow("2b below") << a << QPoint(180, 300) << Segment{212, 224, 192, 300};
    QTest::newRow("3a up right") << a << QPoint(300, 100) << Segment{212, 200, 300, 124};
    QTest::newRow("3b right level") << a << QPoint(300, 190) << Segment{224, 224, 300, 214};
    QTest::newRow("3c down right") << a << QPoint(300, 300) << Segment{224, 224, 312, 300};
    QTest::newRow("left, about level") << QPoint(100, 100) << QPoint(40, 100) << Segment{124, 124, 64, 124};
    QTest::newRow("above, nearly straight") << QPoint(100, 200) << QPoint(110, 100) << Segment{112, 200, 122, 124};
    QTest::newRow("down and right") << QPoint(100, 100) << QPoint(200, 300) << Segment{124, 124, 212, 300};
    // Swapping the nodes of "left, about level" gives another segment, not the same one reversed:
    // B is now met at its bottom-left corner.
    QTest::newRow("drawn the other way") << QPoint(40, 100) << QPoint(100, 100) << Segment{64, 124, 100, 124};
    // Neither direction applies to two nodes on one spot, so the segment shrinks to the middle of
    // the base.
    QTest::newRow("one spot") << QPoint(100, 100) << QPoint(100, 100) << Segment{112, 124, 112, 124};
}

void TestGraphDrawing::segment()
{
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(Segment, expected);
    QCOMPARE(GraphDrawing::linkSegment(a.x(), a.y(), b.x(), b.y()), expected);
}

void TestGraphDrawing::drawLinkStoresSegment()
{
    PlanModel m = withSegments();
    QVERIFY(m.AddNode(100, 100).isEmpty());
    QVERIFY(m.AddNode(40, 100).isEmpty());
    QVERIFY(m.AddNode(200, 300).isEmpty());
    QVERIFY(m.AddLink(1, 2).isEmpty());
    QVERIFY(m.AddLink(3, 1).isEmpty());
    const TLink &l = m.Links[0];
    QCOMPARE((Segment{l.X1, l.Y1, l.X2, l.Y2}), (Segment{124, 124, 64, 124}));
    const TLink &k = m.Links[1];  // from (200, 300) up and left to (100, 100)
    QCOMPARE((Segment{k.X1, k.Y1, k.X2, k.Y2}), (Segment{212, 300, 124, 124}));
    // (124 + 4 + 64) / 2 = 96 and (124 + 4 + 124) / 2 = 126.
    QCOMPARE(GraphDrawing::weightLabelPos(l), QPoint(96, 126));

    GraphDrawing::drawLink(m, 0, 0, 500, 500, 7);  // no such link: ignored
    QCOMPARE(m.LinkCount, 2);
}

void TestGraphDrawing::emptyAreaIsOnlyOutline()
{
    PlanModel m;
    // Blue is no colour of the drawing, so any pixel the redraw fails to clear counts as wrong.
    QImage stale = blankArea(Qt::blue);
    const QImage img = fullRedraw(m, stale);
    const int w = img.width(), h = img.height();
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            wrong += img.pixelColor(x, y) != (edge ? Black : GraphDrawing::silver());
        }
    }
    // One comparison of the total replaces a check for each of 385 × 505 pixels.
    QCOMPARE(wrong, 0);
}

void TestGraphDrawing::graph()
{
    PlanModel m = withSegments();
    QVERIFY(m.AddNode(100, 100).isEmpty());   // 1
    QVERIFY(m.AddNode(100, 300).isEmpty());   // 2, below 1
    QVERIFY(m.AddNode(300, 100).isEmpty());   // 3, right of 1
    QVERIFY(m.AddNode(250, 400).isEmpty());   // 4, removed below
    QVERIFY(m.AddLink(1, 2).isEmpty());       // (112, 124)-(112, 300)
    QVERIFY(m.AddLink(1, 3).isEmpty());       // (124, 124)-(300, 124)
    QVERIFY(m.RemoveNode(4).isEmpty());
    QVERIFY(m.ExtendWay(1).isEmpty());
    QVERIFY(m.ExtendWay(3).isEmpty());

    // Wider than the 25 pixels of the triangle, to take in a number that runs past its right side.
    const QRect node2(100, 300, 36, 25);
    const QRect node4(248, 398, 40, 30);
    QImage img = fullRedraw(m);
    QCOMPARE(img.pixelColor(112, 150), Black);               // link 1-2
    QCOMPARE(img.pixelColor(112, 280), Black);
    // This point lies on link 1-3, left of its weight label at (214, 126).
    QCOMPARE(img.pixelColor(200, 124), GraphDrawing::red()); // path under entry
    QCOMPARE(img.pixelColor(312, 100), Black);               // apex of 3
    QCOMPARE(img.pixelColor(318, 124), Black);               // its base
    QCOMPARE(img.pixelColor(300, 124), Black);               // node drawn over the path
    PlanModel renumbered = m;                                // the number of node 1
    renumbered.Nodes[1].Number = 8;
    // The number is written from (x + 2, y + 12), which is (102, 112) for node 1. Only Number was
    // changed, so a difference here shows that the text comes from that field and not from the
    // index.
    const QRect text1(102, 112, 22, 12);
    QVERIFY(fullRedraw(renumbered).copy(text1) != img.copy(text1));
    QCOMPARE(fullRedraw(renumbered).copy(0, 130, 385, 375), img.copy(0, 130, 385, 375));
    QCOMPARE(count(img, node2, GraphDrawing::red()), 0);
    QVERIFY(count(img, node2, Black) > 30);
    QCOMPARE(count(img, node4, GraphDrawing::silver()), node4.width() * node4.height());

    m.SelectedNode = 2;
    img = fullRedraw(m);
    // The red node is painted over the black one along the same lines, and its silver text
    // background covers the black digits, so no black is left.
    QCOMPARE(count(img, node2, Black), 0);
    QVERIFY(count(img, node2, GraphDrawing::red()) > 30);
    QCOMPARE(img.pixelColor(112, 300), GraphDrawing::red()); // apex over the link's end
    QCOMPARE(img.pixelColor(312, 100), Black);               // others stay black

    // without the editing marks: the same graph all in black
    GraphDrawing::DrawOptions printed;
    printed.editingMarks = false;
    const QImage plain = fullRedraw(m, blankArea(), printed);
    QCOMPARE(count(plain, plain.rect(), GraphDrawing::red()), 0);
    QVERIFY(count(plain, node2, Black) > 30);
    QCOMPARE(plain.pixelColor(200, 124), Black);             // the path under entry, as a link
    PlanModel unselected = m;
    unselected.SelectedNode = 0;
    // Only node 2 is compared, because the second image has its marks on and still shows the path
    // in red.
    QCOMPARE(plain.copy(node2), fullRedraw(unselected).copy(node2));

    m.DiscardCurrentWay();
    img = fullRedraw(m);
    QCOMPARE(img.pixelColor(200, 124), Black);
}

void TestGraphDrawing::weightIsDrawnAtItsPlace()
{
    PlanModel m = withSegments();
    QVERIFY(m.AddNode(100, 100).isEmpty());
    QVERIFY(m.AddNode(100, 300).isEmpty());
    // The weight is set below as (1, 2) while the link is entered as 2 to 1, so the label changes
    // only if the weight holds in both directions.
    QVERIFY(m.AddLink(2, 1).isEmpty());  // (112, 300)-(112, 124): label at (114, 214)
    const QRect label(114, 214, 30, 16);
    const QRect beside(100, 200, 11, 40);

    m.setWeight(1, 2, 7);
    const QImage seven = fullRedraw(m);
    m.setWeight(1, 2, 88);
    const QImage eightyEight = fullRedraw(m);
    QVERIFY(count(seven, label, Black) > 0);
    QVERIFY(count(eightyEight, label, Black) > count(seven, label, Black));
    QCOMPARE(count(seven, beside, Black), 0);
    QCOMPARE(count(seven, QRect(114, 200, 30, 13), Black), 0);  // nothing above the corner
    // Rows 0 to 212 end just above the label, so another weight must leave them identical.
    QCOMPARE(seven.copy(0, 0, 385, 213), eightyEight.copy(0, 0, 385, 213));
}

void TestGraphDrawing::quickRedrawDrawsNodesOnly()
{
    PlanModel m = withSegments();
    QVERIFY(m.AddNode(100, 100).isEmpty());
    QVERIFY(m.AddNode(100, 300).isEmpty());
    QVERIFY(m.AddLink(1, 2).isEmpty());
    m.SelectedNode = 1;

    QImage img = blankArea(GraphDrawing::silver());
    // Two marks, one inside and one on the outline's corner, show that this redraw neither clears
    // nor frames the area.
    img.setPixelColor(5, 5, Qt::blue);
    img.setPixelColor(0, 0, Qt::blue);
    QPainter p(&img);
    GraphDrawing::quickRedraw(p, m);
    p.end();
    QCOMPARE(img.pixelColor(5, 5), QColor(Qt::blue));        // nothing cleared
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::blue));        // no outline
    QCOMPARE(img.pixelColor(112, 200), GraphDrawing::silver()); // no links
    QCOMPARE(img.pixelColor(112, 300), Black);               // apex of 2
    QCOMPARE(img.pixelColor(112, 100), GraphDrawing::red()); // apex of selected 1
    QCOMPARE(img.pixelColor(106, 124), GraphDrawing::red());
}

void TestGraphDrawing::triangleCorners_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<int>("selected");
    for (qreal ratio : {1.0, 2.0})
        for (bool quick : {false, true})
            for (int selected : {0, 1})
                QTest::addRow("ratio %g %s %s", ratio, quick ? "quick" : "full",
                              selected ? "red" : "black")
                    << ratio << quick << selected;
}

// Every corner of a node's triangle is drawn: bottom-left, bottom-right and
// apex, at every pixel ratio and in both redraws.
void TestGraphDrawing::triangleCorners()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, quick);
    QFETCH(int, selected);
    PlanModel m;
    QVERIFY(m.AddNode(100, 100).isEmpty());
    m.SelectedNode = selected;
    QImage img(QSize(GraphDrawing::AreaWidth, GraphDrawing::AreaHeight) * ratio, QImage::Format_RGB32);
    // Set before the painter opens, so that drawing stays in area units: at ratio 2 the image has
    // 770 × 1010 pixels and still measures 385 × 505.
    img.setDevicePixelRatio(ratio);
    img.fill(GraphDrawing::silver());
    QPainter p(&img);
    if (quick)
        GraphDrawing::quickRedraw(p, m);
    else
        GraphDrawing::fullRedraw(p, m);
    p.end();
    const QColor colour = selected ? GraphDrawing::red() : Black;
    const int r = qRound(ratio);
    // One area pixel is a block of r × r image pixels: at ratio 2 the corner (124, 124) covers 248
    // and 249 both ways, and the next pixel, 250, must stay silver.
    for (QPoint corner : {QPoint(100, 124), QPoint(124, 124), QPoint(112, 100)})
        for (int dy = 0; dy < r; ++dy)
            for (int dx = 0; dx < r; ++dx)
                QVERIFY2(img.pixelColor(corner.x() * r + dx, corner.y() * r + dy) == colour,
                         qPrintable(QStringLiteral("(%1, %2)").arg(corner.x()).arg(corner.y())));
    QCOMPARE(img.pixelColor(125 * r, 124 * r), GraphDrawing::silver()); // no further
    QCOMPARE(img.pixelColor(124 * r, 125 * r), GraphDrawing::silver());
}

void TestGraphDrawing::cursor()
{
    QImage img = blankArea(GraphDrawing::silver());
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // One odd pixel off the centre makes a shifted or mirrored picture fail the comparison.
    picture.setPixelColor(3, 4, Qt::blue);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        GraphDrawing::drawCursor(p, picture, QPoint(190, 242));
        GraphDrawing::drawCursor(p, QImage(), QPoint(20, 30));
    }
    QCOMPARE(img.copy(190, 242, 16, 16), picture);
    // A 15 × 15 rectangle outlined with a one-pixel pen covers 16 × 16 pixels. Equal counts in the
    // rectangle widened by 2 show that nothing black falls outside.
    const QRect marker(20, 30, 16, 16);
    QVERIFY(count(img, marker, Black) > 20);
    QCOMPARE(count(img, marker.adjusted(-2, -2, 2, 2), Black), count(img, marker, Black));
}

// The main function made here also creates the application object that fonts need. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestGraphDrawing)
#include "tst_graphdrawing.moc"
