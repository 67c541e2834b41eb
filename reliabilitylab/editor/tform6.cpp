/*
 * Shows four lines of help in a small window that stays out of the way of the pointer. The editor
 * writes the labels and shows or hides the window, and closing the window clears the editor's
 * check box in return. Each side holds the other weakly.
 */
#include "editor/tform6.h"
#include "common/gui/accessibility.h"
#include "editorops/hintcorner.h"
#include "editor/tform5.h"
#include "common/gui/colours.h"
#include "common/gui/windowsize.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace reliabilitylab {

using namespace LabColours;

namespace {

QLabel *hintLabel(QWidget *parent, int x, int y, const QColor &colour = QColor())
{
    auto *label = new QLabel(parent);
    label->move(x, y);
    if (colour.isValid())
        setTextColour(label, colour);
    // Movements over a line are not the window's.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

} // namespace

TForm6::TForm6(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    LabAccessibility::adoptWindow(this);
    setWindowTitle(QStringLiteral("Подсказка"));
    // Condensed, so that the longest line fits the wider substitute font.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    f.setStretch(QFont::Condensed);
    setFont(f);
    setBackgroundColour(this, clMoneyGreen);
    // Without tracking, move events would come only while a button is held, and the window would
    // not dodge a plain pointer.
    setMouseTracking(true);

    Label1 = hintLabel(this, 16, 8, clMaroon);
    QFont big(QStringLiteral("Palatino Linotype"));
    big.setPixelSize(16);
    big.setBold(true);
    big.setStretch(QFont::Unstretched);
    Label1->setFont(big);
    // The editor calls adjustSize after each new text; this minimum keeps a short title from
    // shrinking the label.
    Label1->setMinimumSize(229, 22);
    Label1->resize(229, 22);
    Label2 = hintLabel(this, 16, 32);
    Label3 = hintLabel(this, 16, 56);
    Label4 = hintLabel(this, 16, 80, clRed);
    FormCreate();
    setEnabled(false);
}

void TForm6::FormCreate()
{
    SetOuterSize(this, 300, 130);
    move(0, 0);
}

void TForm6::setEditor(TForm5 *editor)
{
    m_editor = editor;
}

TForm5 *TForm6::editor() const
{
    return m_editor.data();
}

void TForm6::FormMouseMove()
{
    QScreen *sc = screen() ? screen() : QGuiApplication::primaryScreen();
    // A fixed size stands in when no screen is known.
    const QSize screenSize = sc ? sc->geometry().size() : QSize(1024, 768);
    move(HintCornerPosition(HintCorner, screenSize, frameGeometry().size()));
    // Advanced only after the move, so HintCorner names the next corner, not the present one.
    HintCorner = NextHintCorner(HintCorner);
}

void TForm6::mouseMoveEvent(QMouseEvent *event)
{
    FormMouseMove();
    event->accept();
}

void TForm6::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TForm6::FormClose()
{
    // Clearing a set box runs TForm5::CheckBox1Click, which disables and hides this window.
    if (TForm5 *ed = editor())
        ed->CheckBox1->setChecked(false);
}

} // namespace reliabilitylab
