#pragma once
// The three windows of the lab wired as the program wires them, and helpers
// that drive them with real key presses, sent where the keyboard focus is.
#include "windows/htmlgrid.h"
#include "common/core/messages.h"
#include "common/gui/persistentcanvas.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"

#include <QApplication>
#include <QDir>
#include <QtTest>
#include <memory>

namespace channelplanlab {

inline void useRunFolder()
{
    const QString run = qEnvironmentVariable("LAB_RUN_DIR");
    if (!run.isEmpty())
        QDir::setCurrent(run);
}

inline QWidget *keyTarget()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

inline void press(int key)
{
    QWidget *w = keyTarget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key(key));
}

// Types the text into the current cell of the focused grid and confirms it
// with Enter.
inline void typeCell(const QString &text)
{
    HtmlGrid *grid = nullptr;
    for (QWidget *w = keyTarget(); w && !grid; w = w->parentWidget())
        grid = qobject_cast<HtmlGrid *>(w);
    QVERIFY(grid);
    if (text.isEmpty()) {
        // Opens the editor with the cell's text and deletes it.
        QTest::keyClick(keyTarget(), '0');
        QTest::keyClick(keyTarget(), Qt::Key_Backspace);
    }
    for (const QChar c : text)
        QTest::keyClick(keyTarget(), c.toLatin1());
    QVERIFY(grid->isEditing());
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QTRY_VERIFY(!grid->isEditing());
}

struct Lab {
    Messages::Recorder rec;
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;

    Lab()
    {
        form1.setHelpWindow(&form2);
        form2.setAlgorithmWindow(&form3);
        form1.show();
        activate(&form1);
    }

    static void activate(QWidget *w)
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    PlanModel &m() { return form1.Model; }

    // Moves the drawing cursor to (x, y) with the arrow keys.
    void moveTo(int x, int y)
    {
        for (int guard = 0; guard < 200 && m().CursorX < x; ++guard)
            press(Qt::Key_Right);
        for (int guard = 0; guard < 200 && m().CursorX > x; ++guard)
            press(Qt::Key_Left);
        for (int guard = 0; guard < 200 && m().CursorY < y; ++guard)
            press(Qt::Key_Down);
        for (int guard = 0; guard < 200 && m().CursorY > y; ++guard)
            press(Qt::Key_Up);
        QCOMPARE(QPoint(m().CursorX, m().CursorY), QPoint(x, y));
    }
    void at(int node) { moveTo(m().Nodes[node].X, m().Nodes[node].Y); }

    void addNode(int x, int y)
    {
        moveTo(x, y);
        press(Qt::Key_Space);
    }
    void link(int a, int b)
    {
        at(a);
        press(Qt::Key_Insert);
        at(b);
        press(Qt::Key_Insert);
    }
    void path(std::initializer_list<int> nodes)
    {
        for (int n : nodes) {
            at(n);
            press(Qt::Key_Return);
        }
        press(Qt::Key_End);
    }

    // Moves the current cell of the focused grid to (col, row) with the
    // arrow keys.
    void goToCell(HtmlGrid *g, int col, int row)
    {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        for (int guard = 0; guard < 60 && g->col() < col; ++guard)
            press(Qt::Key_Right);
        for (int guard = 0; guard < 60 && g->col() > col; ++guard)
            press(Qt::Key_Left);
        for (int guard = 0; guard < 60 && g->row() < row; ++guard)
            press(Qt::Key_Down);
        for (int guard = 0; guard < 60 && g->row() > row; ++guard)
            press(Qt::Key_Up);
        QCOMPARE(QPoint(g->col(), g->row()), QPoint(col, row));
    }

    // F6 / F7 from graph mode, type into (col, row), F5 back.
    void typeMatrix(int fkey, int col, int row, const QString &text)
    {
        press(fkey);
        HtmlGrid *g = fkey == Qt::Key_F6 ? form1.AdvStringGrid1 : form1.AdvStringGrid2;
        goToCell(g, col, row);
        typeCell(text);
        press(Qt::Key_F5);
    }
    void weight(int a, int b, int v) { typeMatrix(Qt::Key_F6, b, a, QString::number(v)); }
    void requirement(int s, int e, int v) { typeMatrix(Qt::Key_F7, e, s, QString::number(v)); }

    // In table mode: types into (col, row) of the paths table.
    void typeTable(int col, int row, const QString &text)
    {
        goToCell(form1.AdvStringGrid3, col, row);
        typeCell(text);
    }

    // Column of the paths table of the graph link a-b.
    int column(int a, int b) { return 3 + m().isLinkExist(a, b); }
};

} // namespace channelplanlab
