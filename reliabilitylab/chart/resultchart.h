#pragma once
#include "store/store.h"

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

// Pixel of a series point: x = 25 + trunc(300·K), y = 220 − trunc(1.9·q).
int pointX(double availability);
int pointY(double percent);

// workDir + "/images/graphfon.bmp".
QString backgroundPath(const QString &workDir);

// Loads the background as a 350 × 250 RGB picture; false if the file cannot
// be read or is damaged (nothing is reported; *cause, if given, says why).
bool loadBackground(const QString &workDir, QImage *picture, QString *cause = nullptr);
} // namespace ResultChart

// Draws experiment e's series with rank steps 1..rank into picture: the
// background loaded anew from store.WorkDir, the legend title in black regular
// type of font at (90, 7), the rank numbers in bold rank colours, the red
// legend frame and the curves from the origin. A background that cannot be
// loaded is reported through Messages::error, the picture keeps its content
// and false is returned.
bool DrawResultChart(QImage &picture, const ExperimentStore &store, int e, int rank,
                     const QString &title, const QFont &font = QFont());

} // namespace reliabilitylab
