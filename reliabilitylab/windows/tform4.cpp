#include "tform4.h"
#include "tformcentre.h"

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    FormCreate();
}

void TForm4::FormCreate()
{
    setWindowTitle(QStringLiteral("Выполнение работы"));
    resize(800, 600);
    CentreOnScreen(this, 800, 600);
}
