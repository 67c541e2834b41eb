#include "windows/canvaswidget.h"

#include <QPainter>

namespace reliabilitylab {

PersistentCanvas::PersistentCanvas(QWidget *parent, QSize size) : QWidget(parent), m_size(size)
{
    resize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fitPixelRatio();
}

QPixmap &PersistentCanvas::surface()
{
    fitPixelRatio();
    return m_surface;
}

// Makes the surface anew, its lines kept, when the ratio of the screen the
// window is on differs from the surface's, so lines stay sharp when scaled.
void PersistentCanvas::fitPixelRatio()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_surface.isNull() && qFuzzyCompare(m_surface.devicePixelRatio(), ratio))
        return;
    QPixmap fitted(m_size * ratio);
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(Qt::transparent);
    if (!m_surface.isNull()) {
        QPainter p(&fitted);
        p.drawPixmap(0, 0, m_surface);
    }
    m_surface = fitted;
}

void PersistentCanvas::erase()
{
    m_surface.fill(Qt::transparent);
    update();
}

void PersistentCanvas::paintEvent(QPaintEvent *)
{
    fitPixelRatio();
    QPainter p(this);
    p.drawPixmap(0, 0, m_surface);
}

} // namespace reliabilitylab
