// What assistive technologies are told of the plan lab: every visible
// control of its three windows has a role and a name, the graph says its
// nodes, links and weights, and the grid cells read their words.
#include "labfixture.h"

#include "common/tests/accessibletree.h"
#include "model/graphtext.h"

#include <QAccessible>
#include <QtTest>

using namespace channelplanlab;

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useRunFolder(); }
    void everyControlNamed_data();
    void everyControlNamed();
    void graphSaysItsNodesAndLinks();
    void htmlCellsReadTheirWords();
};

void TestAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("window"); // 1 main, 2 key help, 3 algorithm
    QTest::addRow("graph") << QList<int>{} << 1;
    QTest::addRow("weights") << QList<int>{Qt::Key_F6} << 1;
    QTest::addRow("requirements") << QList<int>{Qt::Key_F7} << 1;
    QTest::addRow("key help") << QList<int>{Qt::Key_F1} << 2;
    QTest::addRow("algorithm") << QList<int>{Qt::Key_F1, Qt::Key_F4} << 3;
}

void TestAccessibility::everyControlNamed()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, window);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.link(1, 2));
    for (int k : keys) {
        QVERIFY(press(k));
        QCoreApplication::processEvents();
    }
    QWidget *w = window == 1 ? static_cast<QWidget *>(&lab.form1)
                 : window == 2 ? static_cast<QWidget *>(&lab.form2)
                               : static_cast<QWidget *>(&lab.form3);
    QVERIFY(w->isVisible());
    // a window, so that a screen reader says it opened
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Window);
    const QStringList faults = LabTesting::unnamedControls(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestAccessibility::graphSaysItsNodesAndLinks()
{
    Lab lab;
    QVERIFY(lab.opened());
    QAccessibleInterface *graph = QAccessible::queryAccessibleInterface(lab.form1.PaintBox1);
    QCOMPARE(graph->role(), QAccessible::Graphic);
    QCOMPARE(graph->text(QAccessible::Name), QStringLiteral("Граф"));
    QCOMPARE(graph->text(QAccessible::Description), QStringLiteral("Узлов нет."));
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QCOMPARE(graph->text(QAccessible::Description), QStringLiteral("Узлы: 1, 2, 3. Связей нет."));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.link(3, 2));
    lab.m().Weights[1][2] = lab.m().Weights[2][1] = 17;
    QCOMPARE(graph->text(QAccessible::Description),
             QStringLiteral("Узлы: 1, 2, 3. Связи: 1–2 вес 17, 3–2 вес 0."));
}

void TestAccessibility::htmlCellsReadTheirWords()
{
    HtmlGrid grid;
    grid.setColumns(2);
    grid.setRows(1);
    grid.setCell(0, 0, QStringLiteral("<font color=\"red\">12</font>\r\nпуть"));
    grid.setCell(1, 0, QStringLiteral("7"));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("12\nпуть"));
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("7"));
    QCOMPARE(grid.cell(0, 0), QStringLiteral("<font color=\"red\">12</font>\r\nпуть")); // the grid keeps its text
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
