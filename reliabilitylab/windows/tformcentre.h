#pragma once
#include <QPoint>
#include <QSize>

class QWidget;

namespace reliabilitylab {

// Top-left corner of a window of outer size `outer` in the middle of a screen
// of size `screen`: top = screen height div 2 - height div 2, left = screen
// width div 2 - width div 2, each half truncated on its own.
QPoint CentredTopLeft(QSize screen, QSize outer);

// Places a window of outer size width × height in the middle of its screen.
void CentreOnScreen(QWidget *window, int width, int height);

} // namespace reliabilitylab
