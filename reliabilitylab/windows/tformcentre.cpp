#include "windows/tformcentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace reliabilitylab {

QPoint CentredTopLeft(QSize screen, QSize outer)
{
    return QPoint(screen.width() / 2 - outer.width() / 2, screen.height() / 2 - outer.height() / 2);
}

void CentreOnScreen(QWidget *window, int width, int height)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->size() : QSize(1024, 768);
    // move() places the frame's corner, so the outer size is what counts.
    window->move(CentredTopLeft(s, QSize(width, height)));
}

} // namespace reliabilitylab
