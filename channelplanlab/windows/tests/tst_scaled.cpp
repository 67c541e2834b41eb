// The main window on a screen scaled by 2: the graph keeps its layout in the
// area's own pixels and is drawn at the screen's resolution.
#include "labfixture.h"

using namespace channelplanlab;

class TestScaled : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useRunFolder(); }
    void graphAtDoubleResolution();
    void cursorRangeUnchanged();
    void hintNotCutByArea();
};

void TestScaled::graphAtDoubleResolution()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QCOMPARE(f.devicePixelRatioF(), 2.0);
    const QImage &canvas = f.PaintBox1->surface();
    QCOMPARE(canvas.devicePixelRatio(), 2.0);
    QCOMPARE(canvas.size(), QSize(770, 1010));

    // Nodes at (100, 100) and (200, 100): the link runs along y = 124 from
    // x = 124 to 200.
    QVERIFY(lab.addNode(100, 100));
    QVERIFY(lab.addNode(200, 100));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_F3)); // a full redraw
    auto dev = [&](int x, int y) { return QColor(canvas.pixel(x, y)); };
    // The colour of the pixel (x, y) of the area, if all four pixels of the
    // canvas under it have it.
    auto area = [&](int x, int y) {
        const QColor c = dev(2 * x, 2 * y);
        for (int d = 1; d < 4; ++d)
            if (dev(2 * x + d % 2, 2 * y + d / 2) != c)
                return QColor(Qt::transparent);
        return c;
    };
    const QColor black(Qt::black), silver(192, 192, 192);
    QCOMPARE(area(160, 124), black);
    QCOMPARE(area(160, 123), silver);
    QCOMPARE(area(160, 125), silver);
    // The outline lies on the area's edge pixels, not on those of a canvas
    // twice its size.
    for (const QPoint edge : {QPoint(200, 0), QPoint(0, 300), QPoint(384, 300), QPoint(200, 504)})
        QCOMPARE(area(edge.x(), edge.y()), black);
    QCOMPARE(area(383, 300), silver);
    // The selected node 2 is red along its base.
    QCOMPARE(area(212, 124), QColor(255, 0, 0));
}

void TestScaled::cursorRangeUnchanged()
{
    Lab lab;
    QVERIFY(lab.opened());
    for (int i = 0; i < 100; ++i)
        QVERIFY(press(Qt::Key_Right));
    for (int i = 0; i < 100; ++i)
        QVERIFY(press(Qt::Key_Down));
    QCOMPARE(QPoint(lab.m().CursorX, lab.m().CursorY), QPoint(360, 480));
    QCOMPARE(lab.form1.Image1->pos(), QPoint(360, 480));
    QVERIFY(press(Qt::Key_Space));
    QCOMPARE(lab.m().isOverlayed(), quint8(1));
}

void TestScaled::hintNotCutByArea()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(f.Label5->geometry().intersects(f.PaintBox1->geometry()));
    QVERIFY(f.Label5->height() >= f.Label5->sizeHint().height());
    QVERIFY(f.Label5->width() >= f.Label5->sizeHint().width());
    const QObjectList &order = f.children();
    QVERIFY(order.indexOf(f.Label5) > order.indexOf(f.PaintBox1));
    QVERIFY(order.indexOf(f.Image1) > order.indexOf(f.Label5));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaled t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_scaled.moc"
