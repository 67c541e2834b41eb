// Draws the drawing cursor of the channel plan lab: a 16 × 16 BMP on the
// silver of the drawing area, written to the path given as the first
// argument (data/cursor.bmp).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_channelplan <cursor.bmp>\n");
        return 2;
    }
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    // A corner mark: the node's triangle is placed with its top-left corner
    // where the cursor's top-left corner stands.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, 0, 9, 0);
    p.drawLine(0, 0, 0, 9);
    p.drawLine(1, 1, 8, 1);
    p.drawLine(1, 1, 1, 8);
    // A small triangle like a node, in navy.
    const QColor navy(0, 0, 128);
    p.setPen(navy);
    p.setBrush(navy);
    const QPoint tri[3] = {QPoint(4, 14), QPoint(14, 14), QPoint(9, 5)};
    p.drawPolygon(tri, 3);
    // Its apex in red: where the links of a node start.
    p.setPen(QColor(255, 0, 0));
    p.drawPoint(9, 5);
    p.drawPoint(9, 6);
    p.end();
    if (!img.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
