#pragma once
#include "calc/pointstats.h"

#include <QString>

namespace reliabilitylab {

// Every figure the report prints is written by one of these, so the page
// text can be compared with the figures recomputed from the data.
namespace FigureText {

QString availability(double k);          // K as the work window shows it: "0,95"
QString count(qint64 n);                 // whole numbers: stations, N, L, means
// The estimate of rank step s: the mean not rounded, in pairs (2 decimals)
// and in percent of P* (1 decimal, as a scaled integer and as text).
QString estimatePairs(const PointStatistics &st, int s);
qint64 estimatePercentScaled(const PointStatistics &st, int s);
QString estimatePercent(const PointStatistics &st, int s);
// The 95 % interval in percent of P*, its ends rounded outward so the
// printed interval holds the computed one: "19,4 … 99,4".
QString interval(const PercentInterval &ci);
// The exact expected count (2 decimals) and in percent of P* (1 decimal).
QString exactPairs(double exact);
qint64 exactPercentScaled(double exact, int base);
QString exactPercent(double exact, int base);
// The estimate's error in percentage points, the difference of the two
// printed percents: "+1,2", "−0,3", "0,0".
QString error(qint64 estimateScaled, qint64 exactScaled);
// A pair's probability of being joined (3 decimals).
QString probability(double p);
// "Набрано баллов: 35 из 41".
QString score(qint64 score, qint64 total);

} // namespace FigureText

} // namespace reliabilitylab
