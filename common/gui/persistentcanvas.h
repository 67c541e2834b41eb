#pragma once
#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

// A drawing surface whose drawing stays until it is erased. The surface is
// kept at the window's device pixel ratio, so lines stay sharp when scaled,
// and is drawn on in widget pixels.
class PersistentCanvas : public QWidget {
    Q_OBJECT
public:
    // background: what erase() fills with (transparent shows what lies under).
    PersistentCanvas(QWidget *parent, QSize size, const QColor &background = Qt::transparent);
    QImage &surface();
    const QImage &surface() const { return m_surface; }
    // Makes the surface anew at the window's current pixel ratio, its drawing
    // kept; true if it had to.
    bool fitPixelRatio();
    void erase();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
    QColor m_background;
    QImage m_surface;
};
