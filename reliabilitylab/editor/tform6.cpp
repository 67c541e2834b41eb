#include "tform6.h"

TForm6::TForm6(QWidget *parent) : QWidget(parent)
{
    FormCreate();
}

void TForm6::FormCreate()
{
    setWindowTitle(QStringLiteral(""));

}
