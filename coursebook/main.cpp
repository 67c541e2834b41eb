#include "guisetup.h"
#include "tform1.h"
#include "websetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WebSetup::prepareBeforeApplication();
    // the scene graph of the page view would keep compiled shaders in the
    // user's cache folder; the textbook writes nothing that outlives the run
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Учебник"));
    GuiSetup::installFontSubstitutes();
    GuiSetup::installMessageBoxes();

    TForm1 form1;
    form1.show();
    return app.exec();
}
