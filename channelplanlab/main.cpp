#include "guisetup.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ПРК"));
    GuiSetup::installFontSubstitutes();
    GuiSetup::installMessageBoxes();

    TForm1 form1;
    form1.show();
    return app.exec();
}
