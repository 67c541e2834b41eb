// The hint window on a 1024 × 768 screen without window frames.
#include "editorops/hintcorner.h"
#include "editor/tform6.h"
#include "windows/tests/labfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryFile>
#include <QtTest>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

// Covers the hint window's way round the screen corners, both on the real window and through the
// two functions that compute the corners.
class TestHintWindow : public QObject {
    Q_OBJECT
private slots:
    void createdHiddenAtTopLeft();
    void cornersOnTheScreen();
    void cornersFollowTheOuterSize_data();
    void cornersFollowTheOuterSize();
    void movementsOverTheLinesAreNotTheWindows();
};

namespace {

// Sends the move straight to the widget, so it is handled before the call returns and the new
// position can be compared at once.
void moveMouseOver(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

void TestHintWindow::createdHiddenAtTopLeft()
{
    TForm6 hint;
    QVERIFY(!hint.isVisible());
    QVERIFY(!hint.isEnabled());
    QCOMPARE(hint.windowTitle(), QStringLiteral("Подсказка"));
    QVERIFY(hint.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(hint.windowType(), Qt::Tool);
    QCOMPARE(hint.palette().color(QPalette::Window), QColor(192, 220, 192));
    // the colour it shows once enabled
    QCOMPARE(hint.Label4->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    // The corner number is 0 while the window stands at the top left; the first move then takes it
    // to the bottom left.
    QCOMPARE(hint.HintCorner, 0);
    QVERIFY(shown(&hint));
    QCOMPARE(hint.frameGeometry(), QRect(0, 0, 300, 130));
}

void TestHintWindow::cornersOnTheScreen()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    TForm6 hint;
    QVERIFY(shown(&hint));
    // For a 300 × 130 window on 1024 × 768 the far edges give x = 1024 − 300 = 724 and y = 768 −
    // 130 = 638. The fifth position repeats the first, which checks the wrap.
    const QPoint expected[] = {{0, 638}, {724, 638}, {724, 0}, {0, 0}, {0, 638}};
    for (const QPoint &p : expected) {
        moveMouseOver(&hint, QPoint(280, 120));
        QCOMPARE(hint.pos(), p);
    }
    // Five moves over four corners leave the number at 5 mod 4 = 1.
    QCOMPARE(hint.HintCorner, 1);

    // The corner is kept while hidden: it reappears where it was and goes on.
    hint.hide();
    hint.show();
    QCOMPARE(hint.pos(), QPoint(0, 638));
    moveMouseOver(&hint, QPoint(5, 5));
    QCOMPARE(hint.pos(), QPoint(724, 638));
}

void TestHintWindow::cornersFollowTheOuterSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QList<QPoint>>("corners");
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(300, 130)
                              << QList<QPoint>{{0, 638}, {724, 638}, {724, 0}, {0, 0}};
    // The outer size counts, frame included: 1920 − 306 = 1614 and 1080 − 155 = 925.
    QTest::newRow("framed on 1920x1080")
        << QSize(1920, 1080) << QSize(306, 155)
        << QList<QPoint>{{0, 925}, {1614, 925}, {1614, 0}, {0, 0}};
}

void TestHintWindow::cornersFollowTheOuterSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QList<QPoint>, corners);
    int corner = 0;
    // Eight steps are two full rounds, so each corner is met twice and the number is back at 0
    // afterwards. The position is taken before the step: number 0 gives the bottom left.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(HintCornerPosition(corner, screen, window), corners[i % 4]);
        corner = NextHintCorner(corner);
    }
    QCOMPARE(corner, 0);
}

void TestHintWindow::movementsOverTheLinesAreNotTheWindows()
{
    TForm6 hint;
    hint.Label2->setText(QStringLiteral("Левая кнопка мышки - добавить станцию"));
    hint.Label2->adjustSize();
    QVERIFY(shown(&hint));
    // Through the window system, as a real movement: over a line nothing moves.
    QTest::mouseMove(hint.windowHandle(), hint.Label2->geometry().center());
    QCOMPARE(hint.pos(), QPoint(0, 0));
    QTest::mouseMove(hint.windowHandle(), QPoint(290, 120));
    // Polls for the new position, since this move comes through the window system and not by a
    // direct call.
    QTRY_COMPARE(hint.pos(), QPoint(0, 638));
}

int main(int argc, char *argv[])
{
    // One 1024 × 768 offscreen screen, windows without frames.
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(R"({"windowFrameMargins": false,
        "screens": [{"name": "S", "x": 0, "y": 0, "width": 1024, "height": 768}]})");
    // Closing flushes the text to disk before the platform plugin reads it. The object must
    // outlive this line, because its destructor deletes the file.
    config.close();
    // Must be set before QApplication is constructed, which is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestHintWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_hint.moc"
