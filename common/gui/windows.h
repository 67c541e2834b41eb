#pragma once
#include <functional>

class QWidget;

// Opens a window the way every window of the programs is opened: enabled,
// shown, raised and activated. Does nothing for a null window.
void openWindow(QWidget *window);

// Runs handler each time window becomes the active window.
void onWindowActivate(QWidget *window, std::function<void()> handler);

// Runs work once, in a pass of the event loop of its own right after window's
// first paint, so the window is on the screen first. Calls for one window run
// in the order they were made, each in a pass of its own, so the window
// answers between them. A press, a key or the wheel reaching the application
// before they have run runs the rest at once, before it is handled; the
// pointer entering or moving does not. A window closed or destroyed before
// its first paint, or after the event loop has ended, gets none.
void afterFirstPaint(QWidget *window, std::function<void()> work);
