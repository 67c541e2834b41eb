// Draws the textbook's pictures.
//   gen_coursebook <window-images-dir> <pages-dir>
// writes title.png, next.png, menu.png and cover.png into the first folder
// (coursebook/windows/images, embedded in the window) and the figures of the
// chapter pages into the second (data/files): 1/topology.png, 3/levels.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <cstdio>

namespace {

// The size is in pixels rather than points, so the lettering fits the fixed picture sizes whatever
// the screen's resolution.
QFont artFont(int px, bool italic = true)
{
    QFont f(QStringLiteral("P052"));
    f.setPixelSize(px);
    f.setBold(true);
    f.setItalic(italic);
    return f;
}

// Word-art: a shadow, a gradient fill and a dark outline.
void wordArt(QPainter &p, const QString &text, const QFont &font, QPointF baseline,
             const QColor &top, const QColor &bottom, const QColor &outline, qreal shadow = 4)
{
    // As a path, the same letter shapes can be filled as shadow, filled again with the gradient
    // and finally outlined.
    QPainterPath path;
    path.addText(baseline, font, text);
    const QRectF box = path.boundingRect();
    p.save();
    // The shadow falls slightly more downward than sideways: the default 4 moves it 4 right and 5
    // down. The restore below brings the letters themselves back to the baseline.
    p.translate(shadow, shadow * 1.25);
    p.fillPath(path, QColor(0, 0, 0, 90));
    p.restore();
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(0.55, top.lighter(130));
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
    // Small lettering with a shadow of 2 or less gets the thin outline, as a 2 pixel one would
    // clog it; next() passes 1.5 for this.
    p.setPen(QPen(outline, shadow > 2 ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Centres text horizontally in a width at a baseline.
QPointF centred(const QString &text, const QFont &font, qreal width, qreal baseline)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    // Centres the visible ink, not the advance width, so the ink's own left offset is taken off.
    // Ink 400 wide starting at 3, in a width of 585, gives 92.5 - 3 = 89.5, and the ink then
    // covers 92.5 to 492.5.
    return QPointF((width - path.boundingRect().width()) / 2 - path.boundingRect().left(),
                   baseline);
}

QImage title()
{
    // The background stays transparent, so whatever lies behind the picture shows around the
    // letters.
    QImage img(585, 297, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QString line1 = QStringLiteral("Учебник по курсу");
    const QString line2 = QStringLiteral("«Сети связи»");
    const QFont f1 = artFont(62);
    const QFont f2 = artFont(84);
    wordArt(p, line1, f1, centred(line1, f1, 585, 105), QColor(0, 70, 200), QColor(0, 20, 90),
            QColor(0, 0, 60));
    wordArt(p, line2, f2, centred(line2, f2, 585, 235), QColor(230, 40, 20), QColor(120, 0, 60),
            QColor(70, 0, 0));
    return img;
}

QImage next()
{
    QImage img(120, 100, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = artFont(27);
    wordArt(p, QStringLiteral("Далее"), f, QPointF(3, 34), QColor(200, 200, 200),
            QColor(120, 120, 120), QColor(80, 80, 80), 1.5);
    // an arrow under the word
    QPainterPath arrow;
    // Runs clockwise from the shaft's upper left corner: the shaft lies between y 50 and 66, the
    // head between 42 and 74, with its tip at 78, 58.
    arrow.moveTo(14, 50);
    arrow.lineTo(58, 50);
    arrow.lineTo(58, 42);
    arrow.lineTo(78, 58);
    arrow.lineTo(58, 74);
    arrow.lineTo(58, 66);
    arrow.lineTo(14, 66);
    arrow.closeSubpath();
    QLinearGradient g(0, 42, 0, 74);
    g.setColorAt(0, QColor(190, 190, 190));
    g.setColorAt(1, QColor(90, 90, 90));
    p.fillPath(arrow, g);
    p.setPen(QPen(QColor(50, 50, 50), 1.5));
    p.drawPath(arrow);
    return img;
}

// A network of exchanges: nodes on a jittered grid, each linked to near ones.
void network(QPainter &p, QSize size, int step, quint32 seed, QColor link, QColor node)
{
    // A fixed seed makes the generator repeat its sequence, so the picture does not change from
    // run to run.
    QRandomGenerator rnd(seed);
    QList<QPointF> nodes;
    // The grid runs past the right and bottom edges, so links lead out of the picture there. Step
    // 90 on a width of 786 gives x = 45, 135 up to 855, and each node is then shifted by -22 to 22
    // both ways.
    for (int y = step / 2; y < size.height() + step; y += step) {
        for (int x = step / 2; x < size.width() + step; x += step)
            nodes << QPointF(x + rnd.bounded(step / 2) - step / 4,
                             y + rnd.bounded(step / 2) - step / 4);
    }
    p.setPen(QPen(link, 1.6));
    for (int i = 0; i < nodes.size(); ++i) {
        for (int j = i + 1; j < nodes.size(); ++j) {
            const QPointF d = nodes[i] - nodes[j];
            // Reaches direct and diagonal neighbours: at step 90 the limit is 135 and an unshifted
            // diagonal is about 127, while nodes two steps apart stay at least 136 away. About two
            // in three of the near pairs are linked. A random number is drawn only for near pairs,
            // so changing the limit also reshuffles the links after it.
            if (qSqrt(d.x() * d.x() + d.y() * d.y()) < step * 1.5 && rnd.bounded(3) != 0)
                p.drawLine(nodes[i], nodes[j]);
        }
    }
    // Nodes come after the links, so the discs cover the line ends. The gradient's centre sits 2
    // pixels up and left, which gives each disc a highlight.
    for (const QPointF &n : nodes) {
        QRadialGradient g(n - QPointF(2, 2), 8);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, node);
        p.setPen(QPen(node.darker(150), 1));
        p.setBrush(g);
        p.drawEllipse(n, 6, 6);
    }
}

QImage menu()
{
    const QSize size(786, 469);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(232, 242, 252));
    sky.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(img.rect(), sky);
    // Has to precede the translate below, since network() places its nodes from the picture's top
    // left corner.
    network(p, size, 90, 7, QColor(70, 110, 170, 120), QColor(60, 120, 200));
    // a telephone handset in the middle, drawn as two ear pieces and a grip
    p.translate(size.width() / 2.0, size.height() / 2.0 + 10);
    QPainterPath handset;
    handset.addRoundedRect(QRectF(-110, -22, 220, 44), 22, 22);
    handset.addRoundedRect(QRectF(-130, -10, 60, 70), 24, 24);
    handset.addRoundedRect(QRectF(70, -10, 60, 70), 24, 24);
    // The ear pieces overlap the grip. With the winding rule the overlaps stay filled instead of
    // becoming holes, and simplified() merges the three shapes so that the pen draws no lines
    // inside.
    handset.setFillRule(Qt::WindingFill);
    QLinearGradient g(0, -22, 0, 60);
    g.setColorAt(0, QColor(90, 90, 110, 200));
    g.setColorAt(1, QColor(20, 20, 40, 200));
    p.setPen(QPen(QColor(10, 10, 30), 2));
    p.setBrush(g);
    p.drawPath(handset.simplified());
    return img;
}

QImage cover()
{
    const QSize size(1000, 560);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, size.width(), size.height());
    bg.setColorAt(0, QColor(20, 40, 110));
    bg.setColorAt(1, QColor(90, 150, 220));
    p.fillRect(img.rect(), bg);
    network(p, size, 70, 11, QColor(200, 230, 255, 110), QColor(255, 210, 80));

    // an open book
    p.save();
    p.translate(500, 300);
    // Both pages share one set of coordinates, mirrored by the sign of side, with the spine at x =
    // 0.
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(0, -120);
        page.cubicTo(side * 80, -150, side * 160, -140, side * 220, -115);
        page.lineTo(side * 220, 110);
        page.cubicTo(side * 160, 85, side * 80, 95, 0, 125);
        page.closeSubpath();
        // Starts at the spine on either side, so both pages are darkest at the fold.
        QLinearGradient pg(0, 0, side * 220, 0);
        pg.setColorAt(0, QColor(215, 215, 200));
        pg.setColorAt(1, QColor(255, 255, 245));
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(pg);
        p.drawPath(page);
        p.setPen(QPen(QColor(120, 120, 140), 2));
        for (int i = 0; i < 8; ++i) {
            // Eight lines of pretended text, y from -95 to 80, each rising 7 pixels from the spine
            // to the outer edge.
            const qreal y = -95 + i * 25;
            p.drawLine(QPointF(side * 25, y + 3), QPointF(side * 195, y - 4));
        }
    }
    // The rings below are given in picture coordinates, so the origin must be back in the corner.
    p.restore();
    // rings of radio waves above the book
    p.setBrush(Qt::NoBrush);
    for (int r = 40; r <= 160; r += 40) {
        // Wider rings are fainter: alpha falls from 180 at radius 40 to 60 at radius 160.
        p.setPen(QPen(QColor(255, 230, 120, 220 - r), 5));
        // Angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 120, ending
        // at 150, so it is symmetric about the vertical.
        p.drawArc(QRectF(500 - r, 150 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    return img;
}

// Links have no direction, so this is a bare line without a head.
void arrowLine(QPainter &p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
}

// Five structures of a network of six nodes, side by side. The picture is
// 680 px wide, so that chapter 1 fits the textbook's page view.
QImage topology()
{
    const int cell = 136;
    QImage img(5 * cell, 190, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    const QStringList names = {QStringLiteral("радиальная"), QStringLiteral("кольцевая"),
                               QStringLiteral("полносвязная"), QStringLiteral("радиально-узловая"),
                               QStringLiteral("комбинированная")};
    for (int k = 0; k < 5; ++k) {
        // Each structure has its own cell: k = 1 is centred at 136 + 68 = 204.
        const QPointF c(k * cell + cell / 2.0, 80);
        // six places on a circle, the first at the top, counter-clockwise
        QList<QPointF> ring;
        for (int i = 0; i < 6; ++i) {
            const qreal a = qDegreesToRadians(90.0 + 60.0 * i);
            // The sine is negated because y grows downward in an image; i = 1, at 150 degrees,
            // thus lands at the upper left.
            ring << c + QPointF(55 * qCos(a), -55 * qSin(a));
        }
        QList<QPointF> nodes;
        QList<QPair<int, int>> links;
        switch (k) {
        case 0: // a centre and five end nodes
            // Node 0 is the centre, so the end nodes have indices 1 to 5, spaced 72 degrees apart
            // on a circle of their own.
            nodes << c;
            for (int i = 0; i < 5; ++i) {
                const qreal a = qDegreesToRadians(90.0 + 72.0 * i);
                nodes << c + QPointF(55 * qCos(a), -55 * qSin(a));
                links << qMakePair(0, i + 1);
            }
            break;
        case 1:
            nodes = ring;
            // The remainder closes the ring by linking node 5 back to node 0.
            for (int i = 0; i < 6; ++i)
                links << qMakePair(i, (i + 1) % 6);
            break;
        case 2:
            nodes = ring;
            // Starting j above i takes each pair once, 15 links for six nodes.
            for (int i = 0; i < 6; ++i)
                for (int j = i + 1; j < 6; ++j)
                    links << qMakePair(i, j);
            break;
        case 3: // two nodal nodes joined to each other, two end nodes on each
            // The links use positions in this list, not in ring: 2 and 3 are the left places of
            // the circle and 4 and 5 the right ones, so each end node is on the side of its nodal
            // node.
            nodes << c + QPointF(-24, 0) << c + QPointF(24, 0) << ring[1] << ring[2] << ring[4]
                  << ring[5];
            links << qMakePair(0, 1) << qMakePair(0, 2) << qMakePair(0, 3) << qMakePair(1, 4)
                  << qMakePair(1, 5);
            break;
        default: // three nodes meshed, one end node on each
            nodes = ring;
            // Even places form the triangle, and each odd place hangs on the even one before it.
            links << qMakePair(0, 2) << qMakePair(2, 4) << qMakePair(4, 0) << qMakePair(0, 1)
                  << qMakePair(2, 3) << qMakePair(4, 5);
            break;
        }
        // Links first, so that the filled circles hide their ends.
        p.setPen(QPen(QColor(30, 70, 160), 2));
        for (const auto &l : links)
            arrowLine(p, nodes[l.first], nodes[l.second]);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(255, 220, 120));
        for (const QPointF &n : nodes)
            p.drawEllipse(n, 7, 7);
        p.setPen(Qt::black);
        p.drawText(QRectF(k * cell, 150, cell, 30), Qt::AlignCenter, names[k]);
    }
    return img;
}

// The two levels of the long-distance network: transit nodes meshed, each
// long-distance exchange homed on two of them.
QImage levels()
{
    QImage img(640, 330, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    p.setFont(f);
    const QList<QPointF> uak = {{200, 70}, {440, 70}, {520, 150}, {120, 150}};
    QList<QPointF> amts;
    for (int i = 0; i < 7; ++i)
        amts << QPointF(60 + i * 87, 275);
    p.setPen(QPen(QColor(200, 30, 30), 3));
    for (int i = 0; i < uak.size(); ++i)
        for (int j = i + 1; j < uak.size(); ++j)
            p.drawLine(uak[i], uak[j]);
    p.setPen(QPen(QColor(30, 70, 160), 1.6));
    // Each row holds two indices into uak for one lower exchange: the first link is drawn solid,
    // the second dashed. Row 3, {0, 1}, joins the exchange at x = 321 to the two upper nodes of
    // the top row.
    const int home[][2] = {{3, 0}, {3, 0}, {0, 3}, {0, 1}, {1, 2}, {2, 1}, {2, 1}};
    for (int i = 0; i < amts.size(); ++i) {
        p.drawLine(amts[i], uak[home[i][0]]);
        p.setPen(QPen(QColor(30, 70, 160), 1.2, Qt::DashLine));
        p.drawLine(amts[i], uak[home[i][1]]);
        // Back to the solid pen for the next exchange's first link.
        p.setPen(QPen(QColor(30, 70, 160), 1.6));
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 200, 200));
    for (int i = 0; i < uak.size(); ++i) {
        p.drawRect(QRectF(uak[i] - QPointF(26, 14), QSizeF(52, 28)));
        p.drawText(QRectF(uak[i] - QPointF(26, 14), QSizeF(52, 28)), Qt::AlignCenter,
                   QStringLiteral("УАК"));
    }
    p.setBrush(QColor(210, 225, 255));
    for (const QPointF &a : amts) {
        p.drawEllipse(a, 28, 16);
        p.drawText(QRectF(a - QPointF(28, 16), QSizeF(56, 32)), Qt::AlignCenter,
                   QStringLiteral("АМТС"));
    }
    p.drawText(QRectF(0, 5, 640, 20), Qt::AlignCenter,
               QStringLiteral("верхний уровень: узлы автоматической коммутации (каждый с каждым)"));
    p.drawText(QRectF(0, 305, 640, 20), Qt::AlignCenter,
               QStringLiteral("нижний уровень: АМТС зон нумерации"));
    return img;
}

// Creates missing folders first, since QImage::save does not; the file format follows from the
// path's suffix.
bool save(const QImage &img, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text needs the application object, so it has to exist before the first picture is
    // made.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_coursebook <window-images-dir> <pages-dir>\n");
        return 2;
    }
    const QString images = QString::fromLocal8Bit(argv[1]);
    const QString pages = QString::fromLocal8Bit(argv[2]);
    bool ok = save(title(), images + QStringLiteral("/title.png"));
    // The call stands before ok, so a failed picture does not keep the later ones from being
    // written; with the operands swapped, && would skip them. One failure still makes the exit
    // code 1, while wrong arguments give 2.
    ok = save(next(), images + QStringLiteral("/next.png")) && ok;
    ok = save(menu(), images + QStringLiteral("/menu.png")) && ok;
    ok = save(cover(), images + QStringLiteral("/cover.png")) && ok;
    ok = save(topology(), pages + QStringLiteral("/1/topology.png")) && ok;
    ok = save(levels(), pages + QStringLiteral("/3/levels.png")) && ok;
    return ok ? 0 : 1;
}
