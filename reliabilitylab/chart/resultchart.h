#pragma once
#include "store/store.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace reliabilitylab {

// The result chart: one curve per rank step of an experiment's series over K,
// drawn into a 350 × 250 picture on the background images/graphfon.bmp.
namespace ResultChart {
constexpr int Width = 350;
constexpr int Height = 250;
constexpr int OriginX = 25;
constexpr int OriginY = 220;
constexpr double KSpan = 300.0;       // pixels from K = 0 to K = 1
constexpr double PercentStep = 1.9;   // pixels per percent: 100 % is 190 above the origin
constexpr int GridLines = 10;         // the background's grid: 10 steps each way
// The legend: its title at (LegendX, LegendY), the rank numbers from RankX
// on, RankStep apart, in a red frame from FrameLeft to RankFrameEnd(rank).
constexpr int LegendX = 90;
constexpr int LegendY = 7;
constexpr int RankX = 170;
constexpr int RankStep = 15;
constexpr int FrameLeft = 88;
constexpr int FrameTop = 3;
constexpr int FrameBottom = 25;
constexpr int RankFrameEnd(int rank) { return RankX + 5 + RankStep * rank; }

// Pixel of a series point: x = 25 + trunc(300·K), y = 220 − trunc(1.9·q).
int pointX(double availability);
int pointY(double percent);
// The same place not rounded, for drawings at any scale.
double placeX(double availability);
double placeY(double percent);

// workDir + "/images/graphfon.bmp".
QString backgroundPath(const QString &workDir);

// Loads the background as a 350 × 250 RGB picture; false if the file cannot
// be read or is damaged (nothing is reported; *cause, if given, says why).
bool loadBackground(const QString &workDir, QImage *picture, QString *cause = nullptr);
} // namespace ResultChart

// The colour of rank step r's curve and number.
QColor RankColour(const ExperimentStore &store, int r);

// Draws experiment e's series with rank steps 1..rank into picture: the
// background loaded anew from store.WorkDir, the legend title in black regular
// type of font at (90, 7), the rank numbers in bold rank colours, the red
// legend frame and the curves from the origin. A background that cannot be
// loaded is reported through Messages::error, the picture keeps its content
// and false is returned.
bool DrawResultChart(QImage &picture, const ExperimentStore &store, int e, int rank,
                     const QString &title, const QFont &font = QFont());

} // namespace reliabilitylab
