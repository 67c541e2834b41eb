#include "windows/forms.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "windows/tform7.h"
#include "common/gui/windows.h"
#include "common/web/pagewindow.h"

#include <QDir>
#include <QShortcut>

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

// F1 in `window` opens the method page beside it.
void addMethodKey(QWidget *window)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [window] { openMethodPage(window); });
}

// Window n (2..8; 8 is the method page's), unless it exists.
void createForm(int n)
{
    Forms &f = forms();
    switch (n) {
    case 2: if (!f.form2) f.form2 = new TForm2(); break;
    case 3: if (!f.form3) f.form3 = new TForm3(); break;
    case 4: if (!f.form4) f.form4 = new TForm4(); break;
    case 5: if (!f.form5) f.form5 = new TForm5(); break;
    case 6:
        if (!f.form6) {
            f.form6 = new TForm6();
            // the editor and its hint window know each other
            f.form5->setHintWindow(f.form6);
            f.form6->setEditor(f.form5);
        }
        break;
    case 7: if (!f.form7) f.form7 = new TForm7(); break;
    case 8:
        if (!f.method) {
            f.method = new PageWindow(QStringLiteral("Методические указания"));
            addMethodKey(f.form4);
            addMethodKey(f.form5);
            addMethodKey(f.form7);
        }
        break;
    }
}

} // namespace

void createOtherForms()
{
    for (int n = 2; n <= 8; ++n)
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
    for (int n = 2; n <= 8; ++n)
        afterFirstPaint(forms().form1, [n] { createForm(n); });
}

void destroyAllForms()
{
    Forms &f = forms();
    delete f.method;
    delete f.form7;
    delete f.form6;
    delete f.form5;
    delete f.form4;
    delete f.form3;
    delete f.form2;
    delete f.form1;
    f = Forms();
}

QString methodSection(const QWidget *window)
{
    const Forms &f = forms();
    if (!window)
        return QString();
    if (window == f.form4)
        return QStringLiteral("work");
    if (window == f.form5)
        return QStringLiteral("editor");
    if (window == f.form7)
        return QStringLiteral("comparison");
    return QString();
}

void openMethodPage(QWidget *opener)
{
    Forms &f = forms();
    if (!f.method)
        return;
    // the page of the current folder, as the main window's pages
    f.method->showBeside(opener, QDir::currentPath() + QStringLiteral("/Texts/metoda.htm"),
                         methodSection(opener));
}

} // namespace reliabilitylab
