/*
 * Shows a fixed-size image whose white pixels are see-through. Callers draw into m_image and then
 * call pictureChanged(), which rebuilds m_shown; painting uses only m_shown, so a drawing stays
 * unseen until that call. The words for assistive technologies are set separately through
 * setText().
 */
#include "windows/chartpicture.h"
#include "common/gui/accessibility.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace reliabilitylab {

ChartPicture::ChartPicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(350, 250);
    m_image = QImage(350, 250, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    pictureChanged();
    // a stop of Tab, where a screen reader reads its points
    setFocusPolicy(Qt::TabFocus);
    // The function reads m_text when it is called, so a later setText() needs no new registration.
    LabAccessibility::describe(this, QAccessible::Chart, QStringLiteral("График результатов"),
                               [this] { return m_text; });
}

void ChartPicture::setText(const QString &text)
{
    // An unchanged text is not announced again.
    if (m_text == text)
        return;
    m_text = text;
    LabAccessibility::textChanged(this);
}

void ChartPicture::pictureChanged()
{
    // White pixels become transparent. A picture of RGB32 pixels, as the
    // chart's, is turned into the shown one in place of its last pixels.
    const QRgb white = qRgb(255, 255, 255);
    // image() hands out a writable reference, so the format may have been replaced. Alpha is
    // ignored in the test for white here: 0x80FFFFFF becomes clear too.
    if (m_image.format() != QImage::Format_RGB32) {
        QImage shown = m_image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if ((line[x] | 0xFF000000) == white)
                    line[x] = 0;
        }
        m_shown = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        update();
        return;
    }
    const int width = m_image.width();
    const int height = m_image.height();
    // The new buffer starts uninitialised, which is harmless because the loop below writes every
    // pixel.
    if (m_shown.size() != m_image.size() || m_shown.format() != QImage::Format_ARGB32_Premultiplied)
        m_shown = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(m_shown.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The top byte of an RGB32 pixel carries no alpha, so it is forced to 0xFF. Fully
            // opaque colours are the same premultiplied or not: 0x00FF0000 is stored as
            // 0xFFFF0000, and white as 0.
            const QRgb opaque = from[x] | 0xFF000000;
            to[x] = opaque == white ? 0 : opaque;
        }
    }
    update();
}

void ChartPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_shown);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void ChartPicture::focusInEvent(QFocusEvent *event)
{
    // The focus frame depends on hasFocus(), so gaining or losing focus needs a repaint.
    QWidget::focusInEvent(event);
    update();
}

void ChartPicture::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace reliabilitylab
