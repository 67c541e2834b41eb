#include "tform2.h"
#include "tformcentre.h"

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    FormCreate();
}

void TForm2::FormCreate()
{
    setWindowTitle(QStringLiteral("Тест по теме: Структурная надёжность сети"));
    resize(700, 500);
    CentreOnScreen(this, 700, 500);
}
