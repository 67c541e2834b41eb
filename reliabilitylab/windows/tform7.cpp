#include "tform7.h"
#include "tformcentre.h"

TForm7::TForm7(QWidget *parent) : QWidget(parent)
{
    FormCreate();
}

void TForm7::FormCreate()
{
    setWindowTitle(QStringLiteral("Сравнение результатов"));
    resize(800, 600);
    CentreOnScreen(this, 800, 600);
}
