#include "common/gui/guisetup.h"
#include "windows/tform1.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"

#include <QApplication>

using namespace coursebook;

int main(int argc, char *argv[])
{
    GuiSetup::beforeApplication();
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    GuiSetup::prepareProgram(QStringLiteral("Учебник"));
    // the page engine made ready once a screen leads to the pages
    PageView::setPrepareAhead(true);

    TForm1 form1;
    form1.show();
    return app.exec();
}
