#include "common/gui/clicklabel.h"

#include <QMouseEvent>
#include <QPixmap>

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) {}

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

ClickLabel *ClickLabel::picture(const QString &file, QWidget *parent)
{
    auto *label = new ClickLabel(parent);
    label->setPixmap(QPixmap(file));
    label->setCursor(Qt::PointingHandCursor);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

bool ClickLabel::event(QEvent *event)
{
    // Plain Enter/Leave events count as well as the ones the mouse makes.
    if (event->type() == QEvent::Enter)
        emit mouseEntered();
    else if (event->type() == QEvent::Leave)
        emit mouseLeft();
    return QLabel::event(event);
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
