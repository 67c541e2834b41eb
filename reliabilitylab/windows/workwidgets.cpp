/*
 * Widgets and painting helpers for the work windows: coloured panels, a chart with see-through
 * white, station triangles and fixed-size text grids. MakeStringGrid fills a table with items and
 * gives it a GridCellDelegate; TableGrid then reads and writes those items through the CellGrid
 * interface, and LineEditField does the same for an edit box behind TextField. The delegates paint
 * cells straight from the model's data, without the style's own cell drawing.
 */
#include "windows/workwidgets.h"

#include "calc/gridtexts.h"
#include "common/core/numberformat.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QLocale>
#include <QTableWidget>
#include <cstdio>

namespace reliabilitylab {

WorkPanel::WorkPanel(QWidget *parent, const QColor &colour, const QString &caption)
    : QFrame(parent), m_caption(caption)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void WorkPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void WorkPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, m_caption);
}

ChartPicture::ChartPicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(350, 250);
    // The drawing surface stays opaque RGB32 with white as its empty colour; transparency exists
    // only in the copy made by pictureChanged.
    m_image = QImage(350, 250, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    pictureChanged();
}

void ChartPicture::pictureChanged()
{
    // Works on a copy with an alpha channel, so image() keeps its white pixels and can be drawn on
    // further. Only exact white turns transparent: a pixel of 254, 255, 255 stays visible.
    QImage shown = m_image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < shown.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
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

QPixmap StationTriangle(int k)
{
    // Drawn at the screen's pixel ratio, so it stays sharp on a scaled screen.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // At a ratio of 2 the image has 34 × 34 pixels, yet the coordinates below still run over 17 ×
    // 17 units because the ratio is set before the painter opens.
    QImage img(QSize(17, 17) * ratio, QImage::Format_ARGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint tri[] = {{8, 0}, {16, 16}, {0, 16}};
    p.setPen(QColor(128, 0, 0));
    p.setBrush(QColor(255, 255, 200));
    p.drawPolygon(tri, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Two digits need the smaller size to fit between the triangle's sides.
    f.setPixelSize(k >= 10 ? 7 : 8);
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(255, 0, 0));
    p.drawText(QRect(0, 6, 17, 11), Qt::AlignCenter, QString::number(k));
    p.end();
    return QPixmap::fromImage(img);
}

QTableWidget *MakeStringGrid(QWidget *parent, int columns, int rows, const QList<int> &columnWidths,
                             bool fixedHeaders)
{
    auto *t = new QTableWidget(rows, columns, parent);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    // Lets columns and rows become narrower than the style's usual minimum, which would otherwise
    // override small widths and the 15 pixel rows.
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(15);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setWordWrap(false);
    QFont f = t->font();
    f.setPixelSize(10);
    t->setFont(f);
    int width = 0;
    for (int c = 0; c < columns; ++c) {
        // Columns beyond the list repeat its last width, and an empty list gives 25 each. With
        // widths 40, 20 and four columns the result is 40, 20, 20, 20, so width ends at 100.
        const int w = columnWidths.value(c, columnWidths.isEmpty() ? 25 : columnWidths.last());
        t->setColumnWidth(c, w);
        width += w;
    }
    for (int r = 0; r < rows; ++r)
        t->setRowHeight(r, 15);
    const QColor face = t->palette().color(QPalette::Button);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem();
            if (fixedHeaders && (r == 0 || c == 0))
                item->setBackground(face);
            t->setItem(r, c, item);
        }
    t->setItemDelegate(new GridCellDelegate(t));
    // The frame takes room on both sides. With the scroll bars off, the table must be exactly as
    // large as its cells, or the last ones would be cut off.
    const int frame = 2 * t->frameWidth();
    t->setFixedSize(width + frame, rows * 15 + frame);
    return t;
}

void TableGrid::setCell(int column, int row, const QString &text)
{
    QTableWidgetItem *item = m_table->item(row, column);
    // Skips cells outside the table, and unchanged text, which would only cause needless change
    // signals and repaints.
    if (item && item->text() != text)
        item->setText(text);
}

QString TableGrid::cell(int column, int row) const
{
    const QTableWidgetItem *item = m_table->item(row, column);
    return item ? item->text() : QString();
}

QString LineEditField::text() const
{
    return m_edit->text();
}

void LineEditField::setText(const QString &text)
{
    m_edit->setText(text);
}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    // A cell without its own background yields an invalid variant, which does not convert, so
    // nothing is filled.
    if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, background.value<QBrush>());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    // The painter is shared by all cells of the view, so the clip, pen and font must be put back
    // before the next one.
    painter->save();
    painter->setClipRect(option.rect);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                    : option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);
    painter->restore();
}

void LinkCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const LinkCellLook look = LinkGridCellLook(index.column(), index.row());
    const Rgb c = look.background;
    // The colour is packed with red in the high byte: 0xFF8000 gives 255, 128, 0.
    painter->fillRect(option.rect, QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)));
    if (!look.drawText)
        return;
    painter->save();
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace reliabilitylab
