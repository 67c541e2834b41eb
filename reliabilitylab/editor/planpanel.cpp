#include "editor/planpanel.h"
#include "common/gui/clicklabel.h"
#include "common/gui/colours.h"

#include <QMouseEvent>
#include <QPainter>

namespace reliabilitylab {

PlanPanel::PlanPanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setBackgroundColour(this, LabColours::clAqua);
}

void PlanPanel::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseDown)
        onMouseDown(event->button(), p.x(), p.y());
    // Accepted even without a handler, so the press does not go on to the parent.
    event->accept();
}

PlanCursorMark::PlanCursorMark(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void PlanCursorMark::setPoint(QPoint p)
{
    if (p == m_point)
        return;
    const int r = 12;
    update(QRect(m_point, QSize()).adjusted(-r, -r, r, r));
    m_point = p;
    update(QRect(m_point, QSize()).adjusted(-r, -r, r, r));
}

void PlanCursorMark::paintEvent(QPaintEvent *)
{
    if (!ClickLabel::keyboardInUse())
        return; // a mouse user sees the pointer only
    QPainter p(this);
    const int x = m_point.x(), y = m_point.y();
    // four arms round a free middle, so a station's number stays readable;
    // black on a white edge: seen on the aqua plan, on lines and on pictures
    const int in = 4, out = 10;
    for (const QRect &arm : {QRect(x - out, y - 1, out - in, 3), QRect(x + in + 1, y - 1, out - in, 3),
                             QRect(x - 1, y - out, 3, out - in), QRect(x - 1, y + in + 1, 3, out - in)}) {
        p.fillRect(arm.adjusted(-1, -1, 1, 1), Qt::white);
        p.fillRect(arm, Qt::black);
    }
}

} // namespace reliabilitylab
