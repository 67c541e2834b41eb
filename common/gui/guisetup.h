#pragma once
class QApplication;

namespace GuiSetup {

// What every program sets up once, right after making its QApplication:
// Qt's own Russian texts, the font substitutes, the message boxes and what
// assistive technologies are told of the kit's widgets.
void prepare();

// Loads Qt's Russian translations (buttons of the standard dialogs, context
// menus of edit fields and page views) from Qt's translations folder. The
// programs speak Russian whatever the system's language. Returns false when
// the base translation is missing.
bool installTranslations();

// Shows every message of the seam in a modal QMessageBox with OK (and Cancel
// for questions), titled with the application's display name.
void installMessageBoxes();

// Close substitutes for the Windows fonts the windows name.
void installFontSubstitutes();

} // namespace GuiSetup
