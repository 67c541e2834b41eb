/*
 * Shows the list of keys in a window that also leads to the algorithm window and the method page.
 * The constructor builds the label and the link-like button once, while FormActivate sets the text
 * and places the button on each activation. The windows it opens are not created here:
 * setAlgorithmWindow and setMethodPage supply them and have to be called first.
 */
#include "windows/tform2.h"
#include "common/gui/accessibility.h"

#include "common/gui/clicklabel.h"
#include "common/gui/colours.h"
#include "common/gui/windows.h"
#include "common/web/pagewindow.h"
#include "windows/helpwindow.h"
#include "windows/tform3.h"

#include <QDir>
#include <QKeyEvent>
#include <QStringList>

namespace channelplanlab {

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    Label1 = HelpWindow::setUp(this, QStringLiteral("Справка по клавишам"), 301, 300, 406, 276);
    MethodButton = new ClickLabel(QStringLiteral("Методические указания"), this);
    QFont link = font();
    link.setUnderline(true);
    MethodButton->setFont(link);
    setTextColour(MethodButton, QColor(0, 0, 160));
    MethodButton->setCursor(Qt::PointingHandCursor);
    // The size is fitted after the underlined font is set, because it depends on the font.
    MethodButton->adjustSize();
    connect(MethodButton, &ClickLabel::clicked, this, [this] { openMethodPage(); });
    onWindowActivate(this, [this] { FormActivate(); });
}

// The current folder is read at each call, so a change of folder changes the page that opens.
QString TForm2::methodPagePath()
{
    return QDir::currentPath() + QStringLiteral("/prk/metoda.htm");
}

// Does nothing until setMethodPage has supplied a page; without a work window the page is placed
// beside this one.
void TForm2::openMethodPage(bool activate)
{
    if (m_page)
        m_page->showBeside(m_work ? m_work : this, methodPagePath(), QString(), activate);
}

QString TForm2::helpText()
{
    const QStringList lines = {
        QStringLiteral("F4 - алгоритм выполнения лабораторной работы"),
        QString(),
        QStringLiteral("Клавиши управления:"),
        QStringLiteral("UP, DOWN, LEFT, RIGHT - курсор"),
        QStringLiteral("SPACE - новый узел"),
        QStringLiteral("INSERT - начало/конец связи"),
        QStringLiteral("DELETE - начало/конец удаляемой связи"),
        QStringLiteral("BACKSPACE - удалить узел и все его связи"),
        QStringLiteral("F10 - в режиме таблицы: удалить путь, выделенный курсором"),
        QStringLiteral("ENTER - задать узел пути"),
        QStringLiteral("END - запомнить текущий путь"),
        QStringLiteral("HOME - отмена команд INSERT/DELETE и ENTER для текущего узла"),
        QStringLiteral("F2 - проверка ПРК"),
        QStringLiteral("F5 - редактирование графа"),
        QStringLiteral("F6 - редактирование матрицы весов линий связи"),
        QStringLiteral("F7 - редактирование матрицы требований"),
        QStringLiteral("F8 - задание пар узлов и требований к ним"),
        QStringLiteral("F3 - проверка правильности требований в текущей строке (режим F8)"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void TForm2::FormActivate()
{
    // The text goes in first, since the button's place depends on the label's height.
    HelpWindow::showText(this, Label1, helpText());
    // the button under the list, the window grown to hold it
    MethodButton->move(Label1->x(), Label1->y() + Label1->height() + 8);
    // With the label ending at 250 and a button 16 high, the button starts at 258 and the window
    // needs 282. A taller window is left as it is.
    const int height = MethodButton->y() + MethodButton->height() + 8;
    if (height > this->height())
        resize(width(), height);
}

void TForm2::FormKeyDown(int key)
{
    if (key == Qt::Key_F4)
        openWindow(m_form3);
}

// The base class still gets the key afterwards, so Qt's usual handling goes on, F4 included.
void TForm2::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e->key());
    QWidget::keyPressEvent(e);
}

} // namespace channelplanlab
