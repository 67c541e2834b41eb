#pragma once

namespace WebSetup {

// Must run before the QApplication is made: turns Chromium's sandbox off
// when, and only when, the process runs as root (the sandbox refuses to start
// as root). Where the machine has no graphics device and the user has chosen
// no graphics settings of Qt's, pages are drawn without OpenGL; otherwise the
// OpenGL context Qt WebEngine shares is made only at prepareBeforeFirstPage(),
// so that start-up does not pay for OpenGL.
void prepareBeforeApplication();

// Must run before Qt WebEngine is loaded (PageView does it): makes the
// application's shared OpenGL context, once, and has the engine give its
// pages' text to assistive technologies.
void prepareBeforeFirstPage();

} // namespace WebSetup
