#pragma once
#include <functional>

class QWidget;

// Opens a window the way every window of the programs is opened: enabled,
// shown, raised and activated. Does nothing for a null window.
void openWindow(QWidget *window);

// Runs handler each time window becomes the active window.
void onWindowActivate(QWidget *window, std::function<void()> handler);

// Runs work once, in a pass of the event loop of its own right after window's
// first paint, so the window is on the screen first. A press, a key, the
// wheel or a close reaching the application before that runs it at once,
// before they are handled; the pointer entering or moving does not.
// Calls for one window run in the order they were made.
void afterFirstPaint(QWidget *window, std::function<void()> work);
