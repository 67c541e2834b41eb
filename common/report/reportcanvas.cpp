#include "common/report/reportcanvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace LabReport {

namespace {
const double kFooterRoom = 18;
const double kCellPad = 2.5;
} // namespace

Canvas::Canvas(QPagedPaintDevice &device, const QString &footer) : m_device(device), m_footer(footer)
{
    m_active = m_painter.begin(&device);
    if (!m_active)
        return;
    // Points as the unit: the device works in its own dots.
    const double scale = device.logicalDpiX() / 72.0;
    m_painter.scale(scale, device.logicalDpiY() / 72.0);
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
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setBold(bold);
    return f;
}

void Canvas::footer()
{
    if (m_footer.isEmpty() && m_page < 1)
        return;
    m_painter.save();
    m_painter.setFont(font(8));
    m_painter.setPen(QColor(90, 90, 90));
    const QRectF r(0, m_height + 4, m_width, kFooterRoom - 4);
    m_painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_footer);
    m_painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Стр. %1").arg(m_page));
    m_painter.restore();
}

void Canvas::newPage()
{
    if (!m_active)
        return;
    footer();
    m_device.newPage();
    ++m_page;
    m_y = 0;
}

void Canvas::ensure(double h)
{
    if (m_y > 0 && m_y + h > m_height)
        newPage();
}

double Canvas::textHeight(const QString &text, const QFont &f, double w) const
{
    const QFontMetricsF fm(f);
    return fm.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, text).height();
}

void Canvas::title(const QString &text)
{
    const QFont f = font(16, true);
    const double h = textHeight(text, f, m_width);
    ensure(h + 8);
    m_painter.setFont(f);
    m_painter.drawText(QRectF(0, m_y, m_width, h), Qt::AlignHCenter | Qt::TextWordWrap, text);
    m_y += h + 8;
}

void Canvas::heading(const QString &text)
{
    const QFont f = font(12, true);
    const double h = textHeight(text, f, m_width);
    ensure(h + 60); // a heading is not left alone at the foot of a page
    m_y += 6;
    m_painter.setFont(f);
    m_painter.drawText(QRectF(0, m_y, m_width, h), Qt::TextWordWrap, text);
    m_y += h + 4;
}

void Canvas::paragraph(const QString &text, double size, bool bold)
{
    const QFont f = font(size, bold);
    const double h = textHeight(text, f, m_width);
    ensure(h);
    m_painter.setFont(f);
    m_painter.drawText(QRectF(0, m_y, m_width, h), Qt::TextWordWrap, text);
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
        ensure(h);
        m_painter.setFont(plain);
        m_painter.drawText(QRectF(0, m_y, nameWidth, h), Qt::TextWordWrap, line.first);
        m_painter.setFont(bold);
        m_painter.drawText(QRectF(nameWidth, m_y, m_width - nameWidth, h), Qt::TextWordWrap, line.second);
        m_y += h + 2;
    }
}

void Canvas::tableRow(const QStringList &cells, const QList<double> &x, const QFont &f, bool header, double h)
{
    m_painter.setFont(f);
    if (header) {
        m_painter.fillRect(QRectF(x.first(), m_y, x.last() - x.first(), h), QColor(225, 232, 240));
    }
    m_painter.setPen(QPen(Qt::black, 0.5));
    for (int c = 0; c + 1 < x.size(); ++c) {
        const QRectF cell(x[c], m_y, x[c + 1] - x[c], h);
        m_painter.drawRect(cell);
        const QString text = c < cells.size() ? cells[c] : QString();
        m_painter.drawText(cell.adjusted(kCellPad, kCellPad / 2, -kCellPad, 0),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    m_y += h;
}

void Canvas::table(const Table &t)
{
    const int columns = std::max<int>(t.header.size(), t.rows.isEmpty() ? 0 : t.rows.first().size());
    if (columns == 0)
        return;
    QList<double> widths = t.widths;
    while (widths.size() < columns)
        widths << 1.0;
    double total = 0;
    for (int c = 0; c < columns; ++c)
        total += widths[c];
    QList<double> x{0};
    for (int c = 0; c < columns; ++c)
        x << x.last() + m_width * widths[c] / total;

    const QFont headFont = font(t.fontSize, true);
    const QFont bodyFont = font(t.fontSize);
    auto rowHeight = [&](const QStringList &cells, const QFont &f) {
        double h = 0;
        for (int c = 0; c < columns; ++c)
            h = std::max(h, textHeight(c < cells.size() ? cells[c] : QString(), f, x[c + 1] - x[c] - 2 * kCellPad));
        return h + kCellPad * 1.5;
    };
    const double headHeight = t.header.isEmpty() ? 0 : rowHeight(t.header, headFont);
    const double firstRow = t.rows.isEmpty() ? 0 : rowHeight(t.rows.first(), bodyFont);
    ensure(headHeight + firstRow);
    if (!t.header.isEmpty())
        tableRow(t.header, x, headFont, true, headHeight);
    for (int r = 0; r < t.rows.size(); ++r) {
        const double h = rowHeight(t.rows[r], bodyFont);
        if (m_y + h > m_height) {
            newPage();
            if (!t.header.isEmpty())
                tableRow(t.header, x, headFont, true, headHeight);
        } else if (t.ruleAbove.contains(r)) {
            m_painter.setPen(QPen(Qt::black, 1.5));
            m_painter.drawLine(QPointF(x.first(), m_y), QPointF(x.last(), m_y));
        }
        tableRow(t.rows[r], x, bodyFont, false, h);
    }
    m_y += 6;
}

void Canvas::drawing(double h, const std::function<void(QPainter &, const QRectF &)> &draw)
{
    ensure(h);
    m_painter.save();
    draw(m_painter, QRectF(0, m_y, m_width, h));
    m_painter.restore();
    m_y += h + 4;
}

void Canvas::writingLines(int count, double gap)
{
    m_painter.setPen(QPen(QColor(120, 120, 120), 0.5));
    for (int i = 0; i < count; ++i) {
        ensure(gap);
        m_y += gap;
        m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
    }
    m_painter.setPen(Qt::black);
    m_y += 4;
}

} // namespace LabReport
