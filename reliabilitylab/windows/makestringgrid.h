#pragma once
#include <QList>

class QTableWidget;
class QWidget;

namespace reliabilitylab {

// A text grid of fixed size; row 0 and column 0 are header cells when
// fixedHeaders is set. Every cell has its item from the start.
// The grid's property that says it has header cells.
constexpr const char *FixedHeadersProperty = "fixedHeaders";

QTableWidget *MakeStringGrid(QWidget *parent, int columns, int rows, const QList<int> &columnWidths,
                             bool fixedHeaders);

} // namespace reliabilitylab
