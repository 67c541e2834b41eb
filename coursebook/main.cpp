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
    SessionBus::preventAutolaunch();
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Учебник"));
    GuiSetup::prepare();
    Termination::endOnSignals();

    TForm1 form1;
    form1.show();
    PageView::prepareEngineAfterFirstPaint(&form1);
    return app.exec();
}
