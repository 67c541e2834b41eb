#pragma once

namespace WebSetup {

// Must run before the QApplication is made: shares OpenGL contexts for Qt
// WebEngine, and turns Chromium's sandbox off when, and only when, the
// process runs as root (the sandbox refuses to start as root).
void prepareBeforeApplication();

} // namespace WebSetup
