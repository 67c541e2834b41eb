/*
 * Paints a framed panel with a caption in its middle, and keeps the accessible name equal to that
 * caption, since painted text is no child widget a screen reader could find.
 */
#include "windows/workpanel.h"
#include "common/gui/colours.h"

#include <QPainter>

namespace reliabilitylab {

WorkPanel::WorkPanel(QWidget *parent, const QColor &colour, const QString &caption)
    : QFrame(parent), m_caption(caption)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setBackgroundColour(this, colour);
    setAccessibleName(caption); // its drawn caption, for screen readers
}

void WorkPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void WorkPanel::paintEvent(QPaintEvent *event)
{
    // The frame comes first, so that the caption lies over it.
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, m_caption);
}

} // namespace reliabilitylab
