/*
 * Works out by plain subtraction where a window touches a screen corner, and steps round the
 * corners.
 */
#include "editorops/hintcorner.h"

namespace reliabilitylab {

QPoint HintCornerPosition(int corner, QSize screen, QSize window)
{
    const int bottom = screen.height() - window.height();
    const int right = screen.width() - window.width();
    // Only the low two bits count, so 4 acts as 0.
    switch (corner & 3) {
    case 0:
        return QPoint(0, bottom);
    case 1:
        return QPoint(right, bottom);
    case 2:
        return QPoint(right, 0);
    default:
        return QPoint(0, 0);
    }
}

int NextHintCorner(int corner)
{
    return (corner + 1) & 3;
}

} // namespace reliabilitylab
