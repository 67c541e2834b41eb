#include "common/gui/guisetup.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"

#include <QApplication>

using namespace channelplanlab;

int main(int argc, char *argv[])
{
    GuiSetup::beforeApplication();
    QApplication app(argc, argv);
    GuiSetup::prepareProgram(QStringLiteral("ПРК"));

    // The main window first, then the key help and the algorithm window.
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.setHelpWindow(&form2);
    form2.setAlgorithmWindow(&form3);

    form1.show();
    return app.exec();
}
