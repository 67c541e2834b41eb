#include "common/gui/clicklabel.h"
#include "common/gui/picturefile.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) {}

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

ClickLabel *ClickLabel::picture(const QString &file, QWidget *parent)
{
    auto *label = new ClickLabel(parent);
    label->setPixmap(PictureFile::embedded(file));
    label->setCursor(Qt::PointingHandCursor);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

bool ClickLabel::event(QEvent *event)
{
    // Plain Enter/Leave events count as well as the ones the mouse makes.
    if (event->type() == QEvent::Enter) {
        if (m_leaveHeld)
            holdLeave(false); // it never left
        else
            emit mouseEntered();
    } else if (event->type() == QEvent::Leave && !m_leaveHeld) {
        if (pointerOver())
            holdLeave(true);
        else
            emit mouseLeft();
    }
    return QLabel::event(event);
}

bool ClickLabel::pointerOver() const
{
    return isVisible() && QApplication::widgetAt(QCursor::pos()) == this;
}

// While a Leave is held, every pointer event of the program asks again
// where the pointer is.
void ClickLabel::holdLeave(bool hold)
{
    m_leaveHeld = hold;
    if (hold)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool ClickLabel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
    case QEvent::WindowActivate:
    case QEvent::Hide:
        if (m_leaveHeld && !pointerOver()) {
            holdLeave(false);
            emit mouseLeft();
        }
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}
