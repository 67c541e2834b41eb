#pragma once
// The three windows of the lab wired as the program wires them, and helpers
// that drive them with real key presses, sent where the keyboard focus is.
// A helper reports a failed check at its own line and returns false; tests
// call helpers as QVERIFY(lab.addNode(50, 50)), so the first failure stops
// the test.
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

// The checks inside helpers that return bool.
#define LAB_VERIFY(statement)                                                              \
    do {                                                                                   \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__)) \
            return false;                                                                  \
    } while (false)
#define LAB_COMPARE(actual, expected)                                                      \
    do {                                                                                   \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))    \
            return false;                                                                  \
    } while (false)

namespace channelplanlab {

// The lab's files (the cursor picture) are in the run folder.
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

[[nodiscard]] inline bool press(int key)
{
    QWidget *w = keyTarget();
    LAB_VERIFY(w);
    if (key > 0xff && key < 0x10000) { // a letter beyond Latin-1: its own events
        const QString text(QChar(key).toLower());
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key(key), text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key(key), text, Qt::NoModifier);
        return true;
    }
    QTest::keyClick(w, Qt::Key(key));
    return true;
}

// Types the characters where the keyboard focus is.
inline void typeKeys(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(keyTarget(), c.toLatin1());
}

// Types the text into the current cell of the focused grid and confirms it
// with Enter.
[[nodiscard]] inline bool typeCell(const QString &text)
{
    HtmlGrid *grid = nullptr;
    for (QWidget *w = keyTarget(); w && !grid; w = w->parentWidget())
        grid = qobject_cast<HtmlGrid *>(w);
    LAB_VERIFY(grid);
    if (text.isEmpty()) {
        // Opens the editor with the cell's text and deletes it.
        QTest::keyClick(keyTarget(), '0');
        QTest::keyClick(keyTarget(), Qt::Key_Backspace);
    }
    typeKeys(text);
    LAB_VERIFY(grid->isEditing());
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    LAB_VERIFY(QTest::qWaitFor([grid] { return !grid->isEditing(); }));
    return true;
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
        m_opened = activate(&form1);
    }

    // The main window came up active; tests start with QVERIFY(lab.opened()).
    bool opened() const { return m_opened; }

    [[nodiscard]] static bool activate(QWidget *w)
    {
        w->activateWindow();
        LAB_VERIFY(QTest::qWaitForWindowActive(w));
        return true;
    }

    PlanModel &m() { return form1.Model; }

    // Moves the drawing cursor to (x, y) with the arrow keys.
    [[nodiscard]] bool moveTo(int x, int y)
    {
        for (int guard = 0; guard < 200 && m().CursorX < x; ++guard)
            LAB_VERIFY(press(Qt::Key_Right));
        for (int guard = 0; guard < 200 && m().CursorX > x; ++guard)
            LAB_VERIFY(press(Qt::Key_Left));
        for (int guard = 0; guard < 200 && m().CursorY < y; ++guard)
            LAB_VERIFY(press(Qt::Key_Down));
        for (int guard = 0; guard < 200 && m().CursorY > y; ++guard)
            LAB_VERIFY(press(Qt::Key_Up));
        LAB_COMPARE(QPoint(m().CursorX, m().CursorY), QPoint(x, y));
        return true;
    }
    [[nodiscard]] bool at(int node) { return moveTo(m().Nodes[node].X, m().Nodes[node].Y); }

    [[nodiscard]] bool addNode(int x, int y)
    {
        LAB_VERIFY(moveTo(x, y));
        return press(Qt::Key_Space);
    }
    [[nodiscard]] bool link(int a, int b)
    {
        LAB_VERIFY(at(a));
        LAB_VERIFY(press(Qt::Key_Insert));
        LAB_VERIFY(at(b));
        return press(Qt::Key_Insert);
    }
    [[nodiscard]] bool path(std::initializer_list<int> nodes)
    {
        for (int n : nodes) {
            LAB_VERIFY(at(n));
            LAB_VERIFY(press(Qt::Key_Return));
        }
        return press(Qt::Key_End);
    }

    // Moves the current cell of the focused grid to (col, row) with the
    // arrow keys.
    [[nodiscard]] bool goToCell(HtmlGrid *g, int col, int row)
    {
        LAB_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        for (int guard = 0; guard < 60 && g->col() < col; ++guard)
            LAB_VERIFY(press(Qt::Key_Right));
        for (int guard = 0; guard < 60 && g->col() > col; ++guard)
            LAB_VERIFY(press(Qt::Key_Left));
        for (int guard = 0; guard < 60 && g->row() < row; ++guard)
            LAB_VERIFY(press(Qt::Key_Down));
        for (int guard = 0; guard < 60 && g->row() > row; ++guard)
            LAB_VERIFY(press(Qt::Key_Up));
        LAB_COMPARE(QPoint(g->col(), g->row()), QPoint(col, row));
        return true;
    }

    // F6 / F7 from graph mode, type into (col, row), F5 back.
    [[nodiscard]] bool typeMatrix(int fkey, int col, int row, const QString &text)
    {
        LAB_VERIFY(press(fkey));
        HtmlGrid *g = fkey == Qt::Key_F6 ? form1.AdvStringGrid1 : form1.AdvStringGrid2;
        LAB_VERIFY(goToCell(g, col, row));
        LAB_VERIFY(typeCell(text));
        return press(Qt::Key_F5);
    }
    [[nodiscard]] bool weight(int a, int b, int v)
    {
        return typeMatrix(Qt::Key_F6, b, a, QString::number(v));
    }
    [[nodiscard]] bool requirement(int s, int e, int v)
    {
        return typeMatrix(Qt::Key_F7, e, s, QString::number(v));
    }

    // In table mode: types into (col, row) of the paths table.
    [[nodiscard]] bool typeTable(int col, int row, const QString &text)
    {
        LAB_VERIFY(goToCell(form1.AdvStringGrid3, col, row));
        return typeCell(text);
    }

private:
    bool m_opened = false;

public:
    // Column of the paths table of the graph link a-b.
    int column(int a, int b) { return 3 + m().isLinkExist(a, b); }
};

// A square 1 (50, 50), 2 (200, 50), 3 (200, 200), 4 (50, 200) with the
// links 1-2, 2-3, 1-4, 4-3 and the diagonal 2-4, in this order (columns 3..7
// of the table); weights 10 except `weight23` on 2-3; pair 1 -> 3 with the
// paths 1-2-3 and 1-4-3 and the requirement `requirement`. Ends in table
// mode.
[[nodiscard]] inline bool square(Lab &lab, int requirement = 10, int weight23 = 10)
{
    LAB_VERIFY(lab.addNode(50, 50));
    LAB_VERIFY(lab.addNode(200, 50));
    LAB_VERIFY(lab.addNode(200, 200));
    LAB_VERIFY(lab.addNode(50, 200));
    LAB_VERIFY(lab.link(1, 2));
    LAB_VERIFY(lab.link(2, 3));
    LAB_VERIFY(lab.link(1, 4));
    LAB_VERIFY(lab.link(4, 3));
    LAB_VERIFY(lab.link(2, 4));
    LAB_VERIFY(lab.weight(1, 2, 10));
    LAB_VERIFY(lab.weight(2, 3, weight23));
    LAB_VERIFY(lab.weight(1, 4, 10));
    LAB_VERIFY(lab.weight(4, 3, 10));
    LAB_VERIFY(lab.weight(2, 4, 10));
    LAB_VERIFY(lab.path({1, 2, 3}));
    LAB_VERIFY(lab.path({1, 4, 3}));
    LAB_VERIFY(lab.requirement(1, 3, requirement));
    LAB_VERIFY(press(Qt::Key_F8));
    LAB_VERIFY(lab.form1.AdvStringGrid3->hasFocus());
    LAB_VERIFY(lab.rec.texts.isEmpty());
    return true;
}

} // namespace channelplanlab
