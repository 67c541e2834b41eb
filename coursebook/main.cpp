#include "common/core/sessionbus.h"
#include "common/core/termination.h"
#include "common/gui/guisetup.h"
#include "windows/tform1.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"

#include <QApplication>

using namespace coursebook;

int main(int argc, char *argv[])
{
    // a signal during start-up ends the program as a normal close does
    Termination::catchSignals();
    SessionBus::preventAutolaunch();
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Учебник"));
    GuiSetup::prepare();
    Termination::endOnSignals();
    // the page engine made ready once a screen leads to the pages
    PageView::setPrepareAhead(true);

    TForm1 form1;
    form1.show();
    return app.exec();
}
