#include "tform3.h"
#include "tformcentre.h"

TForm3::TForm3(QWidget *parent) : QWidget(parent)
{
    FormCreate();
}

void TForm3::FormCreate()
{
    setWindowTitle(QStringLiteral("О программе"));
    resize(622, 490);
    CentreOnScreen(this, 622, 490);
}
