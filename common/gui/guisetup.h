#pragma once
#include <QString>
class QApplication;

namespace GuiSetup {

// The first line of every program's main(), before its QApplication: a
// signal during start-up ends the program as a normal close does, and no
// session bus is started for the program.
void beforeApplication();

// What every program sets up once, right after making its QApplication:
// Qt's own Russian texts, the font substitutes, the message boxes, what
// assistive technologies are told of the kit's widgets and Enter on buttons.
void prepare();
// The same for a program named applicationName, whose event loop then ends
// on a signal.
void prepareProgram(const QString &applicationName);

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
