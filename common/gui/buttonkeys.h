#pragma once

// Return and Enter press the focused push or flat button, as Space does, in
// every window of the program. Dialogs keep their own rule (Enter presses
// the default button, or the focused one), and so does any other control
// that the key reaches.
namespace ButtonKeys {

// Installs it on the application once; GuiSetup::prepare() calls it.
void install();

} // namespace ButtonKeys
