// What assistive technologies are told of every window: each visible control
// has a role and a name, the pictures their contents as text, and the
// commands are reached by Tab and clicked by Enter.
#include "common/gui/clicklabel.h"
#include "common/gui/persistentcanvas.h"
#include "windows/chartpicture.h"
#include "common/gui/accessibility.h"
#include "calc/gridtexts.h"
#include "windows/tablegrid.h"
#include "common/tests/accessibletree.h"
#include "common/web/websetup.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "store/plantexts.h"
#include "store/store.h"
#include "windows/tests/labfixture.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"
#include "windows/tform7.h"
#include "windows/workpanel.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

// Qt makes the interface on the first query and keeps it, so the callers use the pointer without
// deleting it.
QAccessibleInterface *accessible(QWidget *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// One point of experiment e: K and the percent per rank step.
void addPoint(int e, double k, const QList<double> &percents)
{
    ExperimentStore &s = theStore();
    // The length grows first, so points are stored from index 1, as are the rank steps. On an
    // empty series, addPoint(1, 0.9, {50, 80}) leaves SeriesLength[1] at 1,
    // SeriesNormalised[1][1][1] at 50 and SeriesNormalised[1][1][2] at 80.
    const int n = ++s.SeriesLength[e];
    s.SeriesAvailability[e][n] = k;
    for (int r = 0; r < percents.size(); ++r)
        s.SeriesNormalised[e][n][r + 1] = percents[r];
}

// Experiment 1 becomes a plan of two stations, at a and b, joined by a link.
void twoLinkedStations(QPoint a, QPoint b)
{
    ExperimentStore &s = theStore();
    s.CurrentExperiment = 1;
    s.StationCount[1] = 2;
    s.StationX[1][1] = a.x();
    s.StationY[1][1] = a.y();
    s.StationX[1][2] = b.x();
    s.StationY[1][2] = b.y();
    s.Adjacency[1][1][2] = s.Adjacency[1][2][1] = 1;
}

} // namespace

// Frees interfaces Qt made for the caller without keeping them (a table
// cell's header cells): registered, they can be deleted.
inline void dropInterfaces(const QList<QAccessibleInterface *> &made)
{
    for (QAccessibleInterface *i : made)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(i));
}

class TestAccessibility : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain() before it makes the QApplication, which is the last moment for
    // setup that has to precede it.
    static void initMain() { WebSetup::prepareBeforeApplication(); }

private slots:
    void initTestCase()
    {
        // The chart text is expected with a decimal comma, as in "K = 0,9", so the result must not
        // hang on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        enterRunDir();
    }
    void init()
    {
        // The store is shared by the whole process and outlives the windows, so results of the
        // case before would otherwise show in these.
        theStore().clearAll();
        m_lab = std::make_unique<LabWindows>();
        // No tick may come in the middle of a case; the "work" row calls Timer1Timer() itself at
        // the point where it needs it.
        forms().form4->Timer1->stop();
    }
    void cleanup() { m_lab.reset(); }

    void everyControlNamed_data();
    void everyControlNamed();
    void namesOfCommands();
    void entryByKeysAlone();
    void chartReadsItsPoints();
    void tabThroughRankKeepsSeries_data();
    void tabThroughRankKeepsSeries();
    void planPreviewReadsStations();
    void matricesReadByKeys();

private:
    std::unique_ptr<LabWindows> m_lab;
};

void TestAccessibility::everyControlNamed_data()
{
    // Qt Test asks for the rows before init() has made the windows, so a row carries a function
    // that opens its window later, not the widget itself.
    QTest::addColumn<std::function<QWidget *()>>("open");
    // Hands out a copy of the form pointers, fetched at each call, so they belong to the windows
    // of the row that is running.
    auto f = [] { return forms(); };
    QTest::addRow("main, title") << std::function<QWidget *()>([f] { return f().form1; });
    QTest::addRow("main, entry") << std::function<QWidget *()>([f] {
        f().form1->Image2Click();
        return f().form1;
    });
    QTest::addRow("main, menu") << std::function<QWidget *()>([f] {
        f().form1->Image2Click();
        f().form1->Edit1->setText(QStringLiteral("Иванов"));
        f().form1->Edit2->setText(QStringLiteral("1"));
        f().form1->Image7Click();
        return f().form1;
    });
    QTest::addRow("test") << std::function<QWidget *()>([f] { return f().form2; });
    QTest::addRow("literature, picture") << std::function<QWidget *()>([f] { return f().form3; });
    QTest::addRow("literature, list") << std::function<QWidget *()>([f] {
        f().form3->Image2Click();
        return f().form3;
    });
    QTest::addRow("work") << std::function<QWidget *()>([f] {
        addPoint(1, 0.9, {50, 80});
        theStore().StationCount[1] = 2; // their pictures show on the preview
        theStore().StationX[1][1] = theStore().StationY[1][1] = 100;
        theStore().StationX[1][2] = theStore().StationY[1][2] = 300;
        f().form4->Timer1Timer();
        return f().form4;
    });
    QTest::addRow("editor, stations") << std::function<QWidget *()>([f] { return f().form5; });
    QTest::addRow("editor, links") << std::function<QWidget *()>([f] {
        f().form5->RadioButton2->setChecked(true);
        return f().form5;
    });
    QTest::addRow("hint") << std::function<QWidget *()>([f] { return f().form6; });
    QTest::addRow("comparison") << std::function<QWidget *()>([f] {
        ExperimentStore &s = theStore();
        // Two experiments out of four are calculated, so the window has both filled quarters and
        // quarters with the "not carried out" caption to check in one row.
        for (int e : {1, 3}) {
            s.ExperimentDone[e] = true;
            s.TrialCount[e] = 100;
            s.PathRank[e] = 2;
            addPoint(e, 0.9, {60, 90});
        }
        f().form7->ShowResults();
        return f().form7;
    });
}

void TestAccessibility::everyControlNamed()
{
    QFETCH(std::function<QWidget *()>, open);
    QWidget *window = open();
    QVERIFY(shown(window));
    QCoreApplication::processEvents();
    // a window, so that a screen reader says it opened
    QCOMPARE(accessible(window)->role(), QAccessible::Window);
    const QStringList faults = LabTesting::unnamedControls(window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The click labels are push buttons named by their words, the pictures by
// what they do; a push action clicks them.
void TestAccessibility::namesOfCommands()
{
    TForm1 *m = forms().form1;
    const struct {
        QWidget *w;
        const char *name;
    } cases[] = {
        {m->Image2, "Начать работу"}, {m->Image3, "О программе"}, {m->Image4, "Выход"},
        {m->Image7, "Продолжить"}, {m->Label1, "Основные понятия"}, {m->Label5, "Выполнение работы"},
        {m->Edit1, "Введите фамилию:"}, {m->Edit2, "Введите группу:"},
        {forms().form3->Image1, "Закрыть"},
        {forms().form4->Edit1, "Кгот. на 100 км, 0."}, {forms().form4->Edit3, "Число испытаний"},
        {forms().form4->Edit2, "Ранг пути"},
    };
    for (const auto &c : cases) {
        QAccessibleInterface *i = accessible(c.w);
        QVERIFY(i);
        QCOMPARE(i->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    QCOMPARE(accessible(m->Label5)->role(), QAccessible::Button);
    // a picture's words, a drawn caption
    QVERIFY(accessible(forms().form3->Image3)->text(QAccessible::Description).contains(QStringLiteral("не более чем десяти станций")));
    QCOMPARE(accessible(forms().form7->Panel2)->text(QAccessible::Name), QStringLiteral("2-й опыт не проведён"));

    bool clicked = false;
    QVERIFY(shown(m));
    connect(m->Image2, &ClickLabel::clicked, this, [&] { clicked = true; });
    QAccessibleActionInterface *action = accessible(m->Image2)->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(clicked);
}

// Title → entry → menu → work window by Tab and Enter alone; the mouse
// never gives a focus frame.
void TestAccessibility::entryByKeysAlone()
{
    TForm1 *m = forms().form1;
    QVERIFY(shown(m));
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    QTest::mouseClick(m->Image1, Qt::LeftButton); // a mouse user: no frame
    m->Image2->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(!m->Image2->focusFrameShown());
    QTest::keyClick(m->Image2, Qt::Key_Tab);
    QTest::keyClick(m, Qt::Key_Backtab);
    QVERIFY(m->Image2->hasFocus());
    QVERIFY(m->Image2->focusFrameShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(m->Edit1->isVisible());
    QCOMPARE(QApplication::focusWidget(), m->Edit1);
    QTest::mouseClick(m->Image7, Qt::LeftButton, {}, QPoint(5, 5)); // both fields empty
    QCOMPARE(QApplication::focusWidget(), m->Edit1); // a press takes no focus
    // the red captions are said
    QCOMPARE(LabAccessibility::announcements(m).constLast(), QStringLiteral("Введите фамилию: Введите группу:"));
    QVERIFY(!m->Image7->focusFrameShown());
    QTest::keyClicks(m->Edit1, QStringLiteral("Petrov"));
    QTest::keyClick(m->Edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m->Edit2);
    QTest::keyClicks(m->Edit2, QStringLiteral("31"));
    QTest::keyClick(m->Edit2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m->Image7);
    QTest::keyClick(m->Image7, Qt::Key_Space);
    QVERIFY(m->GroupBox1->isVisible());
    // "Продолжить", covered by the page now, hands the focus to the menu
    QCOMPARE(QApplication::focusWidget(), m->Label1);
    QVERIFY(!m->Image7->isEnabled());
    // Tab goes through the menu in its order
    QWidget *w = QApplication::focusWidget();
    QStringList order{m->Label1->text()};
    for (int i = 0; i < 8 && order.size() < 6; ++i) {
        QTest::keyClick(w ? w : m, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (auto *label = qobject_cast<ClickLabel *>(w); label && label->parent() == m->GroupBox1)
            order << label->text();
    }
    QCOMPARE(order, (QStringList{QStringLiteral("Основные понятия"), QStringLiteral("Теория"),
                                 QStringLiteral("Методические указания"), QStringLiteral("Тест"),
                                 QStringLiteral("Выполнение работы"), QStringLiteral("Выход")}));
    QTest::keyClick(m->Label6, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m->Label5);
    QTest::keyClick(m->Label5, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(SelectedMenuItem, 5);
    QVERIFY(forms().form4->isVisible());
}

// The result chart says the points it shows once "Расcчитать" has drawn it.
void TestAccessibility::chartReadsItsPoints()
{
    twoLinkedStations(QPoint(100, 100), QPoint(300, 100));
    ExperimentStore &s = theStore();
    TForm4 *w = forms().form4;
    QAccessibleInterface *i = accessible(w->Image11);
    QCOMPARE(i->role(), QAccessible::Chart);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("График результатов"));
    w->Edit1->setText(QStringLiteral("9"));
    w->Edit3->setText(QStringLiteral("10"));
    w->Edit2->setText(QStringLiteral("2"));
    w->BitBtn2->click();
    QCOMPARE(s.SeriesLength[1], 1);
    QCOMPARE(i->text(QAccessible::Description), ChartText(s, 1, s.PathRank[1]));
    QVERIFY2(i->text(QAccessible::Description).startsWith(QStringLiteral("Опыт N1. K = 0,9: ранг 1 — ")),
             qPrintable(i->text(QAccessible::Description)));
    // the result is said once, as the chart reads it
    QCOMPARE(LabAccessibility::announcements(w).constLast(), i->text(QAccessible::Description));
    const int said = LabAccessibility::announcements(w).size();
    w->Edit1->setText(QString());
    w->BitBtn2->click(); // refused with a message: nothing more is said
    QCOMPARE(LabAccessibility::announcements(w).size(), said);

    // a cell's headers are the station numbers the grid shows
    for (QTableWidget *grid : {w->StringGrid1, w->StringGrid2, w->StringGrid3}) {
        TableGrid cells(grid);
        cells.beginFill();
        if (grid == w->StringGrid1)
            FillLengthGrid(s, cells);
        else if (grid == w->StringGrid2)
            FillAdjacencyGrid(s, cells);
        else
            FillAvailabilityGrid(s, cells);
        cells.endFill();
        QAccessibleTableInterface *table = accessible(grid)->tableInterface();
        QVERIFY(table);
        QAccessibleTableCellInterface *cell = table->cellAt(1, 2)->tableCellInterface();
        QVERIFY(cell);
        const QList<QAccessibleInterface *> columnHeads = cell->columnHeaderCells();
        const QList<QAccessibleInterface *> rowHeads = cell->rowHeaderCells();
        QVERIFY(!columnHeads.isEmpty() && !rowHeads.isEmpty());
        const QString columnHead = columnHeads.constFirst()->text(QAccessible::Name);
        const QString rowHead = rowHeads.constFirst()->text(QAccessible::Name);
        // (Qt makes the header cells anew for each question: they are ours)
        dropInterfaces(columnHeads + rowHeads);
        QCOMPARE(columnHead, grid->item(0, 2)->text());
        QCOMPARE(rowHead, grid->item(1, 0)->text());
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("2"));
    }
}

// Tab and Shift+Tab only pass through the rank field: they type nothing
// there, so the series stays; a typed key still starts a new one.
void TestAccessibility::tabThroughRankKeepsSeries_data()
{
    // Keys and modifiers travel as int and are cast back in the test; length is the number of
    // points that must remain of one.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("length");
    QTest::addRow("Tab") << int(Qt::Key_Tab) << 0 << 1;
    QTest::addRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 1;
    QTest::addRow("a digit") << int(Qt::Key_2) << 0 << 0;
}

void TestAccessibility::tabThroughRankKeepsSeries()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, length);
    ExperimentStore &s = theStore();
    s.CurrentExperiment = 1;
    // One point is put in beforehand: a length of 1 afterwards means the series was kept, 0 that
    // the key cleared it.
    addPoint(1, 0.9, {50});
    TForm4 *w = forms().form4;
    QVERIFY(shown(w));
    w->Edit2->setFocus();
    QTest::keyClick(w->Edit2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(s.SeriesLength[1], length);
}

// The plan preview says its stations and links.
void TestAccessibility::planPreviewReadsStations()
{
    twoLinkedStations(QPoint(10, 20), QPoint(100, 50));
    QAccessibleInterface *i = accessible(forms().form4->Label4);
    QCOMPARE(i->role(), QAccessible::Graphic);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("План сети"));
    // with the places and the lengths (1 px = 0.127 km), as the editor's plan
    QCOMPARE(i->text(QAccessible::Description),
             QStringLiteral("Станций: 2. Соединения: 1–2. Станция 1: 10, 20. Станция 2: 100, 50. "
                            "Соединение 1–2: 12 км."));
    // the editor's plan reads the same, then its cursor
    QVERIFY(accessible(forms().form5->Label1)->text(QAccessible::Description)
                .startsWith(i->text(QAccessible::Description) + QStringLiteral(" Курсор")));
}

// The matrix shown is a focus stop after the matrix buttons; the arrows go
// from cell to cell, the focused cell is the one a screen reader reads, and
// no key edits.
void TestAccessibility::matricesReadByKeys()
{
    ExperimentStore &s = theStore();
    s.CurrentExperiment = 1;
    s.StationCount[1] = 2;
    s.StationX[1][1] = 100;
    s.StationY[1][1] = 100;
    s.StationX[1][2] = 300;
    s.StationY[1][2] = 100;
    s.Adjacency[1][1][2] = s.Adjacency[1][2][1] = 1;
    TForm4 *w = forms().form4;
    QVERIFY(shown(w));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->FormActivate(); // the adjacency grid filled
    w->Button8->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Button8, Qt::Key_Tab);
    QTableWidget *g = w->StringGrid2;
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
    QCOMPARE(QPoint(g->currentColumn(), g->currentRow()), QPoint(1, 1));
    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(QPoint(g->currentColumn(), g->currentRow()), QPoint(2, 1));
    QCOMPARE(g->currentItem()->text(), QStringLiteral("1"));
    QAccessibleInterface *table = accessible(g);
    QAccessibleInterface *cell = table->focusChild();
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("1"));
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->currentItem()->text(), QStringLiteral("2")); // the header of station 2
    // read only: typing, Enter and F2 change nothing and open no editor
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_F2, Qt::Key_Delete})
        QTest::keyClick(g, k);
    QCOMPARE(g->currentItem()->text(), QStringLiteral("2"));
    QVERIFY(!g->isPersistentEditorOpen(g->currentItem()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
    QCOMPARE(g->selectedItems().size(), 0);
    // hidden grids take no focus: Tab goes on past the one shown
    QTest::keyClick(g, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != g);
    for (QTableWidget *h : {w->StringGrid1, w->StringGrid3, w->StringGrid5, w->StringGrid6, w->StringGrid7})
        QVERIFY(QApplication::focusWidget() != h);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
