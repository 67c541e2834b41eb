#pragma once
class QApplication;

namespace GuiSetup {

// Shows every message of the seam in a modal QMessageBox with OK (and Cancel
// for questions), titled with the application's display name.
void installMessageBoxes();

// Close substitutes for the Windows fonts the windows name.
void installFontSubstitutes();

} // namespace GuiSetup
