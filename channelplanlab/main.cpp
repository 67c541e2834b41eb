#include "common/gui/guisetup.h"
#include "common/gui/windows.h"
#include "common/web/pagewindow.h"
#include "common/web/websetup.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"

#include <QApplication>

using namespace channelplanlab;

int main(int argc, char *argv[])
{
    GuiSetup::beforeApplication();
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    GuiSetup::prepareProgram(QStringLiteral("ПРК"));

    // The main window first, then the key help and the algorithm window, and
    // the window of the method page (its page engine is made at its first page).
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    PageWindow method(QStringLiteral("Методические указания"));
    form1.setHelpWindow(&form2);
    form2.setAlgorithmWindow(&form3);
    form2.setMethodPage(&method, &form1);

    form1.show();
    // started with --method (the desktop entry's action): the method page
    // too, beside the main window, which keeps the keys
    if (app.arguments().contains(QStringLiteral("--method")))
        afterFirstPaint(&form1, [&form2] { form2.openMethodPage(false); });
    return app.exec();
}
