// What assistive technologies are told of the plan lab: every visible
// control of its three windows has a role and a name, the graph says its
// nodes, links and weights, and the grid cells read their words.
#include "labfixture.h"

#include "common/gui/accessibility.h"
#include "common/tests/accessibletree.h"
#include "model/graphtext.h"

#include <QAccessible>
#include <QtTest>

using namespace channelplanlab;

// Frees interfaces Qt made for the caller without keeping them (a table
// cell's header cells): registered, they can be deleted.
inline void dropInterfaces(const QList<QAccessibleInterface *> &made)
{
    for (QAccessibleInterface *i : made)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(i));
}

// Each test that drives the windows builds its own Lab, so none depends on nodes, modes or
// announcements left by another.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the tests. With LAB_RUN_DIR unset the current folder stays as
    // it is.
    void initTestCase() { useRunFolder(); }
    void everyControlNamed_data();
    void everyControlNamed();
    void graphSaysItsNodesAndLinks();
    void graphKeysAreSaid_data();
    void graphKeysAreSaid();
    void htmlCellsReadTheirWords();
    void gridHeadersAreTheShownOnes();
    void helpIsReadOnOpen();
};

// Each row lists the keys that lead from the graph to the state to check, and the window to look
// at there. The algorithm window takes two keys: F1 opens the key help, and F4 pressed in it opens
// the algorithm.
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
    // Two nodes and a link give the graph and the tables something to show.
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.link(1, 2));
    for (int k : keys) {
        QVERIFY(press(k));
        // press() sends to the focused widget or the active window, so pending events are handled
        // before the next key is sent.
        QCoreApplication::processEvents();
    }
    QWidget *w = window == 1 ? static_cast<QWidget *>(&lab.form1)
                 : window == 2 ? static_cast<QWidget *>(&lab.form2)
                               : static_cast<QWidget *>(&lab.form3);
    QVERIFY(w->isVisible());
    // a window, so that a screen reader says it opened
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Window);
    const QStringList faults = LabTesting::unnamedControls(w);
    // The faults are joined into the failure message, so one run names every control that lacks
    // something.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestAccessibility::graphSaysItsNodesAndLinks()
{
    Lab lab;
    QVERIFY(lab.opened());
    QAccessibleInterface *graph = QAccessible::queryAccessibleInterface(lab.form1.PaintBox1);
    QCOMPARE(graph->role(), QAccessible::Graphic);
    QCOMPARE(graph->text(QAccessible::Name), QStringLiteral("Граф"));
    // the window, which has the focus in the graph's mode, reads it too
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&lab.form1);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("ПРК"));
    QCOMPARE(window->text(QAccessible::Description), graph->text(QAccessible::Description));
    QCOMPARE(graph->text(QAccessible::Description), QStringLiteral("Узлов нет. Курсор: %1, %2.")
                                                        .arg(lab.m().CursorX).arg(lab.m().CursorY));
    // addNode() leaves the cursor on the new node, which is why the text below ends at node 3.
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QCOMPARE(graph->text(QAccessible::Description),
             QStringLiteral("Узлы: 1, 2, 3. Связей нет. Курсор: 200, 200, узел 3."));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.link(3, 2));
    // The weight is set straight in the model, in both directions. Link 3–2 gets none and is
    // expected to read as 0. It is named from 3 to 2, the order in which its ends were marked, and
    // the cursor rests on its second end, node 2.
    lab.m().Weights[1][2] = lab.m().Weights[2][1] = 17;
    QCOMPARE(graph->text(QAccessible::Description),
             QStringLiteral("Узлы: 1, 2, 3. Связи: 1–2 вес 17, 3–2 вес 0. Курсор: 200, 50, узел 2."));
    // a link begun and a path under entry
    QVERIFY(lab.at(1));
    // One Insert marks the start of a link; link() needs a second one on the other node to
    // complete it.
    QVERIFY(press(Qt::Key_Insert));
    QVERIFY(graph->text(QAccessible::Description).endsWith(QStringLiteral("Курсор: 50, 50, узел 1. Начало связи: узел 1.")));
    QVERIFY(press(Qt::Key_Home));
    // The path is entered key by key because lab.path() finishes with End, and here it must still
    // be under entry.
    for (int n : {1, 2, 3}) {
        QVERIFY(lab.at(n));
        QVERIFY(press(Qt::Key_Return));
    }
    // The part after the first "Курсор" is compared, which leaves out the nodes and links. The
    // exact match also shows that the begun link is no longer mentioned.
    QCOMPARE(graph->text(QAccessible::Description).section(QStringLiteral("Курсор"), 1),
             QStringLiteral(": 200, 200, узел 3. Вводимый путь: 1–2–3."));
}

// The rows start from the state graphKeysAreSaid() sets up: node 1 at (50, 200), node 2 at (200,
// 200) and the cursor on node 2.
void TestAccessibility::graphKeysAreSaid_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("said"); // what the last key is said to have done
    // One arrow key moves the cursor by 5, from 200 to 205, which still counts as being at node 2.
    QTest::addRow("cursor moved") << QList<int>{Qt::Key_Right} << QStringLiteral("Курсор: 205, 200, узел 2.");
    // Twenty steps take the cursor well away from node 2, so that Space places a third node.
    QList<int> down(20, Qt::Key_Down);
    QTest::addRow("node placed") << (down << Qt::Key_Space) << QStringLiteral("Узел 3.");
    QTest::addRow("link begun") << QList<int>{Qt::Key_Insert} << QStringLiteral("Стартовый узел = 2.");
    QTest::addRow("link begun by L") << QList<int>{Qt::Key_L} << QStringLiteral("Стартовый узел = 2.");
    // Thirty steps of 5 cover the 150 between node 2 at x = 200 and node 1 at x = 50.
    const QList<int> left(30, Qt::Key_Left);
    QTest::addRow("link made") << (QList<int>{Qt::Key_Insert} << left << Qt::Key_Insert) << QStringLiteral("Связь 2–1.");
    QTest::addRow("node removed") << QList<int>{Qt::Key_Backspace} << QStringLiteral("Узел 2 удалён.");
    QTest::addRow("path extended") << QList<int>{Qt::Key_Return} << QStringLiteral("Текущий узел пути: 2. Вводимый путь: 2.");
}

void TestAccessibility::graphKeysAreSaid()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, said);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(50, 200));
    QVERIFY(lab.addNode(200, 200));
    // Counted after the nodes are placed, so that the announcements of the setup are not taken for
    // those of the row's keys.
    const int before = LabAccessibility::announcements(&lab.form1).size();
    for (int k : keys)
        QVERIFY(press(k));
    const QStringList heard = LabAccessibility::announcements(&lab.form1);
    // The expected count stops at 32. The "link made" row has 1 + 30 + 1 = 32 keys and reaches
    // that limit by itself; the shorter rows add one announcement per key to those before.
    QCOMPARE(heard.size(), qMin(32, before + int(keys.size()))); // once a key
    QCOMPARE(heard.constLast(), said);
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
    // The tags are gone and the CR LF has become a single line feed. cellAt() takes the row first,
    // whereas the grid takes the column first, so setCell(1, 0) is read back as cellAt(0, 1).
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("12\nпуть"));
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("7"));
    QCOMPARE(grid.cell(0, 0), QStringLiteral("<font color=\"red\">12</font>\r\nпуть")); // the grid keeps its text
}

void TestAccessibility::gridHeadersAreTheShownOnes()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.link(2, 3));
    QVERIFY(lab.path({1, 2, 3}));
    QVERIFY(press(Qt::Key_F8));
    // Returns the names of the first column header and the first row header of a cell, with an
    // empty string where there is none. The names are copied out before the interfaces are freed,
    // since they cannot be asked afterwards.
    const auto heads = [](HtmlGrid *grid, int col, int row) {
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
        QAccessibleTableCellInterface *cell = table->cellAt(row, col)->tableCellInterface();
        // (Qt makes the header cells anew for each question: they are ours)
        const QList<QAccessibleInterface *> c = cell->columnHeaderCells();
        const QList<QAccessibleInterface *> r = cell->rowHeaderCells();
        const QStringList names{c.isEmpty() ? QString() : c.constFirst()->text(QAccessible::Name),
                                r.isEmpty() ? QString() : r.constFirst()->text(QAccessible::Name)};
        dropInterfaces(c + r);
        return names;
    };
    // the weights: node numbers, as row 0 and column 0 show them
    HtmlGrid *weights = lab.form1.AdvStringGrid1;
    // The expected names are built from the heading cells themselves, treated as syncHeaders()
    // treats them, so the test follows what the grid shows.
    QCOMPARE(heads(weights, 2, 3), (QStringList{HtmlGrid::spokenText(weights->cell(2, 0)).simplified(),
                                                HtmlGrid::spokenText(weights->cell(0, 3)).simplified()}));
    // Without a literal value the comparison above would also pass if the heading and the header
    // were both empty.
    QCOMPARE(HtmlGrid::spokenText(weights->cell(2, 0)), QStringLiteral("2"));
    // the paths: a link column by its link, a path's row by its pair, end and number
    HtmlGrid *paths = lab.form1.AdvStringGrid3;
    const QStringList h = heads(paths, 3, 2);
    // A column's name joins the words of its header rows from top to bottom, so the link shown in
    // row 1 comes last.
    QVERIFY2(h.at(0).endsWith(HtmlGrid::spokenText(paths->cell(3, 1)).simplified()), qPrintable(h.join(QLatin1Char('|'))));
    // Every string ends with an empty one, so the check above means something only if this cell
    // has words.
    QVERIFY2(!HtmlGrid::spokenText(paths->cell(3, 1)).isEmpty(), qPrintable(paths->cell(3, 1)));
    // A row's name joins several columns, so the pair is just one part of it.
    QVERIFY2(h.at(1).contains(HtmlGrid::spokenText(paths->cell(0, 2)).simplified()), qPrintable(h.join(QLatin1Char('|'))));
    // "№" is said as the word
    QCOMPARE(QAccessible::queryAccessibleInterface(paths)->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
             QStringLiteral("номер пары УК"));
}

void TestAccessibility::helpIsReadOnOpen()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(press(Qt::Key_F1));
    // The announcement may come a little after the key, so the test waits for it. The wait also
    // guarantees that constLast() below has an element to return.
    QTRY_VERIFY(!LabAccessibility::announcements(&lab.form2).isEmpty());
    QCOMPARE(LabAccessibility::announcements(&lab.form2).constLast(), lab.form2.Label1->text());
    // Matching the label is not enough, as an empty label could match an empty announcement; this
    // pins a piece of the real text.
    QVERIFY(lab.form2.Label1->text().contains(QStringLiteral("SPACE - новый узел")));
    // The key goes to the help window, which now has the keys and was given the algorithm window
    // by Lab.
    QVERIFY(press(Qt::Key_F4));
    QTRY_VERIFY(!LabAccessibility::announcements(&lab.form3).isEmpty());
    QVERIFY(LabAccessibility::announcements(&lab.form3).constLast().startsWith(QStringLiteral("1. Построить граф.")));
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
