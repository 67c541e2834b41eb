/*
 * Lays a report out from top to bottom on a paged device, in points, with the shared position m_y
 * telling where the next block starts. A block typically measures its text, asks ensure() for the
 * room, draws, and moves m_y on; ensure() turns the page when the rest of it is too short.
 * measure() runs the same block code as a dry run, which lets keepTogether() and table() choose
 * page breaks beforehand, so a block must move m_y the same way whether it draws or not. Figure
 * and table numbers are running counters that a dry run puts back. finish() comes last: it
 * completes the last page and ends the painter.
 */
#include "common/report/reportcanvas.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <limits>
#include <algorithm>
#include <cmath>

namespace LabReport {

namespace {
// Points taken off the page height for the page number; footer() uses the strip from 4 points
// below the body, 14 high.
const double kFooterRoom = 18;
// Free space at the left and right of a cell's text, half as much above it. Measuring and drawing
// must both take it off, or lines would wrap differently from what was measured.
const double kCellPad = 2.5;
const double kEndless = 1e9; // the page height while measuring

// Lays text out in lines of width w, wrapping at spaces and inside a word
// only where the word is longer than the line; returns the height.
double layOut(QTextLayout &layout, const QString &text, const QFont &f, double w, Qt::Alignment align)
{
    QString t = keepTogetherSpaces(text);
    // QTextLayout starts a new line at a line separator, not at "\n". The pair "\r\n" goes first,
    // otherwise its "\r" would stay in the text.
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(t);
    layout.setFont(f);
    QTextOption o(align);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(o);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A column narrower than its padding gives a width of zero or less; one point keeps the
        // layout going.
        line.setLineWidth(std::max(1.0, w));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}
} // namespace

// Puts no-break spaces where a number and its unit, or a reference and its number, must stay on
// one line: "5 км" and "Таблица 3" no longer wrap in the middle.
QString keepTogetherSpaces(const QString &text)
{
    static const QRegularExpression unit(QStringLiteral("(\\d) (%|км|п\\.\u00A0п\\.)"));
    static const QRegularExpression points(QStringLiteral("п\\. п\\."));
    static const QRegularExpression reference(
        QStringLiteral("((?:[Тт]аблиц[аеыу]|[Рр]исун(?:ок|ке|ка|ку))) (\\d)"));
    QString t = text;
    // Each pattern needs an ordinary space, so a text without one is returned as it is.
    if (!t.contains(QLatin1Char(' ')))
        return t;
    // This has to run before the unit pattern, which expects the no-break space inside "п. п.": "5
    // п. п." first gets its second space replaced, then the one after the 5.
    t.replace(points, QStringLiteral("п.\u00A0п."));
    t.replace(unit, QStringLiteral("\\1\u00A0\\2"));
    t.replace(reference, QStringLiteral("\\1\u00A0\\2"));
    return t;
}

// The device must outlive the canvas, because the destructor may still draw on it. If the painter
// cannot begin, m_active stays false, and newPage(), measure() and titlePage() then do nothing.
Canvas::Canvas(QPagedPaintDevice &device) : m_device(device)
{
    m_active = m_painter.begin(&device);
    if (!m_active)
        return;
    // Points as the unit: the device works in its own dots.
    const double scale = device.logicalDpiX() / 72.0;
    m_painter.scale(scale, device.logicalDpiY() / 72.0);
    // Device dots back to points: at 1200 dpi the scale is 16.67, so a page 9917 dots wide is
    // about 595 points.
    m_width = device.width() / scale;
    m_height = device.height() / (device.logicalDpiY() / 72.0) - kFooterRoom;
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setPen(Qt::black);
}

Canvas::~Canvas()
{
    finish();
}

bool Canvas::finish()
{
    // A second call, such as the destructor's after an explicit finish(), must not number the page
    // or end the painter again.
    if (m_finished)
        return m_active;
    m_finished = true;
    if (!m_active)
        return false;
    footer();
    return m_painter.end();
}

QFont Canvas::font(double size, bool bold) const
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // With the painter scaled to points, one font pixel is one point on paper, whatever the
    // device's resolution. Sizes are rounded to whole pixels, so 10.5 and 11 give the same
    // letters.
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setBold(bold);
    return f;
}

void Canvas::footer()
{
    if (!painting())
        return;
    // titlePage() clears the flag to leave one page without a number. The flag is set again here,
    // so the next page is numbered; the skipped page still counts in m_page.
    if (!m_numberPage) {
        m_numberPage = true;
        return;
    }
    m_painter.save();
    m_painter.setFont(font(10));
    m_painter.setPen(Qt::black);
    const QRectF r(0, m_height + 4, m_width, kFooterRoom - 4);
    m_painter.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(m_page));
    m_painter.restore();
}

void Canvas::newPage()
{
    if (!m_active)
        return;
    // In a dry run the device, the page number and the footer stay untouched; the break is only
    // noted for measure().
    if (m_dry) {
        m_dryBroke = true;
        m_y = 0;
        return;
    }
    // The footer belongs to the page being left, so it is drawn before the device moves on and
    // before m_page grows.
    footer();
    m_device.newPage();
    ++m_page;
    m_y = 0;
}

void Canvas::ensure(double h)
{
    // At the top of a page no break is made even for a block higher than the page, since that
    // would only leave an empty page behind.
    if (m_y > 0 && m_y + h > m_height)
        newPage();
}

// Shares layOut() with drawText(), so the height holds for drawing if the text, font and width are
// the same.
double Canvas::textHeight(const QString &text, const QFont &f, double w) const
{
    QTextLayout layout;
    return layOut(layout, text, f, w, Qt::AlignLeft);
}

// Only the position and width of r count: the text wraps at the width and may run below the
// rectangle, which is why some callers pass a height of 1. The height is returned in a dry run
// too.
double Canvas::drawText(const QRectF &r, const QString &text, const QFont &f, Qt::Alignment align)
{
    QTextLayout layout;
    const double h = layOut(layout, text, f, r.width(), align);
    if (painting())
        layout.draw(&m_painter, r.topLeft());
    return h;
}

// Returns how far block moves m_y from the top of an endless page, and then restores the state it
// changed. Calls may nest, as when a measured table measures its own follow. The block is run for
// real later, so it must change nothing outside the canvas that a second run would repeat.
double Canvas::measure(const std::function<void()> &block)
{
    if (!m_active)
        return 0;
    const bool dry = m_dry, broke = m_dryBroke;
    const double y = m_y, height = m_height;
    const int figures = m_figures, tables = m_tables;
    m_dry = true;
    m_dryBroke = false;
    m_y = 0;
    m_height = kEndless;
    block();
    // With an endless page ensure() finds room, so a break noted here comes from an explicit
    // newPage(). Infinity tells keepTogether() that the block cannot fit on one page.
    const double h = m_dryBroke ? std::numeric_limits<double>::infinity() : m_y;
    m_dry = dry;
    m_dryBroke = broke;
    m_y = y;
    m_height = height;
    m_figures = figures;
    m_tables = tables;
    return h;
}

void Canvas::keepTogether(const std::function<void()> &block)
{
    if (!m_dry) {
        const double h = measure(block);
        // With 700 points of page and m_y at 600, a block of 150 moves to the next page. One of
        // 800 fits no page, so it starts here and breaks inside.
        if (m_y > 0 && m_y + h > m_height && h <= m_height)
            newPage();
    }
    block();
}

void Canvas::titlePage(const TitlePage &tp)
{
    if (!m_active)
        return;
    if (m_y > 0)
        newPage();
    // Set after the possible newPage() above, so that the page before the title page still gets
    // its number.
    if (!m_dry)
        m_numberPage = false;
    const double w = m_width;
    const QFont small = font(7);
    auto blank = [&](double x0, double x1, double y, const QString &under) {
        if (painting()) {
            m_painter.setPen(QPen(Qt::black, 0.6));
            m_painter.drawLine(QPointF(x0, y), QPointF(x1, y));
            m_painter.setPen(QColor(90, 90, 90));
        }
        if (!under.isEmpty())
            drawText(QRectF(x0, y + 1, x1 - x0, 12), under, small, Qt::AlignHCenter);
        if (painting())
            m_painter.setPen(Qt::black);
    };
    blank(0.08 * w, 0.92 * w, 28, QStringLiteral("(наименование университета)"));
    blank(0.2 * w, 0.8 * w, 70, QStringLiteral("(кафедра)"));

    double y = m_height * 0.3;
    auto centred = [&](const QString &text, double size, bool bold, double after) {
        // The height really drawn moves y on, so a long work or subject name that wraps pushes the
        // following lines down.
        y += drawText(QRectF(0, y, w, 1), text, font(size, bold), Qt::AlignHCenter) + after;
    };
    centred(QStringLiteral("ОТЧЁТ"), 20, true, 8);
    centred(QStringLiteral("по лабораторной работе"), 14, false, 6);
    centred(QStringLiteral("«%1»").arg(tp.work), 16, true, 10);
    centred(QStringLiteral("по дисциплине «%1»").arg(tp.subject), 13, false, 0);

    // who did it and who checked it, in the right half: below the subject
    // and above the city blank; a long name or group wraps there, the block
    // moves up and then its letters shrink until it fits
    const double x0 = w * 0.45, cw = w - x0;
    const double foot = m_height - 20;
    const double top = y + 24, bottom = foot - 26;
    const QString line = QStringLiteral("________________");
    // Blank names become a line to fill in by hand. Both values go into one arg() call, so a "%2"
    // typed in the group is not taken for a place marker.
    const QString student = QStringLiteral("Выполнил: студент группы %1, %2")
                                .arg(tp.group.trimmed().isEmpty() ? line : tp.group.trimmed(),
                                     tp.surname.trimmed().isEmpty() ? line : tp.surname.trimmed());
    // These are the steps of y further down, 22, 30 and 30, plus 12 for the small words under the
    // last line; change them together.
    const double blanks = 22 + 30 + 30 + 12; // the three blanks under the text
    double size = 11;
    double textH = textHeight(student, font(size), cw);
    // Fonts round to whole pixels, so the letters change at every second step: 11 and 10.5 both
    // give 11 pixels, 10 and 9.5 both give 10.
    while (size > 5 && top + textH + blanks > bottom) {
        size -= 0.5;
        textH = textHeight(student, font(size), cw);
    }
    QString shown = student;
    // past the smallest letters: cut, so that nothing leaves the page
    while (top + textH + blanks > bottom && shown.size() > 40) {
        // Each pass keeps nine tenths and adds an ellipsis, the old one falling away with the cut:
        // 100 characters become 91, then 82. The loop stops at 40 or fewer.
        shown = shown.left(shown.size() * 9 / 10) + QChar(0x2026);
        textH = textHeight(shown, font(size), cw);
    }
    const QFont plain = font(11);
    // The block prefers 62% of the page height and moves up when it would reach the city blank.
    // With m_height 800 bottom is 754: a text of 26 starts at 496, one of 200 at 460, but never
    // above top.
    y = qMax(top, qMin(m_height * 0.62, bottom - textH - blanks));
    y += drawText(QRectF(x0, y, cw, 1), shown, font(size)) + 22;
    blank(x0 + cw * 0.35, w, y, QStringLiteral("(подпись, дата)"));
    y += 30;
    drawText(QRectF(x0, y - 14, cw, 1), QStringLiteral("Проверил:"), plain);
    blank(x0 + cw * 0.35, w, y, QStringLiteral("(должность, фамилия)"));
    y += 30;
    blank(x0 + cw * 0.35, w, y, QStringLiteral("(подпись, дата)"));

    // the city blank and the year at the foot
    blank(w * 0.3, w * 0.58, foot, QStringLiteral("(город)"));
    if (tp.year > 0)
        drawText(QRectF(w * 0.6, foot - 14, w * 0.2, 1), QString::number(tp.year), plain);
    newPage();
}

void Canvas::title(const QString &text)
{
    const QFont f = font(16, true);
    const double h = textHeight(text, f, m_width);
    ensure(h + 8);
    drawText(QRectF(0, m_y, m_width, h), text, f, Qt::AlignHCenter);
    m_y += h + 8;
}

void Canvas::heading(const QString &text)
{
    const QFont f = font(12, true);
    const double h = textHeight(text, f, m_width);
    // Only h + 10 of this is used by the heading itself, so at least 50 points remain below it
    // when it does not open a page.
    ensure(h + 60); // a heading is not left alone at the foot of a page
    m_y += 6;
    drawText(QRectF(0, m_y, m_width, h), text, f);
    m_y += h + 4;
}

void Canvas::paragraph(const QString &text, double size, bool bold)
{
    const QFont f = font(size, bold);
    const double h = textHeight(text, f, m_width);
    ensure(h);
    drawText(QRectF(0, m_y, m_width, h), text, f);
    m_y += h + 3;
}

// Goes through QTextDocument because the text is HTML; it is inserted unescaped, so a literal "<"
// or "&" must come escaped from the caller.
void Canvas::formula(const QString &html, double size)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font(size));
    doc.setHtml(QStringLiteral("<p align=\"center\">%1</p>").arg(html));
    // The width must be set before the height is read: it decides the wrapping, and centring needs
    // it.
    doc.setTextWidth(m_width);
    const double h = doc.size().height();
    ensure(h);
    if (painting()) {
        m_painter.save();
        m_painter.translate(0, m_y);
        QAbstractTextDocumentLayout::PaintContext context;
        // Without this the text would take the palette's colour, which may be light under a dark
        // desktop theme.
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&m_painter, context);
        m_painter.restore();
    }
    m_y += h + 3;
}

void Canvas::fields(const QList<QPair<QString, QString>> &lines, double size)
{
    const QFont plain = font(size);
    const QFont bold = font(size, true);
    const double nameWidth = m_width * 0.3;
    for (const auto &line : lines) {
        const double h = std::max(textHeight(line.first, plain, nameWidth),
                                  textHeight(line.second, bold, m_width - nameWidth));
        // Asked line by line, so the list may break between two fields but a name stays beside its
        // value.
        ensure(h);
        drawText(QRectF(0, m_y, nameWidth, h), line.first, plain);
        drawText(QRectF(nameWidth, m_y, m_width - nameWidth, h), line.second, bold);
        m_y += h + 2;
    }
}

void Canvas::caption(const QString &text, const QRectF &r)
{
    drawText(r, text, font(9), Qt::AlignHCenter);
}

// Draws one row at m_y and moves past it, without looking at the page end; that is table()'s task.
// x holds the column edges, one more than there are columns.
void Canvas::tableRow(const QStringList &cells, const QList<double> &x, const QFont &f, bool header, double h,
                      const QList<int> &spans)
{
    if (painting()) {
        if (header)
            m_painter.fillRect(QRectF(x.first(), m_y, x.last() - x.first(), h), QColor(225, 232, 240));
        m_painter.setPen(QPen(Qt::black, 0.5));
        m_painter.setBrush(Qt::NoBrush);
        for (int c = 0; c + 1 < x.size(); ++c) {
            // Spans of 2, 0, 1 make the first cell cover two columns, skip the second with its
            // text, and leave the third alone. A missing span counts as 1, and a span too long
            // ends at the last edge.
            const int span = std::min<int>(spans.value(c, 1), int(x.size()) - 1 - c);
            if (span <= 0)
                continue;
            const QRectF cell(x[c], m_y, x[c + span] - x[c], h);
            m_painter.drawRect(cell);
            const QString text = c < cells.size() ? cells[c] : QString();
            drawText(cell.adjusted(kCellPad, kCellPad / 2, -kCellPad, 0), text, f, Qt::AlignHCenter);
        }
    }
    m_y += h;
}

// Draws a table that may run over several pages, repeating its header on each. Heights are all
// worked out first, so that the breaks can respect groups of rows. follow is content that should
// stay with the last group; it runs twice, once to be measured and once for real.
void Canvas::table(const Table &t, const std::function<void()> &follow)
{
    // The header and the first row decide the number of columns; further cells in later rows are
    // not drawn.
    const int columns = std::max<int>(t.header.size(), t.rows.isEmpty() ? 0 : t.rows.first().size());
    if (columns == 0) {
        if (follow)
            follow();
        return;
    }
    QList<double> widths = t.widths;
    while (widths.size() < columns)
        widths << 1.0;
    double total = 0;
    for (int c = 0; c < columns; ++c)
        total += widths[c];
    QList<double> x{0};
    // Widths are shares, not points: 2, 1, 1 on 300 points give the edges 0, 150, 225 and 300.
    for (int c = 0; c < columns; ++c)
        x << x.last() + m_width * widths[c] / total;

    // The header's letters shrink, down to 6 points, until each of its words
    // fits its column: no word of a column head is broken.
    QFont headFont = font(t.fontSize, true);
    // A size of 9 tries 9, 8, 7 and 6, and stays at 6 if none fits.
    for (double size = t.fontSize; size >= 6.0; size -= 1.0) {
        headFont = font(size, true);
        const QFontMetricsF fm(headFont);
        bool fits = true;
        for (int c = 0; c < columns && fits && c < t.header.size(); ++c) {
            const double room = x[c + 1] - x[c] - 2 * kCellPad;
            for (const QString &word : t.header[c].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                fits = fits && fm.horizontalAdvance(word) <= room;
        }
        if (fits)
            break;
    }
    const QFont bodyFont = font(t.fontSize);
    auto rowHeight = [&](const QStringList &cells, const QFont &f) {
        double h = 0;
        for (int c = 0; c < columns; ++c)
            h = std::max(h, textHeight(c < cells.size() ? cells[c] : QString(), f, x[c + 1] - x[c] - 2 * kCellPad));
        return h + kCellPad * 1.5;
    };
    const int n = int(t.rows.size());
    QList<double> heights;
    for (const QStringList &row : t.rows)
        heights << rowHeight(row, bodyFont);
    // groups: a row starts one if it is listed, or if no group holds it
    const int firstGroup = t.groups.isEmpty() ? n : *std::min_element(t.groups.begin(), t.groups.end());
    // With groups 2 and 5 in eight rows, rows 0, 1 and 2 each start a group, 3 and 4 belong to row
    // 2, and 6 and 7 to row 5. Without groups every row stands alone. The list need not be sorted.
    auto startsGroup = [&](int r) { return r <= firstGroup || t.groups.contains(r); };
    auto groupHeight = [&](int r) {
        double h = heights[r];
        for (int k = r + 1; k < n && !startsGroup(k); ++k)
            h += heights[k];
        return h;
    };
    auto isLastGroup = [&](int r) {
        for (int k = r + 1; k < n; ++k)
            if (startsGroup(k))
                return false;
        return true;
    };
    // Capped at a third of the page, so that a long follow does not push the last group away; the
    // rest of it may flow on.
    const double followHeight = follow ? std::min(measure(follow), m_height / 3) : 0;

    double headHeight = 0;
    for (int c = 0; c < columns && c < t.header.size(); ++c) {
        const int span = std::min<int>(t.headerSpans.value(c, 1), columns - c);
        if (span > 0)
            headHeight = std::max(headHeight, textHeight(t.header[c], headFont, x[c + span] - x[c] - 2 * kCellPad)
                                                  + kCellPad * 1.5);
    }
    const QString captionText =
        t.caption.isEmpty() ? QString() : QStringLiteral("Таблица %1 — %2").arg(m_tables + 1).arg(t.caption);
    const double captionHeight = captionText.isEmpty() ? 0 : textHeight(captionText, font(9), m_width) + 3;
    // the caption and the header go with the first rows: up to three groups
    double first = 0;
    for (int r = 0, groups = 0; r < n && groups < 3; ++r) {
        if (startsGroup(r)) {
            first += groupHeight(r) + (isLastGroup(r) ? followHeight : 0);
            ++groups;
        }
    }
    ensure(captionHeight + headHeight + std::min(first, m_height - captionHeight - headHeight));
    // Composed before m_tables is raised below, so that it carries the same number as the caption.
    const QString continued =
        captionText.isEmpty() ? QString() : QStringLiteral("Продолжение таблицы %1").arg(m_tables + 1);
    const double continuedHeight = continued.isEmpty() ? 0 : textHeight(continued, font(9), m_width) + 3;
    if (!captionText.isEmpty()) {
        ++m_tables;
        drawText(QRectF(0, m_y, m_width, captionHeight), captionText, font(9));
        m_y += captionHeight;
    }
    if (!t.header.isEmpty())
        tableRow(t.header, x, headFont, true, headHeight, t.headerSpans);
    for (int r = 0; r < n; ++r) {
        const double h = heights[r];
        bool broke = false;
        if (r > 0 && startsGroup(r)) {
            const double whole = groupHeight(r) + (isLastGroup(r) ? followHeight : 0);
            // A group moves only if a fresh page can hold it under the repeated header. With 700
            // points, m_y at 600 and 40 for the headings, a group of 200 moves; one of 680 starts
            // here and breaks between rows.
            if (m_y + whole > m_height && continuedHeight + headHeight + whole <= m_height)
                broke = true;
        }
        if (broke || m_y + h > m_height) {
            newPage();
            if (!continued.isEmpty()) {
                drawText(QRectF(0, m_y, m_width, continuedHeight), continued, font(9));
                m_y += continuedHeight;
            }
            if (!t.header.isEmpty())
                tableRow(t.header, x, headFont, true, headHeight, t.headerSpans);
        } else if (t.ruleAbove.contains(r) && painting()) {
            // A row that opens a new page gets no heavy rule.
            m_painter.setPen(QPen(Qt::black, 1.5));
            m_painter.drawLine(QPointF(x.first(), m_y), QPointF(x.last(), m_y));
        }
        tableRow(t.rows[r], x, bodyFont, false, h);
    }
    m_y += 6;
    if (follow)
        follow();
}

void Canvas::drawing(double h, const std::function<void(QPainter &, const QRectF &)> &draw,
                     const QStringList &captions)
{
    QStringList texts;
    double captionHeight = 0;
    // Captions stand side by side in equal columns and take consecutive numbers: after two
    // figures, a drawing with two captions holds figures 3 and 4.
    const double columnWidth = captions.isEmpty() ? m_width : m_width / captions.size();
    for (int k = 0; k < captions.size(); ++k) {
        texts << QStringLiteral("Рисунок %1 — %2").arg(m_figures + 1 + k).arg(captions[k]);
        captionHeight = std::max(captionHeight, textHeight(texts.last(), font(9), columnWidth - 8) + 4);
    }
    ensure(h + captionHeight);
    if (painting()) {
        // The callback may change pen, brush or transform freely; restoring keeps that out of the
        // following blocks. It is not called in a dry run, so the height has to come from h.
        m_painter.save();
        draw(m_painter, QRectF(0, m_y, m_width, h));
        m_painter.restore();
    }
    m_y += h + 2;
    for (int k = 0; k < texts.size(); ++k)
        caption(texts[k], QRectF(k * columnWidth + 4, m_y, columnWidth - 8, captionHeight));
    m_figures += int(texts.size());
    m_y += captionHeight + 2;
}

void Canvas::writingLines(int count, double gap)
{
    if (painting())
        m_painter.setPen(QPen(QColor(120, 120, 120), 0.5));
    for (int i = 0; i < count; ++i) {
        // Room is asked for line by line, so the lines may go on over the page. The grey pen
        // survives the break because footer() restores the painter.
        ensure(gap);
        m_y += gap;
        if (painting())
            m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
    }
    if (painting())
        m_painter.setPen(Qt::black);
    m_y += 4;
}

void Canvas::signatures(const QStringList &names)
{
    const QFont plain = font(10);
    const QFont small = font(7);
    for (const QString &name : names) {
        // Exactly the 20 points above the line and the 14 below it, so a name and its blanks stay
        // on one page.
        ensure(34);
        m_y += 20;
        drawText(QRectF(0, m_y - 13, m_width * 0.3, 1), name, plain);
        auto blank = [&](double x0, double x1, const QString &under) {
            if (painting()) {
                m_painter.setPen(QPen(Qt::black, 0.6));
                m_painter.drawLine(QPointF(x0, m_y), QPointF(x1, m_y));
                m_painter.setPen(QColor(90, 90, 90));
            }
            drawText(QRectF(x0, m_y + 1, x1 - x0, 10), under, small, Qt::AlignHCenter);
            if (painting())
                m_painter.setPen(Qt::black);
        };
        blank(m_width * 0.32, m_width * 0.66, QStringLiteral("(подпись)"));
        blank(m_width * 0.72, m_width, QStringLiteral("(дата)"));
        m_y += 14;
    }
}

} // namespace LabReport
