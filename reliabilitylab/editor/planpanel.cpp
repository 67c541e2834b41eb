/*
 * Hands presses on the plan area, in whole panel pixels, to onMouseDown if one is set.
 */
#include "editor/planpanel.h"
#include "common/gui/colours.h"

#include <QMouseEvent>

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

} // namespace reliabilitylab
