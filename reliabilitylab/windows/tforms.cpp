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

void createOtherForms()
{
    Forms &f = forms();
    if (f.form2)
        return;
    f.form2 = new TForm2();
    f.form3 = new TForm3();
    f.form4 = new TForm4();
    f.form5 = new TForm5();
    f.form6 = new TForm6();
    // the editor and its hint window know each other
    f.form5->setHintWindow(f.form6);
    f.form6->setEditor(f.form5);
    f.form7 = new TForm7();
}

void createAllForms()
{
    createMainForm();
    createOtherForms();
}

void createOtherFormsAfterFirstPaint()
{
    afterFirstPaint(forms().form1, [] { createOtherForms(); });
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
    f = Forms();
}

} // namespace reliabilitylab
