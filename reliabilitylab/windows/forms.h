#pragma once

class PageWindow;
class QString;
class QWidget;

namespace reliabilitylab {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

// The seven windows of the program, created at start-up in this order and
// alive for the whole run, and after them the window of the method page that
// F1 opens beside the work. A window reaches the others through here.
struct Forms {
    TForm1 *form1 = nullptr; // main window
    TForm2 *form2 = nullptr; // test
    TForm3 *form3 = nullptr; // literature
    TForm4 *form4 = nullptr; // work
    TForm5 *form5 = nullptr; // editor
    TForm6 *form6 = nullptr; // hint
    TForm7 *form7 = nullptr; // comparison
    PageWindow *method = nullptr; // the method page beside the work (F1)
};

Forms &forms();

// Creates the seven windows in order (each runs its creation handler in its
// constructor), then the method page's window, and records them in forms().
// Used by main() and by tests.
void createAllForms();
// The same in two parts, for a start that paints the main window first: the
// main window, then the others in order. createOtherFormsAfterFirstPaint()
// creates them right after the main window's first paint, one in each pass
// of the event loop, or the rest at once before the first input event if one
// comes sooner.
void createMainForm();
void createOtherForms();
void createOtherFormsAfterFirstPaint();
// Destroys them in reverse order.
void destroyAllForms();

// F1 in the work window, the editor and the comparison window: the method
// page in a window of its own beside `opener`, at the section of `opener`.
void openMethodPage(QWidget *opener);
// The section of the method page (an element id) for a window: "work",
// "editor", "comparison"; empty for any other window.
QString methodSection(const QWidget *window);

} // namespace reliabilitylab
