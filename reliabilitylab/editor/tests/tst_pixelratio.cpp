// The editor and the plan preview on a screen scaled by 2: presses, pictures
// and lines stay in plan pixels, and the drawing surfaces hold twice as many
// pixels so lines are drawn sharp rather than enlarged.
#include "common/core/messages.h"
#include "common/gui/persistentcanvas.h"
#include "editor/planpanel.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "windows/stationtriangle.h"
#include "windows/tests/labfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

class TestPixelRatio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void editorPressesAndLinesInPlanPixels();
    void previewSurfaceFollowsTheRatio();

private:
    QString m_runDir;
};

void TestPixelRatio::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    m_runDir = runDir();
    QVERIFY2(QFile::exists(m_runDir + "/images/ats/1.bmp"), qPrintable(m_runDir));
}

void TestPixelRatio::editorPressesAndLinesInPlanPixels()
{
    EditorWindows editor(m_runDir);
    TForm5 &ed = editor.ed;
    QVERIFY(editor.open());
    QCOMPARE(ed.devicePixelRatioF(), 2.0);
    QCOMPARE(ed.frameGeometry().size(), QSize(800, 600)); // no frame offscreen

    const auto press = [&](QPoint at) {
        QTest::mouseClick(ed.windowHandle(), Qt::LeftButton, {}, ed.Panel1->mapTo(&ed, at));
    };
    press(QPoint(150, 150));
    press(QPoint(400, 250));
    QCOMPARE(theStore().StationCount[1], 2);
    QCOMPARE(theStore().StationX[1][2], 400);
    QCOMPARE(theStore().StationY[1][2], 250);
    QCOMPARE(ed.stationImage(2)->geometry(), QRect(385, 235, 31, 31));

    ed.RadioButton2->click();
    QVERIFY(!theStore().EditorStationMode);
    press(QPoint(150, 150));
    press(QPoint(400, 250));
    QCOMPARE(theStore().Adjacency[1][1][2], 1);
    ed.Timer1Timer();

    const QImage &surface = ed.Label1->surface();
    QCOMPARE(surface.devicePixelRatio(), 2.0);
    QCOMPARE(surface.size(), QSize(2 * 790, 2 * 521));
    const QImage img = surface;
    // The line from (150, 150) to (400, 250) passes through plan point (275, 200):
    // pixels (550, 400) of the surface; a 2-pixel pen is 4 pixels across there.
    int red = 0;
    for (int y = 390; y <= 410; ++y)
        red += img.pixelColor(550, y) == QColor(Qt::red);
    QVERIFY2(red >= 3 && red <= 6, qPrintable(QString::number(red)));
    QCOMPARE(img.pixelColor(550, 380), QColor(Qt::transparent));
}

void TestPixelRatio::previewSurfaceFollowsTheRatio()
{
    QWidget window;
    window.resize(420, 290);
    auto *canvas = new PersistentCanvas(&window, QSize(404, 270));
    {
        QPainter p(&canvas->surface()); // drawn before the window is shown
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(10, 20, 300, 20);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage &surface = canvas->surface();
    QCOMPARE(surface.devicePixelRatio(), 2.0);
    QCOMPARE(surface.size(), QSize(808, 540));
    const QImage img = surface;
    QCOMPARE(img.pixelColor(300, 40), QColor(Qt::red));
    QCOMPARE(img.pixelColor(300, 30), QColor(Qt::transparent));
    canvas->erase();
    QCOMPARE(canvas->surface().pixelColor(300, 40), QColor(Qt::transparent));
    QCOMPARE(canvas->surface().size(), QSize(808, 540));

    // The station triangles over it are drawn at the same ratio.
    const QPixmap triangle = StationTriangle(10);
    QCOMPARE(triangle.devicePixelRatio(), 2.0);
    QCOMPARE(triangle.size(), QSize(34, 34));
    QCOMPARE(triangle.toImage().pixelColor(17, 1).alpha(), 255); // the apex, filled
    QCOMPARE(triangle.toImage().pixelColor(1, 1).alpha(), 0);
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPixelRatio test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pixelratio.moc"
