// Draws the pictures of reliabilitylab's main and information windows into the
// folder given as the first argument (reliabilitylab/windows/shellart):
//   title.png      800 × 550  title picture of the main window
//   start.png, about.png, exit.png, continue.png   180 × 35 picture buttons
//   info.png       614 × 372  information picture
//   literature.png 380 × 35, close.png 180 × 35   buttons of the information window
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor navy(16, 42, 92);
const QColor ink(30, 30, 40);
const QColor buttonBlue(0, 0, 210);

// Sizes are in pixels, not points, so the layout does not depend on the screen resolution. If the
// family is not installed, Qt substitutes another one and text widths change; only button() adapts
// to that.
QFont serif(int px, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("P052"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont sans(int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A station of the sample network: a small exchange building with its number.
void station(QPainter &p, QPointF c, int number)
{
    // The building is 34 × 26 and centred on c, so a station needs 17 pixels free at each side and
    // 13 above and below.
    const QRectF body(c.x() - 17, c.y() - 13, 34, 26);
    p.setPen(QPen(navy, 1.6));
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(196, 214, 238));
    p.setBrush(g);
    p.drawRoundedRect(body, 5, 5);
    p.setFont(sans(12, true));
    p.setPen(navy);
    p.drawText(body, Qt::AlignCenter, QString::number(number));
}

// a and b are indices into the point array and count from 0, while the picture numbers stations
// from 1: {2, 3, false} is the failed link between stations 3 and 4.
struct Link {
    int a, b;
    bool up;
};

// The sample network: stations and links, some of them down in this "trial".
void network(QPainter &p, const QPointF *pts, int count, const Link *links, int linkCount)
{
    // Links are drawn before the stations so that the opaque buildings cover their ends. The pen
    // is chosen anew for each link, since the cross of a failed one replaces it.
    for (int i = 0; i < linkCount; ++i) {
        const Link &l = links[i];
        if (l.up) {
            p.setPen(QPen(QColor(20, 130, 60), 3, Qt::SolidLine, Qt::RoundCap));
        } else {
            p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::DashLine, Qt::RoundCap));
        }
        p.drawLine(pts[l.a], pts[l.b]);
        if (!l.up) {
            // a small cross in the middle of a failed link
            const QPointF m = (pts[l.a] + pts[l.b]) / 2;
            // A solid pen, because the dashed one would break up such short strokes. For the
            // title's link from (390, 270) to (530, 240) the cross is centred on (460, 255).
            p.setPen(QPen(QColor(200, 40, 40), 2.5));
            p.drawLine(m + QPointF(-5, -5), m + QPointF(5, 5));
            p.drawLine(m + QPointF(-5, 5), m + QPointF(5, -5));
        }
    }
    for (int i = 0; i < count; ++i)
        station(p, pts[i], i + 1);
}

QImage title()
{
    QImage img(800, 550, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient bg(0, 0, 0, 550);
    bg.setColorAt(0, QColor(232, 240, 250));
    bg.setColorAt(0.55, QColor(250, 252, 255));
    bg.setColorAt(1, QColor(226, 234, 244));
    // The gradient covers the whole image, which replaces the fill() a new QImage would otherwise
    // need.
    p.fillRect(img.rect(), bg);

    // top band
    QLinearGradient band(0, 0, 0, 96);
    // The gradient is measured from the top of the picture, not of the band: the band begins at y
    // = 10, a little way into it, and keeps the end colour from 96 to 102.
    band.setColorAt(0, QColor(24, 58, 120));
    band.setColorAt(1, QColor(14, 36, 80));
    p.fillRect(QRect(0, 10, 800, 92), band);
    p.fillRect(QRect(0, 102, 800, 3), QColor(212, 170, 60));
    p.setPen(QColor(255, 255, 255));
    p.setFont(serif(26, false, true));
    p.drawText(QRect(0, 18, 800, 36), Qt::AlignCenter,
               QStringLiteral("Лабораторная работа по курсу «Сети связи»"));
    p.setFont(sans(14));
    p.setPen(QColor(206, 220, 244));
    p.drawText(QRect(0, 58, 800, 30), Qt::AlignCenter,
               QStringLiteral("моделирование надёжности сети методом статистических испытаний"));

    // the title
    p.setFont(serif(50, true));
    // The title is drawn twice: first in translucent white, 2 pixels right and down, then in navy
    // on top. In the other order the white would veil the navy letters.
    p.setPen(QColor(255, 255, 255, 180));
    p.drawText(QRect(2, 124, 800, 70), Qt::AlignCenter,
               QStringLiteral("Структурная надёжность сети"));
    p.setPen(navy);
    p.drawText(QRect(0, 122, 800, 70), Qt::AlignCenter,
               QStringLiteral("Структурная надёжность сети"));

    // the sample network on a light panel
    const QRectF panel(60, 212, 680, 250);
    p.setPen(QPen(QColor(170, 190, 220), 1.2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(panel, 14, 14);

    // The lowest station, at y = 420, ends at 433, just above the legend line at 444. Points
    // placed lower may run into the legend.
    const QPointF pts[] = {{130, 300}, {250, 245}, {390, 270}, {530, 240}, {660, 300},
                           {190, 410}, {340, 380}, {480, 420}, {620, 405}};
    // Thirteen links, three of them down: between stations 3 and 4, 7 and 8, and 2 and 7.
    const Link links[] = {{0, 1, true},  {1, 2, true},  {2, 3, false}, {3, 4, true},
                          {0, 5, true},  {5, 6, true},  {6, 2, true},  {6, 7, false},
                          {7, 8, true},  {8, 4, true},  {2, 7, true},  {1, 6, false},
                          {3, 8, true}};
    // The number of links follows the array, but the 9 is written by hand and must change with
    // pts.
    network(p, pts, 9, links, int(sizeof links / sizeof links[0]));

    // legend
    p.setFont(sans(12));
    // The legend repeats the colours, widths and dashes set in network(); change them in both
    // places.
    p.setPen(QPen(QColor(20, 130, 60), 3));
    p.drawLine(QPointF(86, 444), QPointF(116, 444));
    p.setPen(ink);
    // Given a point instead of a rectangle, drawText puts the baseline there, so 448 centres the
    // words roughly on the line at 444.
    p.drawText(QPointF(124, 448), QStringLiteral("участок исправен"));
    p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::DashLine));
    p.drawLine(QPointF(260, 444), QPointF(290, 444));
    p.setPen(ink);
    p.drawText(QPointF(298, 448), QStringLiteral("участок отказал в испытании"));

    // what the student does
    p.setFont(serif(17, false, true));
    p.setPen(QColor(40, 60, 100));
    p.drawText(QRect(0, 472, 800, 26), Qt::AlignCenter,
               QStringLiteral("Коэффициент готовности · случайные испытания · ранг пути · связность"));
    p.fillRect(QRect(200, 504, 400, 1), QColor(160, 176, 204));
    p.setFont(sans(12));
    p.setPen(QColor(90, 100, 120));
    p.drawText(QRect(0, 510, 800, 22), Qt::AlignCenter,
               QStringLiteral("Для начала нажмите «Начать работу»"));
    return img;
}

// A transparent picture button with its words in italic.
QImage button(int w, int h, const QString &text, QColor colour, int px = 23)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // Clears the undefined pixels and leaves everything but the words see-through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // the largest size up to px at which the words fit with a small margin
    QFont font = serif(px, true, true);
    // Lowers the size one pixel at a time until the text fits, within 168 pixels for a 180-pixel
    // button. The loop stops at 10 even if the words are still too wide, and they may then be cut
    // at the image edges.
    while (px > 10 && QFontMetrics(font).horizontalAdvance(text) > w - 12)
        font = serif(--px, true, true);
    p.setFont(font);
    // a light halo keeps the words readable on any background
    p.setPen(QColor(255, 255, 255, 150));
    // The halo is offset by one pixel and must come first so that the coloured words lie over it.
    p.drawText(QRect(1, 1, w, h), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    return img;
}

QImage info()
{
    QImage img(614, 372, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Runs from corner to corner, so the background darkens diagonally.
    QLinearGradient bg(0, 0, 614, 372);
    bg.setColorAt(0, QColor(240, 245, 252));
    bg.setColorAt(1, QColor(214, 226, 242));
    p.fillRect(img.rect(), bg);
    p.fillRect(QRect(0, 0, 614, 70), navy);
    p.fillRect(QRect(0, 70, 614, 3), QColor(212, 170, 60));

    p.setPen(QColor(255, 255, 255));
    p.setFont(serif(30, true));
    p.drawText(QRect(0, 6, 614, 40), Qt::AlignCenter, QStringLiteral("Структурная надёжность сети"));
    p.setFont(serif(16, false, true));
    p.setPen(QColor(206, 220, 244));
    p.drawText(QRect(0, 42, 614, 24), Qt::AlignCenter,
               QStringLiteral("лабораторная работа по курсу «Сети связи»"));

    // small network emblem on the right
    const QPointF pts[] = {{478, 128}, {560, 112}, {586, 180}, {512, 212}, {452, 186}};
    const Link links[] = {{0, 1, true}, {1, 2, true}, {2, 3, false}, {3, 4, true},
                          {4, 0, true}, {0, 2, true}, {1, 3, true}};
    // Both counts are written by hand: 5 points and 7 links. Raising them without extending the
    // arrays would read past their ends.
    network(p, pts, 5, links, 7);

    p.setPen(ink);
    p.setFont(sans(13));
    const QString about = QStringLiteral(
        "Программа позволяет нарисовать сеть связи из не более чем десяти "
        "станций, задать коэффициент готовности участков на 100 км, число "
        "случайных испытаний и ранг пути, а затем оценить, какая доля пар "
        "станций остаётся связанной по путям заданного ранга.");
    p.drawText(QRect(24, 92, 400, 140), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, about);

    p.setFont(sans(13, true));
    p.setPen(navy);
    p.drawText(QPointF(24, 258), QStringLiteral("В программе:"));
    p.setFont(sans(12));
    p.setPen(ink);
    // Plain char strings, decoded with fromUtf8 below, so this source must stay saved as UTF-8.
    const char *items[] = {
        "• теория: основные понятия и метод статистических испытаний;",
        "• тест для проверки знаний перед выполнением работы;",
        "• редактор плана сети и расчёт для четырёх опытов;",
        "• графики результатов и их сравнение.",
    };
    // Baselines fall at 278, 297, 316 and 335. A fifth item would land at 354, below the rule at
    // 346 and on top of the footer.
    int y = 278;
    for (const char *s : items) {
        p.drawText(QPointF(36, y), QString::fromUtf8(s));
        y += 19;
    }
    p.fillRect(QRect(24, 346, 566, 1), QColor(160, 176, 204));
    p.setFont(sans(11));
    p.setPen(QColor(80, 90, 110));
    // This text and the next share one rectangle, one aligned left and the other right, so
    // together they must stay shorter than 566 pixels.
    p.drawText(QRect(24, 350, 566, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Разработка: учебная лаборатория сетей связи"));
    p.drawText(QRect(24, 350, 566, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Версия 1.0"));
    return img;
}

// Writes one PNG into dir and reports a failure on stderr. name is read as Latin-1, so it should
// stay plain ASCII.
bool save(const QImage &img, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed.
    // "offscreen" lets the program run without a display; a value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt removes its own options, such as
    // -platform, from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders. Failure here gives exit code 1, while wrong
    // usage gives 2.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = save(title(), dir, "title.png");
    // save() comes before && ok so that each picture is still attempted after a failure, and one
    // failure is enough for exit code 1.
    ok = save(button(180, 35, QStringLiteral("Начать работу"), buttonBlue), dir, "start.png") && ok;
    ok = save(button(180, 35, QStringLiteral("О программе"), buttonBlue), dir, "about.png") && ok;
    ok = save(button(180, 35, QStringLiteral("Выход"), buttonBlue), dir, "exit.png") && ok;
    ok = save(button(180, 35, QStringLiteral("Продолжить"), QColor(0, 0, 0)), dir, "continue.png") && ok;
    ok = save(info(), dir, "info.png") && ok;
    // The long phrase gets a 380-pixel button; in 180 pixels button() would have to shrink it far
    // below the others.
    ok = save(button(380, 35, QStringLiteral("Список рекомендуемой литературы"), buttonBlue),
              dir, "literature.png") && ok;
    ok = save(button(180, 35, QStringLiteral("Закрыть"), buttonBlue), dir, "close.png") && ok;
    return ok ? 0 : 1;
}
