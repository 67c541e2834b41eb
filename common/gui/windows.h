#pragma once
#include <functional>

class QWidget;

// Opens a window the way every window of the programs is opened: enabled,
// shown, raised and activated. Does nothing for a null window.
void openWindow(QWidget *window);

// Runs handler each time window becomes the active window.
void onWindowActivate(QWidget *window, std::function<void()> handler);
