/*
 * Creates and destroys the program's seven windows, whose pointers sit in the one Forms object
 * behind forms(). The main window is made first; windows 2 to 7 follow in ascending order, either
 * at once or as separate steps handed to afterFirstPaint. A window from 2 to 7 that already exists
 * is kept.
 */
#include "windows/forms.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "windows/tform7.h"
#include "common/gui/windows.h"

namespace reliabilitylab {

Forms &forms()
{
    static Forms f;
    return f;
}

void createMainForm()
{
    forms().form1 = new TForm1();
}

namespace {

// Window n (2..7), unless it exists.
void createForm(int n)
{
    Forms &f = forms();
    switch (n) {
    case 2: if (!f.form2) f.form2 = new TForm2(); break;
    case 3: if (!f.form3) f.form3 = new TForm3(); break;
    case 4: if (!f.form4) f.form4 = new TForm4(); break;
    case 5: if (!f.form5) f.form5 = new TForm5(); break;
    case 6:
        // Window 6 is wired to form5 here, so form5 has to exist by now; both loops take n upward
        // for that reason.
        if (!f.form6) {
            f.form6 = new TForm6();
            // the editor and its hint window know each other
            f.form5->setHintWindow(f.form6);
            f.form6->setEditor(f.form5);
        }
        break;
    case 7: if (!f.form7) f.form7 = new TForm7(); break;
    }
}

} // namespace

void createOtherForms()
{
    for (int n = 2; n <= 7; ++n)
        createForm(n);
}

void createAllForms()
{
    createMainForm();
    createOtherForms();
}

void createOtherFormsAfterFirstPaint()
{
    // one window a step, so that the main window answers between them
    for (int n = 2; n <= 7; ++n)
        afterFirstPaint(forms().form1, [n] { createForm(n); });
}

void destroyAllForms()
{
    Forms &f = forms();
    delete f.form7;
    delete f.form6;
    delete f.form5;
    delete f.form4;
    delete f.form3;
    delete f.form2;
    delete f.form1;
    // Drops the deleted addresses; otherwise createForm would take them for live windows and
    // create nothing.
    f = Forms();
}

} // namespace reliabilitylab
