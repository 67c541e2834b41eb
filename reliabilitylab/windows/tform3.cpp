/*
 * Builds the information window and switches it between a picture and a reading list. The
 * constructor creates the controls first and only then puts them in their starting state, because
 * FormCreate already uses the heading and the text box. LiteratureShown records which of the two
 * views is on, and Image2Click flips it together with the visibility of the widgets. The close
 * picture and a close from the window system both end in Image1Click, which hides the window and
 * opens the main one, so the object lives on and can be shown again.
 */
#include "windows/tform3.h"
#include "common/gui/accessibility.h"
#include "windows/forms.h"
#include "common/gui/clicklabel.h"
#include "common/gui/picturefile.h"
#include "common/gui/colours.h"
#include "common/gui/windows.h"
#include "windows/tform1.h"
#include "common/gui/windowsize.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace reliabilitylab {

using namespace LabColours;

// A namespace variable, not a member: all TForm3 objects would share it, and constructing one sets
// it back to false through FormCreate.
bool LiteratureShown = false;

TForm3::TForm3(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    // A dialog frame with a bare caption: the close picture is the way back.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("О программе"));
    setBackgroundColour(this, QColor(207, 209, 208));
    // The window starts disabled, the same state Image1Click leaves it in. A disabled window takes
    // no mouse or key input, so it has to be enabled when it is shown.
    setEnabled(false);
    createControls();
    FormCreate();
}

// Each element is one line of the text box, since createControls joins them with newlines. An
// empty string gives a blank line between entries, and a long entry is broken by hand, with four
// spaces before its continuation.
QStringList TForm3::literatureLines()
{
    return {
        QStringLiteral("Книги по структурной надёжности сетей связи:"),
        QStringLiteral("1. Структурная надёжность сетей связи: учебное пособие / коллектив"),
        QStringLiteral("    авторов. — М.: Учебный тракт, 2014. — 212 с."),
        QString(),
        QStringLiteral("2. Основы теории надёжности телекоммуникационных сетей: учебник /"),
        QStringLiteral("    под ред. редакционного совета серии «Сети связи». — СПб.: Сетевая"),
        QStringLiteral("    книга, 2017. — 304 с."),
        QString(),
        QStringLiteral("3. Вероятностные методы расчёта связности сетей: практикум /"),
        QStringLiteral("    коллектив авторов. — Новосибирск: Линия связи, 2019. — 168 с.:"),
        QStringLiteral("    ил."),
        QString(),
        QStringLiteral("Книга по программированию:"),
        QStringLiteral("4. Программирование на C++ для инженеров связи: учебник / коллектив"),
        QStringLiteral("    авторов. — 2-е изд., перераб. и доп. — М.: Учебный тракт, 2020. —"),
        QStringLiteral("    456 с."),
        QString(),
        QStringLiteral("Ресурсы сети Интернет:"),
        QStringLiteral("https://example.org/reliability/"),
        QStringLiteral("https://www.example.com/networks/structure/"),
        QStringLiteral("https://example.org/graphs/connectivity.html"),
        QStringLiteral("https://www.example.org/labs/monte-carlo/"),
        QStringLiteral("https://example.com/cpp/handbook/"),
    };
}

void TForm3::createControls()
{
    Image3 = new QLabel(this);
    Image3->setPixmap(PictureFile::embedded(QStringLiteral(":/shell/info.png")));
    Image3->move(0, 0);
    // No layout sizes the label, so it takes the size of the picture; this has to follow
    // setPixmap.
    Image3->resize(Image3->pixmap().size());
    Image3->setAccessibleName(QStringLiteral("Сведения о лабораторной работе"));
    // the picture's words, for those who cannot see it
    Image3->setAccessibleDescription(QStringLiteral(
        "Структурная надёжность сети: лабораторная работа по курсу «Сети связи». "
        "Программа позволяет нарисовать сеть связи из не более чем десяти станций, задать коэффициент "
        "готовности участков на 100 км, число случайных испытаний и ранг пути, а затем оценить, какая доля "
        "пар станций остаётся связанной по путям заданного ранга. "
        "В программе: теория: основные понятия и метод статистических испытаний; тест для проверки знаний "
        "перед выполнением работы; редактор плана сети и расчёт для четырёх опытов; графики результатов и их "
        "сравнение. На рисунке: сеть из пяти станций, один участок которой отказал. "
        "Разработка: учебная лаборатория сетей связи. Версия 1.0."));

    Label1 = new QLabel(QStringLiteral("Список литературы рекомендованой к изучению:"), this);
    Label1->setGeometry(88, 8, 500, 32);
    Label1->setWordWrap(true);
    QFont headingFont(QStringLiteral("Palatino Linotype"));
    headingFont.setPixelSize(19);
    Label1->setFont(headingFont);
    setTextColour(Label1, clGreen);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(32, 48, 553, 321);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont listFont(QStringLiteral("Palatino Linotype"));
    listFont.setPixelSize(13);
    Memo1->setFont(listFont);
    // The palette is copied, changed and set back, so the colours other than Base stay as they
    // were.
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, clSilver);
    Memo1->setPalette(p);
    Memo1->setPlainText(literatureLines().join(QLatin1Char('\n')));
    // Ties the heading to the text box it names, so it can only be done once Memo1 exists.
    Label1->setBuddy(Memo1);

    // The bar starts at y 384, below the list, which ends at 48 + 321 = 369. It is not touched
    // when the views change, so both pictures on it can be clicked in either view.
    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 384, 601, 65);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    setBackgroundColour(Panel1, clCream);

    // Both pictures are children of Panel1, so their positions count from its corner: 6, 14 here
    // is 14, 398 in the window.
    Image2 = ClickLabel::picture(QStringLiteral(":/shell/literature.png"), Panel1,
                                   QStringLiteral("Список рекомендуемой литературы"));
    Image2->setGeometry(6, 14, 380, 35);
    Image1 = ClickLabel::picture(QStringLiteral(":/shell/close.png"), Panel1, QStringLiteral("Закрыть"));
    Image1->setGeometry(397, 14, 180, 35);

    connect(Image2, &ClickLabel::clicked, this, &TForm3::Image2Click);
    connect(Image1, &ClickLabel::clicked, this, &TForm3::Image1Click);
}

// Sets the widgets to match LiteratureShown = false. The list is disabled explicitly, so enabling
// the window later does not enable it too; Image2Click does that. Image3 needs no call, as a child
// that was never hidden appears with its parent.
void TForm3::FormCreate()
{
    LiteratureShown = false;
    Label1->setEnabled(false);
    Label1->hide();
    Memo1->setEnabled(false);
    Memo1->hide();
    SetOuterSize(this, 622, 490);
    CentreOnScreen(this, 622, 490);
}

void TForm3::Image2Click()
{
    if (!LiteratureShown) {
        Label1->setEnabled(true);
        Label1->show();
        Memo1->setEnabled(true);
        Memo1->show();
        Image3->hide();
        LiteratureShown = true;
    } else {
        Label1->setEnabled(false);
        Label1->hide();
        Memo1->setEnabled(false);
        Memo1->hide();
        Image3->show();
        LiteratureShown = false;
    }
}

// Hides the window instead of destroying it. LiteratureShown and the widgets are left alone here,
// so closing with the list open does not switch back to the picture.
void TForm3::Image1Click()
{
    setEnabled(false);
    hide();
    openWindow(forms().form1);
}

void TForm3::closeEvent(QCloseEvent *event)
{
    // A close from the window system (a key, the window manager) goes back to
    // the main window like the close picture; the main window never stays hidden.
    event->ignore();
    // Image1Click uses hide() and not close(); close() would send another close event and lead
    // straight back here.
    Image1Click();
}

} // namespace reliabilitylab
