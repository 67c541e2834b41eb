// Draws the three program icons (64 × 64 PNG) into the folder given as the
// first argument: reliabilitylab.png, channelplanlab.png, coursebook.png.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Common tile for the icons. The 2-pixel outline is centred on a rectangle inset by 2, so it
// covers 1 to 63 and leaves one transparent pixel at each edge.
QImage canvas(QColor background)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the corners outside the rounded tile must be cleared
    // first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(background.darker(160), 2));
    p.setBrush(background);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    return img;
}

QImage reliability()
{
    QImage img = canvas(QColor(0, 170, 200));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF nodes[] = {{16, 18}, {46, 14}, {50, 44}, {20, 48}, {33, 31}};
    p.setPen(QPen(QColor(220, 0, 0), 3));
    // Pairs of indices into nodes. Node 4, in the middle, is joined only to nodes 0 and 2.
    const int links[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 2}};
    for (const auto &l : links)
        p.drawLine(nodes[l[0]], nodes[l[1]]);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    // Drawn after the links so that the white discs cover the line ends.
    for (const QPointF &n : nodes)
        p.drawEllipse(n, 5.5, 5.5);
    return img;
}

QImage channelPlan()
{
    QImage img = canvas(QColor(250, 220, 120));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2.5));
    const QPointF a(14, 46), b(32, 16), c(50, 46);
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(a, c);
    p.setBrush(QColor(0, 0, 128));
    // The triangles hide the joints of the three lines; their outline still uses the 2.5-pixel pen
    // set above.
    for (const QPointF &n : {a, b, c}) {
        QPainterPath tri;
        tri.moveTo(n + QPointF(0, -6));
        tri.lineTo(n + QPointF(6, 5));
        tri.lineTo(n + QPointF(-6, 5));
        tri.closeSubpath();
        p.drawPath(tri);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 44, 64, 18), Qt::AlignCenter, QStringLiteral("ПРК"));
    return img;
}

QImage courseBook()
{
    QImage img = canvas(QColor(120, 180, 90));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 40, 20), 2));
    p.setBrush(QColor(255, 250, 235));
    QPainterPath left, right;
    left.moveTo(32, 18);
    left.cubicTo(24, 12, 14, 12, 8, 16);
    left.lineTo(8, 50);
    left.cubicTo(14, 46, 24, 46, 32, 52);
    left.closeSubpath();
    // The right page mirrors the left about x = 32, so 24 becomes 40 and 8 becomes 56. Change both
    // together.
    right.moveTo(32, 18);
    right.cubicTo(40, 12, 50, 12, 56, 16);
    right.lineTo(56, 50);
    right.cubicTo(50, 46, 40, 46, 32, 52);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 120, 120), 1.2));
    // Four lines a page, at y = 24, 30, 36 and 42, each dropping 2 pixels towards the spine.
    for (int y = 24; y <= 42; y += 6) {
        p.drawLine(QPointF(12, y), QPointF(28, y + 2));
        p.drawLine(QPointF(36, y + 2), QPointF(52, y));
    }
    return img;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The folder must already exist, since nothing here creates it and save() then returns false.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = reliability().save(dir + QStringLiteral("/reliabilitylab.png"));
    // save() stands left of && so that this icon is written even if an earlier one failed.
    ok = channelPlan().save(dir + QStringLiteral("/channelplanlab.png")) && ok;
    ok = courseBook().save(dir + QStringLiteral("/coursebook.png")) && ok;
    return ok ? 0 : 1;
}
