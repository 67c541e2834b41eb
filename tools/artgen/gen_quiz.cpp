// Draws the pictures of reliabilitylab's knowledge test, 225 × 280 each.
// Run from the repository root (or give it as the first argument):
//   build/tools/gen_quiz .
// It writes data/images/lamp.jpg (the picture of a question without its own),
// data/images/questions/*.jpg|bmp (network diagrams for the questions) and
// reliabilitylab/windows/tform2.png (the bulb built into the test window).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

namespace {

// The border, title, caption and bulb background follow W and H, but the node coordinates in the
// diagrams are plain numbers chosen for 225 × 280. Changing the size means moving them too.
constexpr int W = 225;
constexpr int H = 280;

const QColor Paper(250, 250, 244);
const QColor Ink(30, 40, 70);
const QColor LinkColour(200, 30, 30);
const QColor Station(255, 245, 200);

// Starts a diagram page: paper, border and a title that wraps within 40 pixels from y = 8. Its
// painter ends on return, so the caller can open its own on the image.
QImage sheet(const QString &title)
{
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Paper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 160, 180), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, W - 4, H - 4));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(6, 8, W - 12, 40), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
    return img;
}

// A diagram for drawNet. Each link holds two indices into nodes, which drawNet uses without a
// range check, so nodes must be filled to match. names runs parallel to nodes and may be shorter.
struct Net {
    QVector<QPointF> nodes;
    QStringList names;
    QVector<QPair<int, int>> links;
    QStringList linkNames; // optional, one per link
};

// Draws the links with their labels first and the stations over them, so the filled circles hide
// the line ends. It opens its own painter, so no other painter may be active on img.
void drawNet(QImage &img, const Net &n, double radius = 13)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    small.setItalic(true);
    for (int i = 0; i < n.links.size(); ++i) {
        const QPointF a = n.nodes[n.links[i].first], b = n.nodes[n.links[i].second];
        p.setPen(QPen(LinkColour, 3));
        p.drawLine(a, b);
        if (i < n.linkNames.size() && !n.linkNames[i].isEmpty()) {
            const QPointF mid = (a + b) / 2;
            // The label sits 13 pixels from the middle of the link, along the perpendicular. For
            // K1 in series(), (30, 150) to (85, 110), the normal is (40, 55) with length 68, so
            // the label centre moves from (57.5, 130) to about (65, 140.5). Swapping the ends of a
            // link moves its label to the other side.
            QPointF normal(-(b - a).y(), (b - a).x());
            const double len = std::hypot(normal.x(), normal.y());
            // Two nodes at the same point give length 0; skipping the division leaves the label at
            // that point.
            if (len > 0)
                normal /= len;
            const QPointF at = mid + normal * 13;
            p.setFont(small);
            p.setPen(Ink);
            p.drawText(QRectF(at.x() - 20, at.y() - 9, 40, 18), Qt::AlignCenter, n.linkNames[i]);
        }
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    // The pen and brush are set again here because the links left theirs behind. The 2-pixel ink
    // pen serves for both the rim and the name.
    for (int i = 0; i < n.nodes.size(); ++i) {
        p.setPen(QPen(Ink, 2));
        p.setBrush(Station);
        p.drawEllipse(n.nodes[i], radius, radius);
        // Nodes past the end of names stay blank circles, and an empty name draws nothing.
        if (i < n.names.size())
            p.drawText(QRectF(n.nodes[i].x() - radius, n.nodes[i].y() - radius, 2 * radius, 2 * radius),
                       Qt::AlignCenter, n.names[i]);
    }
}

// The text box runs from y = 218 to 274 and is aligned to the bottom, so a caption that wraps
// grows upwards towards the diagram. Like drawNet, it needs the image free of other painters.
void caption(QImage &img, const QString &text)
{
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(8, H - 62, W - 16, 56), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, text);
}

// Spaces count points evenly round centre. Because y grows downwards, rising angles run clockwise,
// and the default -90 puts the first point at the top. In ring(), with r = 72 about (112, 150),
// the first point is (112, 78) and the second, at -18°, about (180.5, 127.8). A count of 0 gives
// an empty list.
QVector<QPointF> circle(int count, QPointF centre, double r, double startDegrees = -90)
{
    QVector<QPointF> pts;
    for (int i = 0; i < count; ++i) {
        // 360.0 keeps the division in floating point, so counts that do not divide 360 still close
        // evenly.
        const double a = qDegreesToRadians(startDegrees + 360.0 * i / count);
        pts << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return pts;
}

QImage bulb()
{
    QImage img(W, H, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(225, 238, 255));
    sky.setColorAt(1, QColor(255, 255, 255));
    {
        // The block ends this painter before the next one opens on the same image. The gradient
        // covers the whole picture, so no fill() is needed beforehand.
        QPainter p(&img);
        p.fillRect(img.rect(), sky);
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(112, 105);
    // rays
    p.setPen(QPen(QColor(255, 190, 40), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = qDegreesToRadians(30.0 * i);
        // With y growing downwards, i = 3 is 90°, straight down, so 2 to 4 drop the rays at 60°,
        // 90° and 120° and nine remain.
        if (i >= 2 && i <= 4)
            continue; // no rays behind the base
        p.drawLine(c + QPointF(78 * std::cos(a), 78 * std::sin(a)), c + QPointF(98 * std::cos(a), 98 * std::sin(a)));
    }
    // glass
    QRadialGradient glow(c - QPointF(15, 20), 80);
    glow.setColorAt(0, QColor(255, 255, 230));
    glow.setColorAt(0.6, QColor(255, 235, 120));
    glow.setColorAt(1, QColor(250, 200, 50));
    QPainterPath glass;
    // The neck is 48 pixels wide at y = 165, where the base begins. The base is 52 wide and drawn
    // later, so it covers the open ends of the glass and wire.
    glass.moveTo(88, 165);
    glass.cubicTo(86, 145, 50, 130, 50, 98);
    glass.cubicTo(50, 62, 80, 40, 112, 40);
    glass.cubicTo(144, 40, 174, 62, 174, 98);
    glass.cubicTo(174, 130, 138, 145, 136, 165);
    glass.closeSubpath();
    p.setPen(QPen(QColor(180, 130, 20), 3));
    p.setBrush(glow);
    p.drawPath(glass);
    // filament
    p.setPen(QPen(QColor(160, 60, 0), 2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath wire;
    wire.moveTo(100, 165);
    wire.lineTo(98, 112);
    // Four loops of the filament. Each ends at y = 112 with its control point at y = 100, so it
    // peaks at 106. The ends fall at x = 104, 111, 118 and 125, next to the right lead at 126.
    for (int i = 0; i < 4; ++i)
        wire.quadTo(101 + i * 7, 100, 104 + i * 7, 112);
    wire.lineTo(126, 165);
    p.drawPath(wire);
    // base
    p.setPen(QPen(QColor(70, 70, 80), 2));
    // Four 12-pixel bands fill y = 165 to 213 in alternating greys; the contact below starts at
    // 212 so that no gap shows.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? QColor(150, 150, 160) : QColor(200, 200, 210));
        p.drawRoundedRect(QRectF(86, 165 + i * 12, 52, 12), 4, 4);
    }
    p.setBrush(QColor(60, 60, 70));
    p.drawEllipse(QRectF(102, 212, 20, 10));
    // question mark
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 70, 150));
    p.drawText(QRectF(0, 228, W, 44), Qt::AlignCenter, QStringLiteral("Подумайте!"));
    return img;
}

QImage series()
{
    QImage img = sheet(QStringLiteral("Последовательное соединение"));
    Net n;
    n.nodes = {{30, 150}, {85, 110}, {140, 190}, {195, 150}};
    // The two middle nodes get empty names, so only the ends of the path are lettered.
    n.names = {QStringLiteral("А"), QString(), QString(), QStringLiteral("Б")};
    n.links = {{0, 1}, {1, 2}, {2, 3}};
    n.linkNames = {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")};
    drawNet(img, n, 11);
    caption(img, QStringLiteral("Путь А – Б из трёх участков"));
    return img;
}

// The two lines are painted by hand as curves, because drawNet joins nodes with straight lines and
// two links between the same nodes would coincide.
QImage parallel()
{
    QImage img = sheet(QStringLiteral("Параллельное соединение"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a(40, 150), b(185, 150);
    p.setPen(QPen(LinkColour, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath upper, lower;
    // The curves mirror each other about y = 150. Control points 70 pixels away bend them by three
    // quarters of that, to y = 97.5 and 202.5, which leaves room for K1 above and K2 below.
    upper.moveTo(a);
    upper.cubicTo(80, 80, 145, 80, b.x(), b.y());
    lower.moveTo(a);
    lower.cubicTo(80, 220, 145, 220, b.x(), b.y());
    p.drawPath(upper);
    p.drawPath(lower);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    small.setItalic(true);
    p.setFont(small);
    p.setPen(Ink);
    p.drawText(QRectF(92, 78, 40, 16), Qt::AlignCenter, QStringLiteral("K1"));
    p.drawText(QRectF(92, 206, 40, 16), Qt::AlignCenter, QStringLiteral("K2"));
    // The painter must end here, since drawNet and caption each open their own on img.
    p.end();
    Net n;
    // No links are given: drawNet only puts the two stations over the ends of the curves.
    n.nodes = {a, b};
    n.names = {QStringLiteral("А"), QStringLiteral("Б")};
    drawNet(img, n);
    caption(img, QStringLiteral("Две независимые линии между А и Б"));
    return img;
}

QImage mesh()
{
    QImage img = sheet(QStringLiteral("Полносвязная сеть, n = 4"));
    Net n;
    // Starting at -135° places the four nodes at the corners of an upright square instead of at
    // its top, right, bottom and left.
    n.nodes = circle(4, {112, 150}, 70, -135);
    n.names = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // j starts above i, so each pair is linked once: 4 · 3 / 2 = 6 links.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            n.links << qMakePair(i, j);
    drawNet(img, n);
    caption(img, QStringLiteral("Каждый узел связан с каждым"));
    return img;
}

QImage star()
{
    QImage img = sheet(QStringLiteral("Сеть «звезда»"));
    Net n;
    n.nodes = circle(6, {112, 150}, 75);
    // Prepending the centre makes it node 0 and shifts the outer nodes to 1 to 6, which is the
    // order the names and the link loop rely on.
    n.nodes.prepend(QPointF(112, 150));
    n.names = {QStringLiteral("Ц"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    for (int i = 1; i <= 6; ++i)
        n.links << qMakePair(0, i);
    drawNet(img, n, 12);
    caption(img, QStringLiteral("Ц — центральный узел"));
    return img;
}

QImage ring()
{
    QImage img = sheet(QStringLiteral("Кольцевая сеть, n = 5"));
    Net n;
    n.nodes = circle(5, {112, 150}, 72);
    n.names = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
               QStringLiteral("5")};
    // The remainder closes the ring: for i = 4 the link goes back to node 0.
    for (int i = 0; i < 5; ++i)
        n.links << qMakePair(i, (i + 1) % 5);
    drawNet(img, n);
    return img;
}

QImage bridge()
{
    QImage img = sheet(QStringLiteral("Мостиковая схема"));
    Net n;
    // The order is left, top, bottom, right, so Б is node 3 and not node 1. The last link, {1, 2},
    // is the bridge between В and Г.
    n.nodes = {{30, 150}, {112, 85}, {112, 215}, {195, 150}};
    n.names = {QStringLiteral("А"), QStringLiteral("В"), QStringLiteral("Г"), QStringLiteral("Б")};
    n.links = {{0, 1}, {1, 3}, {0, 2}, {2, 3}, {1, 2}};
    drawNet(img, n);
    caption(img, QStringLiteral("Линии: А–В, В–Б, А–Г, Г–Б, В–Г"));
    return img;
}

QImage tree()
{
    QImage img = sheet(QStringLiteral("Сеть-дерево"));
    Net n;
    // Nodes are listed level by level: node k has children 2k + 1 and 2k + 2, as the links spell
    // out, and shows the number k + 1.
    n.nodes = {{112, 75}, {60, 140}, {165, 140}, {30, 210}, {90, 210}, {140, 210}, {195, 210}};
    for (int i = 1; i <= 7; ++i)
        n.names << QString::number(i);
    n.links = {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}};
    drawNet(img, n, 12);
    return img;
}

// Four small networks in one picture, labelled а … г.
QImage four()
{
    QImage img = sheet(QStringLiteral("Четыре структуры"));
    // This painter stays open until the function returns, so the small networks are painted
    // directly here and drawNet must not be called on img meanwhile.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centres[4] = {{60, 100}, {165, 100}, {60, 205}, {165, 205}};
    const QString labels[4] = {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в"),
                               QStringLiteral("г")};
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    f.setBold(true);
    for (int k = 0; k < 4; ++k) {
        QVector<QPointF> pts;
        QVector<QPair<int, int>> links;
        if (k == 0) { // ring
            pts = circle(4, centres[k], 32, -45);
            links = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
        } else if (k == 1) { // star
            pts = circle(4, centres[k], 32, -45);
            pts.prepend(centres[k]);
            links = {{0, 1}, {0, 2}, {0, 3}, {0, 4}};
        } else if (k == 2) { // chain
            // Zigzag with x offsets -36, -12, 12 and 36 and y offsets alternating between -14 and
            // 14.
            for (int i = 0; i < 4; ++i)
                pts << centres[k] + QPointF(-36 + 24 * i, (i % 2) ? 14 : -14);
            links = {{0, 1}, {1, 2}, {2, 3}};
        } else { // full mesh
            pts = circle(4, centres[k], 32, -45);
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j)
                    links << qMakePair(i, j);
        }
        // Set in each round, because the stations and the label change the pen. Links come first
        // so that the circles cover their ends.
        p.setPen(QPen(LinkColour, 2.5));
        for (const auto &l : links)
            p.drawLine(pts[l.first], pts[l.second]);
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(Station);
        for (const QPointF &pt : pts)
            p.drawEllipse(pt, 6, 6);
        p.setFont(f);
        p.setPen(Ink);
        // The label is centred 40 pixels left of and 42 above the centre, clear of the stations,
        // which reach about 29 pixels out at the corners and 20 up in the chain.
        p.drawText(QRectF(centres[k].x() - 50, centres[k].y() - 52, 20, 20), Qt::AlignCenter, labels[k]);
    }
    return img;
}

// Creates the missing parent folders, then writes the picture and reports the result. With a null
// format Qt picks the type from the file suffix and uses its default quality.
bool save(const QImage &img, const QString &path, const char *format)
{
    QDir().mkpath(QFileInfo(path).path());
    // 92 is the JPEG quality; for PNG it only affects compression, not the pixels.
    const bool ok = format ? img.save(path, format, 92) : img.save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "cannot write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text with QPainter needs a QGuiApplication, even though no window is opened.
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString q = root + QStringLiteral("/data/images/questions/");
    // Each later call puts save() before && ok, so a failed file does not stop the others but
    // still makes the exit code 1.
    bool ok = save(bulb(), root + QStringLiteral("/data/images/lamp.jpg"), "JPG");
    ok = save(bulb(), root + QStringLiteral("/reliabilitylab/windows/tform2.png"), "PNG") && ok;
    ok = save(series(), q + QStringLiteral("series.bmp"), "BMP") && ok;
    ok = save(parallel(), q + QStringLiteral("parallel.jpg"), "JPG") && ok;
    ok = save(mesh(), q + QStringLiteral("mesh.jpg"), "JPG") && ok;
    ok = save(four(), q + QStringLiteral("four.bmp"), "BMP") && ok;
    ok = save(star(), q + QStringLiteral("star.bmp"), "BMP") && ok;
    ok = save(bridge(), q + QStringLiteral("bridge.bmp"), "BMP") && ok;
    ok = save(ring(), q + QStringLiteral("ring.jpg"), "JPG") && ok;
    ok = save(tree(), q + QStringLiteral("tree.jpg"), "JPG") && ok;
    return ok ? 0 : 1;
}
