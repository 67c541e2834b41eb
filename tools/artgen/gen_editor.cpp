// Draws the pictures of the network plan editor.
//   gen_editor <stations folder> <editor pictures folder>
// The stations folder (data/images/ats) gets 1.bmp … 10.bmp and
// 1ch.bmp … 10ch.bmp, 31 × 31: the numbered station symbol, normal and chosen.
// The editor pictures folder (reliabilitylab/editor/pictures) gets the two
// 32 × 32 plan cursors add.png and del.png and the 33 × 33 life-buoy
// lifebuoy.png, embedded in the editor window as resources.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor kPlan(0, 255, 255); // the plan area's aqua, so the corners blend in

QImage station(int number, bool chosen)
{
    QImage img(31, 31, QImage::Format_RGB32);
    img.fill(kPlan);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = chosen ? QColor(255, 230, 0) : QColor(255, 255, 255);
    const QColor rim = chosen ? QColor(220, 0, 0) : QColor(0, 0, 128);
    p.setPen(QPen(rim, chosen ? 3 : 2));
    p.setBrush(face);
    p.drawEllipse(QRectF(2, 2, 27, 27));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(number >= 10 ? 12 : 15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(chosen ? QColor(200, 0, 0) : QColor(0, 0, 0));
    p.drawText(QRectF(0, 0, 31, 31), Qt::AlignCenter, QString::number(number));
    return img;
}

// The arrow with its tip at `tip`: white with a black outline, no shades.
void arrow(QPainter &p, QPoint tip)
{
    const QPoint pts[] = {{0, 0}, {0, 15}, {4, 11}, {7, 18}, {9, 17}, {6, 10}, {11, 10}};
    QPolygon poly;
    for (const QPoint &q : pts)
        poly << q + tip;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(poly);
}

QImage cursor(bool plus)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    arrow(p, plus ? QPoint(0, 0) : QPoint(2, 3));
    const QRect ring(17, 17, 14, 14);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(ring);
    p.fillRect(QRect(20, 23, 9, 2), Qt::black);
    if (plus)
        p.fillRect(QRect(23, 20, 2, 9), Qt::black);
    p.end();
    // Monochrome: every pixel black, white or transparent.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() < 128)
                img.setPixelColor(x, y, Qt::transparent);
            else
                img.setPixelColor(x, y, c.lightness() < 128 ? Qt::black : Qt::white);
        }
    return img;
}

QImage lifebuoy()
{
    QImage img(33, 33, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(1.5, 1.5, 30, 30);
    const QRectF inner(10, 10, 13, 13);
    for (int i = 0; i < 8; ++i) {
        QPainterPath seg;
        seg.arcMoveTo(outer, i * 45.0);
        seg.arcTo(outer, i * 45.0, 45.0);
        seg.arcTo(inner, i * 45.0 + 45.0, -45.0);
        seg.closeSubpath();
        p.fillPath(seg, i % 2 ? QColor(255, 255, 255) : QColor(230, 30, 30));
    }
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(outer);
    p.drawEllipse(inner);
    return img;
}

bool save(const QImage &img, const QString &path, const char *format)
{
    if (img.save(path, format))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_editor <stations folder> <editor pictures folder>\n");
        return 2;
    }
    const QString stations = QString::fromLocal8Bit(argv[1]);
    const QString pictures = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(stations);
    QDir().mkpath(pictures);
    bool ok = true;
    for (int k = 1; k <= 10; ++k) {
        ok &= save(station(k, false), stations + QStringLiteral("/%1.bmp").arg(k), "BMP");
        ok &= save(station(k, true), stations + QStringLiteral("/%1ch.bmp").arg(k), "BMP");
    }
    ok &= save(cursor(true), pictures + QStringLiteral("/add.png"), "PNG");
    ok &= save(cursor(false), pictures + QStringLiteral("/del.png"), "PNG");
    ok &= save(lifebuoy(), pictures + QStringLiteral("/lifebuoy.png"), "PNG");
    return ok ? 0 : 1;
}
