#include "windows/forms.h"
#include "common/gui/guisetup.h"
#include "windows/tform1.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"

#include <QApplication>

using namespace reliabilitylab;

int main(int argc, char *argv[])
{
    GuiSetup::beforeApplication();
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    GuiSetup::prepareProgram(QStringLiteral("Структурная надёжность сети"));
    // the page engine made ready once a screen leads to the pages
    PageView::setPrepareAhead(true);

    createMainForm();
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(forms().form1, &TForm1::formClosed, &app, [] { QCoreApplication::exit(0); });
    forms().form1->show();
    createOtherFormsAfterFirstPaint();
    const int rc = app.exec();
    destroyAllForms();
    return rc;
}
