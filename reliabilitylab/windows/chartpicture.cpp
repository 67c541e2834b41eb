#include "windows/chartpicture.h"

#include <QPainter>

namespace reliabilitylab {

ChartPicture::ChartPicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(350, 250);
    m_image = QImage(350, 250, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    pictureChanged();
}

void ChartPicture::pictureChanged()
{
    QImage shown = m_image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    const int width = shown.width();
    const int height = shown.height();
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((line[x] | 0xFF000000) == white)
                line[x] = 0;
    }
    m_shown = QPixmap::fromImage(shown);
    update();
}

void ChartPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_shown);
}

} // namespace reliabilitylab
