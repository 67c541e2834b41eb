/*
 * Drives the main window with simulated clicks and window events and checks what a student would
 * see, from the title screen through the surname and group form to the menu, its page view and the
 * exit question. init() builds a new LabWindows before each test function and data row, and
 * cleanup() destroys it, so no test inherits windows from another. Tests of the menu get there
 * through reachMenu(), which fills in the form as a user would. Questions and errors land in the
 * recorder behind m_messages, whose answer field decides how the exit question ends.
 */
#include "windows/forms.h"
#include "common/core/messages.h"
#include "common/web/pageview.h"
#include "common/gui/clicklabel.h"
#include "common/gui/colours.h"
#include "common/gui/guisetup.h"
#include "store/student.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"
#include "windows/tform7.h"
#include "common/gui/windowsize.h"
#include "common/web/websetup.h"
#include "windows/tests/labfixture.h"
#include "common/tests/messageboxwatch.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

using namespace LabColours;

// Qt Test runs the private slots as tests, except initTestCase(), init() and cleanup(), which it
// calls around them. A slot ending in _data fills the table for the slot of the same name, which
// then runs once per row. reachMenu() must stay outside the slots section, or it would run as a
// test of its own.
class TestMainWindow : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls a static initMain() before it constructs the QApplication. The web set-up
    // has to happen that early, so it cannot move to initTestCase(), where the application already
    // exists.
    static void initMain() { WebSetup::prepareBeforeApplication(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnTitleScreen();
    void centredTopLeft_data();
    void centredTopLeft();
    void entryCheck_data();
    void entryCheck();
    void correctedEntryReachesMenu();
    void pageCommands_data();
    void pageCommands();
    void testCommandHidesPage();
    void hoverColours();
    void exitBoxKeepsHover();
    void menuFont();
    void clientSizeForFrame_data();
    void clientSizeForFrame();
    void outerSizes();
    void workCommand();
    void exitConfirmation_data();
    void exitConfirmation();

private:
    // Looked up on each call, since init() replaces the windows; a pointer kept from one test to
    // the next would dangle.
    TForm1 *form() const { return forms().form1; }
    void reachMenu();
    // Clicks near the top left corner. Without an explicit point QTest would aim at the widget's
    // centre.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    // The directory all tests start in; cleanup() returns to it.
    QString m_startDir;
    std::unique_ptr<LabWindows> m_lab;
    // Points into *m_lab and owns nothing, so it is valid only between init() and cleanup().
    Messages::Recorder *m_messages = nullptr;
};

void TestMainWindow::initTestCase()
{
    // The test window reads its question file from the current directory.
    enterRunDir();
    // A failed check inside enterRunDir() returns from that helper alone, so the failure has to be
    // asked for here before going on.
    if (QTest::currentTestFailed())
        return;
    // Taken after enterRunDir(), so it holds the run directory and not the one the test program
    // was started from.
    m_startDir = QDir::currentPath();
    // Once is enough for the whole program; menuFont() depends on it.
    GuiSetup::installFontSubstitutes();
}

void TestMainWindow::init()
{
    // The two values are not members of the window. entryCheck() expects them empty after a
    // refused entry, which a name left by an earlier test would spoil.
    StudentSurname.clear();
    StudentGroup.clear();
    m_lab = std::make_unique<LabWindows>(false);
    m_messages = &m_lab->messages;
    form()->show();
    // Drops whatever building and showing the window recorded, so that a test sees just the
    // messages its own actions cause.
    m_messages->clear();
}

void TestMainWindow::cleanup()
{
    // Destroys the recorder along with the windows, which is why the pointer to it is cleared
    // next.
    m_lab.reset();
    m_messages = nullptr;
    // pageCommands() leaves the current directory inside a temporary one that is already deleted
    // by now. Page paths are built from the current directory, so the next test needs a real one.
    QDir::setCurrent(m_startDir);
}

// Goes from the title screen to the menu. The order matters: the click on Image2 brings up the two
// edits, and Image7 accepts them only when both hold text. It works once per window, from the
// title screen.
void TestMainWindow::reachMenu()
{
    click(form()->Image2);
    form()->Edit1->setText(QStringLiteral("Сидорова"));
    form()->Edit2->setText(QStringLiteral("ИКТ-21"));
    click(form()->Image7);
    // A failure here leaves reachMenu() but not its caller; the calling test runs on, already
    // marked as failed.
    QVERIFY(!form()->GroupBox1->isHidden());
}

void TestMainWindow::opensOnTitleScreen()
{
    TForm1 *f = form();
    QCOMPARE(f->frameGeometry().size(), QSize(800, 600));
    QCOMPARE(f->minimumSize(), f->maximumSize()); // not resizable
    // The picture starts ten pixels above the edge, so with its height of 550 it ends at y = 540.
    QCOMPARE(f->Image1->pos(), QPoint(0, -10));
    QCOMPARE(f->Image1->size(), QSize(800, 550));
    for (QWidget *w : {(QWidget *)f->Image1, (QWidget *)f->Image2, (QWidget *)f->Image3,
                       (QWidget *)f->Image4})
        QVERIFY(w->isVisible());
    for (QWidget *w : {(QWidget *)f->Label7, (QWidget *)f->Label8, (QWidget *)f->Edit1,
                       (QWidget *)f->Edit2, (QWidget *)f->Image7, (QWidget *)f->GroupBox1}) {
        // isHidden() asks about the widget's own state; !isVisible() would also hold if just its
        // parent were hidden.
        QVERIFY(w->isHidden());
        QVERIFY(!w->isEnabled());
    }
    // Image7 is included although it is still hidden, because size, picture and cursor are set
    // without showing it.
    for (ClickLabel *b : {f->Image2, f->Image3, f->Image4, f->Image7}) {
        QCOMPARE(b->size(), QSize(180, 35));
        QCOMPARE(b->pixmap().size(), QSize(180, 35));
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    }
    // 0 stands for no command chosen; 1 to 5 are the commands of Label1 to Label5.
    QCOMPARE(SelectedMenuItem, 0);
    QVERIFY(f->WebBrowser1->isHidden());
    // The engine is made at the first page, not at start-up.
    QVERIFY(!f->WebBrowser1->engineCreated());
    QVERIFY(m_messages->texts.isEmpty());
}

void TestMainWindow::centredTopLeft_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("topLeft");
    // Half the screen minus half the window: 512 - 400 = 112 across and 384 - 300 = 84 down.
    QTest::newRow("main 1024x768") << QSize(1024, 768) << QSize(800, 600) << QPoint(112, 84);
    QTest::newRow("literature 1024x768") << QSize(1024, 768) << QSize(622, 490) << QPoint(201, 139);
    QTest::newRow("test 1280x1024") << QSize(1280, 1024) << QSize(700, 500) << QPoint(290, 262);
    // each half truncated on its own: 512 - 400, not (1024 - 801) div 2
    QTest::newRow("odd window") << QSize(1024, 768) << QSize(801, 601) << QPoint(112, 84);
    // 1023 div 2 is 511 and 767 div 2 is 383, which gives 511 - 400 = 111 and 383 - 300 = 83.
    QTest::newRow("odd screen") << QSize(1023, 767) << QSize(800, 600) << QPoint(111, 83);
    // Nothing is clamped at zero: 320 - 400 = -80 and 240 - 300 = -60, so the window hangs over
    // equally on both sides.
    QTest::newRow("window larger than screen") << QSize(640, 480) << QSize(800, 600)
                                               << QPoint(-80, -60);
}

void TestMainWindow::centredTopLeft()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredTopLeft(screen, outer), topLeft);

    // and both windows of this shell are placed so on the screen they open on
    const QSize s = form()->screen()->size();
    // pos() of a top-level window counts its frame, so the outer size goes into the formula, not
    // the client size.
    QCOMPARE(form()->pos(), CentredTopLeft(s, QSize(800, 600)));
    QCOMPARE(forms().form3->pos(), CentredTopLeft(s, QSize(622, 490)));
}

void TestMainWindow::entryCheck_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("surnameRed");
    QTest::addColumn<bool>("groupRed");
    QTest::newRow("both empty") << "" << "" << true << true;
    QTest::newRow("group missing") << QStringLiteral("Иванов") << "" << false << true;
    QTest::newRow("surname missing") << "" << QStringLiteral("ИКТ-11") << true << false;
    // Only an empty string is refused; blanks are not trimmed before the check.
    QTest::newRow("one blank is a surname") << " " << QStringLiteral("ИКТ-11") << false << false;
    QTest::newRow("kept as typed") << QStringLiteral("  Петров ") << QStringLiteral("ИКТ 11 ")
                                   << false << false;
}

void TestMainWindow::entryCheck()
{
    QFETCH(QString, surname);
    QFETCH(QString, group);
    QFETCH(bool, surnameRed);
    QFETCH(bool, groupRed);
    TForm1 *f = form();

    click(f->Image2);
    for (QWidget *w : {(QWidget *)f->Image1, (QWidget *)f->Image2, (QWidget *)f->Image3,
                       (QWidget *)f->Image4}) {
        QVERIFY(w->isHidden());
        QVERIFY(!w->isEnabled());
    }
    for (QWidget *w : {(QWidget *)f->Label7, (QWidget *)f->Label8, (QWidget *)f->Edit1,
                       (QWidget *)f->Edit2, (QWidget *)f->Image7}) {
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
    }
    // focusWidget() names the child that has or would get the focus, so this holds even if the
    // window is not the active one.
    QCOMPARE(f->focusWidget(), f->Edit1);

    f->Edit1->setText(surname);
    f->Edit2->setText(group);
    click(f->Image7);

    QCOMPARE(textColour(f->Label7), surnameRed ? clRed : clBlack);
    QCOMPARE(textColour(f->Label8), groupRed ? clRed : clBlack);
    // One red label is enough to refuse the whole entry.
    const bool accepted = !surnameRed && !groupRed;
    QCOMPARE(f->GroupBox1->isVisible(), accepted);
    QCOMPARE(f->GroupBox1->isEnabled(), accepted);
    QCOMPARE(f->Edit1->isVisible(), !accepted);
    QCOMPARE(f->Label8->isVisible(), !accepted);
    // After a refusal neither value is stored, not even the one that was filled in: in the row
    // "group missing" the surname is typed, yet StudentSurname stays empty.
    QCOMPARE(StudentSurname, accepted ? surname : QString());
    QCOMPARE(StudentGroup, accepted ? group : QString());
    // Продолжить stays where it was in both cases; no page yet.
    QVERIFY(f->Image7->isVisible());
    QVERIFY(!f->WebBrowser1->engineCreated());
    QVERIFY(m_messages->texts.isEmpty());
}

void TestMainWindow::correctedEntryReachesMenu()
{
    TForm1 *f = form();
    click(f->Image2);
    f->Edit1->setText(QStringLiteral("Кузнецова"));
    click(f->Image7);
    QCOMPARE(textColour(f->Label7), clBlack);
    QCOMPARE(textColour(f->Label8), clRed);
    QVERIFY(f->GroupBox1->isHidden());
    QVERIFY(StudentSurname.isEmpty());

    f->Edit2->setText(QStringLiteral("СС-31"));
    click(f->Image7);
    // The second click judges both fields anew, so the red from the first attempt has to go.
    QCOMPARE(textColour(f->Label8), clBlack);
    QVERIFY(f->GroupBox1->isVisible());
    QCOMPARE(StudentSurname, QStringLiteral("Кузнецова"));
    QCOMPARE(StudentGroup, QStringLiteral("СС-31"));
    // The page view is placed under the menu before any page is chosen.
    QVERIFY(f->WebBrowser1->isVisible());
    // The view covers x from 0 to 797 and y from 73 to 575. The page commands must give the same
    // rectangle again.
    QCOMPARE(f->WebBrowser1->geometry(), QRect(0, 73, 797, 502));
    QCOMPARE(SelectedMenuItem, 0);
    for (ClickLabel *l : {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5})
        QCOMPARE(backgroundColour(l), clWhite);
    QCOMPARE(backgroundColour(f->Label6), clSilver);
}

void TestMainWindow::pageCommands_data()
{
    // Counted from 1, like SelectedMenuItem.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("page");
    // "Основные понятия" shows 2.htm and "Теория" 1.htm
    QTest::newRow("Основные понятия") << 1 << "/Texts/2.htm";
    QTest::newRow("Теория") << 2 << "/Texts/1.htm";
    QTest::newRow("Методические указания") << 3 << "/Texts/metoda.htm";
}

void TestMainWindow::pageCommands()
{
    QFETCH(int, item);
    QFETCH(QString, page);
    TForm1 *f = form();
    reachMenu();
    ClickLabel *labels[] = {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5};
    ClickLabel *chosen = labels[item - 1];

    // The directory is taken at the click, not at start-up.
    QTemporaryDir first, second;
    // Both directories are empty, so the page itself does not exist in either; the test is about
    // the path alone.
    QVERIFY(first.isValid() && second.isValid());
    QDir::setCurrent(first.path());
    click(chosen);
    // Compared with currentPath() and not first.path(), because the two can be spelled differently
    // when the temporary directory lies behind a symbolic link.
    QCOMPARE(f->WebBrowser1->shownPath(), QDir::currentPath() + page);
    QVERIFY(f->WebBrowser1->engineCreated());
    QCOMPARE(SelectedMenuItem, item);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(backgroundColour(labels[i]), i == item - 1 ? clSkyBlue : clWhite);
    QCOMPARE(backgroundColour(f->Label6), clSilver);
    QVERIFY(f->WebBrowser1->isVisible());
    QCOMPARE(f->WebBrowser1->geometry(), QRect(0, 73, 797, 502));

    // The same command again, now from another directory: a click on the command already chosen
    // must still build its path anew.
    QDir::setCurrent(second.path());
    click(chosen);
    QCOMPARE(f->WebBrowser1->shownPath(), QDir::currentPath() + page);
    QVERIFY(m_messages->texts.isEmpty()); // a missing page is the view's affair
}

void TestMainWindow::testCommandHidesPage()
{
    TForm1 *f = form();
    reachMenu();
    click(f->Label2);
    click(f->Label4);
    QCOMPARE(SelectedMenuItem, 4);
    QCOMPARE(backgroundColour(f->Label4), clSkyBlue);
    QCOMPARE(backgroundColour(f->Label2), clWhite);
    // The command shrinks the view to nothing as well as hiding it, so a later page command has to
    // restore both size and visibility.
    QCOMPARE(f->WebBrowser1->size(), QSize(0, 0));
    QVERIFY(!f->WebBrowser1->isVisible());
    QVERIFY(f->Image7->isHidden());
    QVERIFY(!f->Image7->isEnabled());
    QVERIFY(forms().form2->isVisible());
    QVERIFY(f->isVisible()); // the test opens on top of the main window

    // A page command after the test places the view again.
    click(f->Label1);
    QVERIFY(f->WebBrowser1->isVisible());
    QCOMPARE(f->WebBrowser1->geometry(), QRect(0, 73, 797, 502));
    QCOMPARE(f->WebBrowser1->shownPath(), QDir::currentPath() + "/Texts/2.htm");
    QVERIFY(f->Image7->isHidden()); // only the page view covers that place now
}

void TestMainWindow::hoverColours()
{
    TForm1 *f = form();
    reachMenu();
    // The events are sent straight to the label and handled before sendEvent() returns, so no
    // pointer has to move and no waiting is needed. exitBoxKeepsHover() covers the real pointer.
    auto enter = [](QWidget *w) {
        QEnterEvent e(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(w, &e);
    };
    auto leave = [](QWidget *w) {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    };

    // Nothing is chosen yet, so a plain command goes from white to aqua and back.
    enter(f->Label5);
    QCOMPARE(backgroundColour(f->Label5), clAqua);
    leave(f->Label5);
    QCOMPARE(backgroundColour(f->Label5), clWhite);

    click(f->Label4);
    enter(f->Label4);
    QCOMPARE(backgroundColour(f->Label4), clSkyBlue); // the chosen command keeps its colour
    leave(f->Label4);
    QCOMPARE(backgroundColour(f->Label4), clSkyBlue);
    enter(f->Label2);
    QCOMPARE(backgroundColour(f->Label2), clAqua);
    leave(f->Label2);
    QCOMPARE(backgroundColour(f->Label2), clWhite);

    // The exit label has colours of its own, red under the pointer and silver otherwise.
    enter(f->Label6);
    QCOMPARE(backgroundColour(f->Label6), clRed);
    leave(f->Label6);
    QCOMPARE(backgroundColour(f->Label6), clSilver);
    QCOMPARE(SelectedMenuItem, 4); // hovering chooses nothing
}

// The exit box takes the mouse from the main window; "Выход" stays red as
// long as the pointer stands on it, and turns silver once it goes.
void TestMainWindow::exitBoxKeepsHover()
{
    TForm1 *f = form();
    reachMenu();
    // Moving the real pointer yields enter events only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCursor::setPos(f->Label6->mapToGlobal(QPoint(20, 12)));
    // The enter event comes through the window system at some later moment, hence the repeated
    // comparison.
    QTRY_COMPARE(backgroundColour(f->Label6), clRed);

    GuiSetup::installMessageBoxes(); // the real modal box
    QColor whileOpen;
    // Set up before the click, which does not return while the modal box is open. The callback
    // runs during that time and handles waiting events first, so a leave event caused by the box
    // would already have changed the colour it reads.
    const LabTesting::MessageBoxWatch watch([&](QMessageBox *) {
        QCoreApplication::processEvents();
        whileOpen = backgroundColour(f->Label6);
    });
    click(f->Label6);
    QVERIFY(watch.seen());
    QVERIFY(f->isVisible());
    QCOMPARE(whileOpen, clRed);
    // Lets events caused by the closing of the box arrive before the colour is read again.
    QCoreApplication::processEvents();
    QCOMPARE(backgroundColour(f->Label6), clRed);

    QCursor::setPos(f->mapToGlobal(QPoint(400, 300)));
    QTRY_COMPARE(backgroundColour(f->Label6), clSilver);
}

// The menu is drawn in the Trebuchet MS substitute (PT Sans, whose Cyrillic
// "е" reads right) and every word fits its place.
void TestMainWindow::menuFont()
{
    TForm1 *f = form();
    reachMenu();
    for (ClickLabel *l : {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6}) {
        // QFontInfo tells the font really used after matching; font().family() would just repeat
        // the name asked for.
        QVERIFY2(QFontInfo(l->font()).family().startsWith(QStringLiteral("PT Sans")),
                 qPrintable(QFontInfo(l->font()).family()));
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
    }
}

void TestMainWindow::clientSizeForFrame_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    QTest::newRow("no window manager") << QSize(800, 600) << QMargins() << QSize(800, 600);
    // Margins go left, top, right, bottom: 800 - 4 - 4 = 792 and 600 - 23 - 4 = 573.
    QTest::newRow("the designed frame") << QSize(800, 600) << QMargins(4, 23, 4, 4) << QSize(792, 573);
    QTest::newRow("a thin frame") << QSize(700, 500) << QMargins(1, 18, 1, 1) << QSize(698, 481);
    // Each side counts by itself: 622 - 2 - 6 = 614 and 490 - 30 - 8 = 452. Doubling one side
    // would fail here.
    QTest::newRow("an uneven frame") << QSize(622, 490) << QMargins(2, 30, 6, 8) << QSize(614, 452);
}

void TestMainWindow::clientSizeForFrame()
{
    QFETCH(QSize, outer);
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    QCOMPARE(ClientSizeFor(outer, frame), client);
}

// Every window follows one rule: its outer size is the designed one, so that
// the work window, the editor and the comparison window cover the main
// window exactly.
void TestMainWindow::outerSizes()
{
    const Forms &f = forms();
    const struct { QWidget *window; QSize outer; } windows[] = {
        {f.form1, {800, 600}}, {f.form2, {700, 500}}, {f.form3, {622, 490}}, {f.form4, {800, 600}},
        {f.form5, {800, 600}}, {f.form6, {300, 130}}, {f.form7, {800, 600}},
    };
    for (const auto &w : windows) {
        QVERIFY(shown(w.window));
        QCOMPARE(w.window->frameGeometry().size(), w.outer);
        QCOMPARE(w.window->minimumSize(), w.window->maximumSize()); // not resizable
    }
    // frameGeometry() includes the position, so this compares place as well as size.
    QCOMPARE(f.form4->frameGeometry(), f.form1->frameGeometry());
    QCOMPARE(f.form7->frameGeometry(), f.form1->frameGeometry());
    QCOMPARE(f.form5->frameGeometry(), f.form1->frameGeometry());
}

void TestMainWindow::workCommand()
{
    TForm1 *f = form();
    reachMenu();
    click(f->Label3);
    const QRect page = f->WebBrowser1->geometry();
    const QString path = f->WebBrowser1->shownPath();
    // Disabled on purpose, so that the check below proves the command enables the window again.
    forms().form4->setEnabled(false);

    click(f->Label5);
    QCOMPARE(SelectedMenuItem, 5);
    QCOMPARE(backgroundColour(f->Label5), clSkyBlue);
    QCOMPARE(backgroundColour(f->Label3), clWhite);
    QVERIFY(forms().form4->isVisible());
    QVERIFY(forms().form4->isEnabled());
    QVERIFY(f->isVisible());
    QCOMPARE(f->WebBrowser1->geometry(), page);
    QCOMPARE(f->WebBrowser1->shownPath(), path);
    QVERIFY(f->WebBrowser1->isVisible());
}

void TestMainWindow::exitConfirmation_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<bool>("onMenu");
    // Path 0 clicks Image4, 1 clicks Label6 and 2 calls close() as the close box does. All of them
    // must ask the same question.
    QTest::newRow("Выход picture") << 0 << false;
    QTest::newRow("Выход menu") << 1 << true;
    QTest::newRow("close box on title") << 2 << false;
    QTest::newRow("close box on menu") << 2 << true;
}

void TestMainWindow::exitConfirmation()
{
    QFETCH(int, path);
    QFETCH(bool, onMenu);
    TForm1 *f = form();
    if (onMenu) {
        reachMenu();
        click(f->Label1);
    }
    // Watches from before the first question, so the count runs over both answers: 0 after Cancel,
    // 1 after OK.
    QSignalSpy closed(f, &TForm1::formClosed);
    auto ask = [&] {
        switch (path) {
        case 0: click(f->Image4); break;
        case 1: click(f->Label6); break;
        default: f->close(); break;
        }
    };

    // Cancel keeps the window, its screen and the data.
    m_messages->answer = false;
    m_messages->clear();
    ask();
    QCOMPARE(m_messages->texts, QStringList{QStringLiteral("Все данные будут потеряны. Выйти?")});
    QCOMPARE(m_messages->kinds, QList<Messages::Kind>{Messages::Kind::Confirm});
    QCOMPARE(m_messages->positions, QList<QPoint>{QPoint(300, 300)});
    QVERIFY(f->isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(f->GroupBox1->isVisible(), onMenu);
    QCOMPARE(f->Image1->isVisible(), !onMenu);
    if (onMenu) {
        QCOMPARE(SelectedMenuItem, 1);
        QCOMPARE(StudentSurname, QStringLiteral("Сидорова"));
        QCOMPARE(f->WebBrowser1->shownPath(), QDir::currentPath() + "/Texts/2.htm");
    }

    // OK closes the main window and ends the program, even with others open.
    forms().form4->show();
    m_messages->answer = true;
    m_messages->clear();
    ask();
    QCOMPARE(m_messages->texts.size(), 1);
    QVERIFY(!f->isVisible());
    QCOMPARE(closed.count(), 1);
}

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
