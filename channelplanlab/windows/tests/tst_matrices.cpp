/*
 * Types values into the weights matrix (F6) and the requirements matrix (F7) and compares the
 * cell, the stored number, the message and the paths table. The tests start from the graph of
 * smallGraph, whose links and single path decide which cells accept a value. Weights belong to a
 * link and are mirrored across the diagonal, requirements belong to a directed pair of nodes
 * joined by a path. Grid calls take the column before the row, while the requirement is stored
 * under start and end, that is row and column.
 */
#include "common/gui/guisetup.h"
#include "labfixture.h"

#include <QMessageBox>
#include <QTimer>

using namespace channelplanlab;

namespace {
// Streamed into a QString column, a char pointer is converted from UTF-8 by Qt Test; elsewhere it
// needs fromUtf8.
const char *range = "Введите число от 0 до 120";

// Nodes 1 (50, 50), 2 (200, 50), 3 (200, 200), link 2-3 drawn from 2, and one
// path 1 -> 2 with link 1-2.
[[nodiscard]] bool smallGraph(Lab &lab)
{
    // QVERIFY cannot stand here: it leaves the function by a plain return, which does not compile
    // where a bool is expected. The caller wraps the result in QVERIFY instead.
    LAB_VERIFY(lab.addNode(50, 50));
    LAB_VERIFY(lab.addNode(200, 50));
    LAB_VERIFY(lab.addNode(200, 200));
    LAB_VERIFY(lab.link(2, 3));
    LAB_VERIFY(lab.link(1, 2));
    LAB_VERIFY(lab.path({1, 2}));
    // Tests compare the whole list of texts, so it starts empty after the setup.
    lab.rec.clear();
    return true;
}
} // namespace

class TestMatrices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useRunFolder(); }
    void weights_data();
    void weights();
    void requirements_data();
    void requirements();
    void emptyWeightKeepsPathUnderEntry();
    void weightChangeDiscardsPathUnderEntry();
    void headerCells();
    void refusalKeepsMatrixMode();
};

// The pair 2-3 has a link and holds 7 beforehand, so a refused value must bring 7 back. 0 and 120
// are the ends of the accepted range.
void TestMatrices::weights_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");  // weight of the pair afterwards
    QTest::addColumn<QString>("shown"); // in the typed cell
    QTest::newRow("30") << 3 << 2 << "30" << "" << 30 << "30";
    QTest::newRow("120, mirrored cell") << 2 << 3 << "120" << "" << 120 << "120";
    QTest::newRow("0") << 3 << 2 << "0" << "" << 0 << "0";
    QTest::newRow("121") << 3 << 2 << "121" << range << 7 << "7";
    QTest::newRow("-1") << 3 << 2 << "-1" << range << 7 << "7";
    QTest::newRow("abc") << 3 << 2 << "abc" << range << 7 << "7";
    // An empty entry is no error: the weight stays 7 without a message, and the cell is left
    // blank.
    QTest::newRow("empty") << 3 << 2 << "" << "" << 7 << "";
    QTest::newRow("no link") << 3 << 1 << "30" << "Связи между узлами 3 и 1 не существует" << 0 << "0";
    // An empty text gives the message too, so the check for a link comes before the check for an
    // empty entry.
    QTest::newRow("no link, empty") << 3 << 1 << "" << "Связи между узлами 3 и 1 не существует" << 0 << "0";
    QTest::newRow("diagonal") << 2 << 2 << "5" << "Связи между узлами 2 и 2 не существует" << 0 << "0";
}

void TestMatrices::weights()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(smallGraph(lab));
    QVERIFY(lab.weight(2, 3, 7));
    // Set for 2 and 3 but read as 3 and 2, which shows the mirroring before the real test begins.
    QCOMPARE(lab.m().Weights[3][2], quint8(7));
    lab.rec.clear();

    QVERIFY(lab.typeMatrix(Qt::Key_F6, col, row, typed));
    QCOMPARE(lab.rec.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(int(lab.m().Weights[col][row]), stored);
    QCOMPARE(int(lab.m().Weights[row][col]), stored);
    HtmlGrid *g = lab.form1.AdvStringGrid1;
    QCOMPARE(g->cell(col, row), shown);
    // On the diagonal both cells are one and the same. After an empty entry the blank typed cell
    // no longer shows the stored weight, so the pair is not compared.
    if (col != row && !typed.isEmpty())
        QCOMPARE(g->cell(row, col), QString::number(stored));
    // The paths table and its header follow the weights.
    if (lab.m().isLinkExist(col, row) >= 0) {
        // The rows with an existing link all use the pair 2-3, hence the fixed column. The closing
        // "<" ends the number: for 30 the header must hold "C=30<", and "C=300<" would not match.
        const QString header = lab.form1.AdvStringGrid3->cell(lab.column(2, 3), 0);
        QVERIFY2(header.contains(QStringLiteral("B2,3\r\nC=") + QString::number(stored) + "<"),
                 qPrintable(header));
    }
}

void TestMatrices::requirements_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");
    QTest::newRow("10") << 1 << 2 << "10" << "" << 10;
    QTest::newRow("120") << 1 << 2 << "120" << "" << 120;
    QTest::newRow("121") << 1 << 2 << "121" << range << 4;
    QTest::newRow("-1") << 1 << 2 << "-1" << range << 4;
    QTest::newRow("abc") << 1 << 2 << "abc" << range << 4;
    QTest::newRow("empty") << 1 << 2 << "" << "" << 4;
    // The path runs from 1 to 2 only, so the opposite direction is not a pair.
    QTest::newRow("reverse pair") << 2 << 1 << "10" << "Пары узлов 2 - 1 не существует" << 0;
    // Nodes 2 and 3 have a link but no path between them; the link alone does not make a pair.
    QTest::newRow("no pair") << 2 << 3 << "10" << "Пары узлов 2 - 3 не существует" << 0;
}

void TestMatrices::requirements()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, stored);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(smallGraph(lab));
    QVERIFY(lab.requirement(1, 2, 4));
    QCOMPARE(lab.m().Requirements[1][2], quint8(4));
    lab.rec.clear();

    // The column is the end node and the row the start node, so the pair 1 to 2 is typed in column
    // 2, row 1.
    QVERIFY(lab.typeMatrix(Qt::Key_F7, end, start, typed));
    QCOMPARE(lab.rec.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // For the reverse pair the refused 10 leaves [2][1] at 0, while the 4 set before stays in
    // [1][2].
    QCOMPARE(int(lab.m().Requirements[start][end]), stored);
    // Requirements are not mirrored.
    QCOMPARE(int(lab.m().Requirements[end][start]), start == 2 && end == 1 ? 4 : 0);
    if (!typed.isEmpty())
        QCOMPARE(lab.form1.AdvStringGrid2->cell(end, start), QString::number(stored));
}

// An empty entry changes no weight, so the path begun at node 2 survives it. Compare the next
// test, where text is typed.
void TestMatrices::emptyWeightKeepsPathUnderEntry()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(smallGraph(lab));
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_Return));
    QVERIFY(lab.typeMatrix(Qt::Key_F6, 3, 2, QString()));
    QVERIFY(lab.rec.texts.isEmpty());
    QCOMPARE(lab.m().WayStartNode, 2);
}

void TestMatrices::weightChangeDiscardsPathUnderEntry()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(smallGraph(lab));
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(lab.m().WayStartNode, 2);
    // Even a refused number drops the path under entry, so the drop does not depend on the value
    // being accepted.
    QVERIFY(lab.typeMatrix(Qt::Key_F6, 3, 2, QStringLiteral("121")));
    QCOMPARE(lab.rec.texts, QStringList{QString::fromUtf8(range)});
    QCOMPARE(lab.m().WayStartNode, 0);
    QCOMPARE(lab.form1.Label2->text(), QString());
    // Weights of removed links stay, and come back with the link.
    QVERIFY(lab.weight(2, 3, 40));
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_Delete));
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Delete));
    // Only 1-2 is left, yet the matrix goes on showing 40 for the removed link.
    QCOMPARE(lab.m().LinkCount, 1);
    QCOMPARE(lab.form1.AdvStringGrid1->cell(3, 2), QStringLiteral("40"));
    // Drawn from the other end this time: the weight belongs to the pair, whatever the direction
    // of the link.
    QVERIFY(lab.link(3, 2));
    QCOMPARE(lab.form1.AdvStringGrid1->cell(2, 3), QStringLiteral("40"));
    QCOMPARE(lab.m().Weights[3][2], quint8(40));
}

void TestMatrices::headerCells()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(smallGraph(lab));
    TForm1 &f = lab.form1;
    QVERIFY(press(Qt::Key_F6));
    HtmlGrid *g = f.AdvStringGrid1;
    // Before the first key the mouse may reach the node numbers, which stay.
    const QPoint header = g->visualRect(g->model()->index(2, 0)).center();
    // The model index takes row then column, so index(2, 0) is the heading of row 2, which the
    // grid reports as column 0, row 2.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, header);
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(0, 2));
    QTest::keyClick(g, '9');
    // The digit must not open an editor, or the node number could be overwritten.
    QVERIFY(!g->isEditing());
    QCOMPARE(g->cell(0, 2), QStringLiteral("2"));
    QVERIFY(lab.rec.texts.isEmpty());
    // After the first key neither the arrows nor the mouse go there.
    QVERIFY(press(Qt::Key_Right));
    // Right leads from column 0 to 1, and Left must then stop at 1; the second Up below is stopped
    // at row 1 in the same way.
    QVERIFY(press(Qt::Key_Left));
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(1, 2));
    QVERIFY(press(Qt::Key_Up));
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(1, 1));
    // The heading of column 3. The click must leave the current cell at (1, 1).
    const QPoint corner = g->visualRect(g->model()->index(0, 3)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, corner);
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(1, 1));
    // The requirements grid has its own first key.
    QVERIFY(press(Qt::Key_F7));
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(QPoint(f.AdvStringGrid2->col(), f.AdvStringGrid2->row()), QPoint(1, 1));
}

// A real message box takes the activation for a moment; coming back from it
// leaves the matrix being edited enabled.
void TestMatrices::refusalKeepsMatrixMode()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(smallGraph(lab));
    // Messages now appear as real boxes instead of going to the recorder, so this test counts
    // boxes and not texts.
    GuiSetup::installMessageBoxes();
    int boxes = 0;
    QTimer closer;
    // A modal box runs its own event loop in which timers still fire, so the box can be accepted
    // while the key press that opened it has not yet returned.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++boxes;
            box->accept();
        }
    });
    closer.start(20);
    QVERIFY(press(Qt::Key_F6));
    QVERIFY(lab.goToCell(lab.form1.AdvStringGrid1, 3, 2));
    // 200 is above 120, which brings up the one expected box.
    QVERIFY(typeCell(QStringLiteral("200")));
    QTRY_COMPARE(boxes, 1);
    // Without a window manager nobody gives the activation back; do it as
    // one would.
    if (!lab.form1.isActiveWindow())
        QVERIFY(Lab::activate(&lab.form1));
    QVERIFY(lab.form1.AdvStringGrid1->isEnabled());
    // Differs from the return from the help window in tst_keys.cpp, which puts the form back into
    // graph mode.
    QVERIFY(!lab.form1.keyPreview());
    QTRY_VERIFY(lab.form1.AdvStringGrid1->hasFocus());
    // Typed without another F6 or a move: the refusal left the grid in use and the current cell at
    // column 3, row 2.
    QVERIFY(typeCell(QStringLiteral("20")));
    QCOMPARE(lab.m().Weights[2][3], quint8(20));
    // Still one, so the accepted 20 opened no second box.
    QCOMPARE(boxes, 1);
    // The handler is not part of the Lab and would otherwise stay installed after this test.
    Messages::setHandler({});
}

QTEST_MAIN(TestMatrices)
#include "tst_matrices.moc"
