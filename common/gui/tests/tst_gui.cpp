#include "common/gui/colours.h"

#include <QApplication>
#include <QToolButton>
#include <QtTest>

using namespace LabColours;

class TestGui : public QObject {
    Q_OBJECT
private slots:
    void disabledTextIsTheStyles();
};

// A coloured control keeps its colour while enabled, in an active and an
// inactive window, and shows the style's disabled text when disabled.
void TestGui::disabledTextIsTheStyles()
{
    QWidget window;
    auto *b = new QToolButton(&window);
    b->setText(QStringLiteral("Глава 1"));
    b->setAutoRaise(true);
    b->resize(139, 22);
    setTextColour(b, clRed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPalette p = b->palette();
    const QPalette style = QApplication::palette(b);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        QCOMPARE(p.color(QPalette::Active, role), clRed);
        QCOMPARE(p.color(QPalette::Inactive, role), clRed);
        QCOMPARE(p.color(QPalette::Disabled, role), style.color(QPalette::Disabled, role));
    }
    QCOMPARE(textColour(b), clRed);

    const QImage enabled = b->grab().toImage();
    b->setEnabled(false);
    const QImage disabled = b->grab().toImage();
    QVERIFY(enabled != disabled);
    b->setEnabled(true);
    QCOMPARE(b->grab().toImage(), enabled);
}

QTEST_MAIN(TestGui)
#include "tst_gui.moc"
