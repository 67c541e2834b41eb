/*
 * Builds the main window and moves it through three screens: a title picture, a form asking for
 * surname and group, and a menu with a page area. Every control is created once on the same
 * widget, and a screen changes by hiding and disabling one set of controls and showing another.
 * The menu handlers share SelectedMenuItem, which decides the captions' colours and whether the
 * mouse may change them. Items 1 to 3 load an HTML page into the page view, while items 4 and 5
 * open other windows. Each way out ends in closeEvent, which asks for confirmation first.
 */
#include "windows/tform1.h"
#include "common/gui/accessibility.h"
#include "windows/forms.h"
#include "common/core/messages.h"
#include "common/gui/clicklabel.h"
#include "common/gui/picturefile.h"
#include "common/gui/colours.h"
#include "common/gui/windows.h"
#include "common/web/pageview.h"
#include "store/student.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"
#include "common/gui/windowsize.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>

namespace reliabilitylab {

using namespace LabColours;

// Shared by all the menu code below: a click sets it through selectMenuItem, and hoverMenuItem
// reads it to leave the chosen caption alone. It never becomes 6, because the exit item closes the
// window without selecting itself.
int SelectedMenuItem = 0;

// The order matters: the font is set before the children exist, so those without a font of their
// own take it from the window, and createControls must run before FormCreate, which uses the
// control pointers without checking them.
TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    // CustomizeWindowHint drops the default title bar hints, so only the buttons listed here
    // appear. There is no maximise button, which suits a layout made of fixed pixel positions.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    createControls();
    FormCreate();
}

void TForm1::createControls()
{
    Image1 = new QLabel(this);
    Image1->setPixmap(PictureFile::embedded(QStringLiteral(":/shell/title.png")));
    Image1->setAccessibleName(QStringLiteral("Структурная надёжность сети"));

    Image2 = ClickLabel::picture(QStringLiteral(":/shell/start.png"), this,
                                 QStringLiteral("Начать работу"));
    Image2->setGeometry(62, 536, 180, 35);
    Image3 = ClickLabel::picture(QStringLiteral(":/shell/about.png"), this,
                                 QStringLiteral("О программе"));
    Image3->setGeometry(304, 536, 180, 35);
    Image4 = ClickLabel::picture(QStringLiteral(":/shell/exit.png"), this, QStringLiteral("Выход"));
    Image4->setGeometry(566, 536, 180, 35);

    QFont entryFont(QStringLiteral("Palatino Linotype"));
    entryFont.setPixelSize(27);
    Label7 = new QLabel(QStringLiteral("Введите фамилию:"), this);
    Label7->setGeometry(56, 176, 234, 36);
    Label7->setFont(entryFont);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(312, 176, 369, 44);
    Edit1->setFont(entryFont);
    Label8 = new QLabel(QStringLiteral("Введите группу:"), this);
    Label8->setGeometry(88, 240, 201, 36);
    Label8->setFont(entryFont);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(312, 240, 369, 44);
    Edit2->setFont(entryFont);
    // the edit fields are named by their labels
    Label7->setBuddy(Edit1);
    Label8->setBuddy(Edit2);
    Image7 = ClickLabel::picture(QStringLiteral(":/shell/continue.png"), this,
                                 QStringLiteral("Продолжить"));
    Image7->setGeometry(280, 360, 180, 35);

    GroupBox1 = new QGroupBox(QStringLiteral("Меню"), this);
    GroupBox1->setGeometry(8, 8, 777, 65);
    QFont menuFont(QStringLiteral("Trebuchet MS"));
    menuFont.setPixelSize(17);
    menuFont.setBold(true);
    GroupBox1->setFont(menuFont);
    // The caption sits in the frame's top line, so the menu words lie inside the frame.
    GroupBox1->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); margin-top: 10px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px;"
        " background-color: palette(window); }"));
    // Each row holds the address of a member pointer, so the loop below can both build a label and
    // store it in the right field. Positions are relative to GroupBox1, the labels' parent, so
    // hiding or disabling the box does the same to all six items.
    const struct {
        ClickLabel **label;
        const char *text;
        QRect place;
        Qt::Alignment align;
    } menu[] = {
        {&Label1, "Основные понятия", {16, 24, 161, 25}, Qt::AlignCenter},
        {&Label2, "Теория", {184, 24, 65, 25}, Qt::AlignCenter},
        {&Label3, "Методические указания", {256, 24, 201, 25}, Qt::AlignCenter},
        {&Label4, "Тест", {464, 24, 41, 25}, Qt::AlignCenter},
        {&Label5, "Выполнение работы", {512, 24, 169, 25}, Qt::AlignLeft | Qt::AlignVCenter},
        {&Label6, "Выход", {704, 24, 57, 25}, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const auto &m : menu) {
        auto *label = new ClickLabel(QString::fromUtf8(m.text), GroupBox1);
        label->setGeometry(m.place);
        label->setAlignment(m.align);
        label->setFont(menuFont); // the box's style sheet passes no font on
        label->setCursor(Qt::PointingHandCursor);
        setBackgroundColour(label, clWhite);
        *m.label = label;
    }
    // Overrides the white the loop has just given it, so it has to come after the loop. Silver is
    // this item's resting colour, which Label6MouseLeave restores.
    setBackgroundColour(Label6, clSilver);

    connect(Image2, &ClickLabel::clicked, this, &TForm1::Image2Click);
    connect(Image3, &ClickLabel::clicked, this, &TForm1::Image3Click);
    connect(Image4, &ClickLabel::clicked, this, &TForm1::Image4Click);
    connect(Image7, &ClickLabel::clicked, this, &TForm1::Image7Click);
    connect(Label1, &ClickLabel::clicked, this, &TForm1::Label1Click);
    connect(Label2, &ClickLabel::clicked, this, &TForm1::Label2Click);
    connect(Label3, &ClickLabel::clicked, this, &TForm1::Label3Click);
    connect(Label4, &ClickLabel::clicked, this, &TForm1::Label4Click);
    connect(Label5, &ClickLabel::clicked, this, &TForm1::Label5Click);
    connect(Label6, &ClickLabel::clicked, this, &TForm1::Label6Click);
    connect(Label1, &ClickLabel::mouseEntered, this, &TForm1::Label1MouseEnter);
    connect(Label1, &ClickLabel::mouseLeft, this, &TForm1::Label1MouseLeave);
    connect(Label2, &ClickLabel::mouseEntered, this, &TForm1::Label2MouseEnter);
    connect(Label2, &ClickLabel::mouseLeft, this, &TForm1::Label2MouseLeave);
    connect(Label3, &ClickLabel::mouseEntered, this, &TForm1::Label3MouseEnter);
    connect(Label3, &ClickLabel::mouseLeft, this, &TForm1::Label3MouseLeave);
    connect(Label4, &ClickLabel::mouseEntered, this, &TForm1::Label4MouseEnter);
    connect(Label4, &ClickLabel::mouseLeft, this, &TForm1::Label4MouseLeave);
    connect(Label5, &ClickLabel::mouseEntered, this, &TForm1::Label5MouseEnter);
    connect(Label5, &ClickLabel::mouseLeft, this, &TForm1::Label5MouseLeave);
    connect(Label6, &ClickLabel::mouseEntered, this, &TForm1::Label6MouseEnter);
    connect(Label6, &ClickLabel::mouseLeft, this, &TForm1::Label6MouseLeave);

    // Created last so that, once placed, it lies over the entry screen.
    // Until its first page it shows a blank white page.
    WebBrowser1 = new PageView(this);
    WebBrowser1->setGeometry(265, 80, 0, 1);
    setBackgroundColour(WebBrowser1, clWhite);
}

// Puts the window into its starting state, with only the title screen showing. The six menu labels
// need no mention here, since they follow GroupBox1.
void TForm1::FormCreate()
{
    SetOuterSize(this, 800, 600);
    CentreOnScreen(this, 800, 600);
    SelectedMenuItem = 0;
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget *w : {static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(GroupBox1), static_cast<QWidget *>(Image7)}) {
        w->hide();
        w->setEnabled(false);
    }
    // The page view stays usable (scrolling, selecting) whenever it is shown;
    // only its visibility follows the screens.
    WebBrowser1->hide();
    // No layout manages the picture, so it must be given its pixmap's size by hand. The negative
    // offset leaves its top 10 pixels outside the window.
    Image1->move(0, -10);
    Image1->resize(Image1->pixmap().size());
    Image1->update();
}

void TForm1::PlaceTopPageView()
{
    // Measured from the window's outer size, frame included.
    const QSize outer(800, 600);
    // The page starts at the lower edge of the menu box: 8 + 65 = 73. With the 800 by 600 outer
    // size the view becomes 797 wide and 600 - 73 - 25 = 502 high.
    const int b = GroupBox1->y() + GroupBox1->height();
    WebBrowser1->setGeometry(0, b, outer.width() - 3, outer.height() - b - 25);
    WebBrowser1->show();
}

// Maps a menu number to its label. Callers pass the result straight on without a null check, so n
// has to stay within 1 to 6.
ClickLabel *TForm1::menuLabel(int n) const
{
    switch (n) {
    case 1: return Label1;
    case 2: return Label2;
    case 3: return Label3;
    case 4: return Label4;
    case 5: return Label5;
    case 6: return Label6;
    }
    return nullptr;
}

// Records the choice and repaints items 1 to 5 in one pass, which also clears the previous
// highlight. After n = 2, Label2 is sky blue and the other four are white. Label6 is left out
// because it keeps its own colours.
void TForm1::selectMenuItem(int n)
{
    SelectedMenuItem = n;
    for (int i = 1; i <= 5; ++i)
        setBackgroundColour(menuLabel(i), i == n ? clSkyBlue : clWhite);
}

// The page argument must begin with a slash, as it is appended directly to the process's current
// directory, read anew on each call. Placing the view first restores its size and visibility if
// Label4Click had collapsed and hidden it.
void TForm1::showPage(int n, const QString &page)
{
    const QString dir = QDir::currentPath();
    selectMenuItem(n);
    PlaceTopPageView();
    WebBrowser1->showFile(dir + page);
}

void TForm1::Label1Click()
{
    showPage(1, QStringLiteral("/Texts/2.htm"));
}

void TForm1::Label2Click()
{
    showPage(2, QStringLiteral("/Texts/1.htm"));
}

void TForm1::Label3Click()
{
    showPage(3, QStringLiteral("/Texts/metoda.htm"));
}

void TForm1::Label4Click()
{
    selectMenuItem(4);
    // Image7Click leaves this button visible but disabled beneath the page view. It has to be
    // hidden before the view goes, or it would reappear on the menu screen.
    Image7->hide();
    Image7->setEnabled(false);
    WebBrowser1->resize(0, 0);
    WebBrowser1->hide();
    openWindow(forms().form2);
}

void TForm1::Label5Click()
{
    // Unlike the test item, this leaves the page view as it is, so a page opened earlier stays on
    // display.
    selectMenuItem(5);
    openWindow(forms().form4);
}

void TForm1::Label6Click()
{
    close();
}

// Leaves the selected item untouched both on entering and on leaving. If Label2 was clicked, it
// stays sky blue when the mouse moves off; without the early return it would turn white and the
// selection would no longer show.
void TForm1::hoverMenuItem(int n, bool inside)
{
    if (SelectedMenuItem == n)
        return;
    setBackgroundColour(menuLabel(n), inside ? clAqua : clWhite);
}

void TForm1::Label1MouseEnter() { hoverMenuItem(1, true); }
void TForm1::Label1MouseLeave() { hoverMenuItem(1, false); }
void TForm1::Label2MouseEnter() { hoverMenuItem(2, true); }
void TForm1::Label2MouseLeave() { hoverMenuItem(2, false); }
void TForm1::Label3MouseEnter() { hoverMenuItem(3, true); }
void TForm1::Label3MouseLeave() { hoverMenuItem(3, false); }
void TForm1::Label4MouseEnter() { hoverMenuItem(4, true); }
void TForm1::Label4MouseLeave() { hoverMenuItem(4, false); }
void TForm1::Label5MouseEnter() { hoverMenuItem(5, true); }
void TForm1::Label5MouseLeave() { hoverMenuItem(5, false); }
// Label6 bypasses hoverMenuItem, which would turn it white instead of silver when the mouse
// leaves.
void TForm1::Label6MouseEnter() { setBackgroundColour(Label6, clRed); }
void TForm1::Label6MouseLeave() { setBackgroundColour(Label6, clSilver); }

// Swaps the title screen for the entry screen. Controls are disabled as well as hidden, matching
// the state FormCreate gives the screens that are not yet in use.
void TForm1::Image2Click()
{
    for (QWidget *w : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image2),
                       static_cast<QWidget *>(Image3), static_cast<QWidget *>(Image4)}) {
        w->hide();
        w->setEnabled(false);
    }
    for (QWidget *w : {static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(Image7)}) {
        w->show();
        w->setEnabled(true);
    }
    // This must follow the loop, because a disabled field cannot take the focus.
    Edit1->setFocus();
}

// Moves on to the menu only when both fields hold text; the test is for an empty string, so a
// space counts as text. With a surname but no group, Label7 turns black, Label8 turns red, only
// Label8's text is announced, and the method returns before anything is stored. Each press
// recolours both captions, so a corrected field loses its red.
void TForm1::Image7Click()
{
    const bool surname = !Edit1->text().isEmpty();
    const bool group = !Edit2->text().isEmpty();
    setTextColour(Label7, surname ? clBlack : clRed);
    setTextColour(Label8, group ? clBlack : clRed);
    if (!surname || !group) {
        // what the red captions ask for
        QStringList missing;
        if (!surname)
            missing << Label7->text();
        if (!group)
            missing << Label8->text();
        LabAccessibility::announce(Image7, missing.join(QLatin1Char(' ')));
        return;
    }
    StudentSurname = Edit1->text();
    StudentGroup = Edit2->text();
    for (QWidget *w : {static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2)}) {
        w->hide();
        w->setEnabled(false);
    }
    GroupBox1->show();
    GroupBox1->setEnabled(true);
    PlaceTopPageView();
    // covered by the page from now on: it takes no focus and no key
    Image7->setEnabled(false);
    WebBrowser1->prepareEngine(); // the menu leads to the pages
}

void TForm1::Image3Click()
{
    // The window is both disabled and hidden, so bringing it back takes show() as well as
    // setEnabled(true).
    setEnabled(false);
    hide();
    openWindow(forms().form3);
}

void TForm1::Image4Click()
{
    // Only requests the close: close() delivers a close event, so the question in closeEvent still
    // decides.
    close();
}

bool TForm1::FormCloseQuery()
{
    return Messages::confirm(QStringLiteral("Все данные будут потеряны. Выйти?"), QPoint(300, 300));
}

// The title bar button, Image4 and Label6 all arrive here, so the question is asked in one place.
// A refusal ignores the event, which keeps the window open, and returns before formClosed is
// emitted.
void TForm1::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    emit formClosed();
}

} // namespace reliabilitylab
