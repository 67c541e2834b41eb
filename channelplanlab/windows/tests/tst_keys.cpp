/*
 * Drives the main form by key presses and checks the graph model, the labels, the grids and the
 * recorded messages after them. Each test builds its own Lab, so nodes, links and pending starts
 * do not pass from one test to the next. Setup goes through Lab's helpers, press sends the key
 * under test, and the results are read from lab.m(), lab.form1 and lab.rec. Within a test the
 * messages pile up in lab.rec.texts until lab.rec.clear(), so a comparison with a one-entry list
 * also proves that the earlier steps were silent.
 */
#include "labfixture.h"

#include <QTemporaryDir>

using namespace channelplanlab;

namespace {
// Kept as raw bytes, so noNodeNear has to decode it with QString::fromUtf8 before comparing; this
// source must stay in UTF-8.
const char *noNode = "Нет выбранных узлов - для выбора узла наведите на него курсор";
}

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot ending in _data is not a test: it fills the rows for the slot of the same
// name, which then runs once per row.
class TestKeys : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first Lab is made. The cursor picture is looked for from the current
    // directory, as missingCursorPicture shows, so the folder has to be set by then.
    void initTestCase() { useRunFolder(); }
    void startState();
    void cursorRange();
    void spacing_data();
    void spacing();
    void noNodeNear_data();
    void noNodeNear();
    void linkDrawing();
    void linkRemoval();
    void linkKeyBesideInsert_data();
    void linkKeyBesideInsert();
    void backspaceClearsPendingStart();
    void pathEntry();
    void arrowsRedrawOnlyNodes();
    void idleKeys_data();
    void idleKeys();
    void modes();
    void helpWindows();
    void activationAgain();
    void missingCursorPicture();
};

void TestKeys::startState()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.rec.texts.isEmpty());
    QCOMPARE(f.windowTitle(), QStringLiteral("ПРК"));
    QCOMPARE(f.Image1->pos(), QPoint(190, 250));
    // The cursor lives twice, as the place of Image1 and as CursorX and CursorY in the model; both
    // must agree.
    QCOMPARE(QPoint(lab.m().CursorX, lab.m().CursorY), QPoint(190, 250));
    QCOMPARE(f.Image1->pixmap().size(), QSize(16, 16));
    QCOMPARE(f.Label5->text(), QStringLiteral("F1 - справка по клавишам управления"));
    QVERIFY(f.keyPreview());
    // The matrices are on show from the start but disabled, so the keys belong to the graph until
    // F6 or F7.
    QVERIFY(f.AdvStringGrid1->isVisible() && !f.AdvStringGrid1->isEnabled());
    QVERIFY(f.AdvStringGrid2->isVisible() && !f.AdvStringGrid2->isEnabled());
    QVERIFY(!f.AdvStringGrid3->isVisible());
    // The first activation filled both matrices.
    for (HtmlGrid *g : {f.AdvStringGrid1, f.AdvStringGrid2}) {
        // Index 0 holds the node numbers in both directions, up to 15, which is why the first
        // editable place and the current cell is 1, 1.
        QCOMPARE(g->cell(7, 0), QStringLiteral("7"));
        QCOMPARE(g->cell(0, 15), QStringLiteral("15"));
        QCOMPARE(g->cell(15, 15), QStringLiteral("0"));
        QCOMPARE(QPoint(g->col(), g->row()), QPoint(1, 1));
    }
}

void TestKeys::cursorRange()
{
    Lab lab;
    QVERIFY(lab.opened());
    // The rows build on each other: the cursor walks from 190, 250 and each key changes one
    // coordinate only. Left gives 5, 250, then Up gives 5, 5, and so on round the area, so the
    // order cannot be changed without new numbers.
    const struct { int key; int x; int y; } edges[] = {
        {Qt::Key_Left, 5, 250}, {Qt::Key_Up, 5, 5}, {Qt::Key_Right, 360, 5}, {Qt::Key_Down, 360, 480}};
    for (const auto &e : edges) {
        // More presses than the way needs, so that the last ones push against the limit. The
        // longest way is down, from 5 to 480.
        for (int i = 0; i < 100; ++i)
            QVERIFY(press(e.key));
        QCOMPARE(lab.form1.Image1->pos(), QPoint(e.x, e.y));
        QCOMPARE(QPoint(lab.m().CursorX, lab.m().CursorY), QPoint(e.x, e.y));
    }
    // A node where the cursor stands is under the cursor at once.
    QVERIFY(press(Qt::Key_Space));
    QVERIFY(press(Qt::Key_Left));
    // The cursor has since moved a step, yet node 1 is selected, while the node itself keeps the
    // 360, 480 where Space put it.
    QCOMPARE(int(lab.m().SelectedNode), 1);
    QCOMPARE(QPoint(lab.m().Nodes[1].X, lab.m().Nodes[1].Y), QPoint(360, 480));
}

void TestKeys::spacing_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("placed");
    // Closeness is judged per axis, not by straight distance: 70 and 70 lie about 99 px apart and
    // are still refused, while 75 on a single axis is enough. The limit is above 70 and at most
    // 75.
    QTest::newRow("70 on both axes") << 70 << 70 << false;
    QTest::newRow("same place") << 0 << 0 << false;
    QTest::newRow("75 on x") << 75 << 0 << true;
    QTest::newRow("75 on y, 70 on x") << -70 << 75 << true;
    // The sign of the offset must not matter: 150 - 70 = 80 on both axes is refused like 220.
    QTest::newRow("70 left, 70 up") << -70 << -70 << false;
}

void TestKeys::spacing()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, placed);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(150, 150));
    // True from addNode does not mean that a node was placed: this check must pass for the refused
    // rows too, and NodeCount tells the two apart.
    QVERIFY(lab.addNode(150 + dx, 150 + dy));
    QCOMPARE(lab.m().NodeCount, placed ? 2 : 1);
    QCOMPARE(lab.rec.texts, placed ? QStringList()
                                   : QStringList{QStringLiteral("Существующий узел слишком близко")});
}

void TestKeys::noNodeNear_data()
{
    QTest::addColumn<int>("key");
    // The cast is needed because the column was declared as int, and Qt Test rejects a value of
    // another type such as Qt::Key.
    QTest::newRow("ENTER") << int(Qt::Key_Return);
    QTest::newRow("INSERT") << int(Qt::Key_Insert);
    QTest::newRow("DELETE") << int(Qt::Key_Delete);
    QTest::newRow("BACKSPACE") << int(Qt::Key_Backspace);
}

void TestKeys::noNodeNear()
{
    QFETCH(int, key);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(50, 50));
    // 150 px away from node 1 on both axes, so no node is near enough to be meant by the key.
    QVERIFY(lab.moveTo(200, 200));
    QVERIFY(press(key));
    QCOMPARE(lab.rec.texts, QStringList{QString::fromUtf8(noNode)});
    QCOMPARE(lab.m().NodeCount, 1);
    QVERIFY(lab.m().isLiveNode(1));
    QCOMPARE(lab.m().WayStartNode, 0);
    // Nodes are numbered from 1 and 0 means none, so the sum is 0 only when neither start is
    // pending.
    QCOMPARE(int(lab.form1.Pending.LinkStartNode) + int(lab.form1.Pending.DeleteStartNode), 0);
}

void TestKeys::linkDrawing()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Insert));
    QCOMPARE(int(f.Pending.LinkStartNode), 3);
    QCOMPARE(f.Label1->text(), QStringLiteral("Стартовый узел = 3"));
    // Still on node 3: a loop is refused, but the start stays chosen and the user can go on to
    // another node.
    QVERIFY(press(Qt::Key_Insert));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Станция не может содержать петель")});
    QCOMPARE(int(f.Pending.LinkStartNode), 3);

    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_Insert));
    QCOMPARE(lab.m().LinkCount, 1);
    // Links count from 0 while nodes count from 1. The link keeps the order in which it was drawn,
    // 3 first and then 1.
    QCOMPARE(int(lab.m().Links[0].NodeA), 3);
    QCOMPARE(int(lab.m().Links[0].NodeB), 1);
    QCOMPARE(int(f.Pending.LinkStartNode), 0);
    QCOMPARE(f.Label1->text(), QString());
    // The segment was computed when the link was made (1 up and to the left of 3).
    QCOMPARE(QPoint(lab.m().Links[0].X1, lab.m().Links[0].Y1), QPoint(212, 200));
    // Both ends are offset from the node positions: node 3 at 200, 200 gives 212, 200 (12 right, 0
    // down), and node 1 at 50, 50 gives 74, 74 (24 right and 24 down).
    QCOMPARE(QPoint(lab.m().Links[0].X2, lab.m().Links[0].Y2), QPoint(74, 74));

    // A refused link keeps its start chosen.
    lab.rec.clear();
    // The cursor still stands on node 1, so this starts a link there. The link was drawn as 3 to
    // 1, and trying 1 to 3 shows that the duplicate check ignores direction.
    QVERIFY(press(Qt::Key_Insert));
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Insert));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Связь между узлами 1 и 3 уже существует")});
    QCOMPARE(int(f.Pending.LinkStartNode), 1);
    QCOMPARE(f.Label1->text(), QStringLiteral("Стартовый узел = 1"));
    QCOMPARE(lab.m().LinkCount, 1);
}

void TestKeys::linkKeyBesideInsert_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("L") << int(Qt::Key_L);
    // Under that layout the same physical key yields the Cyrillic letter U+0414, and Qt reports
    // the letter's Unicode value as the key code.
    QTest::newRow("L under the Russian layout") << 0x0414;
}

// L starts and ends a link as INSERT does, which a screen reader may take;
// the two mix.
void TestKeys::linkKeyBesideInsert()
{
    QFETCH(int, key);
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QVERIFY(lab.at(1));
    QVERIFY(press(key));
    QCOMPARE(f.Label1->text(), QStringLiteral("Стартовый узел = 1"));
    QVERIFY(press(key));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Станция не может содержать петель")});
    QVERIFY(lab.at(2));
    QVERIFY(press(key));
    QCOMPARE(lab.m().LinkCount, 1);
    QCOMPARE(f.Label1->text(), QString());
    // The cursor is still on node 2. INSERT sets the start and the key under test ends the link,
    // which works only if both share one pending start.
    QVERIFY(press(Qt::Key_Insert));
    QVERIFY(lab.at(3));
    QVERIFY(press(key));
    QCOMPARE(lab.m().LinkCount, 2);
    QCOMPARE(int(lab.m().Links[1].NodeA), 2);
    QCOMPARE(int(lab.m().Links[1].NodeB), 3);
}

void TestKeys::linkRemoval()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QVERIFY(lab.addNode(50, 200));
    QVERIFY(lab.addNode(125, 125));
    // Links 5-1 and 1-2 leave nodes 3 and 4 bare, and node 2 has a link, though not with 5. The
    // refusals below need these three situations.
    QVERIFY(lab.link(5, 1));
    QVERIFY(lab.link(1, 2));

    // A pending link start gives way to the start of a removal.
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Insert));
    QVERIFY(lab.at(5));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(f.Label1->text(), QStringLiteral("Стартовый узел удаляемой связи = 5"));
    // Label1 serves both kinds of start, so at most one may be pending; choosing a removal start
    // drops node 3 as link start.
    QCOMPARE(int(f.Pending.LinkStartNode), 0);
    QCOMPARE(int(f.Pending.DeleteStartNode), 5);
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Станция не может содержать петель")});

    // The removal start stays when the second node has no link with it.
    lab.rec.clear();
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_Delete));
    // This text ends with a full stop, while the similar one for a refused path step in pathEntry
    // has none. They are separate messages.
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Связи между узлами 5 и 2 не существует.")});
    QCOMPARE(int(f.Pending.DeleteStartNode), 5);
    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(lab.m().LinkCount, 1);
    // After the removal the answer for the pair is -2, not 0, so the result must not be used as a
    // truth value.
    QCOMPARE(lab.m().isLinkExist(5, 1), -2);
    QCOMPARE(int(f.Pending.DeleteStartNode), 0);
    QCOMPARE(f.Label1->text(), QString());

    // A node without links cannot start a removal.
    lab.rec.clear();
    QVERIFY(lab.at(4));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Узел 4 не содержит связей")});
    QCOMPARE(int(f.Pending.DeleteStartNode), 0);
    QCOMPARE(lab.m().LinkCount, 1);
}

void TestKeys::backspaceClearsPendingStart()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_Insert));
    // Removing node 2 takes its link along, so the degree of node 1 falls from 1 to 0. The pending
    // start must go too, or the next INSERT would link to a node that no longer exists.
    QVERIFY(press(Qt::Key_Backspace));
    QCOMPARE(int(f.Pending.LinkStartNode), 0);
    QCOMPARE(f.Label1->text(), QString());
    QVERIFY(!lab.m().isLiveNode(2));
    QCOMPARE(int(lab.m().Nodes[1].Degree), 0);
    // The cursor has not moved, but nothing is under it any more.
    QCOMPARE(int(lab.m().SelectedNode), 0);

    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Узел 1 не содержит связей")});
    QVERIFY(lab.addNode(200, 200));
    // The new node is number 3: the number of the removed node 2 is not given out again here.
    QVERIFY(lab.link(1, 3));
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(int(f.Pending.DeleteStartNode), 3);
    QVERIFY(press(Qt::Key_Backspace));
    QCOMPARE(int(f.Pending.DeleteStartNode), 0);
    QCOMPARE(f.Label1->text(), QString());
}

void TestKeys::pathEntry()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.link(2, 3));

    // END after only a start node.
    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(f.Label2->text(), QStringLiteral("Текущий узел пути: 1"));
    QVERIFY(press(Qt::Key_End));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Путь не содержит связей")});
    // A start node alone is not a path, so END drops it along with the message instead of waiting
    // for more steps.
    QCOMPARE(lab.m().WayStartNode, 0);
    QCOMPARE(f.Label2->text(), QString());

    // A refused step keeps the label of the last good one.
    lab.rec.clear();
    // The cursor is still on node 1, which becomes the start again.
    QVERIFY(press(Qt::Key_Return));
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Связи между узлами 1 и 3 не существует")});
    QCOMPARE(f.Label2->text(), QStringLiteral("Текущий узел пути: 1"));
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_Return));
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(f.Label2->text(), QStringLiteral("Текущий узел пути: 3"));
    // CurrentWay holds the steps and not the nodes: 1, 2, 3 makes two entries.
    QCOMPARE(lab.m().CurrentWay.size(), 2);
    QVERIFY(press(Qt::Key_End));
    QCOMPARE(lab.m().Ways.size(), 1);
    QCOMPARE(f.Label2->text(), QString());
    QCOMPARE(f.AdvStringGrid3->rowCount(), 4);

    // HOME forgets the pending start and the path under entry.
    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_Return));
    // A link start and a path under entry can be pending together; they do not displace each other
    // as the link and removal starts do.
    QVERIFY(press(Qt::Key_Insert));
    QVERIFY(press(Qt::Key_Home));
    QCOMPARE(lab.m().WayStartNode, 0);
    QVERIFY(lab.m().CurrentWay.isEmpty());
    QCOMPARE(int(f.Pending.LinkStartNode), 0);
    QCOMPARE(f.Label1->text(), QString());
    QCOMPARE(f.Label2->text(), QString());
}

// An arrow key draws the nodes over the picture as it is; every other key
// redraws the whole area.
void TestKeys::arrowsRedrawOnlyNodes()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(5, 5));
    // Must be a reference: setPixel on a QImage copy would detach it and leave the form's picture
    // untouched.
    QImage &canvas = lab.form1.PaintBox1->surface();
    const QRgb silver = canvas.pixel(300, 400);
    // A blue mark far from the node serves as a probe. It survives as long as only the nodes are
    // drawn and turns silver again once the whole area is repainted.
    canvas.setPixel(300, 400, qRgb(0, 0, 255));
    QVERIFY(press(Qt::Key_Left)); // at the edge already
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(canvas.pixel(300, 400), qRgb(0, 0, 255));
    // The node under the cursor is drawn in red.
    bool red = false;
    for (int y = 5; y < 30 && !red; ++y)
        for (int x = 5; x < 30 && !red; ++x)
            red = canvas.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(red);
    // F3 has no command in graph mode, yet it still repaints everything.
    QVERIFY(press(Qt::Key_F3));
    QCOMPARE(canvas.pixel(300, 400), silver);
}

void TestKeys::idleKeys_data()
{
    QTest::addColumn<int>("key");
    // The loop variable is an int so that its type fits the column; QKeySequence only supplies a
    // readable row name, such as F2.
    for (int k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10, Qt::Key_A, Qt::Key_Tab})
        QTest::addRow("%s", qPrintable(QKeySequence(k).toString())) << k;
}

// Keys with no graph command change nothing, open no window and show nothing.
void TestKeys::idleKeys()
{
    QFETCH(int, key);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.link(1, 2));
    // One finished path and a second one begun at node 1 give the key something to spoil: the
    // checks below expect one path still stored and the start still at 1.
    QVERIFY(lab.path({1, 2}));
    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_Return));
    QVERIFY(press(key));
    QVERIFY(lab.rec.texts.isEmpty());
    QVERIFY(lab.form1.keyPreview());
    QVERIFY(!lab.form1.AdvStringGrid3->isVisible());
    QVERIFY(!lab.form2.isVisible() && !lab.form3.isVisible());
    QCOMPARE(lab.m().Ways.size(), 1);
    QCOMPARE(lab.m().WayStartNode, 1);
    // Matters most for Tab, which would otherwise move the focus to another widget. The cast gives
    // both sides the same type, as QCOMPARE needs.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&lab.form1));
}

void TestKeys::modes()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    // F5 stands for the graph, F6 and F7 for the two matrices, F8 for the paths table. keyPreview
    // tells them apart: true while the graph takes the keys, false while a grid has them. A
    // refused F8 must leave the mode as it was.
    QVERIFY(press(Qt::Key_F8));
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral("Пути не заданы")});
    QVERIFY(f.keyPreview());

    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.link(1, 2));
    QVERIFY(press(Qt::Key_F6));
    QVERIFY(!f.keyPreview());
    QVERIFY(f.AdvStringGrid1->isEnabled() && f.AdvStringGrid1->hasFocus());
    // Graph keys do nothing here: arrows, ENTER and END belong to the grid.
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_End));
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(lab.m().NodeCount, 2);
    // 200, 50 is where the second node was placed, so the Down press did not reach the graph
    // cursor.
    QCOMPARE(lab.m().CursorX, 200);
    QCOMPARE(lab.m().CursorY, 50);
    QVERIFY(lab.rec.texts.size() == 1);
    // Down moved the current row from 1 to 2, and END and ENTER left it there.
    QCOMPARE(f.AdvStringGrid1->row(), 2);
    QVERIFY(press(Qt::Key_F7));
    QVERIFY(!f.AdvStringGrid1->isEnabled());
    QVERIFY(f.AdvStringGrid2->isEnabled() && f.AdvStringGrid2->hasFocus());
    QVERIFY(press(Qt::Key_F8)); // no paths yet: the grid keeps the keys
    QCOMPARE(lab.rec.texts.last(), QStringLiteral("Пути не заданы"));
    QVERIFY(f.AdvStringGrid2->hasFocus());
    QVERIFY(press(Qt::Key_F6));
    QVERIFY(f.AdvStringGrid1->hasFocus() && !f.AdvStringGrid2->isEnabled());
    QVERIFY(press(Qt::Key_F5));
    QVERIFY(f.keyPreview());
    QVERIFY(!f.AdvStringGrid1->isEnabled());
    QVERIFY(lab.path({1, 2}));

    // Table mode hides the matrices; F5 leaves the table shown but disabled.
    QVERIFY(press(Qt::Key_F8));
    QVERIFY(f.AdvStringGrid3->isVisible() && f.AdvStringGrid3->hasFocus());
    QVERIFY(!f.AdvStringGrid1->isVisible() && !f.AdvStringGrid2->isVisible());
    QVERIFY(!f.Label3->isVisible() && !f.Label4->isVisible());
    QVERIFY(press(Qt::Key_F5));
    QVERIFY(f.keyPreview());
    QVERIFY(f.AdvStringGrid3->isVisible() && !f.AdvStringGrid3->isEnabled());
    // F7 from the graph shows the matrices but keeps the table.
    QVERIFY(press(Qt::Key_F7));
    QVERIFY(f.AdvStringGrid2->hasFocus() && f.Label3->isVisible() && f.Label4->isVisible());
    QVERIFY(f.AdvStringGrid3->isVisible());
    QVERIFY(press(Qt::Key_F8));
    QVERIFY(f.AdvStringGrid3->hasFocus() && !f.AdvStringGrid2->isEnabled());
    // F6 from the table hides the table.
    QVERIFY(press(Qt::Key_F6));
    // Hiding depends on coming straight from the table. With F5 pressed in between,
    // matricesCoverTheTable in TestLooks expects the table to stay shown after the same F6.
    QVERIFY(f.AdvStringGrid1->hasFocus() && f.AdvStringGrid1->isVisible());
    QVERIFY(!f.AdvStringGrid3->isVisible() && !f.AdvStringGrid3->isEnabled());
    // The two messages come from the two F8 presses made before a path existed.
    QCOMPARE(lab.rec.texts.size(), 2);
}

void TestKeys::helpWindows()
{
    Lab lab;
    QVERIFY(lab.opened());
    // F4 opens the algorithm window from nowhere but the key help window.
    QVERIFY(press(Qt::Key_F4));
    QVERIFY(press(Qt::Key_F6));
    QVERIFY(press(Qt::Key_F4));
    QVERIFY(!lab.form3.isVisible());
    QVERIFY(press(Qt::Key_F1));
    QVERIFY(lab.form2.isVisible());
    // Windows become active asynchronously, so the test waits before it sends keys meant for the
    // help window.
    QVERIFY(QTest::qWaitForWindowActive(&lab.form2));
    QCOMPARE(lab.form2.windowTitle(), QStringLiteral("Справка по клавишам"));
    const QStringList lines = lab.form2.Label1->text().split(QStringLiteral("\r\n"));
    // Comes before the indexing: a failed QCOMPARE leaves the test, so lines[17] is read only when
    // it exists.
    QCOMPARE(lines.size(), 18);
    QCOMPARE(lines[0], QStringLiteral("F4 - алгоритм выполнения лабораторной работы"));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[17], QStringLiteral("F3 - проверка правильности требований в текущей строке (режим F8)"));
    QVERIFY(lab.form2.Label1->width() + 8 <= lab.form2.width());

    QVERIFY(press(Qt::Key_A));
    QVERIFY(!lab.form3.isVisible());
    QVERIFY(press(Qt::Key_F4));
    QVERIFY(lab.form3.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&lab.form3));
    QCOMPARE(lab.form3.windowTitle(), QStringLiteral("Алгоритм выполнения"));
    QCOMPARE(lab.form3.Label1->text().split(QStringLiteral("\r\n")).size(), 6);
    QVERIFY(lab.form3.Label1->text().endsWith(QStringLiteral("6. Проверить, допустим ли ПРК.")));
    QVERIFY(lab.rec.texts.isEmpty());

    // Closing only hides; F1 shows the window again.
    lab.form2.close();
    QVERIFY(!lab.form2.isVisible());
    // F1 has to reach the main form, which is not sure to be active just because the help window
    // was hidden.
    QVERIFY(Lab::activate(&lab.form1));
    QVERIFY(press(Qt::Key_F1));
    QVERIFY(lab.form2.isVisible());
}

void TestKeys::activationAgain()
{
    Lab lab;
    QVERIFY(lab.opened());
    TForm1 &f = lab.form1;
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.link(1, 2));
    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_Return));
    QVERIFY(press(Qt::Key_F6));
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Right));
    // Moves the current cell off 1, 1 first, or the reset checked below could not be seen.
    QCOMPARE(QPoint(f.AdvStringGrid1->col(), f.AdvStringGrid1->row()), QPoint(2, 2));
    QVERIFY(press(Qt::Key_F1));
    // The main form must really lose activation here; otherwise activating it again would cause no
    // new activation event.
    QVERIFY(QTest::qWaitForWindowActive(&lab.form2));
    QVERIFY(Lab::activate(&f));

    QVERIFY(!f.AdvStringGrid1->isEnabled() && !f.AdvStringGrid2->isEnabled());
    QCOMPARE(QPoint(f.AdvStringGrid1->col(), f.AdvStringGrid1->row()), QPoint(1, 1));
    // Coming back clears the label and returns to graph mode, but the path start lives in the
    // model and survives. The label fills again with the next accepted step.
    QCOMPARE(f.Label2->text(), QString());
    QCOMPARE(lab.m().WayStartNode, 1);
    // The keys reach the graph again, and the path goes on.
    QVERIFY(lab.at(2));
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(f.Label2->text(), QStringLiteral("Текущий узел пути: 2"));
    QCOMPARE(lab.m().CurrentWay.size(), 1);
    QVERIFY(lab.rec.texts.isEmpty());
}

void TestKeys::missingCursorPicture()
{
    QTemporaryDir empty;
    const QString old = QDir::currentPath();
    // Must precede the Lab, because the picture is looked for while the form opens.
    QDir::setCurrent(empty.path());
    {
        // The inner block ends the Lab's life before the old directory is restored.
        Lab lab;
        QVERIFY(lab.opened());
        QCOMPARE(lab.rec.texts.size(), 1);
        // kinds and texts run in parallel, so entry 0 of both describes the same message.
        QCOMPARE(lab.rec.kinds[0], Messages::Kind::Error);
        QVERIFY(lab.rec.texts[0].contains(QStringLiteral("cursor.bmp")));
        // The program goes on, with a plain marker for the cursor.
        QCOMPARE(lab.form1.Image1->pixmap().size(), QSize(16, 16));
        lab.rec.clear();
        QVERIFY(press(Qt::Key_Space));
        QCOMPARE(lab.m().NodeCount, 1);
    }
    // Later tests need the run folder back. It also has to happen before the temporary directory
    // is destroyed at the end of the function, as Windows does not remove a directory that is some
    // process's current one.
    QDir::setCurrent(old);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
