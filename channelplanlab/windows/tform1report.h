#pragma once
#include "report/planreport.h"

#include <QList>
#include <QStringList>

namespace channelplanlab {

class HtmlGrid;
class TForm1;

// The grid's texts of rows 0..rows − 1 and columns 0..columns − 1 as plain
// text (cell HTML rendered, line breaks as spaces); a cell inside a merged
// block other than its top-left one reads empty.
QList<QStringList> GridTexts(const HtmlGrid &grid, int columns, int rows);

// What the report shows of the main window now.
PlanReportInput ReportInputOf(const TForm1 &form);

// Ctrl+S (the PDF) and Ctrl+P (the printer) on the main window.
void AddReportKeys(TForm1 *form);

} // namespace channelplanlab
