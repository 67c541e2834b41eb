#include "editor/planpanel.h"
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
    const int r = 8;
    update(QRect(m_point, QSize()).adjusted(-r, -r, r, r));
    m_point = p;
    update(QRect(m_point, QSize()).adjusted(-r, -r, r, r));
}

void PlanCursorMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int x = m_point.x(), y = m_point.y(), arm = 6;
    // black on a white edge: seen on the aqua plan, on lines and on pictures
    p.fillRect(x - arm - 1, y - 2, 2 * arm + 3, 5, Qt::white);
    p.fillRect(x - 2, y - arm - 1, 5, 2 * arm + 3, Qt::white);
    p.fillRect(x - arm, y - 1, 2 * arm + 1, 3, Qt::black);
    p.fillRect(x - 1, y - arm, 3, 2 * arm + 1, Qt::black);
}

} // namespace reliabilitylab
