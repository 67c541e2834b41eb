#pragma once
#include <QList>

class QTableWidget;
class QWidget;

namespace reliabilitylab {

// A text grid of fixed size; row 0 and column 0 are header cells when
// fixedHeaders is set. Every cell has its item from the start.
QTableWidget *MakeStringGrid(QWidget *parent, int columns, int rows, const QList<int> &columnWidths,
                             bool fixedHeaders);

} // namespace reliabilitylab
