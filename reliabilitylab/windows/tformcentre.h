#pragma once
class QWidget;

// Places a window of outer size width × height in the middle of its screen:
// top = screen height div 2 - height div 2, left = screen width div 2 - width div 2.
void CentreOnScreen(QWidget *window, int width, int height);
