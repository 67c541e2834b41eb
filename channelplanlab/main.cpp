#include "common/core/sessionbus.h"
#include "common/core/termination.h"
#include "common/gui/guisetup.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"

#include <QApplication>

using namespace channelplanlab;

int main(int argc, char *argv[])
{
    // a signal during start-up ends the program as a normal close does
    Termination::catchSignals();
    SessionBus::preventAutolaunch();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ПРК"));
    GuiSetup::prepare();
    Termination::endOnSignals();

    // The main window first, then the key help and the algorithm window.
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.setHelpWindow(&form2);
    form2.setAlgorithmWindow(&form3);

    form1.show();
    return app.exec();
}
