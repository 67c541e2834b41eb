#pragma once
#include <QPoint>
#include <QSize>

namespace reliabilitylab {

// The hint window keeps out of the mouse's way by jumping round the screen's
// corners: from corner 0 to bottom left, 1 to bottom right, 2 to top right,
// 3 to top left. Returns the new top left corner of a window of outer size
// `window` on a screen of size `screen`.
QPoint HintCornerPosition(int corner, QSize screen, QSize window);
// The corner after `corner`, wrapping from 3 to 0.
int NextHintCorner(int corner);

} // namespace reliabilitylab
