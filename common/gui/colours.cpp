#include "common/gui/colours.h"

#include <QWidget>

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, colour);
    widget->setPalette(p);
}

QColor textColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

void setBackgroundColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QColor backgroundColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}
