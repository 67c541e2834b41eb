#include "labfixture.h"

#include "common/gui/tests/labelfit.h"

#include <QLabel>

using namespace channelplanlab;

// What the student sees of the main window: which grid takes the keys, and
// nothing of a covered grid between the matrices and their captions.
class TestLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useRunFolder(); }
    void currentCellOnlyInKeyGrid();
    void matricesCoverTheTable();
    void labelsShowTheirWholeText();
};

namespace {

// Pixels of the grid's highlight colour in its cell (col, row).
int highlighted(HtmlGrid *g, int col, int row)
{
    const QImage img = g->grab().toImage();
    const QColor hl = g->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect r = g->visualRect(g->model()->index(row, col)).translated(g->viewport()->pos());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixelColor(x, y) == hl;
    return n;
}

} // namespace

void TestLooks::currentCellOnlyInKeyGrid()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    HtmlGrid *weights = f.AdvStringGrid1;
    HtmlGrid *requirements = f.AdvStringGrid2;
    QCOMPARE(highlighted(weights, 1, 1), 0);
    QCOMPARE(highlighted(requirements, 1, 1), 0);
    const QColor text = weights->palette().color(QPalette::Active, QPalette::Text);

    QVERIFY(press(Qt::Key_F6));
    QVERIFY(highlighted(weights, 1, 1) > 0);
    QCOMPARE(highlighted(requirements, 1, 1), 0);
    QVERIFY(press(Qt::Key_F7));
    QCOMPARE(highlighted(weights, 1, 1), 0);
    QVERIFY(highlighted(requirements, 1, 1) > 0);
    QVERIFY(press(Qt::Key_F5));
    QCOMPARE(highlighted(requirements, 1, 1), 0);
    // the numbers keep their colour in a disabled grid
    for (HtmlGrid *g : {weights, requirements})
        QCOMPARE(g->palette().color(QPalette::Disabled, QPalette::Text), text);
}

// After F8, F5, F6 the paths table stays shown under the matrices; nothing of
// it shows between a caption and its matrix.
void TestLooks::matricesCoverTheTable()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.path({1, 2}));
    QVERIFY(press(Qt::Key_F8));
    QVERIFY(press(Qt::Key_F5));
    QVERIFY(press(Qt::Key_F6));
    QVERIFY(f.AdvStringGrid3->isVisible());
    const QRect right(392, 0, 345, 529);
    const QImage withTable = f.grab(right).toImage();
    f.AdvStringGrid3->hide();
    const QImage withoutTable = f.grab(right).toImage();
    for (int y = 0; y < right.height(); ++y)
        QVERIFY2(withTable.copy(0, y, right.width(), 1) == withoutTable.copy(0, y, right.width(), 1),
                 qPrintable(QStringLiteral("row %1").arg(y)));
}

// Every label of the three windows shows its whole text, also the longest
// texts of the pending link start and the path under entry, side by side.
void TestLooks::labelsShowTheirWholeText()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    for (QWidget *w : {static_cast<QWidget *>(&f), static_cast<QWidget *>(&lab.form2),
                       static_cast<QWidget *>(&lab.form3)})
        QVERIFY2(LabTesting::cutLabels(w).isEmpty(), qPrintable(LabTesting::cutLabels(w).join('\n')));

    // nodes 1..12, node 12 linked to node 11
    for (int i = 0; i < 12; ++i)
        QVERIFY(lab.addNode(20 + (i % 4) * 90, 20 + (i / 4) * 90));
    QVERIFY(lab.link(11, 12));
    QVERIFY(lab.at(12));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(f.Label1->text(), QStringLiteral("Стартовый узел удаляемой связи = 12"));
    QVERIFY(lab.at(11));
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(f.Label2->text(), QStringLiteral("Текущий узел пути: 11"));
    QVERIFY2(LabTesting::cutLabels(&f).isEmpty(), qPrintable(LabTesting::cutLabels(&f).join('\n')));
    QVERIFY(f.Label1->geometry().right() < f.Label2->geometry().left());
    QVERIFY(f.Label2->geometry().right() < f.AdvStringGrid1->geometry().left());
    QVERIFY(f.rect().contains(f.Label1->geometry()) && f.rect().contains(f.Label2->geometry()));
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
