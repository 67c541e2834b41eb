#pragma once

class QWidget;

namespace WebSetup {

// Must run before the QApplication is made: turns Chromium's sandbox off
// when, and only when, the process runs as root (the sandbox refuses to start
// as root). Where the machine has no graphics device and the user has chosen
// no graphics settings of Qt's, pages are drawn without OpenGL; otherwise the
// OpenGL context Qt WebEngine shares is made at prepareBeforeFirstPage(), or
// at start-up for a window that will show pages (prepareWindow()).
void prepareBeforeApplication();

// Must run before Qt WebEngine is loaded (PageView does it): makes the
// application's shared OpenGL context, once, and has the engine give its
// pages' text to assistive technologies.
void prepareBeforeFirstPage();

// For a window that will show pages, before it is first shown. Drawing
// through OpenGL, Qt makes a window anew (destroyed and created again, and
// what is pressed or typed in between lost) when the page engine's view comes
// into it; so such a window is made an OpenGL one from the start (a hidden
// OpenGL child and the shared context made now). Without OpenGL, nothing.
void prepareWindow(QWidget *window);

} // namespace WebSetup
