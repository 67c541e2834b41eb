// Draws the work window's pictures into the data folder given as the first
// argument (normally data/images):
//   graphfon.bmp       350 × 250 background of the result chart
//   icons/calc.bmp     24 × 24 calculator of the calculate button
//   icons/atantion.bmp 24 × 24 attention sign of a stale calculation
// The icons' bottom-left pixel is their transparent colour.
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The chart maps K to x = 25 + 300·K and a percent q to y = 220 - 1.9·q.
QImage chartBackground()
{
    QImage img(350, 250, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Without antialiasing the one-pixel grid lines stay sharp; smoothing is turned on later for
    // the text alone.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    const int top = 31;
    const int bottom = 220;
    const int left = 25;
    const int right = 324;
    // Ten lines, one for each 0.1 of K, at x = 25 to 295. The line for K = 1 is drawn apart
    // because it stands at 324, not on the 30-pixel step.
    for (int i = 0; i <= 9; ++i)
        p.drawLine(left + 30 * i, top, left + 30 * i, bottom);
    p.drawLine(right, top, right, bottom);
    // One row for each 10 percent, for example 220 - 1.9·20 = 182; the row for 100 percent is the
    // top edge, 31.
    const int rows[] = {220, 201, 182, 163, 144, 125, 106, 87, 68, 49, 31};
    for (int y : rows)
        p.drawLine(left, y, right, y);

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    p.setFont(small);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFontMetrics fm(small);
    const struct { int x; const char *text; } ticks[] = {
        {25, "0"}, {85, "0.2"}, {145, "0.4"}, {205, "0.6"}, {265, "0.8"}, {324, "1"}};
    for (const auto &t : ticks) {
        const QString s = QString::fromLatin1(t.text);
        // drawText takes the baseline, so adding the ascent puts the top of the digits about 3
        // pixels below the axis; half the width centres them on the tick.
        p.drawText(t.x - fm.horizontalAdvance(s) / 2, bottom + 3 + fm.ascent(), s);
    }
    const struct { int y; const char *text; } levels[] = {
        {182, "20"}, {144, "40"}, {106, "60"}, {68, "80"}, {31, "100"}};
    for (const auto &l : levels) {
        const QString s = QString::fromLatin1(l.text);
        p.drawText(left - 3 - fm.horizontalAdvance(s), l.y + fm.ascent() / 2 - 1, s);
    }

    const QColor green(0, 128, 0);
    p.setPen(green);
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(11);
    caption.setBold(true);
    QFont sub(caption);
    sub.setPixelSize(8);
    // M(x) with the subscript "отн", then ", %", above the vertical axis
    const QString m = QStringLiteral("M(x)");
    const QString rel = QStringLiteral("отн");
    const QString unit = QStringLiteral(", %");
    // x runs along the caption: each piece advances it by its width in the font it was drawn with,
    // so the metrics must match the font set.
    int x = 4;
    const int base = 18;
    p.setFont(caption);
    p.drawText(x, base, m);
    x += QFontMetrics(caption).horizontalAdvance(m);
    p.setFont(sub);
    p.drawText(x, base + 3, rel);
    x += QFontMetrics(sub).horizontalAdvance(rel);
    p.setFont(caption);
    p.drawText(x, base, unit);

    const QString axis = QStringLiteral("Коэффициент готовности на 100 км");
    const int w = QFontMetrics(caption).horizontalAdvance(axis);
    p.drawText((left + right) / 2 - w / 2, 246, axis);
    // Ends painting before the image is handed out, as the painter must not stay active on it.
    p.end();
    return img;
}

// Gives both icons their key-coloured ground. RGB32 holds no alpha, so drawings must leave the
// bottom-left pixel (0, 23) untouched.
QImage iconCanvas()
{
    QImage img(24, 24, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255)); // transparent colour
    return img;
}

QImage calculator()
{
    QImage img = iconCanvas();
    QPainter p(&img);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(150, 150, 160));
    // With its outline the body covers x 4 to 19 and y 1 to 22, which leaves the corner pixel
    // free.
    p.drawRect(4, 1, 15, 21);
    p.setBrush(QColor(170, 230, 170));
    p.drawRect(6, 3, 11, 5);
    p.setPen(QColor(0, 80, 0));
    p.drawLine(13, 5, 15, 5);
    // Keys are 3 pixels wide on a 4-pixel step, leaving one-pixel gaps; the last one is red.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QColor key = (col == 2 && row == 2) ? QColor(220, 60, 40) : QColor(245, 245, 245);
            p.fillRect(6 + 4 * col, 10 + 4 * row, 3, 3, key);
        }
    p.end();
    return img;
}

QImage attention()
{
    QImage img = iconCanvas();
    QPainter p(&img);
    // Smoothed edges would blend with the key colour into shades that no longer match it and would
    // show as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath tri;
    tri.moveTo(12, 1);
    tri.lineTo(23, 21);
    tri.lineTo(1, 21);
    tri.closeSubpath();
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.setBrush(QColor(255, 220, 0));
    p.drawPath(tri);
    p.fillRect(11, 7, 3, 8, Qt::black);
    p.fillRect(11, 17, 3, 2, Qt::black);
    p.end();
    return img;
}

bool save(const QImage &img, const QString &path)
{
    if (!img.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts and their metrics need the application object, so it comes before any drawing.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_work <data/images folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Also creates the data folder itself when missing, which the chart needs too.
    QDir().mkpath(dir + QStringLiteral("/icons"));
    bool ok = save(chartBackground(), dir + QStringLiteral("/graphfon.bmp"));
    // save() stands left of && so that a failed earlier picture doesn't skip this one.
    ok = save(calculator(), dir + QStringLiteral("/icons/calc.bmp")) && ok;
    ok = save(attention(), dir + QStringLiteral("/icons/atantion.bmp")) && ok;
    return ok ? 0 : 1;
}
