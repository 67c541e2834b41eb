/*
 * Paints a 17 × 17 marker, a pale triangle with the station number in red, into an image and
 * returns it as a pixmap. The picture is drawn anew on each call.
 */
#include "windows/stationtriangle.h"

#include <QGuiApplication>
#include <QPainter>

namespace reliabilitylab {

QPixmap StationTriangle(int k)
{
    // Drawn at the screen's pixel ratio, so it stays sharp on a scaled screen.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The image has 17 × ratio physical pixels per side, 34 at a ratio of 2.
    QImage img(QSize(17, 17) * ratio, QImage::Format_ARGB32);
    // Set before the painter is opened, so the coordinates below stay in the 17 × 17 logical grid
    // at every ratio.
    img.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels, so it has to be cleared first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint tri[] = {{8, 0}, {16, 16}, {0, 16}};
    p.setPen(QColor(128, 0, 0));
    p.setBrush(QColor(255, 255, 200));
    p.drawPolygon(tri, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Two digits get a smaller font to fit between the sides: 9 is drawn at 8 pixels, 10 at 7.
    f.setPixelSize(k >= 10 ? 7 : 8);
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(255, 0, 0));
    // The text area is the lower part, y 6 to 16, where the triangle is wide enough.
    p.drawText(QRect(0, 6, 17, 11), Qt::AlignCenter, QString::number(k));
    // Painting has to end before the image is converted.
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace reliabilitylab
