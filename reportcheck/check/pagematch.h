#pragma once
#include "check/pdfreport.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reportcheck {

// A row of a table as the report's own code formats it from the figures
// calculated again, and what names it in a message ("K = 0,9, ранг 2").
struct ExpectedRow {
    QStringList cells;
    QStringList header;
    QString label;
};

// Looks for every row, in order, among the page lines (a row is one line,
// compared without spaces, so it survives any spacing of the columns).
// Rows are matched in the order of the document; a row not found as it is
// is compared with the most alike unmatched line between its neighbours'
// lines, which names the cell that differs: "Таблица 3, K = 0,9, ранг 2,
// «Оценка, % от P*»: в отчёте 45,2 %, пересчёт — 41,0 %". One text a row
// that differs.
QStringList CompareRows(const QList<TextLine> &lines, const QList<ExpectedRow> &rows);

// "45,2 %" from a cell and its column's head: the unit the head names.
QString WithUnit(const QString &value, const QString &head);

} // namespace reportcheck
