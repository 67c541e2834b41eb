/*
 * Keeps a drawing in an image and copies it to the widget at each paint. The non-const surface(),
 * erase() and paintEvent() first call fitPixelRatio(), which rebuilds the image when the window's
 * pixel ratio has changed.
 */
#include "common/gui/persistentcanvas.h"

#include <QPainter>

PersistentCanvas::PersistentCanvas(QWidget *parent, QSize size, const QColor &background)
    : QWidget(parent), m_size(size), m_background(background)
{
    resize(size);
    fitPixelRatio();
}

QImage &PersistentCanvas::surface()
{
    fitPixelRatio();
    return m_surface;
}

bool PersistentCanvas::fitPixelRatio()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_surface.isNull() && qFuzzyCompare(m_surface.devicePixelRatio(), ratio))
        return false;
    const auto format = m_background.alpha() == 255 ? QImage::Format_RGB32
                                                    : QImage::Format_ARGB32_Premultiplied;
    // A canvas of 200 × 100 at ratio 1.5 gets 300 × 150 pixels.
    QImage fitted((QSizeF(m_size) * ratio).toSize(), format);
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(m_background);
    if (!m_surface.isNull()) {
        QPainter p(&fitted);
        // Both images carry their ratio, so the old drawing keeps its size in widget pixels.
        p.drawImage(0, 0, m_surface);
    }
    m_surface = fitted;
    return true;
}

void PersistentCanvas::erase()
{
    fitPixelRatio();
    m_surface.fill(m_background);
    update();
}

void PersistentCanvas::paintEvent(QPaintEvent *)
{
    fitPixelRatio();
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}
