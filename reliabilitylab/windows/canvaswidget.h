#pragma once
#include <QPixmap>
#include <QSize>
#include <QWidget>

namespace reliabilitylab {

// A drawing surface whose lines stay until it is erased. It ignores the mouse,
// so presses reach what lies under it.
class PersistentCanvas : public QWidget {
    Q_OBJECT
public:
    PersistentCanvas(QWidget *parent, QSize size);
    // Kept at the window's device pixel ratio; drawn on in widget pixels.
    QPixmap &surface();
    void erase();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitPixelRatio();
    QSize m_size;
    QPixmap m_surface;
};

} // namespace reliabilitylab
