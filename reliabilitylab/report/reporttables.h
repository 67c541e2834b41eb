#pragma once
#include "common/report/reportcanvas.h"
#include "report/reportchart.h"
#include "store/store.h"

#include <QList>
#include <QString>

namespace reliabilitylab {

// The N of point k (1-based) of experiment e: the one its trials ran with,
// or the experiment's last N where the point's statistics are not kept.
int PointTrials(const ExperimentStore &store, const ExperimentFigures &figures, int e, int k);
// The N of experiment e's points: one value when they agree, else each
// point's in the order of the series ("200; 100").
QString TrialsText(const ExperimentStore &store, const ExperimentFigures &figures, int e);
bool TrialsDiffer(const ExperimentStore &store, const ExperimentFigures &figures, int e);

// The input data of the calculated experiments: stations, links, the K of
// every point, N (one value or each point's) and L.
LabReport::Table InputTable(const ExperimentStore &store, const SeriesStatistics *statistics, const QList<int> &done);

// The link table of experiment e (number, pair, length, availability of
// the last calculation) and its heading, which names that calculation's K.
LabReport::Table LinkTable(const ExperimentStore &store, int e);
QString LinkTableHeading(const ExperimentStore &store, const SeriesStatistics *statistics, int e);

// The results of experiment e, one row per K and rank step: K, the point's
// own N when the N of the series differ, the program's rounded mean and
// percent, the estimate (the mean not rounded) in pairs and in percent of
// P*, its 95 % interval, the exact expected value, and the estimate's
// error, the difference of the two printed percents.
LabReport::Table ResultsTable(const ExperimentStore &store, const ExperimentFigures &figures, int e);
// What is said under the table: P* of the experiment.
QString ResultsNote(const ExperimentStore &store, const ExperimentFigures &figures, int e);

// The chance that each pair of stations is joined within rank L at the
// series' last K, a triangle of stations i < j; and the sentence naming the
// weakest pair. An empty table where it cannot be found.
struct PairFigures {
    int stations = 0;
    double availability = 0.0;
    QList<QList<double>> joined; // [i][j], 1-based
};
PairFigures PairFiguresOf(const ExperimentFigures &figures);
LabReport::Table PairTable(const PairFigures &pairs);
QString WeakestPairText(const PairFigures &pairs);

} // namespace reliabilitylab
