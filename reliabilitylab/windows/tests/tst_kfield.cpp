// The K field shows its five digits whole, clear of its frame, at scale 1
// and at scale 2 (the test runs itself again with QT_SCALE_FACTOR=2).
#include "common/web/websetup.h"
#include "windows/tests/labfixture.h"
#include "windows/tform4.h"

#include <QLineEdit>
#include <QToolButton>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

// atScaleTwo sets this for the process it starts; it carries the scale and also marks that process
// as the second run.
const char *kScaleVariable = "LAB_KFIELD_SCALE";

// Red must lead both green and blue by more than 25. Half-blended with white, 128, 0, 0 becomes
// about 192, 128, 128 and passes with a lead of 64; black, white and greys lead by 0 and fail.
bool maroonInk(QRgb p)
{
    return qRed(p) - qGreen(p) > 25 && qRed(p) - qBlue(p) > 25; // maroon, its edges too
}

} // namespace

class TestKField : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it makes the application object, and Qt reads QT_SCALE_FACTOR
    // while that is made, so a later change would have no effect. Without the variable, an
    // inherited factor is removed, so the first run does not take it over.
    static void initMain()
    {
        WebSetup::prepareBeforeApplication();
        const QByteArray scale = qgetenv(kScaleVariable);
        if (!scale.isEmpty())
            qputenv("QT_SCALE_FACTOR", scale);
        else
            qunsetenv("QT_SCALE_FACTOR");
    }

private slots:
    void initTestCase() { enterRunDir(); }
    void fiveDigitsClearOfTheFrame();
    void atScaleTwo();
};

void TestKField::fiveDigitsClearOfTheFrame()
{
    LabWindows lab;
    TForm4 *w = forms().form4;
    w->Timer1->stop();
    QVERIFY(shown(w));
    QLineEdit *edit = w->Edit1;
    edit->setText(QStringLiteral("99999"));
    edit->setCursorPosition(5); // as after typing: the text scrolls if it does not fit
    // The grabbed image is in device pixels: at scale 2 it has twice the field's width and height.
    const QImage img = edit->grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // initFrom sets no line width, and the style may need it to work out the contents rectangle.
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // An empty range to start with: the first inked pixel sets both ends, and right stays -1 if
    // there is none.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (maroonInk(img.pixel(x, y))) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY2(right >= 0, "no digits drawn");
    // in the field's own pixels
    const qreal inkLeft = left / dpr, inkRight = (right + 1) / dpr;
    // right is the last inked column, so its far edge is one further: at scale 2, columns 10 to 89
    // give ink from 5 to 45.
    const qreal spaceLeft = inkLeft - inside.left();
    const qreal spaceRight = inside.left() + inside.width() - inkRight;
    // The width of the digits' ink alone, without the space around them; a scrolled text would
    // show less than this.
    const qreal whole = edit->fontMetrics().tightBoundingRect(QStringLiteral("99999")).width();
    const QByteArray what = QStringLiteral("scale %1: ink %2..%3, inside %4..%5, digits %6 wide")
                                .arg(dpr)
                                .arg(inkLeft)
                                .arg(inkRight)
                                .arg(inside.left())
                                .arg(inside.left() + inside.width())
                                .arg(whole)
                                .toUtf8();
    qInfo("%s", what.constData());
    QVERIFY2(spaceLeft >= 2, what.constData());
    QVERIFY2(spaceRight >= 2, what.constData());
    QVERIFY2(inkRight - inkLeft >= whole - 2, what.constData()); // no digit cut off
    // still in the place of the field: before the calculate button
    QVERIFY(edit->geometry().right() < w->BitBtn2->geometry().left());
}

void TestKField::atScaleTwo()
{
    if (!qEnvironmentVariableIsEmpty(kScaleVariable))
        QSKIP("this run is the one at scale 2");
    QProcess again;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kScaleVariable), QStringLiteral("2"));
    again.setProcessEnvironment(env);
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fiveDigitsClearOfTheFrame")});
    // Also false if the process could not be started.
    QVERIFY(again.waitForFinished(60000));
    QCOMPARE(again.exitStatus(), QProcess::NormalExit);
    // A Qt Test program returns the number of its failures, so 0 means the named test did not fail
    // at scale 2.
    QCOMPARE(again.exitCode(), 0);
}

QTEST_MAIN(TestKField)
#include "tst_kfield.moc"
