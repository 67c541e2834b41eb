#include "tform5.h"
#include "tformcentre.h"

TForm5::TForm5(QWidget *parent) : QWidget(parent)
{
    FormCreate();
}

void TForm5::FormCreate()
{
    setWindowTitle(QStringLiteral("Редактирование сети (Опыт N1)"));
    resize(800, 600);
    CentreOnScreen(this, 800, 600);
}
