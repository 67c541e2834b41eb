#include "tform1.h"
#include "tformcentre.h"

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    FormCreate();
}

void TForm1::FormCreate()
{
    setWindowTitle(QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети"));
    resize(800, 600);
    CentreOnScreen(this, 800, 600);
}
