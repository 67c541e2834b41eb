/*
 * Colour helpers that work through a widget's palette, and two labels that act as buttons. Both
 * labels remember a left press in m_pressed and emit clicked() on a matching release inside their
 * area. MenuLabel also turns enter and leave events into signals.
 */
#include "windows/shellwidgets.h"

#include <QMouseEvent>
#include <QPixmap>

namespace reliabilitylab {

void setBackgroundColour(QWidget *widget, const QColor &colour)
{
    // A copy of the palette is changed and set back, so the widget's other colours are kept.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // Without this a child widget does not fill its own background, and the new colour would not
    // show.
    widget->setAutoFillBackground(true);
}

QColor backgroundColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    // WindowText is the role a QLabel draws its text with by default.
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

QColor textColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

PictureButton::PictureButton(const QString &picture, QWidget *parent) : QLabel(parent)
{
    const QPixmap pixmap(picture);
    setPixmap(pixmap);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    // A press of another button clears the flag. The base handler is not called, so the event
    // stays accepted and does not travel on to the parent.
    m_pressed = event->button() == Qt::LeftButton;
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed even if the mouse has left it, so the
    // position is checked: dragging off before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    // Cleared before the signal, so a slot that opens a dialog does not leave an old press behind.
    m_pressed = false;
    if (click)
        emit clicked();
}

MenuLabel::MenuLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
}

bool MenuLabel::event(QEvent *event)
{
    // Plain Enter/Leave events count as well as the ones the mouse makes.
    if (event->type() == QEvent::Enter)
        emit mouseEntered();
    else if (event->type() == QEvent::Leave)
        emit mouseLeft();
    // The event must still reach the base class, which passes mouse events on to the handlers
    // below; without it clicked() would never come.
    return QLabel::event(event);
}

void MenuLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void MenuLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The same rule as in PictureButton: left press, then left release inside the label.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

} // namespace reliabilitylab
