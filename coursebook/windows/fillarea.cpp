/*
 * Gives every direct child widget the panel's whole area each time the panel is resized.
 */
#include "windows/fillarea.h"

namespace coursebook {

void FillArea::resizeEvent(QResizeEvent *event)
{
    for (QObject *child : children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            w->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

} // namespace coursebook
