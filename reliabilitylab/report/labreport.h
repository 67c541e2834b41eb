#pragma once
#include "calc/pointstats.h"
#include "common/report/reportcanvas.h"
#include "report/figuretexts.h"
#include "report/planfigure.h"
#include "report/reportchart.h"
#include "report/reporttables.h"
#include "store/store.h"

#include <QDateTime>
#include <QString>

namespace reliabilitylab {

// The knowledge test's result at its end.
struct QuizResult {
    bool taken = false; // finished in this run
    qint64 score = 0;
    qint64 total = 0;   // the points of every answer of every question
    QString percent;
    QString grade;
};

// The lab report: the title page; the aim, the theory in short, the
// experiments' input data and the order of work; the knowledge test's
// result; every calculated experiment (plan, link table, the results with
// their estimates, 95 % intervals, exact expected values and errors, the
// chart with the exact curves, each pair's chance of being joined), the
// charts side by side, the conclusions (typed, or lines to write on) and
// the signatures.
struct ReportInput {
    const ExperimentStore *store = nullptr;
    const SeriesStatistics *statistics = nullptr;
    QString surname;
    QString group;
    QDateTime when;
    QuizResult quiz;
    QString conclusions; // typed by the student; empty: lines to write on
};

QString LabReportTitle(); // the document's title
void DrawLabReport(LabReport::Canvas &canvas, const ReportInput &input);

} // namespace reliabilitylab
