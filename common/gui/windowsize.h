#pragma once
#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

// Top-left corner of a window of outer size `outer` in the middle of a screen
// of size `screen`: top = screen height div 2 - height div 2, left = screen
// width div 2 - width div 2, each half truncated on its own.
QPoint CentredTopLeft(QSize screen, QSize outer);

// The client size that a frame with these margins leaves of an outer size.
QSize ClientSizeFor(QSize outer, QMargins frame);

// The one size rule of every window: the outer size, frame included, is
// width × height, and the client area is what the frame leaves of it. The
// frame is the window manager's and known once the window is on the screen;
// the window then fits its client area again. Before that, and on a desktop
// without window manager, the client area is the whole size.
void SetOuterSize(QWidget *window, int width, int height);

// Places a window of outer size width × height in the middle of its screen.
void CentreOnScreen(QWidget *window, int width, int height);

