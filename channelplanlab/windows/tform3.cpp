/*
 * Shows the fixed list of work steps in a small window. The constructor prepares the label and
 * hooks activation, and FormActivate then writes the text from algorithmText into it.
 */
#include "windows/tform3.h"
#include "common/gui/accessibility.h"

#include "common/gui/windows.h"
#include "windows/helpwindow.h"

#include <QStringList>

namespace channelplanlab {

TForm3::TForm3(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    Label1 = HelpWindow::setUp(this, QStringLiteral("Алгоритм выполнения"), 391, 197, 285, 144);
    onWindowActivate(this, [this] { FormActivate(); });
}

QString TForm3::algorithmText()
{
    const QStringList lines = {
        QStringLiteral("1. Построить граф."),
        QStringLiteral("2. Задать матрицу весов."),
        QStringLiteral("3. Задать пути."),
        QStringLiteral("4. Задать требования (для существующих путей)."),
        QStringLiteral("5. Распределить требования по путям в таблице F8."),
        QStringLiteral("6. Проверить, допустим ли ПРК."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

// Runs on each activation, so the label is empty of these steps until the window is first
// activated.
void TForm3::FormActivate()
{
    HelpWindow::showText(this, Label1, algorithmText());
}

} // namespace channelplanlab
