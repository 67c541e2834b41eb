/*
 * Tests the grid through real key presses, mouse clicks and a picture of what it draws. Each test
 * gets a new, focused grid of 6 × 6 cells with the cursor on (1, 1), and the expected positions
 * are counted from there. The tests install hooks that record their calls in local variables, then
 * compare those records with the cells' final texts. HtmlGrid's own methods take column before
 * row, while the Qt calls such as rowSpan() and model()->index() take row before column.
 */
#include "labfixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

using namespace channelplanlab;

namespace {

// Horizontal extent of the dark pixels of a rectangle of the grid's picture.
QPair<int, int> inkSpan(const QImage &img, const QRect &r)
{
    // Both stay -1 if no pixel is darker than grey 100; a real column of the picture is 0 or more.
    int left = -1, right = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(img.pixel(x, y)) < 100) {
                // Columns are scanned from left to right, so the first dark one fixes the left end
                // and the last one seen remains as the right end.
                if (left < 0)
                    left = x;
                right = x;
            }
    return {left, right};
}

} // namespace

class TestHtmlGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mergedBlocks();
    void rowsFollowMerges();
    void validation_data();
    void validation();
    void functionKeyEndsEdit();
    void readOnlyCells();
    void refusedSelection();
    void htmlCells();

private:
    HtmlGrid *grid = nullptr;
};

void TestHtmlGrid::init()
{
    grid = new HtmlGrid;
    grid->setColumns(6);
    grid->setRows(6);
    // Fixed sizes and a small font make the measurements in htmlCells() predictable: the default
    // row height of 15 is compared there.
    grid->horizontalHeader()->setDefaultSectionSize(40);
    grid->verticalHeader()->setDefaultSectionSize(15);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(9);
    grid->setFont(f);
    grid->resize(300, 200);
    grid->show();
    grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid));
    grid->setFocus();
    // Neither on the edge nor in a corner, so a single arrow key can move in each direction.
    grid->focusCell(1, 1);
}

// The hooks hold references to locals of the test that has just ended, so the grid must not live
// on into the next test.
void TestHtmlGrid::cleanup()
{
    delete grid;
    grid = nullptr;
}

void TestHtmlGrid::mergedBlocks()
{
    grid->mergeCells(0, 0, 2, 2);
    grid->setCell(1, 1, QStringLiteral("block"));
    QCOMPARE(grid->cell(0, 0), QStringLiteral("block"));
    QCOMPARE(grid->cell(1, 0), QStringLiteral("block"));
    QCOMPARE(grid->rowSpan(0, 0), 2);
    QCOMPARE(grid->columnSpan(0, 0), 2);

    // A row merge across columns 3..5, then column merges that overlap it:
    // the later merges win.
    grid->mergeCells(3, 0, 3, 1);
    grid->setCell(4, 0, QStringLiteral("wide"));
    QCOMPARE(grid->cell(5, 0), QStringLiteral("wide"));
    // Overlapping the wide merge at one cell drops the whole of it, which leaves columns 4 and 5
    // single again until the next line merges column 4 downwards.
    grid->mergeCells(3, 0, 1, 2);
    grid->mergeCells(4, 0, 1, 2);
    // The 2 × 2 block at the corner and the two column merges remain.
    QCOMPARE(grid->merges().size(), 3);
    grid->setCell(4, 1, QStringLiteral("B1,2"));
    QCOMPARE(grid->cell(4, 0), QStringLiteral("B1,2"));
    QCOMPARE(grid->cell(5, 0), QString()); // no longer merged with column 4
    QCOMPARE(grid->columnSpan(0, 3), 1);
    QCOMPARE(grid->rowSpan(0, 4), 2);

    // Fewer columns cut the merges away with them.
    grid->setColumns(4);
    // The merge in column 4 is gone; the corner block and the merge in column 3 lie within the
    // four columns left.
    QCOMPARE(grid->merges().size(), 2);
    grid->setColumns(6);
    // Widening the grid again brings back neither the merge nor its text.
    QCOMPARE(grid->cell(4, 1), QString());
}

void TestHtmlGrid::rowsFollowMerges()
{
    grid->mergeCells(0, 0, 2, 2);
    grid->mergeCells(2, 3, 2, 2);
    grid->setCell(2, 3, QStringLiteral("low"));
    grid->setCell(0, 5, QStringLiteral("last"));
    // Row 1 is the lower half of the first block, which shrinks from two rows to one. The second
    // block moves from rows 3..4 to rows 2..3, so (3, 3) is now its bottom right cell.
    grid->deleteRow(1);
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->rowSpan(0, 0), 1);
    QCOMPARE(grid->columnSpan(0, 0), 2);
    QCOMPARE(grid->cell(3, 3), QStringLiteral("low")); // block moved up to row 2
    QCOMPARE(grid->rowSpan(2, 2), 2);
    QCOMPARE(grid->cell(0, 4), QStringLiteral("last"));
    grid->appendRow();
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->cell(0, 5), QString());
    QVERIFY(!grid->isReadOnly(0, 5));
}

// An empty string in "rewrite" or "changeTo" means that the hook leaves the cell or the value
// alone; "shown" is the text expected once the edit is over.
void TestHtmlGrid::validation_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("rewrite");  // what the hook writes into the cell
    QTest::addColumn<QString>("changeTo"); // what the hook makes of the value
    QTest::addColumn<QString>("shown");
    QTest::newRow("accepted") << true << QString() << QString() << "42";
    QTest::newRow("accepted, value changed") << true << QString() << "7" << "7";
    QTest::newRow("refused") << false << QString() << QString() << "old";
    QTest::newRow("refused, hook rewrites") << false << "stored" << QString() << "stored";
}

void TestHtmlGrid::validation()
{
    QFETCH(bool, valid);
    QFETCH(QString, rewrite);
    QFETCH(QString, changeTo);
    QFETCH(QString, shown);
    grid->setCell(2, 3, QStringLiteral("old"));
    QList<QVariantList> calls;
    grid->onCellValidate = [&](int c, int r, QString &value, bool &ok) {
        // Recorded before the value is changed below, so the list holds what was typed.
        calls << QVariantList{c, r, value};
        if (!rewrite.isEmpty())
            grid->setCell(c, r, rewrite);
        if (!changeTo.isEmpty())
            value = changeTo;
        ok = valid;
    };
    // From (1, 1) one step right and two down lead to (2, 3), the cell that holds "old".
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    // The 4 opens the editor and the 2 goes into it, because typeKeys() looks up the focus for
    // each character.
    typeKeys(QStringLiteral("42"));
    QVERIFY(grid->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter closes the editor, but isEditing() stays true until the hook has run from the event
    // loop, so the test has to wait.
    QTRY_VERIFY(!grid->isEditing());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0], (QVariantList{2, 3, QStringLiteral("42")}));
    QCOMPARE(grid->cell(2, 3), shown);

    // Escape leaves the cell without asking.
    typeKeys(QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(grid->cell(2, 3), shown);
}

void TestHtmlGrid::functionKeyEndsEdit()
{
    QStringList order;
    grid->onCellValidate = [&](int, int, QString &value, bool &) { order << "validate " + value; };
    // The hook runs for the typed 5 as well; only F2 is noted, to keep the expected order short.
    grid->onKeyDown = [&](int key) {
        if (key == Qt::Key_F2)
            order << "F2";
    };
    typeKeys(QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // Compared with no wait after the key: the pending validation must have run before the key
    // hook, not later from the event loop. The validation hook leaves its flag untouched, which
    // counts as accepting.
    QCOMPARE(order, (QStringList{"validate 5", "F2"}));
    QVERIFY(!grid->isEditing());
    QCOMPARE(grid->cell(1, 1), QStringLiteral("5"));
}

void TestHtmlGrid::readOnlyCells()
{
    grid->setCell(1, 1, QStringLiteral("3"));
    grid->setReadOnly(1, 1);
    int calls = 0;
    grid->onCellValidate = [&](int, int, QString &, bool &) { ++calls; };
    typeKeys(QStringLiteral("8"));
    // Typing must not open an editor on a read-only cell, and so the validation hook has nothing
    // to be called for.
    QVERIFY(!grid->isEditing());
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->cell(1, 1), QStringLiteral("3"));
    QCOMPARE(calls, 0);
    // Text written by the program still goes in.
    grid->setCell(1, 1, QStringLiteral("4"));
    QCOMPARE(grid->cell(1, 1), QStringLiteral("4"));
    QVERIFY(grid->isReadOnly(1, 1));
}

void TestHtmlGrid::refusedSelection()
{
    QList<QPoint> asked;
    grid->onSelectCell = [&](int c, int r, bool &ok) {
        asked << QPoint(c, r);
        ok = c != 0 && r != 0;
    };
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(1, 1));
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(1, 1));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 1));
    // Refused cells are in the list too, as the hook is asked about the target before the cursor
    // moves: left to (0, 1), up to (1, 0), right to (2, 1).
    QCOMPARE(asked, (QList<QPoint>{{0, 1}, {1, 0}, {2, 1}}));

    // This is column 3, row 0, which the hook refuses because of the row, so the click leaves the
    // cursor at (2, 1). The second click, on column 3, row 4, is accepted.
    const QPoint header = grid->visualRect(grid->model()->index(0, 3)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, header);
    QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 1));
    const QPoint body = grid->visualRect(grid->model()->index(4, 3)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, body);
    QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(3, 4));

    // The program itself may put the cursor anywhere.
    grid->focusCell(0, 0);
    QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
}

void TestHtmlGrid::htmlCells()
{
    grid->setRows(4);
    grid->setColumns(4);
    grid->horizontalHeader()->resizeSection(1, 120);
    grid->mergeCells(2, 0, 1, 2);
    grid->setCell(1, 0, QStringLiteral("<p align=\"center\">I</p>"));
    grid->setCell(0, 2, QStringLiteral("I"));
    grid->setCell(2, 0, QStringLiteral("<p align=\"center\">B1,2\r\nC=30\r\nx\r\ny</p>"));
    // Moves the cursor away from the cells measured below, so that its highlight is not taken for
    // ink.
    grid->focusCell(3, 3);

    // A centred paragraph is drawn in the middle, plain text at the left.
    const QImage img = grid->viewport()->grab().toImage();
    // Drawn in by a pixel or two on each side to keep the grid lines out of the scan.
    const QRect centred = grid->visualRect(grid->model()->index(0, 1)).adjusted(1, 1, -2, -2);
    const auto span = inkSpan(img, centred);
    QVERIFY(span.first > 0);
    // In a column 120 wide, text at the left edge would miss the middle by some 50 pixels, far
    // more than the 4 allowed.
    QVERIFY2(qAbs((span.first + span.second) / 2 - centred.center().x()) <= 4,
             qPrintable(QString("ink %1..%2 in %3..%4").arg(span.first).arg(span.second)
                            .arg(centred.left()).arg(centred.right())));
    const QRect plain = grid->visualRect(grid->model()->index(2, 0)).adjusted(1, 1, -2, -2);
    QVERIFY(inkSpan(img, plain).first - plain.left() < 8);

    // Four lines in a block over rows 0..1: row 0 grows so the block holds
    // them; a row of one-line cells keeps the default height.
    grid->fitRowHeight(0);
    const int lineHeight = QFontMetrics(grid->font()).height();
    const int block = grid->rowHeight(0) + grid->rowHeight(1);
    // With a line height of 10 the two rows together must come to between 35 and 48. Left at the
    // default height they would make only 30 and fail.
    QVERIFY2(block >= 7 * lineHeight / 2 && block <= 4 * lineHeight + 8,
             qPrintable(QString("%1 + %2, line %3").arg(grid->rowHeight(0))
                            .arg(grid->rowHeight(1)).arg(lineHeight)));
    grid->fitRowHeight(2);
    QCOMPARE(grid->rowHeight(2), 15);
}

QTEST_MAIN(TestHtmlGrid)
#include "tst_htmlgrid.moc"
